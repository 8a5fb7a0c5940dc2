// Two to five kept names side by side: grids, score, rank and its reasons,
// sound, meaning, popularity and source, one column a name.
#pragma once
#include <QDialog>
#include <QString>

#include <optional>
#include <vector>

#include "shell/favourites.h"
#include "shell/finder_model.h"

class QTableWidget;

namespace velmora {

struct CompareColumn {
  QString name;
  QString birth;
  QString pinyin;
  QString grids;     // one line a grid: "人格 23（吉）"
  QString score;     // the evaluation report's score
  QString runScore;  // the score by the generation run's rules (the finder's 数理分), or a dash
  QString rank;      // the finder's 0..100, or a dash when the name cannot be ranked
  QString reasons;   // one a line
  QString sound;     // warnings, one a line; "无" when none
  QString meaning;   // per character
  QString popularity;
  QString source;
};

// The query a kept name is ranked by: its family name, sex, birth and the
// fixed character of the search that found it.
FinderQuery FavouriteQuery(const Favourite& favourite);

// Describes a kept name from its profile for its own saved query, so the
// rank, score and reasons are there for any kept name, after a restart too.
CompareColumn DescribeFavourite(const Favourite& favourite);

class CompareDialog final : public QDialog {
  Q_OBJECT

 public:
  CompareDialog(const std::vector<CompareColumn>& columns, QWidget* parent = nullptr);
  QTableWidget* Table() const { return table_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QTableWidget* table_ = nullptr;
};

}  // namespace velmora
