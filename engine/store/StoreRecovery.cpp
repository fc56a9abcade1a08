// What the SQLite store does with a file that fails its check: rebuild a damaged index in place,
// or save every value that can still be read into a new file, filled up from the last good copy.
#include "engine/store/SqliteStore.h"

#include "engine/core/Log.h"
#include "engine/store/StoreSalvage.h"

#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

namespace engine {
namespace {
constexpr std::string_view kTag = "store";
constexpr std::size_t kNamesInLog = 8;

using Values = std::map<std::string, int, std::less<>>;

struct RecoveryPlan {
    Values values;                 // what the new store holds
    std::vector<std::string> restored; // keys taken from the last good copy
    std::vector<std::string> lost; // keys the store held that nothing could bring back
    bool complete = false;         // every row of the damaged file was read
    bool partsUnread = false;      // some table pages could not be read, so more may be lost
    bool hadBackup = false;
};

std::string readBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Every value of a store file that opens read-only and checks clean; nothing otherwise.
std::optional<Values> readSoundStore(const std::filesystem::path& file)
{
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return std::nullopt;
    sqlite3* db = nullptr;
    std::optional<Values> values;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        SqliteStore::fullCheck(db) == SQLITE_OK) {
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &select, nullptr) == SQLITE_OK) {
            values.emplace();
            int result = SQLITE_ROW;
            while ((result = sqlite3_step(select)) == SQLITE_ROW)
                values->emplace(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                                sqlite3_column_int(select, 1));
            if (result != SQLITE_DONE)
                values.reset();
        }
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return values;
}

// A key the index lists but no table row holds is lost, unless the backup shows that the index
// entry itself is the damaged part: the row it points to holds a key the backup knows, and the
// backup does not know the key of the entry.
bool indexEntryDamaged(const SalvagedStore& salvaged, std::int64_t rowid, std::string_view key, const Values* backup)
{
    const auto row = salvaged.rowKeys.find(rowid);
    return backup && row != salvaged.rowKeys.end() && backup->contains(row->second) && !backup->contains(key);
}

RecoveryPlan planRecovery(const SalvagedStore& salvaged, const Values* backup)
{
    RecoveryPlan plan;
    plan.values = salvaged.rows;
    std::set<std::string, std::less<>> missing;
    for (const auto& [key, rowid] : salvaged.indexKeys) {
        if (!salvaged.rows.contains(key) && !indexEntryDamaged(salvaged, rowid, key, backup))
            missing.insert(key);
    }
    plan.complete = salvaged.tableWhole && missing.empty();
    plan.partsUnread = !salvaged.tableWhole;
    plan.hadBackup = backup != nullptr;
    if (plan.complete)
        return plan;
    // When the index read whole, a backed-up key it does not list was deleted since: keep it deleted.
    if (backup) {
        for (const auto& [key, value] : *backup) {
            if (!salvaged.rows.contains(key) && (missing.contains(key) || !salvaged.indexWhole)) {
                plan.values.emplace(key, value);
                plan.restored.push_back(key);
            }
        }
    }
    for (const auto& key : missing) {
        if (!backup || !backup->contains(key))
            plan.lost.push_back(key);
    }
    return plan;
}

std::string nameList(const std::vector<std::string>& keys)
{
    std::string names;
    for (std::size_t i = 0; i < keys.size() && i < kNamesInLog; ++i)
        names += (i ? ", " : "") + keys[i];
    if (keys.size() > kNamesInLog)
        names += ", and " + std::to_string(keys.size() - kNamesInLog) + " more";
    return names;
}

std::string describe(const RecoveryPlan& plan, std::size_t kept)
{
    std::string text = "kept " + std::to_string(kept) + " values";
    if (!plan.restored.empty())
        text += ", took " + std::to_string(plan.restored.size()) + " from the last good copy (" +
                nameList(plan.restored) + ")";
    if (!plan.lost.empty())
        text += ", lost " + std::to_string(plan.lost.size()) + " (" + nameList(plan.lost) + ")";
    if (plan.partsUnread)
        text += plan.hadBackup ? "; values written since the game last started that stood on the damaged pages are lost"
                               : "; whatever else the damaged pages held is lost";
    return text;
}

bool execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Writes a new store file holding exactly these values, in one transaction.
bool writeStore(const std::filesystem::path& file, const Values& values)
{
    std::error_code error;
    std::filesystem::remove(file, error);
    std::filesystem::remove(file.string() + "-journal", error);
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    bool ok = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
              execute(db, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)") &&
              execute(db, "BEGIN") &&
              sqlite3_prepare_v2(db, "INSERT INTO kv(key, value) VALUES(?1, ?2)", -1, &insert, nullptr) == SQLITE_OK;
    for (auto it = values.begin(); ok && it != values.end(); ++it) {
        sqlite3_bind_text(insert, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
        sqlite3_bind_int(insert, 2, it->second);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    ok = ok && execute(db, "COMMIT");
    ok = sqlite3_close(db) == SQLITE_OK && ok;
    if (!ok)
        std::filesystem::remove(file, error);
    return ok;
}

// Copies the damaged file and its journals to "<file>.corrupt..." and takes the journals away,
// so that SQLite never plays an old journal back into the new file.
void keepDamaged(const std::filesystem::path& file)
{
    std::error_code error;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        const std::filesystem::path from = file.string() + suffix;
        if (!std::filesystem::exists(from, error))
            continue;
        const std::filesystem::path to = file.string() + ".corrupt" + suffix;
        if (*suffix)
            std::filesystem::rename(from, to, error);
        else
            std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
    }
}
} // namespace

bool SqliteStore::recover()
{
    close();
    std::error_code error;
    const bool missing = !std::filesystem::exists(m_file, error);
    const SalvagedStore salvaged = salvageStore(missing ? std::string() : readBytes(m_file));
    const std::optional<Values> backup = readSoundStore(backupFile());
    const RecoveryPlan plan = planRecovery(salvaged, backup ? &*backup : nullptr);
    const std::string name = "'" + m_file.string() + "'";

    if (plan.complete && open(m_file, true) == SQLITE_OK) {
        log::warning(kTag, "rebuilt the damaged key index of " + name + "; every value kept");
        return true;
    }
    close();
    // The new store is written beside the old one and then takes its name in one step: a crash
    // on the way leaves the damaged file in place, to be recovered again on the next start.
    const std::filesystem::path fresh = m_file.string() + ".recovering";
    if (!writeStore(fresh, plan.values))
        return false;
    if (!missing)
        keepDamaged(m_file);
    std::filesystem::rename(fresh, m_file, error);
    if (error || open(m_file) != SQLITE_OK)
        return false;
    const std::size_t kept = salvaged.rows.size();
    if (missing)
        log::warning(kTag, name + " was missing; restored " + std::to_string(plan.values.size()) +
                               " values from the last good copy");
    else
        log::warning(kTag, name + " was damaged; moved it to '" + m_file.string() + ".corrupt', " +
                               describe(plan, kept));
    return true;
}

void SqliteStore::keepBackup()
{
    const std::filesystem::path fresh = backupFile().string() + ".new";
    std::error_code error;
    std::filesystem::remove(fresh, error);
    sqlite3* copy = nullptr;
    bool ok = sqlite3_open_v2(fresh.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", m_db, "main");
        ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
    }
    ok = sqlite3_close(copy) == SQLITE_OK && ok;
    if (ok)
        std::filesystem::rename(fresh, backupFile(), error);
    if (!ok || error) {
        std::filesystem::remove(fresh, error);
        log::warning(kTag, "cannot keep a good copy of '" + m_file.string() + "'");
    }
}

} // namespace engine
