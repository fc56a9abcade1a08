// Loading stage files into the centre: every key of the format, the values that are left out,
// and the files that cannot be loaded, which leave the centre as it was.
#include "StageTestSupport.h"
#include "support/TempDataFolder.h"

#include "engine/core/Log.h"
#include "field/GFieldItem.h"
#include "floors/GLowerFlame.h"
#include "floors/GLowerSwitch.h"
#include "floors/GLowerTeleport.h"
#include "lasers/GWallTrapArrowHole.h"
#include "obstacles/GMulticellHigher.h"
#include "stage/GDecorationWall.h"
#include "stage/GObject.h"
#include "stage/GWallTrap.h"

namespace {

using DenGame::GObject;
using DenGame::MRowcol;
using stagetest::loadFixture;

// Turns an empty cell into code 0, so the tables below can write "no object" as a number and need
// no separate null check.
unsigned int codeOf(const GObject* object)
{
    return object ? object->getObjectId() : 0;
}

// Adds shortcuts into the centre's grid. No stage is loaded here, so each test picks its own file.
class StageLoader : public stagetest::StageTest {
protected:
    // Indexes the current grid directly, so row and column must lie inside the loaded stage. The
    // reference refers to that grid, so fetch it again after another load.
    const DenGame::MCellData& cell(int row, int col) { return center().getMapData()[row][col]; }
    // Gives null both for an empty cell and for a floor of another class.
    template <class T> T* lowAs(int row, int col) { return dynamic_cast<T*>(cell(row, col).lowObject); }
    template <class T> T* highAs(int row, int col) { return dynamic_cast<T*>(cell(row, col).highObject); }
};

TEST_F(StageLoader, ReadsTheGridEntranceExitScaleAndTutorial)
{
    const auto stage = loadFixture("every_key.json");
    ASSERT_TRUE(stage.ok);
    EXPECT_EQ(center().getMapSize(), MRowcol(5, 5));
    EXPECT_EQ(center().getEnterPosition(), MRowcol(4, 2));
    EXPECT_EQ(center().getExitPosition(), MRowcol(0, 3));
    EXPECT_FLOAT_EQ(stage.minScale, 0.6f);
    EXPECT_FLOAT_EQ(stage.maxScale, 1.2f);
    EXPECT_EQ(center().getTutorialStep(), 2);
    EXPECT_EQ(stage.pillar, (std::array<int, 2> { 1, 3 }));
    // The value -1 also stands for an absent entry: a stage without the optional keys has -1 in
    // both places.
    EXPECT_EQ(stage.pillarIndex, (std::array<int, 2> { -1, 2 }));
}

TEST_F(StageLoader, ItemListRepeatsEachCodeByItsCount)
{
    const auto stage = loadFixture("every_key.json");
    // Two pieces of 1001 become two entries in a row, so the list's length is the total number of
    // items and not the number of different codes.
    EXPECT_EQ(stage.content.playerItems, (std::vector<unsigned int> { 1001, 1001, 1003 }));
}

// Group ids follow the file's step numbers. The missing h2 ends the reading, so h3 is not reached
// and looking up group 3 gives null.
TEST_F(StageLoader, HintStepsStopAtTheFirstMissingStep)
{
    ASSERT_TRUE(loadFixture("every_key.json").ok); // h1 and h3, no h2
    ASSERT_EQ(center().getHintGroupCount(), 1);
    const auto* group = center().findHintGroup(1);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->getHints().size(), 2u);
    // A hint with item 0 is kept, unlike one that names an unknown item code.
    EXPECT_EQ(group->getHints()[0]->getItem(), 0u);
    EXPECT_EQ(group->getHints()[1]->getItem(), 1001u);
    EXPECT_EQ(group->getHints()[1]->getRow(), 2);
    EXPECT_EQ(center().findHintGroup(3), nullptr);
}

