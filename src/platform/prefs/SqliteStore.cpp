#include "platform/prefs/SqliteStore.h"

#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/DataFolder.h"
#include "platform/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Journal: write-ahead log with synchronous=FULL. Each write is one transaction appended to
// the log and flushed to the disk before the write returns: a killed process loses nothing
// that was committed, and neither does a machine that loses power (NORMAL would leave the last
// commits in the operating system's hands until the next checkpoint, and a power cut could
// take back the level the player has just won). A write costs one flush, about a millisecond
// on a common disk (bench_store); the game writes a few settings per level, never per frame.
// Half-written log frames are checksummed and ignored, so the file is never torn.
//
// Locking: exclusive, taken at the first access and held while the game runs. Without it
// every read is a transaction that takes and drops a file lock, several times the cost of the
// read itself; with it the log's index lives in our memory instead of a shared file (so it is
// set before anything touches the file). A second copy of the game on the same file then
// finds it locked: it runs on defaults and saves nothing rather than interleave two players'
// progress.
constexpr const char* kLocking = "PRAGMA locking_mode=EXCLUSIVE";
constexpr const char* kSetUp =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS prefs("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  kind INTEGER NOT NULL,"
    "  value"
    ") WITHOUT ROWID;"
    // The layout's version, written at every open. Writing also opens the write-ahead log
    // now: until something is written, SQLite looks for the log file on every read, which
    // would more than double the cost of each one.
    "PRAGMA user_version=1;";

constexpr const char* kSelect = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";

// How long opening waits for a file that another process (a second copy of the game) holds
// before it gives up and runs on defaults.
constexpr int kBusyTimeoutMs = 250;

std::string SqliteMessage(sqlite3* db, int code) {
    if (db) return sqlite3_errmsg(db);
    return sqlite3_errstr(code);
}

// Bound without a copy: every statement is stepped, reset and cleared before the call that
// bound the text returns.
void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

void BindKey(sqlite3_stmt* statement, const std::string& key) {
    BindText(statement, 1, key);
}

// The files SQLite keeps beside the database while it works.
const char* const kSidecars[] = {"-wal", "-journal"};

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    return fs::path(path.string() + suffix);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int bytes = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

// SQLite keeps a NaN as NULL; give it back as the NaN it was.
float ColumnFloat(sqlite3_stmt* statement, int column) {
    return sqlite3_column_type(statement, column) == SQLITE_NULL
               ? std::numeric_limits<float>::quiet_NaN()
               : static_cast<float>(sqlite3_column_double(statement, column));
}

// A file held by another copy of the game: not ours to read around its lock.
bool Busy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace

void SqliteStore::CloseDatabase::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqliteStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteStore::SqliteStore(fs::path path) : path_(std::move(path)) {
    std::string problem;
    OpenResult result = Open(problem);
    if (result == OpenResult::Ready) return;
    Close();
    if (result != OpenResult::Damaged) {
        // A file we may read but not write still holds the player's progress: play on with
        // it. One that another copy of the game holds is that copy's to change.
        const bool read = result == OpenResult::Unavailable && ReadCopy();
        if (!read) GoOnInMemory();
        Log::Error("prefs: cannot write " + path_.string() + " (" + WriteProblem(problem) + ")" +
                   (read ? "; playing on with the settings it holds, progress will not be saved"
                         : "; settings will not be saved"));
        return;
    }
    // Not a database we can read: keep the player's file, start again from defaults.
    fs::path kept = MoveAside();
    std::string fresh;
    bool reopened = Open(fresh) == OpenResult::Ready;
    if (!reopened) {
        Close();
        GoOnInMemory();
    }
    std::string line = "prefs: " + path_.string() + " is not a readable database (" + problem + ")";
    line += kept.empty() ? "; could not move it aside" : "; kept it as " + kept.filename().string();
    line += reopened ? "; starting from defaults"
                     : "; could not start a new one (" + fresh + "), settings will not be saved";
    Log::Error(line);
}

SqliteStore::~SqliteStore() = default;

fs::path SqliteStore::DefaultPath() {
    return DataFolder::Path() / "prefs.db";
}

SqliteStore::OpenResult SqliteStore::Fail(int code, std::string& problem) {
    problem = SqliteMessage(db_.get(), code);
    int primary = code & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return OpenResult::Damaged;
    return Busy(code) ? OpenResult::Busy : OpenResult::Unavailable;
}

SqliteStore::OpenResult SqliteStore::Open(std::string& problem) {
    // The folder is the caller's: a store never makes one (a mistyped path would otherwise
    // grow a tree of folders somewhere).
    const fs::path folder = path_.has_parent_path() ? path_.parent_path() : fs::path(".");
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        problem = "no folder " + folder.string();
        return OpenResult::Unavailable;
    }

    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(path_.string().c_str(), &raw,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);  // even a failed open hands back a handle to close
    if (code != SQLITE_OK) return Fail(code, problem);
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
    code = sqlite3_exec(db_.get(), kLocking, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return Fail(code, problem);

    // SQLite reads lazily: look at every page now, so that a damaged file shows itself here
    // rather than as one lost setting later.
    Statement check;
    if (OpenResult r = Prepare(check, "PRAGMA quick_check", problem); r != OpenResult::Ready)
        return r;
    code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) return Fail(code, problem);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    std::string verdictText = verdict ? verdict : "";
    check.reset();
    if (verdictText != "ok") {
        problem = verdictText;
        return OpenResult::Damaged;
    }

    char* message = nullptr;
    code = sqlite3_exec(db_.get(), kSetUp, nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
        OpenResult r = Fail(code, problem);
        if (message) problem = message;
        sqlite3_free(message);
        return r;
    }
    // A sound database of some other shape (an older layout, another program's file) fails
    // to prepare with a plain error: that file is not ours to use either.
    for (auto [statement, sql] :
         {std::pair{&select_, kSelect}, std::pair{&upsert_, kUpsert}, std::pair{&delete_, kDelete},
          std::pair{&deleteAll_, kDeleteAll}}) {
        OpenResult r = Prepare(*statement, sql, problem);
        if (r == OpenResult::Unavailable && (sqlite3_errcode(db_.get()) & 0xff) == SQLITE_ERROR)
            r = OpenResult::Damaged;
        if (r != OpenResult::Ready) return r;
    }
    return OpenResult::Ready;
}

