/*
 * Lets the user give a birth place by typing, with a completion list over the place table's full
 * names, or by choosing a province and then a city or county, and keeps the two in step. The typed
 * text decides the result: Resolve turns it into Empty, Found, Unknown or Ambiguous, and ApplyTo
 * copies a found place's longitude and name into a BirthTime. The syncing_ flag stops the edit and
 * the two boxes from setting each other off in a loop. The place table is read only when the
 * province box is opened or focused, or when someone types. A hint label shows the longitude, the
 * true solar time for a set birth, or the problem in red.
 */
#include "shell/place_picker.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStringListModel>

#include <functional>
#include <utility>

#include "platform/calendar_places.h"
#include "shell/gbk_qt.h"

namespace velmora {
namespace {

// A combo box that asks for its items only when someone opens it or tabs
// into it, so the places table is not read while the window starts.
class LazyCombo final : public QComboBox {
  Q_OBJECT

 public:
  // fill runs on every open and every focus-in, so it must return at once when the items are
  // already there, as LoadProvinces does.
  LazyCombo(std::function<void()> fill, QWidget* parent) : QComboBox(parent), fill_(std::move(fill)) {}
  void showPopup() override {
    fill_();
    QComboBox::showPopup();
  }

 protected:
  void focusInEvent(QFocusEvent* event) override {
    fill_();
    QComboBox::focusInEvent(event);
  }

