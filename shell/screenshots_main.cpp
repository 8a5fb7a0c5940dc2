// velmora-screenshots [--generation-only] <output dir>: renders each page of
// the real main window, the three small windows included, into PNG files for
// the README; with --generation-only just the generation page (and, when the
// screen is too small for the window, the page scrolled to its far corner).
// A short seeded generation run fills the lists when the character libraries
// stand beside the program.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdio>
#include <cstring>

#include "shell/app_setup.h"
#include "shell/family_dialog.h"
#include "shell/favourites_view.h"
#include "shell/finder_page.h"
#include "shell/main_window.h"
#include "shell/row_list.h"
#include "shell/shortlist_export.h"

namespace {

bool Save(QWidget& widget, const QDir& dir, const QString& name) {
  QCoreApplication::processEvents();
  const QString path = dir.filePath(name + QStringLiteral(".png"));
  if (!widget.grab().save(path)) {
    std::fprintf(stderr, "cannot write %s\n", path.toUtf8().constData());
    return false;
  }
  std::printf("%s\n", path.toUtf8().constData());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool generationOnly = argc == 3 && std::strcmp(argv[1], "--generation-only") == 0;
  if (argc != 2 && !generationOnly) {
    std::fprintf(stderr, "usage: velmora-screenshots [--generation-only] <output dir>\n");
    return 2;
  }
  const char* output = argv[argc - 1];
  QApplication app(argc, argv);
  velmora::SetUpApplication(app);
  const QDir dir(QString::fromLocal8Bit(output));
  if (!dir.exists()) {
    std::fprintf(stderr, "no such directory: %s\n", output);
    return 2;
  }

  bool ok = true;
  QDir temporary = QDir::temp();
  velmora::ShellOptions options;
  options.programDirectory = temporary.path();  // leave the real Skin folder alone
  options.libraries = velmora::DefaultLibrarySettings();
  options.runSeed = 20150101;
  options.seams.showMessage = [](const QString&, velmora::MessageIcon) {};
  // Favourites of their own, so the pictures never show (or touch) the user's.
  QTemporaryDir favouritesDir;
  options.favouritesFile = favouritesDir.filePath(QStringLiteral("favourites.sqlite"));
  const char* dialogNames[] = {"element-query", "constellation-query", "chart-window"};
  int dialogIndex = 0;
  options.seams.runDialog = [&](QDialog& dialog) {
    dialog.show();
    if (auto* favourites = dynamic_cast<velmora::FavouritesDialog*>(&dialog)) {
      // Pick the first three and compare them.
      QTableView* table = favourites->Table();
      for (int row = 0; row < std::min(3, table->model()->rowCount()); ++row) {
        table->selectionModel()->select(table->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
      }
      ok = Save(dialog, dir, QStringLiteral("favourites")) && ok;
      // The card picture of the shortlist page the family passes around.
      const QString shortlist = dir.filePath(QStringLiteral("shortlist.png"));
      const QImage cards = velmora::ShortlistImage(velmora::ShortlistOfFavourites(favourites->Selected()));
      if (cards.save(shortlist))
        std::printf("%s\n", shortlist.toUtf8().constData());
      else
        ok = false;
      favourites->CompareSelected();
      return;
    }
    if (auto* family = dynamic_cast<velmora::FamilyDialog*>(&dialog)) {
      // A younger sister's names beside an elder brother's.
      if (auto* sibling = family->findChild<QLineEdit*>(QStringLiteral("家庭_兄姐")))
        sibling->setText(QStringLiteral("林浩然"));
      family->Start();
      QElapsedTimer waited;
      waited.start();
      while (family->Running() && waited.elapsed() < 60'000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      QCoreApplication::processEvents();
      ok = Save(dialog, dir, QStringLiteral("family")) && ok;
      return;
    }
    if (dialog.objectName() == QStringLiteral("名字对比")) {
      ok = Save(dialog, dir, QStringLiteral("compare")) && ok;
      return;
    }
    if (auto* query = dialog.findChild<QPushButton*>(QStringLiteral("按钮1"))) {
      if (auto* input = dialog.findChild<QLineEdit*>(QStringLiteral("编辑框1"))) input->setText(QStringLiteral("林"));
      query->click();
    }
    ok = Save(dialog, dir, QString::fromLatin1(dialogNames[dialogIndex++ % 3])) && ok;
  };
  velmora::MainWindow window(options);
  window.show();
  // As if "生辰八字" had been opened once: the run then stores its birth time.
  window.State().chart.chartOpened = true;
  const auto press = [&window](const char* caption) {
    if (auto* button = window.findChild<QToolButton*>(QStringLiteral("工具条1_") + QString::fromUtf8(caption))) {
      button->click();
    }
  };

  // A birthplace on the pages that take one, so their hint shows the true solar time.
  for (const char* box : {"编辑框_出生地1", "精选_出生地"}) {
    if (auto* place = window.findChild<QLineEdit*>(QString::fromUtf8(box))) place->setText(QStringLiteral("乌鲁木齐"));
  }
  auto* results = window.findChild<velmora::RowListView*>(QStringLiteral("超级列表框1"));
  // A short run: stop after the first few dozen rows.
  QObject::connect(&results->Rows(), &velmora::RowListModel::appended, &window, [&](int rows) {
    if (rows == 40) window.StopGenerationRun();
  });
  window.StartGeneration();
  ok = Save(window, dir, QStringLiteral("generation")) && ok;
  if (generationOnly) {
    // On a screen too small for the window, also the far corner of the page.
    auto* area = window.findChild<QScrollArea*>(QStringLiteral("窗口滚动区"));
    if (area != nullptr && (area->horizontalScrollBar()->maximum() > 0 || area->verticalScrollBar()->maximum() > 0)) {
      area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
      area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
      ok = Save(window, dir, QStringLiteral("generation-scrolled")) && ok;
    }
    return ok ? 0 : 1;
  }

  if (results->Rows().Count() > 0) {
    results->selectRow(0);
    window.EvaluateListRow(*results);
  }
  ok = Save(window, dir, QStringLiteral("evaluation")) && ok;
  press("81数理表");
  ok = Save(window, dir, QStringLiteral("numerology")) && ok;
  press("三才表");
  ok = Save(window, dir, QStringLiteral("three-talents")) && ok;
  press("使用帮助");
  ok = Save(window, dir, QStringLiteral("help")) && ok;
  press("汉字五行");
  press("星座查询");
  press("生辰八字");

  // The finder: a search for the default inputs, the third name chosen, three names kept and compared.
  press("名字精选");
  velmora::FinderPage& finder = window.Finder();
  finder.StartSearch();
  QElapsedTimer waited;
  waited.start();
  while (finder.Searching() && waited.elapsed() < 60'000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  if (finder.Proxy().rowCount() > 3) {
    finder.Table()->selectRow(2);
    for (int row : {0, 2, 3}) finder.ToggleStar(row);
  }
  ok = Save(window, dir, QStringLiteral("finder")) && ok;
  window.OpenFavourites();
  finder.OpenFamilyDialog();
  return ok ? 0 : 1;
}
