// The key-value store: the same contract for the in-memory and SQLite stores, then what only the
// file store does (persistence, recovery from a broken file, its location).
#include "support/TempFolder.h"

#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

using support::readFile;
using support::TempFolder;
using support::writeFile;

// Runs one set of tests against each kind of store, then tests the SQLite store and the installed
// store on their own. A kind is a name and a function that makes a store in a given folder, so the
// shared tests see nothing but the common interface. The file tests reopen the same path, or open
// it twice at once, to see what really reached the disk. Some prepare damaged files, a refusing
// trigger or changed environment variables first. Log captures show that failures are reported.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<engine::KeyValueStore>(const fs::path& folder)> make;
};

class StoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    std::unique_ptr<engine::KeyValueStore> make() { return GetParam().make(m_dir.path()); }
    // A member, so the folder outlives the stores that the test bodies make in it.
    TempFolder m_dir { "brushtrail-store" };
};

TEST_P(StoreContract, MissingKeysReadAsTheCallersDefault)
{
    // Asking for the same key with two defaults shows that a default is not remembered, and
    // contains() shows that reading does not create the key.
    const auto store = make();
    EXPECT_EQ(store->getInt("clear_level", -1), -1);
    EXPECT_EQ(store->getInt("clear_level", 0), 0);
    EXPECT_TRUE(store->getBool("sound_on", true));
    EXPECT_FALSE(store->getBool("sound_on", false));
    EXPECT_FALSE(store->contains("sound_on"));
}

TEST_P(StoreContract, WritesReadBackAndOverwrite)
{
    const auto store = make();
    const std::pair<const char*, int> ints[] = {{"clear_level", 0}, {"clear_level2", 18}, {"trophies8", 2},
                                                {"negative", -7}, {"largest", INT_MAX}, {"smallest", INT_MIN}};
    for (const auto& [key, value] : ints) {
        // A first value that differs from the real one, so the second write must replace it. The
        // default of 99 would show a lost write, even for the key that holds 0.
        store->setInt(key, 12345);
        store->setInt(key, value);
        EXPECT_EQ(store->getInt(key, 99), value) << key;
    }
    store->setBool("saw_intro", true);
    store->setBool("sound_on", false);
    EXPECT_TRUE(store->getBool("saw_intro", false));
    EXPECT_FALSE(store->getBool("sound_on", true));
    // A boolean reads as 0 or 1, an integer as a boolean by being non-zero.
    EXPECT_EQ(store->getInt("saw_intro", 5), 1);
    EXPECT_TRUE(store->getBool("clear_level2", false));
    // The key holds 0, which is a stored value and so wins over the default of true.
    EXPECT_FALSE(store->getBool("clear_level", true));
}

TEST_P(StoreContract, RemovedKeysReadAsDefaultAgain)
{
    const auto store = make();
    store->setBool("giveup_level_12", true);
    store->setBool("giveup_level_13", true);
    store->remove("giveup_level_12");
    // Removing a key that was never written does nothing and is no error.
    store->remove("never_written");
    EXPECT_FALSE(store->contains("giveup_level_12"));
    EXPECT_FALSE(store->getBool("giveup_level_12", false));
    EXPECT_TRUE(store->getBool("giveup_level_13", false));
}

TEST_P(StoreContract, KeysAreDataNeverCode)
{
    const auto store = make();
    const std::string keys[] = {"it's", "x'); DROP TABLE kv; --", "\"quoted\"", "%d", "\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4", ""};
    int value = 0;
    // All keys are written before any is read, with the numbers 1 to 6. A key that was cut,
    // changed or mixed up with another would read back the wrong number, and one run as SQL could
    // lose the table.
    for (const auto& key : keys)
        store->setInt(key, ++value);
    value = 0;
    for (const auto& key : keys)
        EXPECT_EQ(store->getInt(key, -1), ++value) << key;
}

TEST_P(StoreContract, EntriesWrittenTogetherAllReadBack)
{
    const auto store = make();
    store->setInt("clear_level", 11);
    // One key is new and one already has a value, so the joint write has to both insert and
    // overwrite.
    const engine::KeyValueStore::IntEntry skip[] = {{"giveup_level_12", 1}, {"clear_level", 12}};
    store->setInts(skip);
    EXPECT_TRUE(store->getBool("giveup_level_12", false));
    EXPECT_EQ(store->getInt("clear_level", 0), 12);
}

