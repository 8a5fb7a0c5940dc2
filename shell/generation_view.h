// The page 宝宝取名: the family name, sex and birth time a run takes, the run
// itself (开始, 停止), its lists 超级列表框1 and 列表框1 with their stars, and
// the picture links. The core's run sees it through QtGenerationPage. Every
// control carries its name as objectName, so tests find it with findChild.
#pragma once
#include <QSet>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "chart/birth_chart.h"
#include "evaluation/result_row.h"
#include "generation/generation_run.h"
#include "shell/message_sink.h"
#include "shell/program_state.h"
#include "shell/qt_generation_page.h"

namespace velmora {

class FavouritesController;

// A row of the page's lists picked for its report, with the page's birth as typed.
struct ListRowChoice {
  std::array<QString, 5> birth;  // year, month, day, hour, minute
  QString place;
  std::string familyName;  // GBK, as typed
  std::optional<ParsedResultRow> row;
  bool male = true;
};

struct GenerationViewOptions {
  ProgramState* state = nullptr;             // the run's flags and the chart's birth time go here
  std::optional<LibrarySettings> libraries;  // empty: DefaultLibrarySettings()
  std::optional<uint32_t> runSeed;           // empty: seeded from the clock as usual
  FavouritesController* favourites = nullptr;
  MessageSink showMessage;
  std::function<void(int control)> openLink;  // a LinkControl
  std::function<void(const ListRowChoice&)> evaluate;
};

class GenerationView final : public QWidget {
  Q_OBJECT

 public:
  explicit GenerationView(GenerationViewOptions options, QWidget* parent = nullptr);
  ~GenerationView() override;

  bool Running() const { return running_; }
  // The birth time the boxes give, as a run would read it.
  BirthTime BirthTyped() const;

  void StartGeneration();                   // 按钮1
  void StopGenerationRun();                 // 按钮2
  void CopyCandidateList();                 // 按钮5
  void ClearCandidateList();                // 按钮4
  void EvaluateListRow(RowListView& list);  // double-click on 超级列表框1 or 列表框1
  void StarListRow(RowListView& list);      // context menu of 超级列表框1 and 列表框1

 private:
  void AddStarMenu(RowListView& list);
  // Whether the name of a row of the lists is starred.
  bool ListRowStarred(const QString& rowText) const;

  GenerationViewOptions options_;
  bool running_ = false;
  GenerationWidgets widgets_;
  std::unique_ptr<QtGenerationPage> page_;
  // The starred full names, read once the favourites are open (the lists repaint at every frame of a run).
  mutable std::optional<QSet<QString>> starredNames_;
};

}  // namespace velmora
