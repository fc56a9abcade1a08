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

    // Opens or creates the file (and its folder). A file that is not a readable store is moved
    // aside to "<file>.corrupt" and a fresh one started, with a log line. If no file can be
    // written at all, the store keeps its values in memory for this run only (and logs it).
    explicit SqliteStore(std::filesystem::path file);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    [[nodiscard]] int getInt(std::string_view key, int defaultValue) const override;
    void setInt(std::string_view key, int value) override;
    void remove(std::string_view key) override;
    [[nodiscard]] bool contains(std::string_view key) const override;

    [[nodiscard]] const std::filesystem::path& file() const noexcept { return m_file; }
    // False when the store fell back to memory because no file could be opened.
    [[nodiscard]] bool isPersistent() const noexcept { return m_persistent; }

private:
    // An SQLite result code: SQLITE_OK when the file is open, checked and ready.
    int open(const std::filesystem::path& location);
    void close();
    [[nodiscard]] bool readValue(std::string_view key, int& value) const;
    void write(sqlite3_stmt* statement, std::string_view key, const int* value);

    std::filesystem::path m_file;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_select = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    bool m_persistent = false;
};

} // namespace engine