TEST_P(StoreContract, ListsItsKeysSortedByteByByte)
{
    const auto store = make();
    EXPECT_TRUE(store->keys().empty());
    // Bytes compare as unsigned: "Z" comes before the small letters, and the key that starts with
    // \xed comes last, where signed characters would put it first. The overwritten key is listed
    // once and the removed one not at all.
    for (const char* key : {"trophies8", "clear_level", "\xed\x95\x9c", "Z", "giveup_level_3", "trophies1"})
        store->setInt(key, 1);
    store->setInt("clear_level", 4);
    store->remove("giveup_level_3");
    EXPECT_EQ(store->keys(), (std::vector<std::string>{"Z", "clear_level", "trophies1", "trophies8", "\xed\x95\x9c"}));
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreContract,
                         ::testing::Values(StoreKind{"memory", [](const fs::path&) { return std::make_unique<engine::MemoryStore>(); }},
                                           StoreKind{"sqlite",
                                                     [](const fs::path& folder) {
                                                         return std::make_unique<engine::SqliteStore>(folder / "progress.sqlite");
                                                     }}),
                         [](const ::testing::TestParamInfo<StoreKind>& kind) { return std::string(kind.param.name); });

TEST(SqliteStore, ValuesSurviveReopening)
{
    const TempFolder dir("brushtrail-store");
    // Neither folder exists yet; the store has to create them.
    const auto file = dir.path() / "nested" / "folder" / "progress.sqlite";
    {
        engine::SqliteStore store(file);
        EXPECT_TRUE(store.isPersistent());
        store.setInt("clear_level", 23);
        store.setBool("giveup_level_5", true);
        store.setBool("giveup_level_6", true);
        // Removals must reach the file as well, or the key would be back after reopening.
        store.remove("giveup_level_6");
    }
    engine::SqliteStore reopened(file);
    EXPECT_EQ(reopened.getInt("clear_level", 0), 23);
    EXPECT_TRUE(reopened.getBool("giveup_level_5", false));
    EXPECT_FALSE(reopened.contains("giveup_level_6"));
}

// Each write is committed when it returns: a second connection sees it while the first is open.
TEST(SqliteStore, EveryWriteIsCommittedAtOnce)
{
    const TempFolder dir("brushtrail-store");
    const auto file = dir.path() / "progress.sqlite";
    engine::SqliteStore writer(file);
    writer.setInt("remain_items", 4);
    engine::SqliteStore reader(file);
    EXPECT_EQ(reader.getInt("remain_items", 0), 4);
    // The reader has just read 4 from its own open connection, so it must look in the file again
    // and not answer from a value it kept.
    writer.remove("remain_items");
    EXPECT_FALSE(reader.contains("remain_items"));
}

// Writes that belong together (a skipped stage and the clear level after it) never land halfway:
// when the second write fails, the first is taken back.
TEST(SqliteStore, EntriesWrittenTogetherLandTogetherOrNotAtAll)
{
    const TempFolder dir("brushtrail-store");
    const auto file = dir.path() / "progress.sqlite";
    engine::SqliteStore store(file);
    // The row must exist beforehand: the trigger below fires on an update, and the first write of
    // a key would be an insert.
    store.setInt("clear_level", 11);
    {
        // A second connection makes the clear level refuse to change, as a crash would stop it.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                      "CREATE TRIGGER refuse BEFORE UPDATE ON kv WHEN NEW.key = 'clear_level' "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                      nullptr, nullptr, nullptr),
            SQLITE_OK);
        // The trigger is part of the database file, so it stays in force for the store after this
        // connection closes.
        sqlite3_close(db);
    }
    // The order matters: the first entry is accepted and the second refused, so there is something
    // to take back.
    const engine::KeyValueStore::IntEntry skip[] = {{"giveup_level_12", 1}, {"clear_level", 12}};
    engine::log::Capture capture;
    store.setInts(skip);
    EXPECT_TRUE(capture.contains("saved none of 2 values"));
    EXPECT_FALSE(store.contains("giveup_level_12")) << "the first write went back with the second";
    EXPECT_EQ(store.getInt("clear_level", 0), 11);
    // Shows that the failed group left no transaction open. The value is read through a second
    // store on the same file, which sees only what was committed.
    store.setInt("remain_items", 3);
    EXPECT_EQ(engine::SqliteStore(file).getInt("remain_items", 0), 3) << "the store goes on writing afterwards";
}

