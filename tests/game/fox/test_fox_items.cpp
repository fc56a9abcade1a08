// The fox setting the item picked from the item panel on a free cell beside itself.
#include "FoxTestSupport.h"

#include "items/GItem.h"
#include "stage/ObjectCodes.h"

using namespace DenGame;
using foxtest::FoxStageTest;

namespace {

struct PlaceCase {
    const char* what;
    const char* stage;
    unsigned int item;
    // Return value expected from placePlayerItem. It is 1 in the "no room for dynamite" case too,
    // where nothing is placed, so the return value alone doesn't tell whether an item was set
    // down; place does.
    int result;
    // Where the item lands; (-1, -1) when nothing is placed.
    MRowcol place;
    // How far above the cell's bottom vertex it stands.
    float lift = 0;
};

class FoxItemTest : public FoxStageTest, public ::testing::WithParamInterface<PlaceCase> {
protected:
    // Finds items by a dynamic_cast over the children of the field layer, so other kinds of
    // children are skipped. The pointers come from get() and own nothing: use them only while the
    // stage still holds the items.
    static std::vector<GItem*> placedItems()
    {
        std::vector<GItem*> items;
        for (const auto& child : DenGame::g_stage->getFieldLayer()->children())
            if (auto* item = dynamic_cast<GItem*>(child.get()))
                items.push_back(item);
        return items;
    }
};

TEST_P(FoxItemTest, ItemGoesToTheFreeNeighbourTheFoxFacesOrTheFirstOne)
{
    const PlaceCase& c = GetParam();
    openStage(c.stage);
    EXPECT_EQ(fox()->placePlayerItem(c.item), c.result) << c.what;
    const auto items = placedItems();
    if (!c.place.isValid()) {
        EXPECT_TRUE(items.empty()) << c.what;
        return;
    }
    // An assertion rather than an expectation, because the lines below read items[0], which an
    // empty vector doesn't have.
    ASSERT_EQ(items.size(), 1u) << c.what;
    EXPECT_EQ(items[0]->getObjectId(), c.item);
    EXPECT_EQ(items[0]->localZOrder(), 10000000);
    const engine::Vec2 expected
        = center().getMapPosition(c.place.row, c.place.col, items[0]->anchorPoint()) + engine::Vec2(0, c.lift);
    EXPECT_EQ(items[0]->position(), expected);
    EXPECT_TRUE(fox()->isEnableOperation());
}

INSTANTIATE_TEST_SUITE_P(Items, FoxItemTest,
    ::testing::Values(
        PlaceCase { "dynamite beside the fox", "fox_turn.json", ObjectCode::kItemDynamiteSmall, 1, { 0, 1 }, 35 },
        PlaceCase { "mattress over the hole", "fox_targets.json", ObjectCode::kItemAirMattress, 1, { 0, 1 }, 10 },
        PlaceCase { "no room for dynamite", "fox_targets.json", ObjectCode::kItemDynamiteBig, 1, {} },
        PlaceCase { "not an item", "fox_turn.json", 999, 0, {} }),
    [](const auto& param) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "not an item"
        // becomes "not_an_item". A label with other punctuation would need more replacing than
        // this.
        std::string name = param.param.what;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

// A plain TEST_F on a parameterized fixture works as long as the body doesn't call GetParam, which
// has no value here.
TEST_F(FoxItemTest, NoItemIsPlacedWhileTheFoxWalks)
{
    openStage("fox_turn.json");
    tapCell(3, 3);
    // The route to (3, 3) has six cells at 0.45 seconds each, so the fox is still walking after
    // half a second.
    driver.runSeconds(0.5);
    fox()->itemTouched(nullptr, static_cast<int>(ObjectCode::kItemDynamiteSmall));
    EXPECT_TRUE(placedItems().empty());
    EXPECT_EQ(fox()->placePlayerItem(ObjectCode::kItemDynamiteSmall), 0);
}

} // namespace
