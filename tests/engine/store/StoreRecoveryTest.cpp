// A damaged progress file never loses values silently: cut files, flipped bytes, a missing file
// and a store killed while it writes each open with every value that can be recovered, and one
// log line says what was lost.
#include "support/TempFolder.h"

#include "engine/core/Log.h"
#include "engine/store/SqliteStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <csignal>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using support::readFile;
using support::TempFolder;
using support::writeFile;

constexpr std::size_t kPageSize = 4096;

using Values = std::vector<std::pair<std::string, int>>;

// The keys a player who has come some way holds: a few pages of table and index.
Values progressOfAPlayer()
{
    Values values {{"clear_level", 41}, {"clear_level2", 6}, {"current_chapter", 1}, {"current_language", 2},
                   {"sound_on", 0}, {"saw_intro", 1}, {"extra_guide", 1}, {"remain_items", 3}};
    for (int i = 1; i <= 8; ++i)
        values.emplace_back("trophies" + std::to_string(i), i % 3);
    for (int i = 1; i <= 59; ++i)
        values.emplace_back("giveup_level_" + std::to_string(i), i % 2);
    for (int i = 1; i <= 18; ++i)
        values.emplace_back("giveup_level2_" + std::to_string(i), 1);
    return values;
}

// Enough keys that the table and the index need interior pages.
Values aDeepStore()
{
    Values values;
    for (int i = 0; i < 600; ++i)
        values.emplace_back("stage_note_" + std::to_string(i * 7919 % 100000), i * 31 - 700);
    return values;
}

struct StoreShape {
    const char* name;
    Values (*values)();
};
const StoreShape kShapes[] = {{"progress", progressOfAPlayer}, {"deep", aDeepStore}};

// What a damaged file opened as: the values read back and the log lines it wrote.
struct Opened {
    std::vector<std::optional<int>> values;
    std::vector<std::string> log;
};

class StoreRecovery : public ::testing::Test {
protected:
    // Writes the values through the store and returns the bytes of the closed file.
    std::string makeStore(const Values& values) const
    {
        {
            engine::SqliteStore store(m_file);
            for (const auto& [key, value] : values)
                store.setInt(key, value);
        }
        fs::remove(backup());
        return readFile(m_file);
    }
    // Opens a file with these bytes (with or without the last good copy beside it).
    Opened open(const std::string& bytes, const Values& values, const std::string& goodCopy = {}) const
    {
        for (const auto& entry : fs::directory_iterator(m_dir.path()))
            fs::remove(entry.path());
        writeFile(m_file, bytes);
        if (!goodCopy.empty())
            writeFile(backup(), goodCopy);
        Opened opened;
        engine::log::Capture capture;
        engine::SqliteStore store(m_file);
        EXPECT_TRUE(store.isPersistent());
        for (const auto& [key, value] : values)
            opened.values.push_back(store.contains(key) ? std::optional(store.getInt(key, 0)) : std::nullopt);
        opened.log = capture.lines();
        return opened;
    }
    [[nodiscard]] fs::path backup() const { return m_file.string() + ".backup"; }

    // In memory where the system has a memory file system: these tests write hundreds of files,
    // each write synced, and a kill leaves the page cache intact either way.
    TempFolder m_dir { "brushtrail-recovery", fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path() };
    fs::path m_file = m_dir.path() / "progress.sqlite";
};

// Every value reads back as written, or the one log line names it as lost (or names that the
// damaged pages could not be read at all).
void expectNothingLostSilently(const Opened& opened, const Values& values)
{
    ASSERT_LE(opened.log.size(), 1u);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto& [key, value] = values[i];
        if (opened.values[i]) {
            EXPECT_EQ(*opened.values[i], value) << key;
        } else {
            ASSERT_EQ(opened.log.size(), 1u) << key << " vanished without a word";
            const std::string& line = opened.log.front();
            EXPECT_TRUE(line.find(key + ",") != std::string::npos || line.find(key + ")") != std::string::npos ||
                        line.find(" more") != std::string::npos || line.find("the damaged pages") != std::string::npos)
                << key << " is not named in: " << line;
        }
    }
}

