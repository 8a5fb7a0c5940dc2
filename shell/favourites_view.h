// The favourites in the window: one keeper the pages share (it opens the
// database on first use and tells the user about any trouble once), and the
// dialog that lists, annotates, compares and exports them.
#pragma once
#include <QAbstractTableModel>
#include <QDialog>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "shell/favourites.h"
#include "shell/message_sink.h"

class QTableView;

namespace velmora {

// A save path from a file dialog; empty when the user cancels.
using SavePathChooser = std::function<QString(const QString& title, const QString& name, const QString& filter)>;

class FavouritesKeeper final : public QObject {
  Q_OBJECT

 public:
  FavouritesKeeper(QString path, MessageSink showMessage, QObject* parent = nullptr);
  ~FavouritesKeeper() override;

  // The store, opened on first use; its notice is shown then.
  FavouritesStore& Store();
  bool Opened() const { return store_ != nullptr; }
  // Keeps the name; says why when it cannot. True when it is kept.
  bool Star(const Favourite& favourite);
  // Drops every entry of that full name.
  bool Unstar(const QString& family, const QString& given);
  bool SetNote(qint64 id, const QString& note);
  bool Remove(qint64 id);
  QSet<QString> StarredNames();  // full names
  std::vector<Favourite> All();

 signals:
  void Changed();

 private:
  void Report(bool ok);

  QString path_;
  MessageSink showMessage_;
  std::unique_ptr<FavouritesStore> store_;
};

class FavouritesModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kName, kSex, kBirth, kAdded, kNote, kColumnCount };
  explicit FavouritesModel(FavouritesKeeper& keeper, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  void Reload();
  const std::vector<Favourite>& Entries() const { return entries_; }

 private:
  FavouritesKeeper& keeper_;
  std::vector<Favourite> entries_;
  bool savingNote_ = false;
};

QString FavouriteBirthText(const FavouriteBirth& birth);

// What the favourites dialog asks of the window.
struct FavouritesActions {
  std::function<void(const Favourite&)> evaluate;                        // show the report of a name
  std::function<void(const std::vector<Favourite>&, QWidget*)> compare;  // 2 to 5 names
  SavePathChooser chooseSavePath;
  MessageSink showMessage;
};

class FavouritesDialog final : public QDialog {
  Q_OBJECT

 public:
  FavouritesDialog(FavouritesKeeper& keeper, FavouritesActions actions, QWidget* parent = nullptr);

  QTableView* Table() const { return table_; }
  void CompareSelected();
  void ExportCsv();
  void ExportShortlist();
  void RemoveSelected();
  void EvaluateSelected();
  // The chosen entries, oldest first.
  std::vector<Favourite> Selected() const;

 private:
  FavouritesKeeper& keeper_;
  FavouritesActions actions_;
  FavouritesModel* model_ = nullptr;
  QTableView* table_ = nullptr;
};

}  // namespace velmora