// Absent values come back as empty lists or -1, and the load still succeeds.
TEST_F(StageLoader, NullCountsAsAbsentForTheOptionalKeys)
{
    const auto stage = loadFixture("nulls.json"); // every optional key null; hint h1 null, h2 set, h4 after a gap
    ASSERT_TRUE(stage.ok);
    EXPECT_TRUE(stage.content.playerItems.empty());
    EXPECT_TRUE(stage.content.decorations.empty());
    EXPECT_TRUE(stage.content.traps.empty());
    EXPECT_TRUE(stage.content.leftWall.empty());
    EXPECT_TRUE(stage.content.rightWall.empty());
    EXPECT_EQ(center().getTutorialStep(), -1);
    EXPECT_EQ(stage.pillar, (std::array<int, 2> { -1, -1 }));
    EXPECT_EQ(stage.pillarIndex, (std::array<int, 2> { -1, -1 }));
    ASSERT_EQ(center().getHintGroupCount(), 1);
    // A null h1 is passed over, while the gap before h4 ends the reading. The one group left has
    // index 0 but id 2, so an index must not be used as an id.
    EXPECT_EQ(center().getHintGroup(0)->getGroupId(), 2);
}

// Unusable entries are dropped one by one and the load still succeeds. Of the items, 1009 is an
// unknown code and two entries have a count of 0 or -1, which leaves 1003 once. Of the hints, the
// first has row 5 in a 2 x 2 grid and the second names item 999, which leaves the one at (1, 1).
TEST_F(StageLoader, ItemsAndHintsThatCannotBePlayedAreLeftOut)
{
    const auto stage
        = stagetest::loadText(R"({"map_size": [2, 2], "map_enter": [1, 0], "map_exit": [0, 1], "map_scale": [1, 1],
        "player_items": [[1009, 0, 2], [1001, 0, 0], [1003, 0, 1], [1001, 0, -1]],
        "stage_hints": {"h1": {"inf": [[5, 0, 1003], [0, 0, 999], [1, 1, 1003]]}},
        "map_data": {"r0": {"c0": {"low": [901, 1]}, "c1": {"low": [901, 1]}},
                     "r1": {"c0": {"low": [901, 1]}, "c1": {"low": [901, 1]}}}})");
    ASSERT_TRUE(stage.ok);
    EXPECT_EQ(stage.content.playerItems, std::vector<unsigned int> { 1003 });
    ASSERT_EQ(center().getHintGroupCount(), 1);
    const auto& hints = center().getHintGroup(0)->getHints();
    // Must hold before hints[0] is read.
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0]->getRow(), 1);
    EXPECT_EQ(hints[0]->getCol(), 1);
}

// Checks selected cells against a table in which code 0 means no object. The cells under the altar
// are left to the test that follows.
TEST_F(StageLoader, EveryCellGetsItsFloorAndUpperObject)
{
    ASSERT_TRUE(loadFixture("every_key.json").ok);
    struct Case {
        int row, col;
        unsigned int low, lowVariant, high;
    };
    const Case cases[] = {
        { 0, 0, 901, 1, 1171 }, { 0, 1, 901, 2, 1201 }, { 0, 2, 904, 1, 0 }, { 0, 3, 901, 1, 1172 },
        { 0, 4, 0, 0, 0 }, // null "low": no floor, and its "high" is not read
        { 1, 1, 901, 3, 1205 }, { 2, 0, 907, 1, 0 }, { 2, 1, 906, 2, 0 }, { 3, 0, 902, 1, 0 }, { 3, 1, 905, 1, 0 },
        { 3, 2, 901, 1, 1170 }, { 3, 3, 904, 2, 0 }, { 3, 4, 901, 1, 1208 }, { 4, 0, 0, 0, 0 }, { 4, 3, 901, 1, 1208 },
        { 4, 4, 0, 0, 0 }, // 903 makes no floor object
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.row << "," << c.col);
        EXPECT_EQ(codeOf(cell(c.row, c.col).lowObject), c.low);
        // Without a floor there is no object to ask for its variant.
        if (c.low) {
            EXPECT_EQ(cell(c.row, c.col).lowObject->getObjectType(), c.lowVariant);
        }
        EXPECT_EQ(codeOf(cell(c.row, c.col).highObject), c.high);
    }
    // The count comes from the two 1208 objects at (3, 4) and (4, 3).
    EXPECT_EQ(center().getLaserLinkerCount(), 2);
}