TEST(SqliteStore, BrokenFilesAreMovedAsideAndPlayStartsFresh)
{
    const TempFolder dir("brushtrail-store");
    const auto file = dir.path() / "progress.sqlite";
    std::string truncatedStore;
    {
        engine::SqliteStore store(file);
        store.setInt("clear_level", 40);
    }
    // The first 100 bytes are the SQLite file header, so this file starts like a real database but
    // has no content behind it. The store above is closed by then, so its data is in the file.
    truncatedStore = readFile(file).substr(0, 100);
    const std::pair<const char*, std::string> cases[] = {
        {"garbage", std::string(3000, 'x')},
        {"a store cut short", truncatedStore},
        {"a text file", "clear_level=59\n"},
    };
    // Without a good copy to go back to.
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Each round starts without the files of the round before, so the copy checked below comes
        // from this round and no backup can bring values back.
        fs::remove(file.string() + ".corrupt");
        fs::remove(file.string() + ".backup");
        writeFile(file, bytes);
        engine::log::Capture capture;
        engine::SqliteStore store(file);
        EXPECT_TRUE(store.isPersistent());
        // The default comes back, so nothing was read out of the broken file.
        EXPECT_EQ(store.getInt("clear_level", -1), -1);
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.contains(".corrupt"));
        // The damaged file is moved, not altered: its bytes are still there to be looked at.
        EXPECT_EQ(readFile(file.string() + ".corrupt"), bytes);

        store.setInt("clear_level", 1);
        // The fresh store has to be a real file at the old path, not values held in memory.
        engine::SqliteStore reopened(file);
        EXPECT_EQ(reopened.getInt("clear_level", -1), 1);
    }
}

TEST(SqliteStore, WithNowhereToWriteItKeepsValuesForThisRunOnly)
{
    engine::log::Capture capture;
    // On Linux no folder can be made under /proc, not even by root, so opening fails on any
    // account. The store then reports it once and works from memory.
    engine::SqliteStore store("/proc/brushtrail-cannot-exist/progress.sqlite");
    EXPECT_FALSE(store.isPersistent());
    EXPECT_EQ(capture.lines().size(), 1u);
    store.setInt("clear_level", 3);
    EXPECT_EQ(store.getInt("clear_level", 0), 3);
}

// Puts an environment variable back when it goes out of scope, also when a check fails. The
// environment belongs to the whole process, so a changed value would otherwise reach later tests.
class Environment {
public:
    explicit Environment(const char* name) : m_name(name)
    {
        // The value is copied, because the memory getenv() points to may change with the next
        // setenv().
        if (const char* value = std::getenv(name))
            m_saved = value;
    }
    ~Environment()
    {
        if (m_saved)
            ::setenv(m_name, m_saved->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    // Null removes the variable, which is not the same as setting it to an empty text. The method
    // is const because it changes the process and not this object.
    void set(const char* value) const
    {
        if (value)
            ::setenv(m_name, value, 1);
        else
            ::unsetenv(m_name);
    }

private:
    // Kept as a pointer, so the name must outlive the object; the string literals passed in do.
    const char* m_name;
    // Empty when the variable was not set, so that it is removed again instead of being left
    // behind as an empty text.
    std::optional<std::string> m_saved;
};

TEST(SqliteStore, DefaultPathFollowsTheXdgDataHome)
{
    const Environment xdg("XDG_DATA_HOME"), home("HOME");
    // A fixed home makes the fallback path the same on each machine.
    home.set("/home/player");
    const std::pair<const char*, const char*> cases[] = {
        {"/data/xdg", "/data/xdg/brushtrail/progress.sqlite"},
        {nullptr, "/home/player/.local/share/brushtrail/progress.sqlite"},
        {"", "/home/player/.local/share/brushtrail/progress.sqlite"},
        // Relative values are not valid there and are ignored.
        {"relative/dir", "/home/player/.local/share/brushtrail/progress.sqlite"},
    };
    for (const auto& [value, expected] : cases) {
        xdg.set(value);
        // Streaming a null character pointer is not allowed, hence the text for the unset case.
        EXPECT_EQ(engine::SqliteStore::defaultPath(), expected) << (value ? value : "(unset)");
    }
}

TEST(KeyValueStore, InstalledStoreIsTheProcessWideOne)
{
    auto mine = std::make_unique<engine::MemoryStore>();
    auto* raw = mine.get();
    // Ownership passes to the process-wide slot, and the store that was there comes back. The raw
    // pointer stays usable because the installed store is still the same object.
    auto previous = engine::KeyValueStore::install(std::move(mine));
    EXPECT_EQ(&engine::KeyValueStore::instance(), raw);
    engine::KeyValueStore::instance().setInt("current_chapter", 2);
    EXPECT_EQ(raw->getInt("current_chapter", 1), 2);
    // Puts the earlier store back for later tests and returns ours, which shows that it was the
    // same object throughout.
    auto back = engine::KeyValueStore::install(std::move(previous));
    EXPECT_EQ(back.get(), raw);
}

} // namespace
