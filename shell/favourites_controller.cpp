/*
 * Ties the main window to the favourites: a keeper owning the file, a star toggle, and a dialog
 * whose evaluate and compare actions route back here. Every dialog runs through seams_.runDialog,
 * and messages and save paths come from the seams as well.
 */
#include "shell/favourites_controller.h"

#include <QWidget>

#include "shell/compare_dialog.h"

namespace velmora {

FavouritesController::FavouritesController(const QString& file, FavouritesSeams seams, QWidget* window)
    : QObject(window), seams_(std::move(seams)), window_(window) {
  // The keeper is parented to the controller, and the controller to the window, so both go with
  // the window.
  keeper_ = new FavouritesKeeper(file, seams_.showMessage, this);
}

bool FavouritesController::StarredIfOpen(const QString& fullName) const {
  // Typing a name must not touch the disk.
  return keeper_->Opened() && keeper_->StarredNames().contains(fullName);
}

void FavouritesController::ToggleStar(const Favourite& f) {
  if (keeper_->StarredNames().contains(f.FullName())) {
    // Unstar takes only family and given, while Star takes the whole entry with its sex and birth.
    keeper_->Unstar(f.family, f.given);
  } else {
    keeper_->Star(f);
  }
}

void FavouritesController::Evaluate(const Favourite& f) {
  // The evaluate seam is optional; without it the action does nothing.
  if (seams_.evaluate) seams_.evaluate(f);
}

void FavouritesController::Compare(const std::vector<Favourite>& chosen) {
  std::vector<CompareColumn> columns;
  columns.reserve(chosen.size());
  for (const Favourite& f : chosen) {
    // Ranked again for its own saved query: right after a restart too.
    columns.push_back(DescribeFavourite(f));
  }
  CompareDialog dialog(columns, window_);
  seams_.runDialog(dialog);
}

void FavouritesController::Open() {
  FavouritesActions actions;
  actions.evaluate = [this](const Favourite& f) { Evaluate(f); };
  actions.compare = [this](const std::vector<Favourite>& chosen, QWidget*) { Compare(chosen); };
  actions.chooseSavePath = seams_.chooseSavePath;
  actions.showMessage = seams_.showMessage;
  FavouritesDialog dialog(*keeper_, std::move(actions), window_);
  seams_.runDialog(dialog);
  // Emitted only once runDialog has returned, so listeners see the dialog's changes already made.
  emit DialogClosed();
}

}  // namespace velmora