// The altar exists once, and the cells it covers hold the same pointer. Its size of 2 rows by 3
// columns from (1, 2) covers rows 1 to 2 and columns 2 to 4, six cells in all. Code that walks the
// grid therefore meets this object six times.
TEST_F(StageLoader, AMultiCellObjectIsReferredToByEveryCellItCovers)
{
    ASSERT_TRUE(loadFixture("every_key.json").ok); // [1100, 1] with high_size [2, 3] at r1/c2
    auto* altar = highAs<DenGame::GMulticellHigher>(1, 2);
    ASSERT_NE(altar, nullptr);
    EXPECT_EQ(altar->getSize(), MRowcol(2, 3));
    // The object itself remembers just its starting cell, whichever cell it was reached through.
    EXPECT_EQ(altar->getCurrentRowcol(), MRowcol(1, 2));
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 5; ++col)
            EXPECT_EQ(cell(row, col).highObject == altar, row >= 1 && row <= 2 && col >= 2) << row << "," << col;
}

TEST_F(StageLoader, FloorLinksAndTimingsAreSet)
{
    ASSERT_TRUE(loadFixture("every_key.json").ok);
    // The two teleports point at each other, so both directions are checked.
    EXPECT_EQ(lowAs<DenGame::GLowerTeleport>(0, 2)->getLinkRowcol(), MRowcol(3, 3));
    EXPECT_EQ(lowAs<DenGame::GLowerTeleport>(3, 3)->getLinkRowcol(), MRowcol(0, 2));

    // The linked floors are reached through the switch. They know their own cells, (4, 0) and (4,
    // 1), but a search through the grid does not find them.
    const auto& links = lowAs<DenGame::GLowerSwitch>(2, 0)->getLinkedFloors();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0]->getObjectId(), 908u);
    EXPECT_EQ(links[0]->getObjectType(), 1u);
    EXPECT_EQ(links[0]->getCurrentRowcol(), MRowcol(4, 0));
    EXPECT_EQ(links[1]->getObjectType(), 2u);
    EXPECT_EQ(links[1]->getCurrentRowcol(), MRowcol(4, 1));
    EXPECT_EQ(cell(4, 0).lowObject, nullptr); // linked floors are not in the cells

    const auto* flame = lowAs<DenGame::GLowerFlame>(2, 1);
    EXPECT_FLOAT_EQ(flame->getFirerate(), 2.0f);
    EXPECT_FLOAT_EQ(flame->getDuration(), 1.5f);
    EXPECT_FLOAT_EQ(flame->getDelay(), 0.5f);

    EXPECT_EQ(highAs<DenGame::GFieldItem>(0, 0)->getDuration(), 15u);
    EXPECT_EQ(highAs<DenGame::GFieldItem>(3, 2)->getDuration(), 10u);
    EXPECT_EQ(highAs<DenGame::GFieldItem>(0, 3)->getDuration(), 5u); // 1172 carries none
}

// A chest without a duration gets 5 seconds, and values outside 1 to 99 are brought to the nearer
// end of that range instead of failing the load.
TEST_F(StageLoader, ChestDurationsDefaultToFiveSecondsAndKeepToOneToNinetyNine)
{
    loadFixture("chest_durations.json");
    EXPECT_EQ(highAs<DenGame::GFieldItem>(0, 1)->getDuration(), 5u);
    EXPECT_EQ(highAs<DenGame::GFieldItem>(0, 0)->getDuration(), 1u);
    EXPECT_EQ(highAs<DenGame::GFieldItem>(1, 1)->getDuration(), 99u);
    EXPECT_EQ(highAs<DenGame::GFieldItem>(1, 2)->getDuration(), 1u);
}

