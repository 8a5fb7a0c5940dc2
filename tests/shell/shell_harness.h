// A main window under test: message boxes, modal windows and the browser
// are recorded instead of shown, and the character libraries are small
// ones made for the test in a temporary folder.
#pragma once
#include <QDialog>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/main_window.h"
#include "shell/row_list.h"

namespace velmora::testing {

// GBK form of a UTF-8 literal.
std::string G(const char* utf8);

struct Message {
  QString text;
  MessageIcon icon;
};

struct HarnessOptions {
  bool maleLibrary = true;
  bool femaleLibrary = true;
  std::optional<uint32_t> seed = 4242;
  // The favourites database, inside the test's folder.
  const char* favouritesFile = "favourites.sqlite";
};

class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();

  MainWindow& Window() { return *window_; }
  QString Directory() const { return dir_.path(); }

  template <typename Widget>
  Widget* Find(const char* name) {
    auto* widget = window_->findChild<Widget*>(QString::fromUtf8(name));
    if (widget == nullptr) ADD_FAILURE() << "no control named " << name;
    return widget;
  }

  std::vector<Message> messages;
  std::vector<QUrl> openedLinks;
  // Called with every modal window the main window would run; the default
  // records the title.
  std::function<void(QDialog&)> onDialog;
  std::vector<QString> dialogTitles;
  // What the save dialogs answer (empty: the user cancels), and their titles.
  QString savePath;
  std::vector<QString> saveDialogTitles;

 private:
  QTemporaryDir dir_;
  std::unique_ptr<MainWindow> window_;
};

// Double-clicks the row of a list as a user would.
void DoubleClickRow(RowListView& list, int row);

// The texts of a list's rows, those not yet shown included.
std::vector<QString> Rows(const RowListView& list);

// The characters of the test libraries (UTF-8), a few dozen common ones.
extern const char* const kLibraryCharacters[];
extern const int kLibraryCharacterCount;

}  // namespace velmora::testing
