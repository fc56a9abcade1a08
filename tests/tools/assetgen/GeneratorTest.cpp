// The asset generator itself: the same output every run, and a clear refusal (with nothing
// half-written) when a source is missing or broken.
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string errors;
};

// Runs the generator with `arguments`, collecting what it prints on stderr.
Outcome generate(const std::string& arguments, const fs::path& scratch)
{
    const fs::path log = scratch / "generator.log";
    const std::string command
        = std::string("\"") + BRUSHTRAIL_ASSETGEN + "\" " + arguments + " 2> \"" + log.string() + "\" > /dev/null";
    Outcome run;
    run.status = std::system(command.c_str());
    run.errors = support::readFile(log);
    return run;
}

class AssetGenerator : public ::testing::Test {
protected:
    const support::TempFolder m_folder { "brushtrail-assetgen-test" };
    const fs::path m_scratch = m_folder.path();
};

TEST_F(AssetGenerator, OneThreadWritesTheSameBytesAsTheBuild)
{
    // The build ran the generator on every hardware thread; a run on one thread must match it
    // byte for byte, so output never depends on timing, order or the clock.
    const fs::path out = m_scratch / "data";
    const Outcome run
        = generate("--out \"" + out.string() + "\" --source \"" BRUSHTRAIL_SOURCE_DATA "\" --threads 1", m_scratch);
    ASSERT_EQ(run.status, 0) << run.errors;
    std::size_t compared = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const fs::path relative = fs::relative(entry.path(), out);
        const fs::path built = fs::path(BRUSHTRAIL_TEST_DATA) / relative;
        ASSERT_TRUE(fs::exists(built)) << relative << " is not in the build's data folder";
        EXPECT_TRUE(support::readFile(entry.path()) == support::readFile(built))
            << relative << " differs between two runs";
        ++compared;
    }
    EXPECT_GT(compared, 150u);
}

TEST_F(AssetGenerator, MissingSvgSourceFailsNamingTheAssetAndWritesNoAtlas)
{
    const fs::path source = m_scratch / "source";
    fs::create_directories(source / "art"); // an art folder without the title logo
    const fs::path out = m_scratch / "data";
    const Outcome run
        = generate("--out \"" + out.string() + "\" --source \"" + source.string() + "\" --only game_title", m_scratch);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.errors.find("game_title"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("title_logo.svg"), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(out / "game_title.plist"));
    EXPECT_FALSE(fs::exists(out / "game_title.png"));
}

TEST_F(AssetGenerator, BrokenStageFileFailsNamingIt)
{
    const fs::path source = m_scratch / "source";
    fs::create_directories(source / "stage");
    std::ofstream(source / "stage" / "stage1_7.json") << "{\"map_size\": [3, ";
    const Outcome run = generate(
        "--out \"" + (m_scratch / "data").string() + "\" --source \"" + source.string() + "\" --only stage_thumbnails",
        m_scratch);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.errors.find("stage1_7.json"), std::string::npos) << run.errors;
}

TEST_F(AssetGenerator, UnknownGroupIsRefused)
{
    const Outcome run = generate(
        "--out \"" + (m_scratch / "data").string() + "\" --source \"" BRUSHTRAIL_SOURCE_DATA "\" --only stage_lowr",
        m_scratch);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.errors.find("stage_lowr"), std::string::npos) << run.errors;
}

} // namespace