// These objects do not belong to grid cells, so the loader hands them back in separate lists whose
// order follows the file.
TEST_F(StageLoader, DecorationsTrapsAndWallsComeBackInFileOrder)
{
    const auto stage = loadFixture("every_key.json");
    const auto& content = stage.content;
    ASSERT_EQ(content.decorations.size(), 2u);
    int x = 0, y = 0;
    // Writes the position through its two reference arguments. Negative coordinates are kept as
    // they are.
    content.decorations[1]->getFieldPosition(x, y);
    EXPECT_EQ(content.decorations[1]->getObjectId(), 604u);
    EXPECT_EQ(std::pair(x, y), std::pair(-30, 40));

    ASSERT_EQ(content.traps.size(), 2u);
    const auto* arrows = dynamic_cast<DenGame::GWallTrapArrowHole*>(content.traps[0].get());
    ASSERT_NE(arrows, nullptr);
    EXPECT_FLOAT_EQ(arrows->getFirerate(), 2.5f);
    EXPECT_FLOAT_EQ(arrows->getDelay(), 1.0f);
    EXPECT_EQ(content.traps[1]->getObjectId(), 752u);
    ASSERT_NE(center().getLaserMatrix(), nullptr);
    // The laser hole, 752, gives the stage a matrix, with one entry for each of the five rows.
    EXPECT_EQ(center().getLaserMatrix()->size(), 5u);

    // What is expected of one wall piece. The index is the piece's own value and not its place in
    // the list: the second piece on the right has index 2.
    struct Segment {
        unsigned int code, variant;
        int index;
    };
    const auto expectWall
        = [](const std::vector<engine::Ref<DenGame::GDecorationWall>>& wall, std::vector<Segment> want) {
              // An ASSERT inside a lambda returns from the lambda alone. A wrong length therefore
              // skips the indexing below for this wall, while the other wall is still checked.
              ASSERT_EQ(wall.size(), want.size());
              for (std::size_t i = 0; i < want.size(); ++i) {
                  EXPECT_EQ(wall[i]->getObjectId(), want[i].code) << i;
                  EXPECT_EQ(wall[i]->getObjectType(), want[i].variant) << i;
                  EXPECT_EQ(wall[i]->getIndex(), want[i].index) << i;
              }
          };
    expectWall(content.leftWall, { { 551, 1, 0 }, { 552, 2, 1 } });
    expectWall(content.rightWall, { { 553, 1, 0 }, { 553, 1, 2 }, { 554, 3, 4 } });
}

// Bad references inside a readable stage cost just the object or link concerned. The teleport
// stays but has no valid target, and the switch keeps the one link that lies in the grid.
TEST_F(StageLoader, ObjectsAndLinksThatLeaveTheGridAreLeftOutAndTheRestLoads)
{
    ASSERT_TRUE(loadFixture("skips.json").ok);
    EXPECT_FALSE(lowAs<DenGame::GLowerTeleport>(0, 0)->getLinkRowcol().isValid());
    const auto& links = lowAs<DenGame::GLowerSwitch>(0, 1)->getLinkedFloors();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]->getCurrentRowcol(), MRowcol(1, 2));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(codeOf(cell(row, col).highObject), row == 0 && col == 2 ? 1201u : 0u) << row << "," << col;
}

// A cell may be linked if it has no floor of its own and no earlier link. Each of the two switches
// ends up with one link, (0, 1) for the first and (0, 2) for the second.
TEST_F(StageLoader, SwitchLinksOntoAFloorOrOntoALinkedCellAreLeftOut)
{
    ASSERT_TRUE(loadFixture("bad_switch_links.json").ok);
    // Collects the cells a switch is linked to, in order, so one comparison covers both their
    // number and their places.
    const auto linkedCells = [this](int row, int col) {
        std::vector<MRowcol> cells;
        for (const auto& linked : lowAs<DenGame::GLowerSwitch>(row, col)->getLinkedFloors())
            cells.push_back(linked->getCurrentRowcol());
        return cells;
    };
    EXPECT_EQ(linkedCells(0, 0), std::vector<MRowcol> { MRowcol(0, 1) });
    EXPECT_EQ(linkedCells(1, 1), std::vector<MRowcol> { MRowcol(0, 2) });
    // The cells that were linked wrongly keep their own floors.
    EXPECT_EQ(codeOf(cell(1, 1).lowObject), 907u);
    EXPECT_EQ(codeOf(cell(0, 0).lowObject), 907u);
}