// True when `value` is `original` with one of its stored bytes changed by `flip` (the store keeps
// an integer in 1 to 4 big-endian bytes and sign-extends it when read).
bool isFlippedInPlace(int value, int original, char flip)
{
    const auto difference = static_cast<std::uint32_t>(value ^ original);
    for (unsigned byte = 0; byte < 4; ++byte) {
        const std::uint32_t below = byte == 3 ? ~0u : (1u << (8 * (byte + 1))) - 1;
        const std::uint32_t above = difference & ~below;
        if ((difference & below) == static_cast<std::uint32_t>(static_cast<unsigned char>(flip)) << (8 * byte) &&
            (above == 0 || above == ~below))
            return true;
    }
    return false;
}

void expectEveryValue(const Opened& opened, const Values& values)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(opened.values[i], values[i].second) << values[i].first;
}

TEST_F(StoreRecovery, TheIssuesOwnCaseACutLastByteKeepsEveryValue)
{
    const Values values = progressOfAPlayer();
    const std::string whole = makeStore(values);
    ASSERT_EQ(whole.size(), 3 * kPageSize); // the header page, the table, the key index
    const Opened opened = open(whole.substr(0, whole.size() - 1), values);
    expectEveryValue(opened, values);
    ASSERT_EQ(opened.log.size(), 1u);
    EXPECT_NE(opened.log.front().find("every value kept"), std::string::npos) << opened.log.front();
}

TEST_F(StoreRecovery, CutsAtEveryPageBoundaryAndTheLastByte)
{
    for (const StoreShape& shape : kShapes) {
        const Values values = shape.values();
        const std::string whole = makeStore(values);
        std::vector<std::size_t> cuts { whole.size() - 1 };
        for (std::size_t cut = kPageSize; cut < whole.size(); cut += kPageSize)
            cuts.push_back(cut);
        for (const std::size_t cut : cuts) {
            SCOPED_TRACE(std::string(shape.name) + " cut to " + std::to_string(cut) + " of " +
                         std::to_string(whole.size()));
            const std::string damaged = whole.substr(0, cut);
            const Opened alone = open(damaged, values);
            expectNothingLostSilently(alone, values);
            EXPECT_EQ(readFile(m_file.string() + ".corrupt").empty(), alone.log.empty() ||
                      alone.log.front().find("rebuilt") != std::string::npos);
            // With the copy from the last start beside it, nothing at all is lost.
            expectEveryValue(open(damaged, values, whole), values);
        }
    }
}

TEST_F(StoreRecovery, RandomByteFlipsInTableAndIndexPages)
{
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (const StoreShape& shape : kShapes) {
        const Values values = shape.values();
        const std::string whole = makeStore(values);
        for (int round = 0; round < 40; ++round) {
            std::string damaged = whole;
            const std::size_t page = 1 + random() % (whole.size() / kPageSize - 1);
            const std::size_t at = page * kPageSize + random() % kPageSize;
            const auto flip = static_cast<char>(1 + random() % 255);
            damaged[at] = static_cast<char>(damaged[at] ^ flip);
            const bool indexPage = (whole[page * kPageSize] & 0x01) == 0; // 0x02 or 0x0a, not 0x05 or 0x0d
            SCOPED_TRACE(std::string(shape.name) + (indexPage ? " index" : " table") + " page " + std::to_string(page) +
                         ", byte " + std::to_string(at) + " ^ " + std::to_string(static_cast<unsigned char>(flip)));
            const Opened alone = open(damaged, values);
            const Opened withCopy = open(damaged, values, whole);
            if (indexPage) {
                expectEveryValue(alone, values);
                expectEveryValue(withCopy, values);
                continue;
            }
            // A flip inside a stored number changes it without breaking anything a check can
            // see: that value is wrong in the file itself. Every other value must come back.
            for (const Opened* opened : {&alone, &withCopy}) {
                Opened checked = *opened;
                for (std::size_t i = 0; i < values.size(); ++i) {
                    if (checked.values[i] && isFlippedInPlace(*checked.values[i], values[i].second, flip))
                        checked.values[i] = values[i].second;
                }
                expectNothingLostSilently(checked, values);
            }
            for (std::size_t i = 0; i < values.size(); ++i)
                EXPECT_TRUE(withCopy.values[i].has_value()) << values[i].first;
        }
    }
}

