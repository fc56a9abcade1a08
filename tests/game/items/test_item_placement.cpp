// Where each item may stand: the cell rule of every item code on each kind of neighbour, the
// neighbour rule while dragging, and the refusal when there is no room.
#include "ItemsTestSupport.h"

#include "stage/ObjectCodes.h"

#include <tuple>

namespace {

using itemtest::ItemPlayerTest;
namespace Code = DenGame::ObjectCode;

// The fox stands at (2, 2); cell (3, 2) is the case's, (2, 1) a hole, the rest normal floors.
std::string stageWith(const std::string& cell, const std::string& extra = {})
{
    const std::string normal = R"({"low": [901, 1]})";
    auto row = [&](int r, const std::string& c1, const std::string& c2) {
        return "\"r" + std::to_string(r) + "\": {\"c0\": " + normal + ", \"c1\": " + c1 + ", \"c2\": " + c2
            + ", \"c3\": " + normal + ", \"c4\": " + normal + "}";
    };
    return R"({"map_size": [5, 5], "map_enter": [2, 2], "map_exit": [0, 3], "map_scale": [0.6, 1.5],
        "player_items": [[1001, 0, 1], [1004, 0, 1], [1005, 0, 1], [1006, 0, 1], [1008, 0, 1]],)"
        + extra + R"("map_data": {)" + row(0, normal, normal) + ", " + row(1, normal, normal) + ", "
        + row(2, R"({"low": [902, 1]})", normal) + ", " + row(3, normal, cell) + ", " + row(4, normal, normal) + "}}";
}

struct RuleCase {
    const char* name;
    std::string cell;
    // For 1001 (the shared rule), 1008, 1004, 1006 and 1005: 'Y' allowed, 'N' refused.
    const char* verdicts;
    std::string extra = {};
};

void PrintTo(const RuleCase& c, std::ostream* out)
{
    *out << c.name;
}

constexpr unsigned int kCodes[]
    = { Code::kItemDynamiteSmall, Code::kItemPrism, Code::kItemAirMattress, Code::kItemDigger, Code::kItemDrone };
constexpr engine::Vec2 kLifts[] = { { 0, 35 }, { 4, 48 }, { 0, 10 }, { 0, 50 }, { 0, 310 } };

const RuleCase kCells[] = {
    { "normal", R"({"low": [901, 1]})", "YYNYY" },
    { "ice", R"({"low": [905, 1]})", "YYNNY" },
    { "hole", R"({"low": [902, 1]})", "NNYNN" },
    { "teleport", R"({"low": [904, 1], "low_link": [0, 0]})", "NNNNN" },
    { "flame", R"({"low": [906, 1], "firerate": 2, "duration": 1.5, "delay": 0.5})", "NNNNY" },
    { "switch", R"({"low": [907, 1], "low_link": [[0, 0, 1]]})", "YNNNY" },
    { "obstacle", R"({"low": [901, 1], "high": [1201, 1]})", "NNNNN" },
    { "obstacle_over_a_hole", R"({"low": [902, 1], "high": [1201, 1]})", "NNYNN" },
    { "laser", R"({"low": [901, 1]})", "NNNNY", R"("map_traps": [{"obj": [752, 1], "pos": [-100, 60]}],)" },
    // The drag cell moves on, the item stays on its first cell and keeps its ok.
    { "no_floor", "{}", "YYYYY" },
};

class ItemRuleTest : public ItemPlayerTest, public ::testing::WithParamInterface<std::tuple<RuleCase, int>> { };

TEST_P(ItemRuleTest, EachItemCodeTakesOnlyItsOwnKindOfCell)
{
    const auto& [c, index] = GetParam();
    const auto i = static_cast<std::size_t>(index);
    const char verdict = c.verdicts[i];
    ASSERT_TRUE(startText(stageWith(c.cell, c.extra)));
    ASSERT_TRUE(play("idle"));
    if (std::string(c.name) == "laser")
        DenGame::GStageInfoCenter::getInstance()->setLaserCell({ 3 * 5 + 2 }, true);
    ASSERT_TRUE(play("item " + std::to_string(kCodes[i]) + "\nplace 3 2\nidle"));
    DenGame::GItem* item = selected();
    ASSERT_NE(item, nullptr);
    const DenGame::GSpriteButton* ok = actionButton(DenGame::kFunctionConfirm);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->isButtonEnabled(), verdict == 'Y');
    if (c.cell == "{}") {
        // The drag cell changes, the item stays where it was.
        EXPECT_NE(cellUnder(*item, kLifts[i]), DenGame::MRowcol(3, 2));
    } else {
        EXPECT_EQ(item->isAllowedColor(), verdict == 'Y');
        EXPECT_EQ(cellUnder(*item, kLifts[i]), DenGame::MRowcol(3, 2));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cells, ItemRuleTest, ::testing::Combine(::testing::ValuesIn(kCells), ::testing::Range(0, 5)), [](const auto& test) {
        return std::string(std::get<0>(test.param).name) + "_" + std::to_string(kCodes[std::get<1>(test.param)]);
    });

TEST_F(ItemRuleTest, DraggedTwoStepsFromTheFoxTheItemIsTintedAndCannotBeConfirmed)
{
    ASSERT_TRUE(startText(stageWith(R"({"low": [901, 1]})")));
    ASSERT_TRUE(play("idle\nitem 1001\nplace 4 2\nidle"));
    EXPECT_EQ(cellUnder(*selected(), { 0, 35 }), DenGame::MRowcol(4, 2));
    EXPECT_EQ(selected()->color(), DenGame::GItem::kRefusedColor);
    EXPECT_FALSE(actionButton(DenGame::kFunctionConfirm)->isButtonEnabled());
    // Confirming there does nothing; back beside the fox it may be confirmed.
    ASSERT_TRUE(play("button 2\nidle"));
    EXPECT_TRUE(linesStartingWith("event EVT_PLACED_ITEM").empty());
    ASSERT_TRUE(play("place 3 2\nidle\nbutton 2\nidle"));
    EXPECT_EQ(linesStartingWith("event EVT_PLACED_ITEM").size(), 1u);
}

TEST_F(ItemRuleTest, WithoutRoomBesideTheFoxNoItemComesAndTheFoxSaysSo)
{
    // No hole beside the fox: the mattress has nowhere to go.
    const std::string stage = R"({"map_size": [3, 3], "map_enter": [1, 1], "map_exit": [0, 2], "map_scale": [0.6, 1.5],
        "player_items": [[1004, 0, 1]],
        "map_data": {"r0": {"c0": {"low": [901, 1]}, "c1": {"low": [901, 1]}, "c2": {"low": [901, 1]}},
                     "r1": {"c0": {"low": [901, 1]}, "c1": {"low": [901, 1]}, "c2": {"low": [901, 1]}},
                     "r2": {"c0": {"low": [901, 1]}, "c1": {"low": [901, 1]}, "c2": {"low": [901, 1]}}}})";
    ASSERT_TRUE(startText(stage));
    ASSERT_TRUE(play("idle\nitem 1004\nidle"));
    ASSERT_EQ(linesStartingWith("message ").size(), 1u);
    EXPECT_TRUE(linesStartingWith("message ")[0].starts_with("message play_msg p2 en "));
    EXPECT_EQ(selected(), nullptr);
    EXPECT_EQ(output().back(), "state fox=1,1 fox_state=1 result=playing items=1004:1");
}

} // namespace
