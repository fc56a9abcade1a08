// The field's side of the placed items: walks over them that survive items leaving, an item
// that clears only its own cell, taps that move an unconfirmed item, and the laser event that a
// stage without linkers never sends.
#include "ItemsTestSupport.h"

#include "stage/GResourceUtil.h"

namespace {

using DenGame::GItem;
using itemtest::ItemPlayerTest;

constexpr const char* kStage = "items_panel.json"; // items 1001, 1001, 1003; the fox at (1, 1)

class ItemFieldTest : public ItemPlayerTest {
protected:
    // Three confirmed items: dynamite at (2, 1) and (1, 2), the tank at (1, 0).
    void placeThree()
    {
        ASSERT_TRUE(start(kStage, { .dump = true }));
        ASSERT_TRUE(play("idle\nitem 1001\nbutton 2\nidle\nitem 1001\nplace 1 2\nbutton 2\nidle\n"
                         "item 1003\nplace 1 0\nbutton 2\nidle"));
        ASSERT_EQ(linesStartingWith("row 1").back(), "row 1 901:1003 901:- 901:1001 901:-");
        ASSERT_EQ(linesStartingWith("row 2").back(), "row 2 901:- 901:1001 901:- 901:-");
        ASSERT_EQ(field().getPlacedItems().size(), 3u);
    }
};

TEST_F(ItemFieldTest, AWalkOverThePlacedItemsSkipsThoseThatLeftOnTheWay)
{
    placeThree();
    const std::vector<GItem*> placed = field().getPlacedItems();
    std::vector<GItem*> visited;
    field().forEachPlacedItem([&](GItem& item) {
        visited.push_back(&item);
        if (&item == placed[0]) {
            // The first takes the second with it and goes itself.
            placed[1]->remove();
            item.remove();
        }
    });
    EXPECT_EQ(visited, (std::vector<GItem*> { placed[0], placed[2] }));
    ASSERT_TRUE(play("idle"));
    EXPECT_EQ(field().getPlacedItems(), std::vector<GItem*> { placed[2] });
    EXPECT_EQ(output().back(), "state fox=1,1 fox_state=1 result=playing items=1001:2");
}

TEST_F(ItemFieldTest, AnItemClearsItsCellOnlyWhileTheCellHoldsIt)
{
    placeThree();
    // A block slid into the tank's cell and took it as its upper object.
    auto& cell = DenGame::GStageInfoCenter::getInstance()->getMapData()[1][0];
    const auto block = DenGame::GResourceUtil::createHighObject(1351, 1);
    cell.highObject = block.get();
    const engine::Ref<GItem> tank(field().getPlacedItems()[2]);
    ASSERT_TRUE(play("select 1003\nbutton 1\nidle"));
    EXPECT_EQ(cell.highObject, block.get());
    cell.highObject = nullptr;
    // A used-up item ignores later calls: the panel gets the tank back once.
    tank->remove();
    tank->onFunction(nullptr, DenGame::kFunctionConfirm);
    ASSERT_TRUE(play(""));
    EXPECT_EQ(output().back(), "state fox=1,1 fox_state=1 result=playing items=1003:1");
    EXPECT_EQ(linesStartingWith("event EVT_PLACED_ITEM").size(), 3u);
}

TEST_F(ItemFieldTest, ATapOnAnotherFloorMovesTheUnconfirmedItemThere)
{
    ASSERT_TRUE(start(kStage));
    ASSERT_TRUE(play("idle\nitem 1001\ntap 1 2\nidle"));
    EXPECT_EQ(cellUnder(*selected(), { 0, 35 }), DenGame::MRowcol(1, 2));
    EXPECT_TRUE(selected()->isAllowedColor());
    // A tap on the fox's own cell leaves it where it is.
    ASSERT_TRUE(play("tap 1 1\nidle"));
    EXPECT_EQ(cellUnder(*selected(), { 0, 35 }), DenGame::MRowcol(1, 2));
    EXPECT_TRUE(linesStartingWith("event EVTMSG_FOX_CHANGINGPOS").size() == 1u) << "the fox walked";
}

TEST_F(ItemFieldTest, AStageWithoutLinkersSendsNoLaserEventWhenAnItemGoes)
{
    placeThree();
    ASSERT_TRUE(play("select 1003\nbutton 1\nidle"));
    EXPECT_TRUE(linesStartingWith("event EVT_CHANGE_LASER").empty());
}

} // namespace