std::string SqliteStore::WriteProblem(const std::string& problem) const {
    // SQLite names a file it may not write "a disk I/O error"; the player can act on better.
    const fs::path folder = path_.has_parent_path() ? path_.parent_path() : fs::path(".");
    std::error_code error;
    if (fs::exists(path_, error) && access(path_.c_str(), W_OK) != 0)
        return "the file is read-only";
    if (fs::is_directory(folder, error) && access(folder.c_str(), W_OK) != 0)
        return "its folder is read-only";
    return problem;
}

bool SqliteStore::ReadCopy() {
    // SQLite cannot read a file with a log left beside it (a game killed while saving) where
    // it may not keep the log's index; a copy in a folder of our own replays the log as the
    // game would have on its next start.
    std::error_code error;
    if (!fs::is_regular_file(path_, error)) return false;
    std::string pattern = (fs::temp_directory_path(error) / "velmora-prefs-XXXXXX").string();
    if (error || !mkdtemp(pattern.data())) return false;
    const fs::path folder = pattern;
    const fs::path copy = folder / "prefs.db";
    bool read = fs::copy_file(path_, copy, error);
    const fs::path log = WithSuffix(path_, "-wal");
    if (read && fs::exists(log, error)) read = fs::copy_file(log, WithSuffix(copy, "-wal"), error);
    sqlite3* raw = nullptr;
    if (read)
        read = sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    Database db(raw);
    auto memory = std::make_unique<MemoryStore>();
    if (read) read = ReadAll(db.get(), *memory);
    db.reset();
    fs::remove_all(folder, error);
    if (read) memory_ = std::move(memory);
    return read;
}

void SqliteStore::GoOnInMemory() {
    auto memory = std::make_unique<MemoryStore>();
    if (db_) ReadAll(db_.get(), *memory);
    Close();
    memory_ = std::move(memory);
}

bool SqliteStore::ReadAll(sqlite3* db, MemoryStore& into) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, kSelectAll, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return false;
    }
    Statement all(raw);
    sqlite3_stmt* s = all.get();
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(s)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        if (!text) continue;
        const std::string key(text, static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        switch (static_cast<Kind>(sqlite3_column_int(s, 1))) {
            case Kind::Int:
                into.SetInt(key, sqlite3_column_int(s, 2));
                break;
            case Kind::Float:
                into.SetFloat(key, ColumnFloat(s, 2));
                break;
            case Kind::String:
                into.SetString(key, ColumnText(s, 2));
                break;
        }
    }
    return code == SQLITE_DONE;
}

SqliteStore::OpenResult SqliteStore::Prepare(Statement& statement, const char* sql,
                                             std::string& problem) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    if (code != SQLITE_OK) return Fail(code, problem);
    return OpenResult::Ready;
}

void SqliteStore::Close() {
    select_.reset();
    upsert_.reset();
    delete_.reset();
    deleteAll_.reset();
    db_.reset();
}

// Renames the file to the first free "<name>.corrupt-<n>" and its journal files with it;
// returns the new name, or an empty path when nothing could be moved.
fs::path SqliteStore::MoveAside() const {
    std::error_code error;
    if (!fs::exists(path_, error)) return {};
    for (int n = 1; n < 10000; ++n) {
        fs::path target = WithSuffix(path_, ".corrupt-" + std::to_string(n));
        if (fs::exists(target, error)) continue;
        fs::rename(path_, target, error);
        if (error) return {};
        for (const char* sidecar : kSidecars) {
            fs::path from = WithSuffix(path_, sidecar);
            if (fs::exists(from, error)) fs::rename(from, WithSuffix(target, sidecar), error);
        }
        fs::remove(WithSuffix(path_, "-shm"), error);  // an index of the log, rebuilt at will
        return target;
    }
    return {};
}

