// The exit gate of laser-linker stages: its door opens when every linker is linked and shuts when
// one comes apart, slides once however often it is told, turns back mid-way, and clears the stage
// at once when the fox already waits on the exit.
#include "FieldTestSupport.h"

#include "field/GStageExit.h"

using namespace DenGame;
using fieldtest::FieldTest;

namespace {

class ExitGateTest : public FieldTest {
protected:
    // Dereferences the lookup, so a stage with a gate must be open before this is called.
    static GStageExit& gate() { return *field().childByTag<GStageExit>(GBaseField::kExitGateTag); }
    // The door's position is relative to its parent: (0, 0) when shut and (0, 140) when fully
    // open.
    static engine::Node& door() { return *gate().childByTag(99)->childByTag(1); }
    [[nodiscard]] int gateSounds() const
    {
        // Counts every play of the gate sound recorded so far, so a test compares running totals:
        // 1 after opening, 2 after turning back.
        int sounds = 0;
        for (const auto& call : audio->calls(engine::RecordingAudioBackend::Op::Play))
            sounds += call.file == "sounds/gate_updown.mp3" ? 1 : 0;
        return sounds;
    }
};

TEST_F(ExitGateTest, StandsShutInTheWallOfTheExitCell)
{
    openStageReady("gate_two_linkers.json");
    ASSERT_TRUE(field().childByTag<GStageExit>(GBaseField::kExitGateTag));
    EXPECT_TRUE(gate().isLeftPosition()) << "the exit's column is 0: the left wall";
    EXPECT_FALSE(gate().isOpen());
    EXPECT_EQ(gate().localZOrder(), 15);
    EXPECT_EQ(door().position(), engine::Vec2(0, 0));
}

TEST_F(ExitGateTest, OpensOnceForTwoRequestsAndTurnsBackWhenShutMidWay)
{
    openStageReady("gate_two_linkers.json");
    gate().setOpen(true, true);
    // A repeated request must neither restart the slide nor play the sound again.
    gate().setOpen(true, true);
    EXPECT_EQ(gateSounds(), 1);
    // Stops while the door is still moving; the bounds of 40 and 100 lie well inside its travel of
    // 140 points.
    driver.runSeconds(0.65);
    const float halfWay = door().position().y;
    EXPECT_GT(halfWay, 40);
    EXPECT_LT(halfWay, 100);
    gate().setOpen(false, true);
    EXPECT_EQ(gateSounds(), 2);
    driver.runSeconds(0.1);
    EXPECT_LT(door().position().y, halfWay) << "it turns back from where it was";
    // With the 0.1 s before it this makes 1.4 s, enough for the door to come to rest.
    driver.runSeconds(1.3);
    EXPECT_EQ(door().position(), engine::Vec2(0, 0));
    EXPECT_FALSE(gate().isOpen());
}

TEST_F(ExitGateTest, OpensWhenEveryLinkerIsLinkedAndClearsAFoxWaitingOnTheExit)
{
    openStageReady("gate_two_linkers.json");
    int clears = 0;
    // The listener holds a reference to the local counter, which is why it is taken off again at
    // the end of the test.
    auto listener = addGameEventListener(EVT_CLEAR_GAME, [&](const engine::CustomEvent&) { ++clears; });
    // Cell (0, 0) is the exit. The fox has to be standing there before the gate opens, so that
    // opening alone clears the stage.
    tapCell(0, 0);
    ASSERT_TRUE(driver.runUntil([] { return fox()->isEnableOperation(); }, 10));
    ASSERT_EQ(fox()->getCurrentRowcol(), MRowcol(0, 0));
    EXPECT_EQ(clears, 0) << "the shut exit only stops the fox";

    // Each call reports one linker, and this fixture has two, so only the second call may open the
    // gate.
    field().laserLinkerOnOff(true);
    EXPECT_FALSE(gate().isOpen()) << "one of two linkers";
    field().laserLinkerOnOff(true);
    EXPECT_TRUE(gate().isOpen());
    // No frame has run since the second call: the gate counts as open and the stage is cleared at
    // once, before the door has finished sliding.
    EXPECT_EQ(clears, 1);
    driver.runSeconds(1.4);
    EXPECT_EQ(door().position(), engine::Vec2(0, 140));
    EXPECT_EQ(fox()->getState(), GFox::kStateCheering);

    // One linker coming apart is enough to shut the gate, even with the other still linked.
    field().laserLinkerOnOff(false);
    EXPECT_FALSE(gate().isOpen()) << "a linker came apart";
    removeGameEventListener(listener.get());
}

} // namespace
