// The favourites database: entries survive a reopen, and a damaged, locked,
// foreign, newer or read-only file is never overwritten.
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QSqlError>

#include <unistd.h>

#include "shell/favourites.h"

namespace velmora::testing {
namespace {

// A file that cannot be opened reads as an empty array, so comparing before and after bytes only
// means something once the test has made sure the file exists.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE inside a void helper returns only from this helper, not from the calling test,
// though the failure is still recorded. Truncate makes a second call on the same path replace the
// earlier bytes rather than extend them.
void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// Every entry built here has sex "男" and, unless given, the birth 2015-01-01 08:08, in the order
// year, month, day, hour, minute. Two calls with the same family and given name therefore describe
// the same child.
Favourite Name(const char* family, const char* given, FavouriteBirth birth = {2015, 1, 1, 8, 8}) {
  Favourite f;
  f.family = QString::fromUtf8(family);
  f.given = QString::fromUtf8(given);
  f.sex = QStringLiteral("男");
  f.birth = birth;
  return f;
}

// Runs SQL on the file through a connection of its own, as another program would.
class OtherConnection {
 public:
  // Each instance registers the one connection name kName, so only one OtherConnection may be
  // alive at a time.
  explicit OtherConnection(const QString& path) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
    db.setDatabaseName(path);
    EXPECT_TRUE(db.open());
  }
  // Passing false to database() fetches the handle without reopening it just to close it. The
  // connection is closed before it is removed.
  ~OtherConnection() {
    QSqlDatabase::database(kName, false).close();
    QSqlDatabase::removeDatabase(kName);
  }
  // A failed statement is reported together with its SQL, but the test goes on; the lock tests
  // then run without the lock they asked for.
  void Exec(const char* sql) {
    QSqlQuery query(QSqlDatabase::database(kName, false));
    EXPECT_TRUE(query.exec(QString::fromUtf8(sql))) << sql;
  }

 private:
  static inline const QString kName = QStringLiteral("other-program");
};

// Each test gets a new temporary directory. Path() points into a "data" subfolder that does not
// exist at the start, so the store or the test has to create it.
class Favourites : public ::testing::Test {
 protected:
  QString Path() const { return dir_.filePath(QStringLiteral("data/favourites.sqlite")); }
  QTemporaryDir dir_;
};

TEST_F(Favourites, EntriesSurviveAReopenWithTheirBirthNoteAndTime) {
  // Both start at 0 so that value_or(0) on a failed Add is caught by the ASSERT_GT checks below.
  qint64 first = 0;
  qint64 second = 0;
  {
    // The first store lives in an inner scope and is destroyed before the second one opens the
    // same file, so what follows reads only what survived a close.
    FavouritesStore store(Path());
    ASSERT_EQ(store.CurrentStatus(), FavouritesStore::Status::Ready) << store.Notice().toStdString();
    EXPECT_TRUE(store.Notice().isEmpty());
    Favourite a = Name("林", "子轩");
    // Quotes, a semicolon and an SQL comment marker in the note show that it round-trips as plain
    // data.
    a.note = QStringLiteral("外婆喜欢; 'quoted' \"text\" -- DROP TABLE favourites;");
    a.added = QDateTime(QDate(2026, 12, 1), QTime(9, 30), Qt::UTC);
    first = store.Add(a).value_or(0);
    Favourite b = Name("欧阳", "明");
    b.sex = QStringLiteral("女");
    // February 29 of a leap year, at the last minute of the day.
    b.birth = {2016, 2, 29, 23, 59};
    b.fixed = QStringLiteral("明");
    b.fixedPosition = 1;
    second = store.Add(b).value_or(0);
    EXPECT_TRUE(store.LastError().isEmpty()) << store.LastError().toStdString();
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_NE(first, second);
    // The same name for the same child is kept once.
    EXPECT_EQ(store.Add(a), first);
  }
  FavouritesStore store(Path());
  ASSERT_EQ(store.CurrentStatus(), FavouritesStore::Status::Ready);
  // The test expects All() to return entries in the order they were added: all[0] is a and all[1]
  // is b.
  const std::vector<Favourite> all = store.All();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].id, first);
  EXPECT_EQ(all[0].FullName(), QStringLiteral("林子轩"));
  EXPECT_EQ(all[0].note, QStringLiteral("外婆喜欢; 'quoted' \"text\" -- DROP TABLE favourites;"));
  EXPECT_EQ(all[0].added, QDateTime(QDate(2026, 12, 1), QTime(9, 30), Qt::UTC));
  EXPECT_EQ(all[0].birth, (FavouriteBirth{2015, 1, 1, 8, 8}));
  EXPECT_EQ(all[1].FullName(), QStringLiteral("欧阳明"));
  EXPECT_EQ(all[1].sex, QStringLiteral("女"));
  EXPECT_EQ(all[1].birth, (FavouriteBirth{2016, 2, 29, 23, 59}));
  EXPECT_EQ(all[1].fixed, QStringLiteral("明"));
  EXPECT_EQ(all[1].fixedPosition, 1);
  EXPECT_TRUE(all[0].fixed.isEmpty());
  EXPECT_LE(qAbs(all[1].added.secsTo(QDateTime::currentDateTimeUtc())), 60);

  EXPECT_EQ(store.FindName(QStringLiteral("林"), QStringLiteral("子轩")), first);
  // "子" is a prefix of "子轩" yet finds nothing, so FindName matches the whole given name only.
  EXPECT_EQ(store.FindName(QStringLiteral("林"), QStringLiteral("子")), std::nullopt);
  ASSERT_TRUE(store.SetNote(second, QStringLiteral("备选")));
  ASSERT_TRUE(store.Remove(first));
  const std::vector<Favourite> left = store.All();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].note, QStringLiteral("备选"));
}

