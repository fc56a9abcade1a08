// The SQLite key-value store: one table of integer values, written through prepared statements
// in autocommit mode so that each write is durable when it returns.
#include "engine/store/SqliteStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {
namespace {
// Keeps integers in a SQLite table and falls back to an in-memory database when the file cannot be
// used. The constructor opens and checks the file, trying recovery where that may help; open also
// prepares the three statements that reads and writes share. Each use binds, steps, then resets
// its statement, so the next call finds it ready. Null handles mean no store is open, and reads
// then give defaults while writes are dropped.
constexpr std::string_view kTag = "store";
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";
constexpr const char* kSelect = "SELECT value FROM kv WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM kv WHERE key = ?1";

std::int64_t pragmaValue(sqlite3* db, const char* pragma)
{
    sqlite3_stmt* statement = nullptr;
    std::int64_t value = -1;
    if (sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

void bindKey(sqlite3_stmt* statement, std::string_view key)
{
    // SQLITE_STATIC makes SQLite use the caller's bytes without copying them. They must last until
    // the step is done, and readValue and write clear the binding before they return.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}
} // namespace

std::filesystem::path SqliteStore::defaultPath()
{
    std::filesystem::path base;
    // A relative XDG_DATA_HOME is ignored and HOME is tried next: a HOME of /home/player gives the
    // base /home/player/.local/share. Without either, the base is the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        base = ".";
    return base / "brushtrail" / "progress.sqlite";
}

SqliteStore::SqliteStore(std::filesystem::path file) : m_file(std::move(file))
{
    std::error_code error;
    if (m_file.has_parent_path())
        std::filesystem::create_directories(m_file.parent_path(), error);
    // A store file that has gone missing comes back from the last good copy.
    const bool missing = !std::filesystem::exists(m_file, error) && std::filesystem::exists(backupFile(), error);
    // With the main file missing and a backup present, opening is skipped, since it would create a
    // new empty file; the error code leads to recovery instead.
    int result = missing ? SQLITE_CANTOPEN : open(m_file);
    // A file held by another process is not broken: leave it alone for this run.
    const bool inUse = result == SQLITE_BUSY || result == SQLITE_LOCKED;
    // Recovery needs something to work from: the backup found above or a main file that exists. A
    // path that could not be created goes straight to the in-memory store.
    if (result != SQLITE_OK && !inUse && (missing || std::filesystem::exists(m_file, error)) && recover())
        result = SQLITE_OK;
    if (result == SQLITE_OK) {
        m_persistent = true;
        keepBackup();
        return;
    }
    log::error(kTag, "cannot use '" + m_file.string() + "'; nothing will be saved this run");
    if (open(":memory:") != SQLITE_OK)
        log::error(kTag, "cannot open an in-memory store either");
}

SqliteStore::~SqliteStore() { close(); }

int SqliteStore::fullCheck(sqlite3* db)
{
    sqlite3_stmt* check = nullptr;
    int result = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    if (result == SQLITE_OK) {
        result = sqlite3_step(check);
        // A sound database gives the single row "ok"; other text describes damage. If no row
        // comes, the step's own code stays in result and counts as a failure.
        if (result == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            result = text && std::string_view(text) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
        }
    }
    sqlite3_finalize(check);
    // SQLite reads the missing end of a cut file as zeros, which the check above cannot tell from
    // stored bytes: a file that is not exactly its pages long is damaged.
    const char* file = sqlite3_db_filename(db, "main");
    // An in-memory database has no file name, so the size test is left out for it.
    if (result == SQLITE_OK && file && *file) {
        std::error_code error;
        const auto size = std::filesystem::file_size(file, error);
        // Five pages of 4096 bytes need a file of exactly 20480. A newly created file passes too,
        // with 0 pages and 0 bytes.
        if (error || size != static_cast<std::uintmax_t>(pragmaValue(db, "PRAGMA page_count")) *
                                   static_cast<std::uintmax_t>(pragmaValue(db, "PRAGMA page_size")))
            result = SQLITE_CORRUPT;
    }
    return result;
}

// Each step runs only if those before it succeeded, so result keeps the first error. On failure
// everything is closed again, leaving the handles null.
int SqliteStore::open(const std::filesystem::path& location, bool reindex)
{
    close();
    int result = sqlite3_open_v2(location.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Another copy of the game may hold the file for a moment.
    if (result == SQLITE_OK)
        result = sqlite3_busy_timeout(m_db, 2000);
    // Rebuilding the indexes before the check lets a file pass whose damage lies only in an index,
    // as the table rows are the source for the rebuild.
    if (result == SQLITE_OK && reindex)
        result = sqlite3_exec(m_db, "REINDEX", nullptr, nullptr, nullptr);
    // Checked before anything is written, so that a damaged file stays as it was found.
    if (result == SQLITE_OK)
        result = fullCheck(m_db);
    if (result == SQLITE_OK)
        result = sqlite3_exec(m_db, kSchema, nullptr, nullptr, nullptr);
    const std::pair<const char*, sqlite3_stmt**> statements[] = {{kSelect, &m_select}, {kUpsert, &m_upsert}, {kDelete, &m_delete}};
    for (auto [sql, statement] : statements) {
        if (result == SQLITE_OK)
            result = sqlite3_prepare_v2(m_db, sql, -1, statement, nullptr);
    }
    if (result != SQLITE_OK)
        close();
    return result;
}

void SqliteStore::close()
{
    // Statements go before the connection, because sqlite3_close refuses to close one that still
    // has prepared statements. Finalizing or closing null does nothing, so calling this twice is
    // harmless.
    for (sqlite3_stmt** statement : {&m_select, &m_upsert, &m_delete}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(m_db);
    m_db = nullptr;
}

// False covers a missing key, a failed read and a store that is not open; value is then left as it
// was.
bool SqliteStore::readValue(std::string_view key, int& value) const
{
    if (!m_select)
        return false;
    bindKey(m_select, key);
    const int result = sqlite3_step(m_select);
    if (result == SQLITE_ROW)
        value = sqlite3_column_int(m_select, 0);
    else if (result != SQLITE_DONE)
        log::error(kTag, "cannot read '" + std::string(key) + "': " + sqlite3_errmsg(m_db));
    // The reset ends the read and its lock on the file, and readies the statement for the next
    // key. It follows the logging, which needs the error of the step.
    sqlite3_reset(m_select);
    sqlite3_clear_bindings(m_select);
    return result == SQLITE_ROW;
}

// A null value is for the delete statement, which has only the key parameter.
bool SqliteStore::write(sqlite3_stmt* statement, std::string_view key, const int* value)
{
    if (!statement)
        return false;
    bindKey(statement, key);
    if (value)
        sqlite3_bind_int(statement, 2, *value);
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    if (!done)
        log::error(kTag, "cannot save '" + std::string(key) + "': " + sqlite3_errmsg(m_db));
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

int SqliteStore::getInt(std::string_view key, int defaultValue) const
{
    int value = 0;
    return readValue(key, value) ? value : defaultValue;
}

void SqliteStore::setInt(std::string_view key, int value) { write(m_upsert, key, &value); }

void SqliteStore::remove(std::string_view key) { write(m_delete, key, nullptr); }

void SqliteStore::setInts(std::span<const IntEntry> entries)
{
    // IMMEDIATE takes the write lock at the start, so another process holding it shows up here,
    // before any entry is written.
    if (!m_db || sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        log::error(kTag, "cannot start saving " + std::to_string(entries.size()) + " values together");
        return;
    }
    bool written = true;
    // After the first failed write the remaining entries are skipped, as the whole group will be
    // rolled back.
    for (const IntEntry& entry : entries)
        written = written && write(m_upsert, entry.key, &entry.value);
    if (written && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK)
        return;
    // A COMMIT that fails because the file is busy leaves the transaction open; without the
    // rollback, later single writes would join it.
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    log::error(kTag, "saved none of " + std::to_string(entries.size()) + " values that belong together");
}

bool SqliteStore::contains(std::string_view key) const
{
    int value = 0;
    return readValue(key, value);
}

std::vector<std::string> SqliteStore::keys() const
{
    std::vector<std::string> result;
    sqlite3_stmt* list = nullptr;
    // Preparing can fail with list still null, which finalize accepts. The default text collation
    // compares bytes, giving the order the interface promises.
    if (!m_db || sqlite3_prepare_v2(m_db, "SELECT key FROM kv ORDER BY key", -1, &list, nullptr) != SQLITE_OK) {
        sqlite3_finalize(list);
        return result;
    }
    // The text is fetched before its length, so the byte count refers to the converted text, and a
    // key containing a zero byte is kept whole.
    while (sqlite3_step(list) == SQLITE_ROW)
        if (const unsigned char* key = sqlite3_column_text(list, 0))
            result.emplace_back(reinterpret_cast<const char*>(key), static_cast<std::size_t>(sqlite3_column_bytes(list, 0)));
    sqlite3_finalize(list);
    return result;
}

} // namespace engine