TEST_F(StoreRecovery, TheLastGoodCopyIsKeptAtEveryOpenAndRestoresAnUnreadableStore)
{
    const Values values = progressOfAPlayer();
    makeStore(values);
    { engine::SqliteStore opened(m_file); }
    ASSERT_TRUE(fs::exists(backup()));
    const std::string goodCopy = readFile(backup());
    {
        // What is written after the start is not in the copy yet.
        engine::SqliteStore store(m_file);
        store.setInt("clear_level", 42);
    }
    const std::pair<const char*, std::string> cases[] = {
        {"garbage", std::string(3 * kPageSize, 'x')},
        {"the header page only", readFile(m_file).substr(0, kPageSize)},
        {"empty of every page but a broken header", std::string("SQLite format 3") + std::string(500, '\0')},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const Opened opened = open(bytes, values, goodCopy);
        expectEveryValue(opened, values);
        ASSERT_EQ(opened.log.size(), 1u);
        EXPECT_NE(opened.log.front().find("last good copy"), std::string::npos) << opened.log.front();
        EXPECT_EQ(readFile(m_file.string() + ".corrupt"), bytes);
    }
}

TEST_F(StoreRecovery, AMissingStoreComesBackFromTheLastGoodCopy)
{
    const Values values = progressOfAPlayer();
    makeStore(values);
    { engine::SqliteStore opened(m_file); }
    fs::remove(m_file);
    engine::log::Capture capture;
    engine::SqliteStore store(m_file);
    EXPECT_EQ(store.getInt("clear_level", 0), 41);
    EXPECT_EQ(store.getInt("giveup_level_59", 0), 1);
    EXPECT_EQ(capture.lines().size(), 1u);
}

// A child process writes the keys in turn and is killed at a random moment; each time the store
// opens clean and every key holds its old or its new value: the values of the keys are always
// the last `kKeys` numbers written, each in its own key.
TEST_F(StoreRecovery, KilledWhileWritingEveryKeyHoldsItsOldOrNewValue)
{
    constexpr int kKeys = 6;
    const char* runsText = std::getenv("BRUSHTRAIL_KILL_RUNS");
    const int runs = runsText ? std::atoi(runsText) : 200;
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    auto key = [](int slot) { return "clear_level_" + std::to_string(slot); };
    {
        engine::SqliteStore store(m_file);
        for (int slot = 0; slot < kKeys; ++slot)
            store.setInt(key(slot), slot);
    }
    int last = kKeys - 1;
    for (int run = 0; run < runs; ++run) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::SqliteStore store(m_file);
            for (int next = last + 1;; ++next)
                store.setInt(key(next % kKeys), next);
        }
        ::usleep(static_cast<useconds_t>(random() % 15000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        engine::log::Capture capture;
        engine::SqliteStore store(m_file);
        ASSERT_TRUE(capture.lines().empty()) << "run " << run << ": " << capture.lines().front();
        int newest = -1;
        for (int slot = 0; slot < kKeys; ++slot)
            newest = std::max(newest, store.getInt(key(slot), -1));
        ASSERT_GE(newest, last) << "run " << run;
        for (int slot = 0; slot < kKeys; ++slot) {
            const int value = store.getInt(key(slot), -1);
            ASSERT_EQ(value % kKeys, slot) << "run " << run;
            ASSERT_TRUE(value > newest - kKeys && value <= newest) << "run " << run << " slot " << slot;
        }
        last = newest;
    }
}

} // namespace
