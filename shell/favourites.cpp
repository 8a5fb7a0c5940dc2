/*
 * Implements the favourites store on one Qt SQL connection per store, named uniquely and removed
 * again on every failure and in the destructor. The constructor checks the driver and the folder,
 * opens the file (read-only when the file or its folder cannot be written), moves a damaged file
 * aside and retries once, then either checks the layout version (read-only) or migrates it. It
 * ends with status_ set to Ready, ReadOnly or Unavailable, and notice_ explaining anything the
 * user should hear. Every public call either clears lastError_ or fills it with a message built
 * from the SQLite result code; writes first pass CheckWritable.
 */
#include "shell/favourites.h"

#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

#include <array>
#include <atomic>

namespace velmora {

namespace {

// SQLite's primary result codes the store tells apart.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteIoError = 10;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteFull = 13;
constexpr int kSqliteCantOpen = 14;
// 26 and 11 are the two codes the opening check treats as a damaged file rather than a plain
// failure.
constexpr int kSqliteNotADatabase = 26;

// Each migration takes the database from the version before it to its own
// (index 0 makes version 1). A released migration is never edited: a new
// layout is a new entry.
const std::array<std::vector<const char*>, FavouritesStore::kSchemaVersion> kMigrations = {{
    {"CREATE TABLE favourites ("
     " id INTEGER PRIMARY KEY,"
     " family TEXT NOT NULL,"
     " given TEXT NOT NULL,"
     " sex TEXT NOT NULL DEFAULT '',"
     " birth_year INTEGER NOT NULL DEFAULT 0,"
     " birth_month INTEGER NOT NULL DEFAULT 0,"
     " birth_day INTEGER NOT NULL DEFAULT 0,"
     " birth_hour INTEGER NOT NULL DEFAULT 0,"
     " birth_minute INTEGER NOT NULL DEFAULT 0,"
     " added TEXT NOT NULL,"
     " note TEXT NOT NULL DEFAULT '',"
     " UNIQUE (family, given, sex, birth_year, birth_month, birth_day, birth_hour, birth_minute))",
     "CREATE INDEX favourites_by_name ON favourites (family, given)"},
    // The fixed character of the search that ranked a name: with the sex
    // and birth it is the whole query a rank depends on. Entries kept
    // before have none, which is what they were ranked without.
    {"ALTER TABLE favourites ADD COLUMN fixed TEXT NOT NULL DEFAULT ''",
     "ALTER TABLE favourites ADD COLUMN fixed_position INTEGER NOT NULL DEFAULT 0"},
}};

// The order here is the order ReadRow reads by index, 0 for id up to 12 for fixed_position; the
// two must change together.
constexpr const char* kColumns =
    "id, family, given, sex, birth_year, birth_month, birth_day, birth_hour, birth_minute, added, note, fixed,"
    " fixed_position";

// The driver reports the native code as text; an empty or non-numeric code gives -1, which matches
// no case in ErrorText. Example: the extended busy code 517 masks to 5, kSqliteBusy.
int SqliteCode(const QSqlError& error) {
  bool ok = false;
  const int code = error.nativeErrorCode().toInt(&ok);
  return ok ? (code & 0xFF) : -1;  // extended codes keep the primary code in the low byte
}

// A null QString binds as SQL NULL, which the NOT NULL columns refuse.
QVariant Text(const QString& text) { return QVariant(text.isNull() ? QStringLiteral("") : text); }

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// Picks a user message by primary code, with the path in the platform's separators; any other code
// falls back to the driver's own error text.
QString ErrorText(const QSqlError& error, const QString& path) {
  switch (SqliteCode(error)) {
    case kSqliteBusy:
    case kSqliteLocked:
      return QStringLiteral("收藏夹文件 %1 正被另一个程序（也许是另一个 Velmora 窗口）使用，请稍后再试。")
          .arg(Native(path));
    case kSqliteReadOnly: return QStringLiteral("收藏夹文件 %1 不允许写入，这次的改动没有保存。").arg(Native(path));
    case kSqliteCantOpen: return QStringLiteral("打不开收藏夹文件 %1（文件夹不可写或磁盘已满）。").arg(Native(path));
    case kSqliteFull:
      return QStringLiteral(
                 "磁盘已满，收藏夹文件 %1 写不进去，这次的改动没有保存；已收藏的名字还在。"
                 "腾出一些磁盘空间后再试。")
          .arg(Native(path));
    case kSqliteIoError:
      return QStringLiteral("读写收藏夹文件 %1 时出错（磁盘已满或不可写？），这次的改动没有保存。").arg(Native(path));
    default: return QStringLiteral("收藏夹出错：%1（文件 %2）").arg(error.text(), Native(path));
  }
}

// Each store gets its own connection name so two stores, even on different threads, never share or
// replace one another's connection.
QString NextConnectionName() {
  static std::atomic<int> counter{0};
  return QStringLiteral("velmora-favourites-%1").arg(counter.fetch_add(1));
}

// An `added` text that is not ISO date form yields an invalid QDateTime rather than failing the
// row.
Favourite ReadRow(const QSqlQuery& query) {
  Favourite f;
  f.id = query.value(0).toLongLong();
  f.family = query.value(1).toString();
  f.given = query.value(2).toString();
  f.sex = query.value(3).toString();
  f.birth = {query.value(4).toInt(), query.value(5).toInt(), query.value(6).toInt(), query.value(7).toInt(),
             query.value(8).toInt()};
  f.added = QDateTime::fromString(query.value(9).toString(), Qt::ISODate);
  f.note = query.value(10).toString();
  f.fixed = query.value(11).toString();
  f.fixedPosition = query.value(12).toInt();
  return f;
}

}  // namespace

QString FavouritesStore::DefaultPath() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
      .filePath(QStringLiteral("favourites.sqlite"));
}