// A database of the first layout (no fixed character) opens, keeps every
// entry with its note, and takes names with their query from then on.
TEST_F(Favourites, FirstLayoutIsMigratedKeepingEveryEntry) {
  // The data folder is made here because this test writes the database before any store exists.
  QDir().mkpath(QFileInfo(Path()).absolutePath());
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("layout-1"));
    db.setDatabaseName(Path());
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    // These statements build a first-layout file with no fixed columns and user_version 1. The
    // second row gives only family, given and added; every other column takes its default.
    for (const char* statement :
         {"CREATE TABLE favourites (id INTEGER PRIMARY KEY, family TEXT NOT NULL, given TEXT NOT NULL,"
          " sex TEXT NOT NULL DEFAULT '', birth_year INTEGER NOT NULL DEFAULT 0, birth_month INTEGER NOT NULL"
          " DEFAULT 0, birth_day INTEGER NOT NULL DEFAULT 0, birth_hour INTEGER NOT NULL DEFAULT 0, birth_minute"
          " INTEGER NOT NULL DEFAULT 0, added TEXT NOT NULL, note TEXT NOT NULL DEFAULT '', UNIQUE (family, given,"
          " sex, birth_year, birth_month, birth_day, birth_hour, birth_minute))",
          "CREATE INDEX favourites_by_name ON favourites (family, given)",
          "INSERT INTO favourites (family, given, sex, birth_year, birth_month, birth_day, birth_hour, added, note)"
          " VALUES ('林', '子轩', '男', 2015, 1, 1, 8, '2026-12-01T09:30:00.000Z', '外婆喜欢')",
          "INSERT INTO favourites (family, given, added) VALUES ('王', '伟', '2026-12-02T09:30:00.000Z')",
          "PRAGMA user_version = 1"}) {
      ASSERT_TRUE(q.exec(QString::fromUtf8(statement))) << q.lastError().text().toStdString();
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("layout-1"));
  FavouritesStore store(Path());
  ASSERT_EQ(store.CurrentStatus(), FavouritesStore::Status::Ready) << store.Notice().toStdString();
  std::vector<Favourite> all = store.All();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].FullName(), QStringLiteral("林子轩"));
  EXPECT_EQ(all[0].note, QStringLiteral("外婆喜欢"));
  // The first row gave no birth_minute, so its default 0 comes back, not the 8 that Name() would
  // set.
  EXPECT_EQ(all[0].birth, (FavouriteBirth{2015, 1, 1, 8, 0}));
  EXPECT_TRUE(all[0].fixed.isEmpty());
  EXPECT_EQ(all[0].fixedPosition, 0);
  Favourite c = Name("陈", "德华");
  c.fixed = QStringLiteral("德");
  c.fixedPosition = 1;
  ASSERT_TRUE(store.Add(c));
  all = store.All();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2].fixed, QStringLiteral("德"));
}

