// Data folder: which paths are allowed, whole-file reads, and the default root.
#include "support/TempDataFolder.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

using engine::DataFolder;

namespace {

// Exercises DataFolder, which turns relative names into paths below a root and reads files from
// there. Most tests put a TempDataFolder in place, write what they need and compare results, with
// a log capture where a refusal or a failed read must report itself. Sibling names are checked as
// plain text, and the default root by changing an environment variable and putting it back.
struct PathCase {
    const char* relative;
    const char* inside; // nullptr: refused
};

TEST(DataFolder, AcceptsPathsBelowTheRootAndRefusesOthers)
{
    // Going up is accepted as long as the result stays below the root: a/b/../../c.txt ends at
    // c.txt, while a/../../secret climbs one level too far. None of these files is created, so the
    // answer depends on the path alone.
    const PathCase cases[] = {
        {"stage/stage1_1.json", "stage/stage1_1.json"},
        {"./sounds/arrow.mp3", "sounds/arrow.mp3"},
        {"a/../b.txt", "b.txt"},
        {"a/b/../../c.txt", "c.txt"},
        {"../secret", nullptr},
        {"a/../../secret", nullptr},
        {"..", nullptr},
        {"/etc/passwd", nullptr},
        {"", nullptr},
    };
    support::TempDataFolder data;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relative);
        engine::log::Capture capture;
        const auto full = DataFolder::fullPath(c.relative);
        if (c.inside) {
            ASSERT_TRUE(full);
            // Paths compare element by element, so this also requires the "." and ".." parts to be
            // resolved.
            EXPECT_EQ(*full, data.path() / c.inside);
            EXPECT_TRUE(capture.lines().empty());
        } else {
            EXPECT_FALSE(full);
            ASSERT_EQ(capture.lines().size(), 1u);
            EXPECT_TRUE(capture.contains("outside the data folder"));
        }
    }
}

TEST(DataFolder, ReadsWholeFilesByteForByte)
{
    support::TempDataFolder data;
    const char raw[] = "line one\r\nline two\n\0binary\xff";
    // The explicit length keeps the zero byte in the middle, and the - 1 drops the terminator that
    // sizeof counts: 28 - 1 = 27 bytes.
    const std::string content(raw, sizeof raw - 1);
    data.write("texts/a.txt", content);

    EXPECT_TRUE(DataFolder::exists("texts/a.txt"));
    EXPECT_EQ(DataFolder::readText("texts/a.txt"), content);
    const auto bytes = DataFolder::readBytes("texts/a.txt");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), content);
    const auto prefix = DataFolder::readPrefix("texts/a.txt", 4);
    ASSERT_TRUE(prefix);
    EXPECT_EQ(std::string(prefix->begin(), prefix->end()), "line");
}

TEST(DataFolder, EmptyFileIsReadAsEmpty)
{
    support::TempDataFolder data;
    data.write("empty.txt", "");
    // Compared with an empty string, not with nothing: an empty file is a successful read.
    EXPECT_EQ(DataFolder::readText("empty.txt"), std::string());
}

TEST(DataFolder, MissingFilesAndFoldersGiveNothingAndOneLogLine)
{
    support::TempDataFolder data;
    // Writing a file inside it creates the folder that the loop then tries to read as a file.
    data.write("folder/inside.txt", "x");
    for (const char* path : {"missing.txt", "folder", "../outside.txt"}) {
        SCOPED_TRACE(path);
        engine::log::Capture capture;
        EXPECT_FALSE(DataFolder::exists(path));
        EXPECT_FALSE(DataFolder::readText(path));
        // One line for both calls together, so exists() and readText() must not each report the
        // same path.
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.contains(path));
    }
}

TEST(DataFolder, SiblingNamesAFileBesideAnother)
{
    // The name is resolved from the folder of the first file, so ../p.png beside fonts/x/f.fnt
    // becomes fonts/p.png, and a file without a folder adds none.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"atlas/a.plist", "a.png", "atlas/a.png"},
        {"a.plist", "b.png", "b.png"},
        {"fonts/x/f.fnt", "../p.png", "fonts/p.png"},
        {"f.fnt", "sub/p.png", "sub/p.png"},
    };
    for (const auto& [file, name, expected] : cases)
        EXPECT_EQ(DataFolder::sibling(file, name), expected) << file << " + " << name;
}

TEST(DataFolder, DefaultRootComesFromTheEnvironmentFirst)
{
    const char* saved = std::getenv("BRUSHTRAIL_DATA");
    // Copied before the variable changes, because setenv and unsetenv may invalidate the pointer
    // from getenv. After this, saved only tells whether the variable was set.
    const std::string previous = saved ? saved : "";
    ::setenv("BRUSHTRAIL_DATA", "/tmp/brushtrail-elsewhere", 1);
    EXPECT_EQ(DataFolder::defaultRoot(), "/tmp/brushtrail-elsewhere");
    ::unsetenv("BRUSHTRAIL_DATA");
    // Only the last part is compared, so the test does not depend on where that folder lies.
    EXPECT_EQ(DataFolder::defaultRoot().filename(), "data");
    // A variable that was unset stays unset instead of becoming empty. The checks above are
    // EXPECTs, so a failed one does not skip this step.
    if (saved)
        ::setenv("BRUSHTRAIL_DATA", previous.c_str(), 1);
}

} // namespace
