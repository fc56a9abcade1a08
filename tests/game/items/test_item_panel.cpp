// The item panel as the player meets it: one button per kind with its red counter, counts going
// down and up, buttons fading and closing up, and the action buttons of the item taken.
#include "ItemsTestSupport.h"

namespace {

using DenGame::GSpriteButton;
using itemtest::ItemPlayerTest;

constexpr const char* kStage = "items_panel.json"; // items 1001, 1001, 1003; the fox at (1, 1)

// Looks at the panel's own child nodes for what the state line leaves out: the order and place of
// the buttons and whether a counter is shown.
class ItemPanelTest : public ItemPlayerTest {
protected:
    // The buttons of the panel in child order: tag and x position.
    static std::vector<std::pair<int, float>> buttons()
    {
        // Children whose tag is not an item code are passed over. Child order is the order of the
        // row, so comparing the whole list checks order, positions and the absence of extra
        // buttons at once.
        std::vector<std::pair<int, float>> result;
        for (const auto& child : panel().children())
            if (DenGame::GItemPanel::isVerifyItem(child->tag()))
                result.emplace_back(child->tag(), child->position().x);
        return result;
    }
    // False both for a kind without a button and for a button without a counter. The count that
    // findItem fills in is not needed here.
    static bool hasCounter(int code)
    {
        int count = 0;
        const GSpriteButton* button = panel().findItem(code, count);
        return button && button->childByTag(DenGame::GItemPanel::kCounterTag);
    }
    // The x position of the nth button, counted from 0: n times the button width plus a gap of 20.
    // It measures the button of 1003, so that one must be in the panel when this is called.
    static float slot(int n)
    {
        int count = 0;
        return (panel().findItem(1003, count)->contentSize().width + 20) * static_cast<float>(n);
    }
};

TEST_F(ItemPanelTest, OneButtonPerKindWithARedTwoForThePair)
{
    ASSERT_TRUE(start(kStage));
    // Three items but two kinds, so two buttons; getRemainItemCount below counts the items
    // themselves.
    ASSERT_EQ(buttons().size(), 2u);
    EXPECT_EQ(buttons()[0].first, 1001);
    EXPECT_EQ(buttons()[1].first, 1003);
    EXPECT_TRUE(hasCounter(1001));
    EXPECT_FALSE(hasCounter(1003));
    EXPECT_EQ(panel().getRemainItemCount(), 3);
    // Locked until the stage is ready.
    int count = 0;
    EXPECT_FALSE(panel().findItem(1001, count)->isButtonEnabled());
    ASSERT_TRUE(play("idle"));
    EXPECT_TRUE(panel().findItem(1001, count)->isButtonEnabled());
}

TEST_F(ItemPanelTest, TakingOneLowersTheCountAndCancelGivesItBack)
{
    ASSERT_TRUE(start(kStage));
    // The count goes down as soon as the item is taken, before it is confirmed.
    ASSERT_TRUE(play("idle\nitem 1001\nidle"));
    EXPECT_EQ(output().back(), "state fox=1,1 fox_state=1 result=playing items=1001:1,1003:1");
    // A single item left shows no counter, so the one on 1001 goes with the step from 2 to 1 and
    // comes back with the cancel.
    EXPECT_FALSE(hasCounter(1001));
    ASSERT_TRUE(play("button 1\nidle"));
    EXPECT_EQ(output().back(), "state fox=1,1 fox_state=1 result=playing items=1001:2,1003:1");
    EXPECT_TRUE(hasCounter(1001));
    EXPECT_EQ(selected(), nullptr);
    EXPECT_TRUE(field().getPlacedItems().empty());
}

TEST_F(ItemPanelTest, TheLastOneFadesTheOthersCloseUpAndAGiftBackComesAtTheEnd)
{
    ASSERT_TRUE(start(kStage));
    ASSERT_TRUE(play("idle\nitem 1001\nbutton 2\nidle\nitem 1001\nbutton 2\nidle"));
    // With both sticks used the button of 1001 is gone and 1003 has moved from the second place to
    // x = 0.
    EXPECT_EQ(buttons(), (std::vector<std::pair<int, float>> { { 1003, 0.0f } }));
    EXPECT_EQ(output().back(), "state fox=1,1 fox_state=1 result=playing items=1003:1");
    // Cancelling a confirmed dynamite gives it back at the end of the row.
    ASSERT_TRUE(play("select 1001\nbutton 1\nidle"));
    // The returned stick gets a new button behind 1003, so the row follows the order of arrival
    // and not the item codes.
    EXPECT_EQ(buttons(), (std::vector<std::pair<int, float>> { { 1003, 0.0f }, { 1001, slot(1) } }));
    ASSERT_TRUE(play("item 1003\nbutton 2\nidle\nitem 1001\nbutton 2\nidle"));
    EXPECT_EQ(panel().getRemainItemCount(), 0);
    EXPECT_EQ(output().back(), "state fox=1,1 fox_state=1 result=playing items=none");
}

TEST_F(ItemPanelTest, AnItemGivenBackWhileItsButtonFadesGetsANewButton)
{
    ASSERT_TRUE(start(kStage));
    // There is no idle after taking the tank, so its button is still fading when the panel is
    // asked.
    ASSERT_TRUE(play("idle\nitem 1003"));
    // The ice tank's button is fading: it is no longer the button of 1003.
    int count = -1;
    EXPECT_EQ(panel().findItem(1003, count), nullptr);
    // Counts kinds and not items: 1001 still has two sticks but gives 1.
    EXPECT_EQ(panel().getItemCount(), 1);
    // Given back at once (a pause taking back the unplaced tank).
    panel().addItem(1003);
    ASSERT_TRUE(play("wait 0.5"));
    // A single new button for 1003 stands in the second place; the fading one neither came back
    // nor stayed beside it.
    EXPECT_EQ(buttons(), (std::vector<std::pair<int, float>> { { 1001, 0.0f }, { 1003, slot(1) } }));
    EXPECT_EQ(panel().getRemainItemCount(), 3);
}

TEST_F(ItemPanelTest, ATapOnTheSelectedPlacedItemHidesItsButtonsAndUnselectsIt)
{
    ASSERT_TRUE(start(kStage));
    ASSERT_TRUE(play("idle\nitem 1001\nbutton 2\nidle"));
    // Confirming the item sends the event once and hides its action buttons, which come back when
    // the item is selected.
    EXPECT_EQ(linesStartingWith("event EVT_PLACED_ITEM"), std::vector<std::string> { "event EVT_PLACED_ITEM sender" });
    EXPECT_EQ(actionButton(1), nullptr);
    ASSERT_TRUE(play("select 1001\nidle"));
    EXPECT_NE(selected(), nullptr);
    EXPECT_NE(actionButton(1), nullptr);
    EXPECT_NE(actionButton(3), nullptr) << "a placed dynamite shows its explosion button";
    // The same command again: select is a tap on the item, so the second one undoes the first.
    ASSERT_TRUE(play("select 1001\nidle"));
    EXPECT_EQ(selected(), nullptr);
    EXPECT_EQ(actionButton(1), nullptr);
    EXPECT_EQ(actionButton(3), nullptr);
}

TEST_F(ItemPanelTest, AConfirmedItemIsItsCellsUpperObject)
{
    ASSERT_TRUE(start(kStage, { .dump = true }));
    ASSERT_TRUE(play("idle\nitem 1003\nbutton 2\nidle"));
    // The fox faces row + 1 after its drop: the tank stands at (2, 1).
    EXPECT_EQ(linesStartingWith("row 2").back(), "row 2 901:- 901:1003 901:- 901:-");
    // Cancelling a confirmed item must also empty its cell, or the floor would stay blocked by an
    // item that is back in the panel.
    ASSERT_TRUE(play("select 1003\nbutton 1\nidle"));
    EXPECT_EQ(linesStartingWith("row 2").back(), "row 2 901:- 901:- 901:- 901:-");
}

TEST_F(ItemPanelTest, ALockedCancelIsShownDisabled)
{
    ASSERT_TRUE(start(kStage));
    ASSERT_TRUE(play("idle\nitem 1001"));
    selected()->setLockedFunctionTag(DenGame::kFunctionCancel);
    ASSERT_TRUE(play("place 1 2\nidle"));
    ASSERT_NE(actionButton(1), nullptr);
    EXPECT_FALSE(actionButton(1)->isButtonEnabled());
    // The lock applies to the one function whose tag was set; confirming stays possible.
    EXPECT_TRUE(actionButton(2)->isButtonEnabled());
    // A disabled button is still shown, so the command is no script error here; the tap simply has
    // no effect and the item stays selected.
    ASSERT_TRUE(play("button 1\nidle"));
    EXPECT_NE(selected(), nullptr) << "the locked cancel took the item back";
}

// A script that must fail: name becomes part of the test's name, line is the failing line counted
// from 1, and why is the exact message expected.
struct StrayCommand {
    const char* name;
    const char* script;
    int line;
    const char* why;
};

// The test framework prints the parameter through this function when a case fails.
void PrintTo(const StrayCommand& c, std::ostream* out)
{
    *out << c.script;
}

class StrayCommandTest : public ItemPanelTest, public ::testing::WithParamInterface<StrayCommand> { };

TEST_P(StrayCommandTest, StopsTheScriptAtItsLine)
{
    ASSERT_TRUE(start(kStage));
    // Returns the first error instead of failing the test, so that its line and message can be
    // compared.
    const auto error = playUntilError(GetParam().script);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, GetParam().line);
    EXPECT_EQ(error->message, GetParam().why);
    EXPECT_TRUE(output().back().starts_with("state ")) << "the state line still ends the output";
}

INSTANTIATE_TEST_SUITE_P(Commands, StrayCommandTest,
    ::testing::Values(
        StrayCommand { "ItemNotInThePanel", "idle\nitem 1005\nidle", 2, "the item panel holds no item 1005" },
        StrayCommand { "ButtonNotShown", "idle\nbutton 3", 2, "no action button 3 is shown" },
        StrayCommand { "TriggerOfAnUnplacedItem", "idle\nitem 1001\nidle\nbutton 3", 4, "no action button 3 is shown" },
        StrayCommand { "PlaceWithoutAnItem", "idle\nplace 1 2", 2, "no item is being placed" },
        StrayCommand { "SelectNothing", "idle\nselect 1001", 2, "no item 1001 lies on the field" }),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