// Floor and upper object fail independently here: variant 9 of the floor at (0, 0) gives no floor,
// yet the rocks on that cell are still made. This differs from a null "low", which also keeps
// "high" from being read.
TEST_F(StageLoader, AMissingPictureGivesNoObject)
{
    // The atlas has variants 1 to 3 only.
    ASSERT_TRUE(stagetest::loadText(R"({"map_size": [1, 2], "map_enter": [0, 0], "map_exit": [0, 1],
        "map_scale": [1, 1], "map_data": {"r0": {"c0": {"low": [901, 9], "high": [1201, 1]},
        "c1": {"low": [901, 1], "high": [1201, 9]}}}})")
                    .ok);
    EXPECT_EQ(cell(0, 0).lowObject, nullptr);
    EXPECT_EQ(codeOf(cell(0, 0).highObject), 1201u);
    EXPECT_EQ(codeOf(cell(0, 1).lowObject), 901u);
    EXPECT_EQ(cell(0, 1).highObject, nullptr);
}

// The grid, the matrix and the linker count belong to the latest load, but hint groups are added
// to those already there. Call init() before loading if the old hints must go.
TEST_F(StageLoader, ASecondLoadReplacesTheGridWhileHintsAccumulate)
{
    ASSERT_TRUE(loadFixture("every_key.json").ok);
    ASSERT_TRUE(loadFixture("nulls.json").ok);
    EXPECT_EQ(center().getMapSize(), MRowcol(2, 3));
    EXPECT_EQ(center().getMapData().size(), 2u);
    EXPECT_EQ(center().getLaserMatrix(), nullptr);
    EXPECT_EQ(center().getLaserLinkerCount(), 0);
    EXPECT_EQ(center().getHintGroupCount(), 2); // group 1 of the first file, group 2 of the second
}

// Everything a failed load must leave as it was.
struct Snapshot {
    // These fields are filled by position in take(), so their order must match the order of the
    // values there.
    MRowcol size, enter, exit;
    int tutorial, hintGroups, linkers;
    bool matrix;
    // Holds two pointers for each cell, floor and then upper object, row by row: 50 entries for a
    // 5 x 5 grid. Comparing addresses shows whether the grid still refers to the same objects, not
    // just to similar ones. The list does not own them.
    std::vector<GObject*> objects;

    static Snapshot take(DenGame::GStageInfoCenter& c)
    {
        Snapshot s { c.getMapSize(), c.getEnterPosition(), c.getExitPosition(), c.getTutorialStep(),
            c.getHintGroupCount(), c.getLaserLinkerCount(), c.getLaserMatrix() != nullptr, {} };
        for (const auto& row : c.getMapData())
            for (const auto& cell : row)
                s.objects.insert(s.objects.end(), { cell.lowObject, cell.highObject });
        return s;
    }
    // Compares the fields one after another, so a field added to the struct is included without
    // further work.
    bool operator==(const Snapshot&) const = default;
};

// The base fixture takes no parameters, so the parameter interface is mixed in here. The parameter
// is the name of the fixture file.
class UnloadableStage : public stagetest::StageTest, public testing::WithParamInterface<const char*> { };

