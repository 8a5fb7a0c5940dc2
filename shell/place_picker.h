// The birthplace picker of every page where a birth is typed: a province
// box, a city/county box filled from the places table for that province,
// and a box to type a place into with completion. Left empty, the chart is
// read in Beijing time as before. Its hint label (placed by the page, since
// each page has its own room for it) shows the true solar time the chart
// will read, or what is wrong with the typed place.
#pragma once

#include <QWidget>
#include <optional>

#include "chart/birth_chart.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace velmora {

struct Place;

class PlacePicker : public QWidget {
  Q_OBJECT

 public:
  enum class State { Empty, Found, Unknown, Ambiguous };

  // `editName` names the typed-search box (tests and the pages find it by
  // it); the combo boxes and the hint are named after it with 省, 市县 and
  // 提示. The hint label is a child of `hintParent`.
  PlacePicker(const QString& editName, QWidget* parent, QWidget* hintParent);

  QLineEdit* Edit() const { return edit_; }
  QComboBox* Province() const { return province_; }
  QComboBox* City() const { return city_; }
  QLabel* Hint() const { return hint_; }

  QString Text() const;
  void SetText(const QString& text);

  State Resolve(const Place** place = nullptr) const;
  // Puts the chosen place (longitude and name) on the birth. False when
  // the box names no single place: the hint then says why.
  bool ApplyTo(BirthTime& birth) const;
  // The notice for a text that names no single place; empty otherwise.
  QString Problem() const;

  // The birth the page's boxes make now, or none when they make no real
  // moment; the hint shows its true solar time.
  void SetBirth(std::optional<BirthTime> birth);

  // Fills the province box (done on first use: the places table is read
  // only when someone wants a place).
  void LoadProvinces();

 signals:
  void PlaceChanged();

 private:
  void ProvinceChosen(int index);
  void CityChosen(int index);
  void TextChanged();
  void ShowHint();
  void EnsureCompleter();

  QLineEdit* edit_ = nullptr;
  QComboBox* province_ = nullptr;
  QComboBox* city_ = nullptr;
  QLabel* hint_ = nullptr;
  std::optional<BirthTime> birth_;
  bool syncing_ = false;
};

}  // namespace velmora
