#include "shell/finder_tips.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QWidget>

#include "shell/finder_model.h"
#include "shell/full_text_tips.h"

namespace velmora {

namespace {

struct Tip {
  const char* control;
  const char* text;
};

constexpr Tip kTips[] = {
    {"精选_姓", "宝宝的姓，单姓或复姓（按 Enter 开始查找）"},
    {"精选_性别", "按这个性别常用的字挑名字"},
    {"精选_字数", "名字（不含姓）的字数"},
    {"精选_年", "出生年（阳历），用来排八字、看五行"},
    {"精选_月", "出生月（阳历）"},
    {"精选_日", "出生日（阳历）"},
    {"精选_时", "出生的钟点，0 至 23"},
    {"精选_分", "出生的分钟（不影响结果）"},
    {"精选_开始", "按上面的条件查找名字（Enter）"},
    {"精选_停止", "停下正在进行的查找，已找到的名字留在表中"},
    {"精选_辈分字", "名字中固定要用的字（如辈分字），不用就空着"},
    {"精选_辈分位置", "辈分字在名字中的第几个字"},
    {"精选_排除字", "名字里不要出现的字，如长辈名字中的字；可以写几个"},
    {"精选_同音排除", "与不用字读音相同的字也不用（避讳）"},
    {"精选_最少笔画",
     "全名（姓加名）笔画总数的下限，按姓名学的算法计（繁体、康熙字典笔画，即总格数），"
     "与平时书写的笔画不同；得分理由里的“笔画简单/繁多”说的是书写笔画"},
    {"精选_最多笔画", "全名笔画总数的上限，算法同左（姓名学笔画，即总格数）"},
    {"精选_最低分", "只列数理分不低于此数的名字"},
    {"精选_最常见", "常见度范围的一端：最常见到哪一档（按同名人数）"},
    {"精选_最罕见", "常见度范围的另一端：最罕见到哪一档"},
    {"精选_有出处", "只列出自古诗文的名字（只有两字名有出处）"},
    {"精选_无读音问题", "不列读音拗口或有不雅谐音的名字"},
    {"精选_名字表", "单击 ☆ 列收藏，双击一行看完整评测；点表头排序"},
    {"精选_详情", "选中名字的得分理由、字义、读音和出处"},
    {"精选_收藏", "收藏或取消收藏选中的名字"},
    {"精选_收藏夹", "打开收藏夹：备注、对比、导出"},
    {"精选_导出", "把表中列出的名字存成 CSV 文件，可用表格软件打开"},
    {"精选_评测", "看选中名字的完整评测报告（同双击）"},
};

}  // namespace

void PolishFinderPage(QWidget& page) {
  for (const Tip& tip : kTips) {
    if (auto* control = page.findChild<QWidget*>(QString::fromUtf8(tip.control))) {
      if (control->toolTip().isEmpty()) control->setToolTip(QString::fromUtf8(tip.text));
    }
  }
  // Tab goes through the conditions as they read, then to 开始查找; Enter in
  // a box of the first row starts the search, as the button does.
  static const char* const kOrder[] = {
      "精选_姓",       "精选_性别",     "精选_字数",   "精选_年",         "精选_月",         "精选_日",
      "精选_时",       "精选_分",       "精选_辈分字", "精选_辈分位置",   "精选_排除字",     "精选_同音排除",
      "精选_最少笔画", "精选_最多笔画", "精选_最低分", "精选_五行1",      "精选_五行2",      "精选_五行3",
      "精选_最常见",   "精选_最罕见",   "精选_有出处", "精选_无读音问题", "精选_同字不扎堆", "精选_开始",
      "精选_停止",     "精选_名字表",   "精选_收藏",   "精选_收藏夹",     "精选_导出",       "精选_评测"};
  QWidget* previous = nullptr;
  for (const char* name : kOrder) {
    QWidget* control = page.findChild<QWidget*>(QString::fromUtf8(name));
    if (control == nullptr) continue;
    if (previous != nullptr) QWidget::setTabOrder(previous, control);
    previous = control;
  }
  if (auto* start = page.findChild<QPushButton*>(QStringLiteral("精选_开始"))) {
    for (const char* name : {"精选_姓", "精选_年", "精选_月", "精选_日", "精选_时", "精选_分", "精选_辈分字"}) {
      if (auto* box = page.findChild<QLineEdit*>(QString::fromUtf8(name))) {
        QObject::connect(box, &QLineEdit::returnPressed, start, [start] {
          if (start->isEnabled()) start->click();
        });
      }
    }
  }
  for (QLabel* label : page.findChildren<QLabel*>()) {
    if (label->text() == QStringLiteral("常见度") && label->x() < 208) label->move(208, label->y());
  }
  if (auto* band = page.findChild<QComboBox*>(QStringLiteral("精选_最常见")); band != nullptr && band->x() < 246) {
    band->setGeometry(246, band->y(), 308 - 246, band->height());
  }
  // The counts while a search runs are longer than one line beside the
  // buttons: the status takes two lines rather than lose its end.
  if (auto* status = page.findChild<QLabel*>(QStringLiteral("精选_状态"))) {
    status->setWordWrap(true);
    status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    status->setGeometry(8, 479, 256, 34);
  }
  // The three boxes stand for the given name's characters in order.
  static const char* const kPositions[] = {"第1字", "第2字", "第3字"};
  for (int i = 0; i < 3; ++i) {
    auto* box = page.findChild<QComboBox*>(QStringLiteral("精选_五行%1").arg(i + 1));
    if (box == nullptr) continue;
    box->setItemText(0, QString::fromUtf8(kPositions[i]));
    // Wide enough to show "第1字": the three boxes close up, and the caption
    // of the band filter moves right by what they took.
    box->setGeometry(34 + i * 58, box->y(), 56, box->height());
    box->setToolTip(QStringLiteral("名字第 %1 个字的五行（“第%1字”表示不限）").arg(i + 1));
  }
  // A family name of two characters and three given ones, and the four or
  // five tones of such a name, read whole; longer texts show a tooltip.
  if (auto* table = page.findChild<QTableView*>(QStringLiteral("精选_名字表"))) {
    const QFontMetrics metrics = table->fontMetrics();
    const int padding = 2 * table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 8;
    table->setColumnWidth(FinderTableModel::kName, metrics.horizontalAdvance(QStringLiteral("欧阳佳怡欣")) + padding);
    table->setColumnWidth(FinderTableModel::kTones, metrics.horizontalAdvance(QStringLiteral("平仄平仄")) + padding);
    if (dynamic_cast<FullTextTipDelegate*>(table->itemDelegate()) == nullptr) {
      table->setItemDelegate(new FullTextTipDelegate(table));
    }
  }
}

}  // namespace velmora