// Runs once for each bad file. A load must either succeed as a whole or change nothing, so the
// outputs and the centre are both checked.
TEST_P(UnloadableStage, LeavesTheCentreAndTheOutputsAsTheyWere)
{
    // Loads a good stage first. With an empty centre, a failed load that cleared the grid could go
    // unnoticed.
    ASSERT_TRUE(loadFixture("every_key.json").ok);
    const Snapshot before = Snapshot::take(center());
    const auto stage = loadFixture(GetParam());
    EXPECT_FALSE(stage.ok);
    EXPECT_TRUE(stage.content.playerItems.empty() && stage.content.decorations.empty() && stage.content.traps.empty()
        && stage.content.leftWall.empty() && stage.content.rightWall.empty());
    // The outputs must still hold their starting values, -1 for the scale and for both pillar
    // entries. Exact comparison is fine, since -1 has an exact float value.
    EXPECT_EQ(stage.minScale, -1.0f);
    EXPECT_EQ(stage.pillar, (std::array<int, 2> { -1, -1 }));
    EXPECT_TRUE(Snapshot::take(center()) == before);
}

INSTANTIATE_TEST_SUITE_P(BadFiles, UnloadableStage,
    testing::Values("bad_empty.json", "bad_parse.json", "bad_not_object.json", "bad_missing_map_size.json",
        "bad_missing_map_enter.json", "bad_missing_map_exit.json", "bad_missing_map_scale.json",
        "bad_missing_map_data.json", "bad_missing_row.json", "bad_missing_cell.json", "bad_type_map_size.json",
        "bad_type_scale.json", "bad_type_fraction.json", "bad_type_tutorial.json", "bad_type_items.json",
        "bad_type_high.json", "bad_type_cell.json", "bad_type_hint_inf.json", "bad_type_deco_pos.json",
        "bad_type_pillar_null.json", "bad_type_wall.json", "bad_short_map_enter.json", "bad_short_high.json",
        "bad_short_item.json", "bad_short_switch_link.json", "bad_grid_zero.json",
        "bad_grid_too_big.json", "bad_enter_outside.json", "bad_exit_outside.json", "bad_flame_missing_duration.json",
        "bad_trap_missing_frate.json", "bad_wall_gap.json", "bad_item_count.json"),
    [](const testing::TestParamInfo<const char*>& param) {
        std::string name = param.param;
        // Drops the four characters of "bad_" and the five of ".json", nine in all, so
        // bad_empty.json becomes empty. The dot has to go because test names may hold just
        // letters, digits and underscores.
        return name.substr(4, name.size() - 9);
    });

// Goes through the real entry point, which builds the path from its numbers: chapter 2 and level 7
// read stage/stage2_7.json. The file is copied under that name into a temporary data folder, which
// must stay in scope while the stage is loaded.
TEST_F(StageLoader, LoadStageDataReadsTheChapterAndLevelFileSilently)
{
    const support::TempDataFolder data("brushtrail-stage");
    data.copy(stagetest::fixturePath("stages/every_key.json"), "stage/stage2_7.json");

    std::vector<engine::Ref<DenGame::GWallTrap>> traps;
    std::vector<engine::Ref<DenGame::GDecoration>> decorations;
    // Starts with one item, to show whether a load replaces the list or adds to it.
    std::vector<unsigned int> items { 1008 };
    std::vector<engine::Ref<DenGame::GDecorationWall>> left, right;
    std::array<int, 2> pillar { -1, -1 }, pillarIndex { -1, -1 };
    float minScale = 0, maxScale = 0;
    // Created before both calls, so the later check for no log lines covers the failed load as
    // well as the successful one.
    engine::log::Capture capture;
    // Level 8 has no file. The call must return false and leave the centre unloaded, and the same
    // output variables are then reused for the load that works.
    EXPECT_FALSE(
        center().loadStageData(2, 8, traps, decorations, items, left, right, pillar, pillarIndex, minScale, maxScale));
    EXPECT_EQ(center().getMapSize(), MRowcol(-1, -1));
    ASSERT_TRUE(
        center().loadStageData(2, 7, traps, decorations, items, left, right, pillar, pillarIndex, minScale, maxScale));
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(items, (std::vector<unsigned int> { 1008, 1001, 1001, 1003 })); // appended
    EXPECT_EQ(traps.size(), 2u);
    // Two pieces on the left wall and three on the right.
    EXPECT_EQ(left.size() + right.size(), 5u);
    EXPECT_EQ(center().getMapSize(), MRowcol(5, 5));
}

} // namespace