// A file SQLite cannot read is moved aside byte for byte and a new, empty
// store takes its place.
TEST_F(Favourites, DamagedFileIsKeptAsideAndANewStoreMade) {
  // A 16-byte SQLite magic string, including its terminating zero, followed by 4080 filler bytes,
  // making 4096 bytes in all.
  QByteArray sqliteHeaderThenNoise("SQLite format 3");
  sqliteHeaderThenNoise.append('\0');
  sqliteHeaderThenNoise.append(QByteArray(4080, '\x5a'));
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"text", QByteArray("these are not the favourites you are looking for\n").repeated(40)},
      {"sqlite header, noise after", sqliteHeaderThenNoise},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(dir_.path()).mkpath(QStringLiteral("data"));
    WriteAll(Path(), c.bytes);
    FavouritesStore store(Path());
    ASSERT_EQ(store.CurrentStatus(), FavouritesStore::Status::Ready) << store.Notice().toStdString();
    ASSERT_FALSE(store.SetAsidePath().isEmpty());
    // The notice must name the set-aside file in the platform's own path separators.
    EXPECT_TRUE(store.Notice().contains(QDir::toNativeSeparators(store.SetAsidePath())))
        << store.Notice().toStdString();
    EXPECT_EQ(ReadAll(store.SetAsidePath()), c.bytes);
    EXPECT_TRUE(store.All().empty());
    EXPECT_TRUE(store.Add(Name("林", "子轩")).has_value()) << store.LastError().toStdString();
    QFile::remove(store.SetAsidePath());
  }
}