// path_ is made absolute first so the folder checks, the messages and the set-aside name all use
// one full path. Each early return leaves status_ at its default, Unavailable, with notice_ saying
// why.
FavouritesStore::FavouritesStore(const QString& path, int busyTimeoutMs)
    : path_(QFileInfo(path).absoluteFilePath()), connection_(NextConnectionName()), busyTimeoutMs_(busyTimeoutMs) {
  if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
    notice_ = QStringLiteral("缺少 Qt 的 SQLite 驱动（Debian 软件包 libqt6sql6-sqlite），这次不能使用收藏夹。");
    return;
  }
  const QFileInfo file(path_);
  if (!QDir().mkpath(file.absolutePath())) {
    notice_ = QStringLiteral("无法建立收藏夹所在的文件夹 %1，这次不能使用收藏夹。").arg(Native(file.absolutePath()));
    return;
  }
  const bool folderWritable = QFileInfo(file.absolutePath()).isWritable();
  // A missing file has to be created, which needs a writable folder; an existing file can still be
  // opened read-only.
  if (!file.exists() && !folderWritable) {
    notice_ = QStringLiteral("文件夹 %1 不可写，这次不能使用收藏夹。").arg(Native(file.absolutePath()));
    return;
  }
  // SQLite writes its journal beside the file, so a read-only folder makes
  // the file read-only too.
  const bool readOnly = file.exists() && (!file.isWritable() || !folderWritable);

  OpenResult opened = OpenConnection(readOnly);
  if (opened == OpenResult::Damaged) {
    // Moving the file needs write access to its folder, so a damaged file opened read-only is left
    // exactly where it is.
    if (readOnly || !SetDamagedFileAside()) {
      notice_ = QStringLiteral("收藏夹文件 %1 已损坏，也无法移到一旁保存；它没有被改动，这次不能使用收藏夹。")
                    .arg(Native(path_));
      return;
    }
    // The retry makes a new, writable file at the original path; a second Damaged result counts as
    // failure here too.
    opened = OpenConnection(false);
    if (opened != OpenResult::Opened) {
      notice_ = QStringLiteral("收藏夹文件已损坏，原文件保存为 %1；新的收藏夹也无法建立，这次不能使用收藏夹。")
                    .arg(Native(setAside_));
      return;
    }
    // This notice is kept while opening goes on, so the user hears of the moved file even though
    // the store ends up Ready.
    notice_ = QStringLiteral("收藏夹文件已损坏，无法读取。原文件已原样保存为 %1，另建了一个空的收藏夹。")
                  .arg(Native(setAside_));
  }
  if (opened == OpenResult::Failed) return;  // notice_ says why

  // A read-only file cannot be migrated, so it is usable only when already at the current version;
  // -1 stands for a version that could not be read.
  if (readOnly) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    const int version = query.exec(QStringLiteral("PRAGMA user_version")) && query.next() ? query.value(0).toInt() : -1;
    if (version != kSchemaVersion) {
      notice_ = QStringLiteral("收藏夹文件 %1 只能读取，而且格式不是本版本的，这次不能使用收藏夹。").arg(Native(path_));
      CloseConnection();
      return;
    }
    notice_ = QStringLiteral("收藏夹文件 %1 只能读取：可以查看已收藏的名字，但不能添加或修改。").arg(Native(path_));
    status_ = Status::ReadOnly;
    return;
  }
  if (!Migrate()) {
    CloseConnection();
    return;
  }
  status_ = Status::Ready;
}

FavouritesStore::~FavouritesStore() { CloseConnection(); }