 private:
  std::function<void()> fill_;
};

// The place's name in the city box: the province stands in the box before it.
QString CityLabel(const Place& place) {
  // No county gives the city alone; a city named like its province gives the county alone;
  // otherwise "city county".
  if (place.county.empty()) return ToQString(place.city);
  if (place.city == place.province) return ToQString(place.county);
  return ToQString(place.city + " " + place.county);
}

// Item 0 of each box is this placeholder, so index 0 means no choice.
const QString kNoProvince = QStringLiteral("省份");
const QString kNoCity = QStringLiteral("市、县");

}  // namespace

PlacePicker::PlacePicker(const QString& editName, QWidget* parent, QWidget* hintParent) : QWidget(parent) {
  setObjectName(editName + QStringLiteral("_选择"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  edit_ = new QLineEdit(this);
  edit_->setObjectName(editName);
  edit_->setPlaceholderText(QStringLiteral("可不填；或打字查县市"));
  edit_->setToolTip(QStringLiteral(
      "出生的县、市（如 乌鲁木齐、新疆 天山区），也可以在右边按省份和市县选：时柱和日柱按当地真太阳时排；"
      "不填则按北京时间排"));
  province_ = new LazyCombo([this] { LoadProvinces(); }, this);
  province_->setObjectName(editName + QStringLiteral("_省"));
  province_->addItem(kNoProvince);
  city_ = new QComboBox(this);
  city_->setObjectName(editName + QStringLiteral("_市县"));
  city_->addItem(kNoCity);
  // The city box stays disabled until a province is chosen.
  city_->setEnabled(false);
  // The province box shows the longest name whole (新疆维吾尔自治区, before the
  // table is read); the typed box and the city box share the rest.
  province_->setMinimumWidth(province_->fontMetrics().horizontalAdvance(QStringLiteral("新疆维吾尔自治区")) + 30);
  // Its items' length must not widen the city box: the pages have fixed room.
  city_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  city_->setMinimumContentsLength(4);
  layout->addWidget(edit_, 2);
  layout->addWidget(province_, 0);
  layout->addWidget(city_, 3);
  // The hint is parented to hintParent and not put in the layout, so the page places it itself.
  hint_ = new QLabel(hintParent);
  hint_->setObjectName(editName + QStringLiteral("_提示"));

  connect(province_, &QComboBox::currentIndexChanged, this, [this](int index) { ProvinceChosen(index); });
  connect(city_, &QComboBox::currentIndexChanged, this, [this](int index) { CityChosen(index); });
  connect(edit_, &QLineEdit::textChanged, this, [this] { TextChanged(); });
  // The place names are read from the table only once someone types a place.
  connect(edit_, &QLineEdit::textEdited, this, [this] { EnsureCompleter(); });
  ShowHint();
}

void PlacePicker::LoadProvinces() {
  // More than the placeholder means the list is already loaded. Signals are blocked so adding
  // items does not run ProvinceChosen; runs of the same province are skipped cheaply, and findText
  // catches one that comes back later in the table.
  if (province_->count() > 1) return;
  const QSignalBlocker block(province_);
  QString last;
  for (const Place& place : PlaceTable()) {
    const QString province = ToQString(place.province);
    if (province == last) continue;
    last = province;
    if (province_->findText(province) < 0) province_->addItem(province);
  }
  // Only the popup widens to the longest item plus 24 pixels; the box keeps its fixed width.
  province_->view()->setMinimumWidth(province_->view()->sizeHintForColumn(0) + 24);
}

void PlacePicker::EnsureCompleter() {
  if (edit_->completer() != nullptr) return;
  QStringList names;
  for (const Place& place : PlaceTable()) names << ToQString(PlaceName(place));
  auto* completer = new QCompleter(new QStringListModel(names, edit_), edit_);
  completer->setFilterMode(Qt::MatchContains);
  completer->setMaxVisibleItems(12);
  // Full names ("新疆维吾尔自治区 乌鲁木齐市 天山区") are wider than the box.
  completer->popup()->setMinimumWidth(360);
  edit_->setCompleter(completer);
  // The prefix is set to the text already typed and the popup opened when the edit has focus, so
  // the keystroke that built the completer already shows matches.
  completer->setCompletionPrefix(edit_->text());
  if (edit_->hasFocus()) completer->complete();
}

QString PlacePicker::Text() const { return edit_->text(); }

void PlacePicker::SetText(const QString& text) { edit_->setText(text); }

// Trimmed text empty gives Empty; a place ResolvePlace finds gives Found, stored through place
// when asked; otherwise an empty FindPlaces result gives Unknown and any other Ambiguous.
PlacePicker::State PlacePicker::Resolve(const Place** place) const {
  const QString typed = edit_->text().trimmed();
  if (typed.isEmpty()) return State::Empty;
  const std::string query = ToGbk(typed);
  if (const Place* found = ResolvePlace(query)) {
    if (place != nullptr) *place = found;
    return State::Found;
  }
  return FindPlaces(query, 1).empty() ? State::Unknown : State::Ambiguous;
}

QString PlacePicker::Problem() const {
  const QString typed = edit_->text().trimmed();
  switch (Resolve()) {
    case State::Unknown: return QStringLiteral("找不到出生地“%1”：请填县或市名，或清空按北京时间排").arg(typed);
    case State::Ambiguous: return QStringLiteral("出生地“%1”不止一处：请从列表中选一个，或加上省名").arg(typed);
    case State::Empty:
    case State::Found: break;
  }
  return {};
}

// Empty leaves birth untouched and succeeds, so Beijing time is used; Found sets longitude and
// place name; Unknown and Ambiguous return false without touching birth.
bool PlacePicker::ApplyTo(BirthTime& birth) const {
  const Place* place = nullptr;
  switch (Resolve(&place)) {
    case State::Empty: return true;
    case State::Found:
      birth.longitude = place->longitude;
      birth.place = PlaceName(*place);
      return true;
    case State::Unknown:
    case State::Ambiguous: break;
  }
  return false;
}

void PlacePicker::SetBirth(std::optional<BirthTime> birth) {
  birth_ = std::move(birth);
  ShowHint();
}

void PlacePicker::ProvinceChosen(int index) {
  if (syncing_) return;
  {
    // The city list is rebuilt with its signals blocked; each item's data is the place's index in
    // PlaceTable, which CityChosen and TextChanged rely on.
    const QSignalBlocker block(city_);
    city_->clear();
    city_->addItem(kNoCity);
    const QString province = province_->itemText(index);
    const std::vector<Place>& table = PlaceTable();
    if (index > 0) {
      for (size_t i = 0; i < table.size(); ++i) {
        if (ToQString(table[i].province) == province) city_->addItem(CityLabel(table[i]), static_cast<int>(i));
      }
    }
    city_->setEnabled(index > 0);
    city_->view()->setMinimumWidth(city_->view()->sizeHintForColumn(0) + 24);
  }
  // A place typed in another province is no longer the choice.
  const Place* place = nullptr;
  // The edit is cleared under syncing_, so TextChanged leaves the boxes alone but still refreshes
  // the hint and emits PlaceChanged.
  if (Resolve(&place) == State::Found && (index == 0 || ToQString(place->province) != province_->itemText(index))) {
    syncing_ = true;
    edit_->clear();
    syncing_ = false;
  }
}

void PlacePicker::CityChosen(int index) {
  // Choosing the placeholder leaves the typed text as it is.
  if (syncing_ || index <= 0) return;
  const Place& place = PlaceTable()[static_cast<size_t>(city_->itemData(index).toInt())];
  syncing_ = true;
  edit_->setText(ToQString(PlaceName(place)));
  syncing_ = false;
}

void PlacePicker::TextChanged() {
  const Place* place = nullptr;
  const State state = Resolve(&place);
  if (!syncing_ && (state == State::Found || state == State::Empty)) {
    // The boxes follow a place typed in full or chosen from the completion.
    syncing_ = true;
    // syncing_ is lowered around ProvinceChosen so it rebuilds the city list, then raised again
    // while the city is chosen by the place's table index, its pointer minus the table's start: a
    // place at index 37 is found by findData(37).
    if (state == State::Found) {
      LoadProvinces();
      province_->setCurrentIndex(province_->findText(ToQString(place->province)));
      syncing_ = false;
      ProvinceChosen(province_->currentIndex());
      syncing_ = true;
      city_->setCurrentIndex(city_->findData(static_cast<int>(place - PlaceTable().data())));
    } else {
      // Empty text resets both boxes to their placeholders and disables the city box.
      province_->setCurrentIndex(0);
      city_->clear();
      city_->addItem(kNoCity);
      city_->setEnabled(false);
    }
    syncing_ = false;
  }
  city_->setToolTip(city_->currentIndex() > 0 ? city_->currentText() : QString());
  ShowHint();
  emit PlaceChanged();
}

void PlacePicker::ShowHint() {
  const Place* place = nullptr;
  const State state = Resolve(&place);
  QString text;
  bool problem = false;
  switch (state) {
    case State::Empty: text = QStringLiteral("不选出生地：按北京时间排八字"); break;
    case State::Unknown:
    case State::Ambiguous:
      text = Problem();
      problem = true;
      break;
    case State::Found: {
      // With no birth set the hint is the longitude to one decimal, such as 经度 87.6°; with the
      // hour unknown no conversion is made; otherwise a copy of the birth takes the place's
      // longitude for TrueSolarTimeText.
      const QString longitude = QStringLiteral("经度 %1°").arg(place->longitude, 0, 'f', 1);
      if (!birth_) {
        text = longitude;
      } else if (!birth_->hourKnown) {
        text = longitude + QStringLiteral("（时辰不详：不换算真太阳时）");
      } else {
        BirthTime birth = *birth_;
        birth.longitude = place->longitude;
        text = ToQString(TrueSolarTimeText(birth));
      }
      break;
    }
  }
  hint_->setStyleSheet(problem ? QStringLiteral("color: #c00000;") : QStringLiteral("color: #404080;"));
  hint_->setToolTip(text);
  // A hint longer than its room ends in … and shows whole as the tool tip.
  const int room = hint_->width() > 0 ? hint_->width() : 10000;
  hint_->setText(hint_->fontMetrics().elidedText(text, Qt::ElideRight, room));
}

}  // namespace velmora

#include "place_picker.moc"
