// Shared set-up of the stage tests: the fixture atlas of every field-object picture, fixture
// stage files, and loading them into the stage information centre.
#pragma once

#include "support/Fixtures.h"

#include "engine/resource/DataFolder.h"
#include "engine/resource/SpriteFrameCache.h"
#include "stage/GStageInfoCenter.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>

namespace stagetest {

inline std::string fixturePath(const std::string& relative)
{
    return support::fixture(relative).string();
}

inline std::string readFixture(const std::string& stageFile)
{
    std::ifstream in(support::fixtureStage(stageFile), std::ios::binary);
    EXPECT_TRUE(in) << stageFile;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Makes the factory's pictures available (data folder = the test fixtures).
inline void loadFixtureAtlas()
{
    engine::DataFolder::setRoot(BRUSHTRAIL_TEST_FIXTURES);
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addFrames("atlas/stage_objects.plist"));
}

// What a load hands back, with the column pairs preset as the field presets them.
struct LoadedStage {
    bool ok = false;
    DenGame::StageFieldContent content;
    std::array<int, 2> pillar { -1, -1 };
    std::array<int, 2> pillarIndex { -1, -1 };
    float minScale = -1;
    float maxScale = -1;
};

inline LoadedStage loadText(const std::string& json)
{
    LoadedStage stage;
    stage.ok = DenGame::GStageInfoCenter::getInstance()->loadStageText(
        json, stage.content, stage.pillar, stage.pillarIndex, stage.minScale, stage.maxScale);
    return stage;
}

inline LoadedStage loadFixture(const std::string& stageFile)
{
    return loadText(readFixture(stageFile));
}

// Each test starts with a fresh centre and the fixture atlas loaded.
class StageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { loadFixtureAtlas(); }
    void SetUp() override { DenGame::GStageInfoCenter::release(); }
    void TearDown() override { DenGame::GStageInfoCenter::release(); }

    static DenGame::GStageInfoCenter& center() { return *DenGame::GStageInfoCenter::getInstance(); }
    // The field's starting position for the loaded grid on the window.
    static void placeGrid()
    {
        const DenGame::MRowcol size = center().getMapSize();
        center().setLowerStartingPosition({ 568.0f + 64.0f * static_cast<float>(size.row - size.col),
            320.0f - 32.0f * static_cast<float>(size.row + size.col) + 80.0f });
    }
};

} // namespace stagetest
