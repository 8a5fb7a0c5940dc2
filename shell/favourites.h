// The names a family keeps while it chooses: a small SQLite database in the
// user's application-data folder, read and written through Qt SQL.
//
// The store never puts stored names at risk. A file SQLite cannot read as a
// database is moved aside under a dated name before a new one is made; a
// locked file, a file of a newer layout or a folder without write access
// leaves the file untouched and the store unavailable (or read-only), with a
// message the window shows to the user.
#pragma once
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace velmora {

struct FavouriteBirth {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  friend bool operator==(const FavouriteBirth&, const FavouriteBirth&) = default;
};

struct Favourite {
  qint64 id = 0;   // given by the store
  QString family;  // 林
  QString given;   // 子轩
  QString sex;     // 男 or 女; empty when not known
  FavouriteBirth birth;
  QDateTime added;  // UTC, set by the store when empty
  QString note;
  // The fixed character (辈分字) of the search that ranked the name, and its
  // 1-based place; empty and 0 when none. With sex and birth this is the
  // query the comparison ranks the name by again.
  QString fixed;
  int fixedPosition = 0;

  QString FullName() const { return family + given; }
};

class FavouritesStore {
 public:
  enum class Status {
    Ready,        // reads and writes work
    ReadOnly,     // the entries can be read; nothing can be added or changed
    Unavailable,  // no favourites this session; Notice() says why
  };

  static constexpr int kSchemaVersion = 2;

  // The database file in QStandardPaths::AppDataLocation.
  static QString DefaultPath();

  // Opens the database at `path`, making it (and its folder) when missing.
  // `busyTimeoutMs`: how long a statement waits for another program's lock.
  explicit FavouritesStore(const QString& path, int busyTimeoutMs = 2000);
  ~FavouritesStore();
  FavouritesStore(const FavouritesStore&) = delete;
  FavouritesStore& operator=(const FavouritesStore&) = delete;

  Status CurrentStatus() const { return status_; }
  bool Writable() const { return status_ == Status::Ready; }
  // What the user should be told about opening (a damaged file kept aside,
  // a locked or read-only file...); empty when all went well.
  QString Notice() const { return notice_; }
  // Why the last call failed; empty after a success.
  QString LastError() const { return lastError_; }
  QString Path() const { return path_; }
  // Where a damaged file was moved; empty when none was.
  QString SetAsidePath() const { return setAside_; }

  // Adds the name with its birth inputs; a name already kept with the same
  // sex and birth is not added twice. The id of the entry, or nullopt.
  std::optional<qint64> Add(const Favourite& favourite);
  bool Remove(qint64 id);
  bool SetNote(qint64 id, const QString& note);
  // Oldest first. Empty when unavailable or on error (see LastError).
  std::vector<Favourite> All();
  // The id of the entry for that full name (any sex or birth), if kept.
  std::optional<qint64> FindName(const QString& family, const QString& given);

 private:
  enum class OpenResult { Opened, Damaged, Failed };
  OpenResult OpenConnection(bool readOnly);
  bool Migrate();
  void CloseConnection();
  bool SetDamagedFileAside();
  bool CheckWritable();

  QString path_;
  QString connection_;
  int busyTimeoutMs_;
  Status status_ = Status::Unavailable;
  QString notice_;
  QString lastError_;
  QString setAside_;
};

}  // namespace velmora