bool SqliteStore::Find(const std::string& key) const {
    if (!select_) return false;
    sqlite3_stmt* s = select_.get();
    BindKey(s, key);
    int code = sqlite3_step(s);
    if (code == SQLITE_ROW) return true;
    if (code != SQLITE_DONE) ReportReadFailure();
    EndFind();
    return false;
}

void SqliteStore::EndFind() const {
    sqlite3_reset(select_.get());
    sqlite3_clear_bindings(select_.get());
}

void SqliteStore::ReportReadFailure() const {
    if (readFailureReported_) return;  // one line, not one per frame
    readFailureReported_ = true;
    Log::Error("prefs: reading " + path_.string() + " failed (" + sqlite3_errmsg(db_.get()) +
               "); using defaults");
}

bool SqliteStore::HasKey(const std::string& key) const {
    if (memory_) return memory_->HasKey(key);
    bool found = Find(key);
    if (found) EndFind();
    return found;
}

int SqliteStore::GetInt(const std::string& key, int fallback) const {
    if (memory_) return memory_->GetInt(key, fallback);
    if (!Find(key)) return fallback;
    sqlite3_stmt* s = select_.get();
    int value = fallback;
    if (sqlite3_column_int(s, 0) == static_cast<int>(Kind::Int)) value = sqlite3_column_int(s, 1);
    EndFind();
    return value;
}

float SqliteStore::GetFloat(const std::string& key, float fallback) const {
    if (memory_) return memory_->GetFloat(key, fallback);
    if (!Find(key)) return fallback;
    sqlite3_stmt* s = select_.get();
    float value = fallback;
    if (sqlite3_column_int(s, 0) == static_cast<int>(Kind::Float)) value = ColumnFloat(s, 1);
    EndFind();
    return value;
}

std::string SqliteStore::GetString(const std::string& key, const std::string& fallback) const {
    if (memory_) return memory_->GetString(key, fallback);
    if (!Find(key)) return fallback;
    sqlite3_stmt* s = select_.get();
    std::string value = fallback;
    if (sqlite3_column_int(s, 0) == static_cast<int>(Kind::String)) value = ColumnText(s, 1);
    EndFind();
    return value;
}

// Each setter writes to the file; once the file cannot be written, to memory for the rest of
// the session, reporting every such write as not kept.
bool SqliteStore::SetInt(const std::string& key, int value) {
    if (!memory_ && Write(key, Kind::Int, value, 0, nullptr)) return true;
    memory_->SetInt(key, value);
    return false;
}

bool SqliteStore::SetFloat(const std::string& key, float value) {
    if (!memory_ && Write(key, Kind::Float, 0, value, nullptr)) return true;
    memory_->SetFloat(key, value);
    return false;
}

bool SqliteStore::SetString(const std::string& key, const std::string& value) {
    if (!memory_ && Write(key, Kind::String, 0, 0, &value)) return true;
    memory_->SetString(key, value);
    return false;
}

// One statement outside any explicit transaction: SQLite commits it on its own, so each write
// is exactly one transaction.
bool SqliteStore::Write(const std::string& key, Kind kind, int intValue, double floatValue,
                        const std::string* text) {
    sqlite3_stmt* s = upsert_.get();
    BindKey(s, key);
    sqlite3_bind_int(s, 2, static_cast<int>(kind));
    switch (kind) {
        case Kind::Int:
            sqlite3_bind_int(s, 3, intValue);
            break;
        case Kind::Float:
            sqlite3_bind_double(s, 3, floatValue);
            break;
        case Kind::String:
            BindText(s, 3, *text);
            break;
    }
    return Run(s, "saving a setting");
}

bool SqliteStore::DeleteKey(const std::string& key) {
    if (!memory_) {
        BindKey(delete_.get(), key);
        if (Run(delete_.get(), "deleting a setting")) return true;
    }
    memory_->DeleteKey(key);
    return false;
}

bool SqliteStore::DeleteAll() {
    if (!memory_ && Run(deleteAll_.get(), "deleting all settings")) return true;
    memory_->DeleteAll();
    return false;
}

// A failed write leaves the file as it was; the session goes on in memory from there.
bool SqliteStore::Run(sqlite3_stmt* statement, const char* what) {
    int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (code == SQLITE_DONE) return true;
    Log::Error(std::string("prefs: ") + what + " in " + path_.string() + " failed (" +
               sqlite3_errstr(code) + "); playing on, progress will not be saved");
    GoOnInMemory();
    return false;
}

}  // namespace platform
