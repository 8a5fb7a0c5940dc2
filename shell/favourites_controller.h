// The favourites as both pages use them: the store, starring and unstarring
// a name, the favourites dialog and the comparison it opens. The pages call
// it; the window tells it how to show a favourite's report.
#pragma once
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

#include "shell/chart_window.h"
#include "shell/favourites_view.h"
#include "shell/message_sink.h"

class QWidget;

namespace velmora {

struct FavouritesSeams {
  MessageSink showMessage;
  DialogRunner runDialog;
  SavePathChooser chooseSavePath;
  std::function<void(const Favourite&)> evaluate;  // shows a favourite's report
};

class FavouritesController final : public QObject {
  Q_OBJECT

 public:
  // `window` parents the dialogs; the store is opened at its first use.
  FavouritesController(const QString& file, FavouritesSeams seams, QWidget* window);

  FavouritesKeeper& Keeper() { return *keeper_; }
  // Whether the name is starred, without opening the store to find out.
  bool StarredIfOpen(const QString& fullName) const;
  // Stars the name, or takes back the star it has.
  void ToggleStar(const Favourite& favourite);
  void Open();  // the favourites dialog
  void Evaluate(const Favourite& favourite);

 signals:
  // The favourites dialog has closed; it may have opened the store without a change.
  void DialogClosed();

 private:
  void Compare(const std::vector<Favourite>& chosen);

  FavouritesSeams seams_;
  QWidget* window_;
  FavouritesKeeper* keeper_;
};

}  // namespace velmora
