// Stages that cannot be loaded: the field refuses them, the stage shows no empty board and the
// game names the file and ends.
#include "FieldTestSupport.h"

#include "engine/core/Log.h"
#include "field/GGameField.h"

using namespace DenGame;
using fieldtest::FieldTest;

namespace {

// The label goes into the failure trace, so a failing pass of the loop can be told from the
// others.
struct BadStage {
    const char* what;
    std::filesystem::path file;
};

std::vector<BadStage> badStages()
{
    return {
        { "missing file", fieldtest::fixtureStage("field_no_such_stage.json") },
        { "not JSON", fieldtest::fixtureStage("bad_parse.json") },
        { "no grid size", fieldtest::fixtureStage("bad_missing_map_size.json") },
        { "empty grid", fieldtest::fixtureStage("bad_grid_zero.json") },
    };
}

} // namespace

TEST_F(FieldTest, FieldRefusesAStageThatCannotBeLoaded)
{
    for (const BadStage& bad : badStages()) {
        SCOPED_TRACE(bad.what);
        // Chapter and level must match the override set below, which is keyed by both, and the
        // level passed to loadStage.
        g_chapter = 1;
        g_level = 3;
        setStageFileOverride(1, 3, bad.file);
        // The field is put into a bare scene without a stage around it, so the test can read the
        // result of loadStage itself.
        auto layer = GGameField::create();
        auto scene = engine::Scene::create();
        scene->addChild(layer);
        engine::Director::instance().runWithScene(scene);
        driver.runFrames(1);
        EXPECT_FALSE(layer->loadStage(3));
        // A refused stage leaves no fox behind, neither in the global pointer nor among the
        // field's children.
        EXPECT_EQ(g_fox, nullptr);
        EXPECT_EQ(layer->childByTag(GBaseField::kFoxTag), nullptr);
        // The reset ends this pass's scene. Both sizes are set again after it, so each pass starts
        // with the same window.
        engine::Director::instance().reset();
        engine::Director::instance().setFrameSize(fieldtest::kWindow);
        engine::Director::instance().setDesignResolution(fieldtest::kWindow);
    }
}

TEST_F(FieldTest, StageThatCannotBeLoadedNamesItsFileAndEnds)
{
    const auto file = fieldtest::fixtureStage("field_no_such_stage.json");
    // The capture has to exist before the stage opens, because the message is logged during the
    // load.
    engine::log::Capture log;
    openStage("field_no_such_stage.json");
    EXPECT_EQ(failedStageFile(), file.string());
    EXPECT_TRUE(log.contains(file.string()));
    EXPECT_TRUE(engine::Director::instance().hasEnded());
    // The stage object is still created when its load fails; it is only hidden.
    ASSERT_NE(g_stage, nullptr);
    EXPECT_FALSE(g_stage->isVisible()) << "no empty board is shown";
}

TEST_F(FieldTest, MissingDataFileIsNamedByItsDataPath)
{
    engine::log::Capture log;
    g_chapter = 1;
    // No override is set for this level, so the name is built from chapter 1 and level 99 and is
    // reported as a relative data path.
    g_level = 99;
    engine::Director::instance().runWithScene(GBaseStage::createScene(fieldtest::kNormalStageCode));
    EXPECT_EQ(failedStageFile(), "stage/stage1_99.json");
    EXPECT_TRUE(log.contains("stage/stage1_99.json"));
}