// Opened leaves the connection registered; Damaged and Failed always remove it, which lets the
// constructor retry under the same name.
FavouritesStore::OpenResult FavouritesStore::OpenConnection(bool readOnly) {
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(path_);
    // The busy timeout makes statements wait that long for another program's lock before reporting
    // a busy error.
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs_);
    if (readOnly) options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    if (db.open()) {
      // SQLite opens lazily: the first read finds out whether the file is a
      // database at all, and the check whether its pages hang together.
      QSqlQuery check(db);
      if (check.exec(QStringLiteral("PRAGMA quick_check"))) {
        // Only a first row reading "ok" counts as sound; any other row means pages that do not
        // hang together.
        if (check.next() && check.value(0).toString() == QLatin1String("ok")) return OpenResult::Opened;
        // The statement is finished before closing so the connection has no query still open on
        // it.
        check.finish();
        CloseConnection();
        return OpenResult::Damaged;
      }
      const QSqlError error = check.lastError();
      const int code = SqliteCode(error);
      check.finish();
      if (code == kSqliteNotADatabase || code == kSqliteCorrupt) {
        CloseConnection();
        return OpenResult::Damaged;
      }
      notice_ = ErrorText(error, path_) + QStringLiteral("这次不能使用收藏夹。");
    } else {
      notice_ = ErrorText(db.lastError(), path_) + QStringLiteral("这次不能使用收藏夹。");
    }
  }
  CloseConnection();
  return OpenResult::Failed;
}

// Does nothing when the name is not registered, so it is harmless after an earlier close or a
// failed open.
void FavouritesStore::CloseConnection() {
  if (!QSqlDatabase::contains(connection_)) return;
  {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    db.close();
  }
  QSqlDatabase::removeDatabase(connection_);
}

bool FavouritesStore::SetDamagedFileAside() {
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString target = path_ + QStringLiteral(".damaged-") + stamp;
  // The stamp has second resolution; when that name is taken, suffixes -2, -3 and so on are tried
  // until one is free.
  for (int n = 2; QFile::exists(target); ++n) target = path_ + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
  // When the main file cannot be moved, nothing is moved and false leaves it untouched; its side
  // files follow only after it has gone.
  if (!QFile::rename(path_, target)) return false;
  // A journal belongs to the file it was written for: it goes with it, or
  // SQLite would replay it into the new database.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    const QString side = path_ + QLatin1String(suffix);
    if (QFile::exists(side)) QFile::rename(side, target + QLatin1String(suffix));
  }
  setAside_ = target;
  return true;
}

bool FavouritesStore::Migrate() {
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  QSqlQuery query(db);
  if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
    notice_ = ErrorText(query.lastError(), path_) + QStringLiteral("这次不能使用收藏夹。");
    return false;
  }
  const int version = query.value(0).toInt();
  query.finish();
  // A version above ours is refused rather than opened, since this code cannot know the newer
  // layout.
  if (version == kSchemaVersion) return true;
  if (version > kSchemaVersion) {
    notice_ = QStringLiteral("收藏夹文件 %1 由较新版本的 Velmora 建立，本版本不改动它，这次不能使用收藏夹。")
                  .arg(Native(path_));
    return false;
  }
  // IMMEDIATE takes the write lock up front, so two windows starting
  // together cannot both build the tables.
  const auto fail = [&](const QSqlError& error) {
    notice_ = ErrorText(error, path_) + QStringLiteral("这次不能使用收藏夹。");
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    return false;
  };
  if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) return fail(query.lastError());
  // Example: a fresh file reports version 0 and runs both entries; a version-1 file runs only
  // kMigrations[1], the two ALTER TABLE statements.
  for (int step = version; step < kSchemaVersion; ++step) {
    for (const char* statement : kMigrations[static_cast<size_t>(step)]) {
      if (!query.exec(QString::fromLatin1(statement))) return fail(query.lastError());
    }
  }
  // PRAGMA takes no bound values; the number is our own constant.
  if (!query.exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion))) return fail(query.lastError());
  // A failed commit also goes through fail, which rolls back and reports the error.
  if (!query.exec(QStringLiteral("COMMIT"))) return fail(query.lastError());
  return true;
}

// Clears lastError_ first, so a later success leaves it empty; Unavailable repeats the opening
// notice, or a general message when there was none.
bool FavouritesStore::CheckWritable() {
  lastError_.clear();
  switch (status_) {
    case Status::Ready: return true;
    case Status::ReadOnly:
      lastError_ = QStringLiteral("收藏夹文件 %1 只能读取，不能添加或修改。").arg(Native(path_));
      return false;
    case Status::Unavailable:
      lastError_ = notice_.isEmpty() ? QStringLiteral("这次不能使用收藏夹。") : notice_;
      return false;
  }
  return false;
}