// Files that open but must not be changed: the store stays unusable and the
// file keeps every byte.
TEST_F(Favourites, ForeignOrNewerFileIsLeftAlone) {
  // Case one keeps the table name but has different columns; case two has a layout version of 99.
  const struct {
    const char* what;
    const char* sql[2];
  } cases[] = {
      {"another program's table of that name",
       {"CREATE TABLE favourites (title TEXT)", "INSERT INTO favourites VALUES ('keep me')"}},
      {"a newer layout", {"CREATE TABLE favourites (id INTEGER PRIMARY KEY, v2 TEXT)", "PRAGMA user_version = 99"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(dir_.path()).mkpath(QStringLiteral("data"));
    // Removed first so the two cases' statements never land in the same file.
    QFile::remove(Path());
    {
      // The other connection closes before the bytes are read, so `before` is the file as that
      // program left it.
      OtherConnection other(Path());
      for (const char* sql : c.sql) other.Exec(sql);
    }
    const QByteArray before = ReadAll(Path());
    {
      FavouritesStore store(Path());
      EXPECT_EQ(store.CurrentStatus(), FavouritesStore::Status::Unavailable);
      EXPECT_FALSE(store.Notice().isEmpty());
      EXPECT_FALSE(store.Add(Name("林", "子轩")).has_value());
      EXPECT_FALSE(store.LastError().isEmpty());
    }
    EXPECT_EQ(ReadAll(Path()), before);
    EXPECT_TRUE(QFile::exists(Path()));
  }
}

TEST_F(Favourites, LockedFileIsNeitherMovedNorChangedAndWorksOnceFree) {
  {
    FavouritesStore store(Path());
    ASSERT_TRUE(store.Add(Name("林", "子轩")).has_value());
  }
  {
    OtherConnection other(Path());
    // An exclusive transaction stays open with an uncommitted delete, so the store must neither
    // see the missing row nor treat the file as damaged.
    other.Exec("BEGIN EXCLUSIVE");
    other.Exec("DELETE FROM favourites");  // not committed: another program in the middle of its work
    FavouritesStore store(Path(), 50);
    EXPECT_EQ(store.CurrentStatus(), FavouritesStore::Status::Unavailable);
    EXPECT_TRUE(store.Notice().contains(QStringLiteral("正被另一个程序"))) << store.Notice().toStdString();
    // No set-aside path: a locked file is not handled as an unreadable one.
    EXPECT_TRUE(store.SetAsidePath().isEmpty());
    other.Exec("ROLLBACK");
  }
  FavouritesStore store(Path());
  ASSERT_EQ(store.CurrentStatus(), FavouritesStore::Status::Ready);
  EXPECT_EQ(store.All().size(), 1u);
}

// A later statement meeting another program's lock fails with a message;
// the entries stay as they were.
TEST_F(Favourites, WriteUnderAnotherProgramsLockFailsCleanly) {
  // The store opens before the lock is taken, so only its later statement meets the lock.
  FavouritesStore store(Path(), 50);
  ASSERT_TRUE(store.Add(Name("林", "子轩")).has_value());
  OtherConnection other(Path());
  other.Exec("BEGIN EXCLUSIVE");
  EXPECT_FALSE(store.Add(Name("林", "浩然")).has_value());
  EXPECT_TRUE(store.LastError().contains(QStringLiteral("正被另一个程序"))) << store.LastError().toStdString();
  other.Exec("ROLLBACK");
  ASSERT_TRUE(store.Add(Name("林", "浩然")).has_value());
  EXPECT_EQ(store.All().size(), 2u);
}

TEST_F(Favourites, ReadOnlyFileShowsItsEntriesAndRefusesChanges) {
  {
    FavouritesStore store(Path());
    ASSERT_TRUE(store.Add(Name("林", "子轩")).has_value());
  }
  // All write bits are removed from the file.
  QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  // access() reports write permission even without the bits for a user such as root, and then the
  // case cannot be made.
  if (::access(Path().toLocal8Bit().constData(), W_OK) == 0) {
    GTEST_SKIP() << "this user may write any file (root); the read-only case cannot be made here";
  }
  const QByteArray before = ReadAll(Path());
  {
    FavouritesStore store(Path());
    EXPECT_EQ(store.CurrentStatus(), FavouritesStore::Status::ReadOnly);
    EXPECT_FALSE(store.Notice().isEmpty());
    ASSERT_EQ(store.All().size(), 1u);
    EXPECT_FALSE(store.Add(Name("林", "浩然")).has_value());
    EXPECT_FALSE(store.LastError().isEmpty());
  }
  EXPECT_EQ(ReadAll(Path()), before);
  // Gives the owner write permission again once the checks are done.
  QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(Favourites, FolderThatCannotBeMadeLeavesTheStoreUnavailable) {
  // A file where the folder should be.
  WriteAll(dir_.filePath(QStringLiteral("data")), "in the way");
  FavouritesStore store(Path());
  EXPECT_EQ(store.CurrentStatus(), FavouritesStore::Status::Unavailable);
  EXPECT_FALSE(store.Notice().isEmpty());
  EXPECT_TRUE(store.All().empty());
  EXPECT_FALSE(store.Add(Name("林", "子轩")).has_value());
  EXPECT_EQ(ReadAll(dir_.filePath(QStringLiteral("data"))), QByteArray("in the way"));
}

// A folder the user may not write to: with no file yet there are no
// favourites; with one, its names can be read but nothing is changed.
TEST_F(Favourites, ReadOnlyFolderLeavesItsFileAsItWas) {
  const QString folder = dir_.filePath(QStringLiteral("data"));
  {
    FavouritesStore store(Path());
    ASSERT_TRUE(store.Add(Name("林", "子轩")).has_value());
  }
  const QString empty = dir_.filePath(QStringLiteral("empty"));
  ASSERT_TRUE(QDir().mkpath(empty));
  // Read and execute bits stay, so the folder can still be listed and entered; only write
  // permission goes.
  const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther;
  QFile::setPermissions(folder, readOnly);
  QFile::setPermissions(empty, readOnly);
  // Write permission is restored on the data folder before skipping.
  if (::access(folder.toLocal8Bit().constData(), W_OK) == 0) {
    QFile::setPermissions(folder, readOnly | QFileDevice::WriteOwner);
    GTEST_SKIP() << "this user may write any folder (root); the read-only case cannot be made here";
  }
  const QByteArray before = ReadAll(Path());
  {
    FavouritesStore store(Path());
    EXPECT_EQ(store.CurrentStatus(), FavouritesStore::Status::ReadOnly);
    EXPECT_FALSE(store.Notice().isEmpty());
    EXPECT_EQ(store.All().size(), 1u);
    EXPECT_FALSE(store.Add(Name("林", "浩然")).has_value());
    EXPECT_FALSE(store.LastError().isEmpty());
  }
  {
    // With no file in a folder that cannot be written, there is nothing to read, so the status is
    // Unavailable rather than ReadOnly.
    FavouritesStore store(QDir(empty).filePath(QStringLiteral("favourites.sqlite")));
    EXPECT_EQ(store.CurrentStatus(), FavouritesStore::Status::Unavailable);
    EXPECT_TRUE(store.Notice().contains(QStringLiteral("不可写"))) << store.Notice().toStdString();
  }
  EXPECT_EQ(ReadAll(Path()), before);
  // Nothing at all was created in the empty folder.
  EXPECT_EQ(QDir(empty).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
  // Owner write permission comes back so the temporary directory can delete these folders and
  // their contents.
  QFile::setPermissions(folder, readOnly | QFileDevice::WriteOwner);
  QFile::setPermissions(empty, readOnly | QFileDevice::WriteOwner);
}

// A full disk: the write fails with a message that says so, the names kept
// before stay readable, and once there is room again the store works on.
// Needs a small file system of its own, named by VELMORA_TEST_SMALL_DIR
// (the test runner mounts one; elsewhere the case is skipped).
TEST(FavouritesOnAFullDisk, WriteFailsPlainlyAndKeepsWhatWasStored) {
  const QString small = qEnvironmentVariable("VELMORA_TEST_SMALL_DIR");
  if (small.isEmpty()) GTEST_SKIP() << "no small file system to fill (VELMORA_TEST_SMALL_DIR)";
  // The "full" subfolder does not exist yet; the store has to create it.
  const QString path = QDir(small).filePath(QStringLiteral("full/favourites.sqlite"));
  const QString filler = QDir(small).filePath(QStringLiteral("filler"));
  FavouritesStore store(path);
  ASSERT_EQ(store.CurrentStatus(), FavouritesStore::Status::Ready) << store.Notice().toStdString();
  // This entry is stored before the disk fills and must still be readable afterwards.
  ASSERT_TRUE(store.Add(Name("林", "子轩")).has_value());
  {
    QFile fill(filler);
    ASSERT_TRUE(fill.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    // Writes 4096-byte blocks until a write comes up short or a flush fails, meaning the file
    // system is full. The scope then closes the filler file.
    while (fill.write(block) == block.size() && fill.flush()) {
    }
  }
  // Enough new names to need new pages of the file.
  bool failed = false;
  // Each of up to 200 adds gets a long note and a different birth year. A repeat of the same entry
  // would return the existing id without writing anything, so every add has to need new space.
  for (int i = 0; i < 200 && !failed; ++i) {
    Favourite f = Name("林", "浩然");
    f.note = QString(400, QChar(u'记')) + QString::number(i);
    f.birth.year = 2000 + i;
    failed = !store.Add(f).has_value();
  }
  ASSERT_TRUE(failed) << "the file system never filled";
  EXPECT_TRUE(store.LastError().contains(QStringLiteral("磁盘已满"))) << store.LastError().toStdString();
  const std::vector<Favourite> kept = store.All();
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.front().FullName(), QStringLiteral("林子轩"));
  // Deleting the filler frees room, after which the same store must accept a new entry.
  ASSERT_TRUE(QFile::remove(filler));
  EXPECT_TRUE(store.Add(Name("林", "一诺")).has_value()) << store.LastError().toStdString();
}

}  // namespace
}  // namespace velmora::testing
