// The key-value store on disk: one SQLite file, every write committed as it is made.
#pragma once

#include "engine/store/KeyValueStore.h"

#include <filesystem>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore final : public KeyValueStore {
public:
    // $XDG_DATA_HOME/brushtrail/progress.sqlite (XDG_DATA_HOME defaults to ~/.local/share).
    [[nodiscard]] static std::filesystem::path defaultPath();

    // Opens or creates the file (and its folder) and checks it fully. A damaged key index is
    // rebuilt in place. A file with damaged rows, or one that is not a store at all, is copied
    // to "<file>.corrupt" and replaced by a store of every value that can still be read, filled
    // up from the last good copy; one log line names what was lost. After every open that ends
    // with a sound store, that store is copied to "<file>.backup" (the last good copy); a store
    // file that has gone missing is restored from it. If no file can be written at all, the
    // store keeps its values in memory for this run only (and logs it).
    explicit SqliteStore(std::filesystem::path file);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    [[nodiscard]] int getInt(std::string_view key, int defaultValue) const override;
    void setInt(std::string_view key, int value) override;
    void remove(std::string_view key) override;
    // One transaction: committed together, or rolled back (with a log line) when a write fails.
    void setInts(std::span<const IntEntry> entries) override;
    [[nodiscard]] bool contains(std::string_view key) const override;
    [[nodiscard]] std::vector<std::string> keys() const override;

    [[nodiscard]] const std::filesystem::path& file() const noexcept { return m_file; }
    // False when the store fell back to memory because no file could be opened.
    [[nodiscard]] bool isPersistent() const noexcept { return m_persistent; }

    // SQLITE_OK when PRAGMA integrity_check finds nothing wrong, SQLITE_CORRUPT when it reports
    // damage, else the error that kept it from running (a file that is not a database, or busy).
    [[nodiscard]] static int fullCheck(sqlite3* db);

private:
    // The last good copy, kept beside the file.
    [[nodiscard]] std::filesystem::path backupFile() const { return m_file.string() + ".backup"; }
    // An SQLite result code: SQLITE_OK when the file is open, checked and ready. With `reindex`
    // every index is rebuilt from its table before the check.
    int open(const std::filesystem::path& location, bool reindex = false);
    // Replaces a damaged or missing file by what can be saved of it (StoreRecovery.cpp); true
    // when the store is then open.
    bool recover();
    void keepBackup();
    void close();
    [[nodiscard]] bool readValue(std::string_view key, int& value) const;
    // False (with a log line) when the write failed.
    bool write(sqlite3_stmt* statement, std::string_view key, const int* value);

    std::filesystem::path m_file;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_select = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    bool m_persistent = false;
};

} // namespace engine