std::optional<qint64> FavouritesStore::Add(const Favourite& favourite) {
  if (!CheckWritable()) return std::nullopt;
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  // Times are kept as UTC ISO text with milliseconds; an entry without a valid time is stamped
  // now.
  const QDateTime added = favourite.added.isValid() ? favourite.added.toUTC() : QDateTime::currentDateTimeUtc();
  QSqlQuery insert(db);
  insert.prepare(QStringLiteral(
      "INSERT INTO favourites (family, given, sex, birth_year, birth_month, birth_day, birth_hour, birth_minute,"
      " added, note, fixed, fixed_position) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING"));
  const FavouriteBirth& b = favourite.birth;
  // Values bind in placeholder order; Text turns null strings into empty ones for the NOT NULL
  // columns.
  for (const QVariant& value :
       {Text(favourite.family), Text(favourite.given), Text(favourite.sex), QVariant(b.year), QVariant(b.month),
        QVariant(b.day), QVariant(b.hour), QVariant(b.minute), QVariant(added.toString(Qt::ISODateWithMs)),
        Text(favourite.note), Text(favourite.fixed), QVariant(favourite.fixedPosition)}) {
    insert.addBindValue(value);
  }
  if (!insert.exec()) {
    lastError_ = ErrorText(insert.lastError(), path_);
    return std::nullopt;
  }
  // The lookup uses the same eight columns as the unique key, so it finds exactly the row just
  // inserted or the one already there.
  QSqlQuery select(db);
  select.prepare(QStringLiteral(
      "SELECT id FROM favourites WHERE family = ? AND given = ? AND sex = ? AND birth_year = ? AND birth_month = ?"
      " AND birth_day = ? AND birth_hour = ? AND birth_minute = ?"));
  for (const QVariant& value : {Text(favourite.family), Text(favourite.given), Text(favourite.sex), QVariant(b.year),
                                QVariant(b.month), QVariant(b.day), QVariant(b.hour), QVariant(b.minute)}) {
    select.addBindValue(value);
  }
  if (!select.exec() || !select.next()) {
    lastError_ = ErrorText(select.lastError(), path_);
    return std::nullopt;
  }
  return select.value(0).toLongLong();
}

// Deleting an id that is not kept still returns true, since the statement succeeds with no rows
// affected.
bool FavouritesStore::Remove(qint64 id) {
  if (!CheckWritable()) return false;
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  query.prepare(QStringLiteral("DELETE FROM favourites WHERE id = ?"));
  query.addBindValue(id);
  if (!query.exec()) {
    lastError_ = ErrorText(query.lastError(), path_);
    return false;
  }
  return true;
}

// As with Remove, an unknown id changes nothing and still reports success.
bool FavouritesStore::SetNote(qint64 id, const QString& note) {
  if (!CheckWritable()) return false;
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  query.prepare(QStringLiteral("UPDATE favourites SET note = ? WHERE id = ?"));
  query.addBindValue(Text(note));
  query.addBindValue(id);
  if (!query.exec()) {
    lastError_ = ErrorText(query.lastError(), path_);
    return false;
  }
  return true;
}

std::vector<Favourite> FavouritesStore::All() {
  lastError_.clear();
  std::vector<Favourite> rows;
  // A read-only store still lists its entries; only Unavailable returns nothing.
  if (status_ == Status::Unavailable) {
    lastError_ = notice_;
    return rows;
  }
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  query.setForwardOnly(true);
  // All times share one UTC text form, so ordering the text orders by time; id breaks ties between
  // equal times.
  if (!query.exec(QStringLiteral("SELECT %1 FROM favourites ORDER BY added, id").arg(QLatin1String(kColumns)))) {
    lastError_ = ErrorText(query.lastError(), path_);
    return rows;
  }
  while (query.next()) rows.push_back(ReadRow(query));
  return rows;
}

std::optional<qint64> FavouritesStore::FindName(const QString& family, const QString& given) {
  lastError_.clear();
  // Unavailable returns nullopt with lastError_ left empty, the same as a name not kept.
  if (status_ == Status::Unavailable) return std::nullopt;
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  // A name kept under several sexes or births gives its lowest id.
  query.prepare(QStringLiteral("SELECT id FROM favourites WHERE family = ? AND given = ? ORDER BY id LIMIT 1"));
  query.addBindValue(Text(family));
  query.addBindValue(Text(given));
  if (!query.exec()) {
    lastError_ = ErrorText(query.lastError(), path_);
    return std::nullopt;
  }
  if (!query.next()) return std::nullopt;
  return query.value(0).toLongLong();
}

}  // namespace velmora
