#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs/KeyValueStore.h"
#include "platform/prefs/MemoryStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The desktop's persistent store: one SQLite file, one row per key, each value kept with its
// type (an int read as a float yields the default, as in every store).
//
// Every write is its own committed transaction, flushed to the disk before it returns, so a
// game killed at any moment, or a machine that loses power, reopens with each write either
// wholly there or wholly absent, never a torn save. A file that is not a readable database is
// never fatal: it is kept beside the store as "<name>.corrupt-<n>" for the player, one error
// line goes to the log, and the game starts again from defaults.
//
// A store that cannot write (a file or folder it may only read, a missing folder, a file held
// by another copy of the game, a disk that fills up) goes on in memory: it reads what the file
// held (nothing when it could not read it either), keeps this session's writes for this
// session, returns false for each of them, and saves() turns false. It never creates folders:
// the folder is the caller's to make.
//
// Main thread only; one store per file at a time.
class SqliteStore : public KeyValueStore {
  public:
    explicit SqliteStore(std::filesystem::path path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // Where the desktop game keeps its settings: prefs.db in the data folder (DataFolder):
    // $XDG_DATA_HOME/velmora/prefs.db, or ~/.local/share/velmora/prefs.db.
    static std::filesystem::path DefaultPath();

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int fallback) const override;
    float GetFloat(const std::string& key, float fallback) const override;
    std::string GetString(const std::string& key, const std::string& fallback) const override;

    bool SetInt(const std::string& key, int value) override;
    bool SetFloat(const std::string& key, float value) override;
    bool SetString(const std::string& key, const std::string& value) override;
    bool DeleteKey(const std::string& key) override;
    bool DeleteAll() override;

    bool saves() const override { return memory_ == nullptr; }

    const std::filesystem::path& path() const { return path_; }
    // False when the file is not open for writing: the store runs in memory (see above).
    bool isOpen() const { return db_ != nullptr; }

  private:
    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, CloseDatabase>;
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    enum class Kind { Int = 0, Float = 1, String = 2 };

    // Damaged: the file is not a database of ours (garbage, truncated, another layout).
    // Busy: another copy of the game holds it. Unavailable: it could not be opened for
    // another reason that is not the file's fault (no such folder, no permission, disk full).
    // Such a file is never moved.
    enum class OpenResult { Ready, Damaged, Busy, Unavailable };

    OpenResult Open(std::string& problem);
    // For a file we may not write: reads what it holds into memory_, from a copy.
    bool ReadCopy();
    // From now on the session runs in memory, on what the open file holds (if it is open).
    void GoOnInMemory();
    static bool ReadAll(sqlite3* db, MemoryStore& into);
    // Why the file cannot be written, in words a player can act on.
    std::string WriteProblem(const std::string& problem) const;
    OpenResult Prepare(Statement& statement, const char* sql, std::string& problem);
    OpenResult Fail(int code, std::string& problem);
    void Close();
    std::filesystem::path MoveAside() const;

    // Steps the lookup of `key`; returns true with the row current when the key is there.
    bool Find(const std::string& key) const;
    void EndFind() const;
    bool Write(const std::string& key, Kind kind, int intValue, double floatValue,
               const std::string* text);
    bool Run(sqlite3_stmt* statement, const char* what);
    void ReportReadFailure() const;

    std::filesystem::path path_;
    Database db_;
    // Prepared once, reused by every call (statements go before the database they belong to).
    Statement select_;
    Statement upsert_;
    Statement delete_;
    Statement deleteAll_;
    mutable bool readFailureReported_ = false;
    // Set when the file cannot be written: the session's settings, read and written here.
    std::unique_ptr<MemoryStore> memory_;
};

}  // namespace platform
