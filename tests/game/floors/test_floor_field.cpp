// The floors on the field of their fixture stages: holes filled and dug, which floors freeze and
// let blocks pass, switch-link floors that wait down at their own cells, and the vents' rhythm,
// their shared flame loop, pause and the end of play.
#include "FloorTestSupport.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "floors/GLowerFlame.h"
#include "floors/GLowerHole.h"
#include "floors/GLowerIce.h"
#include "floors/GLowerNormal.h"
#include "floors/GLowerSwitch.h"
#include "floors/GLowerSwitchLink.h"
#include "stage/GHigher.h"
#include "stage/GResourceUtil.h"
#include "stage/ObjectCodes.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using namespace DenGame;
using fieldtest::FieldTest;
using floortest::floorAt;
using Op = engine::RecordingAudioBackend::Op;
namespace Code = ObjectCode;

// This is the director's clock, which moves on with the frames the driver runs, so measured times
// do not depend on the speed of the machine.
double now()
{
    return engine::Director::instance().totalTime();
}

// --- Holes and ice ---------------------------------------------------------------------------

struct FillCase {
    const char* name;
    // The object code handed to full(), which decides the fill state, the picture and whether the
    // filled hole can freeze.
    unsigned int filler;
    GLowerHole::FillState state;
    const char* picture; // of the hole of type 1
    // Empty when the filled hole cannot freeze. Otherwise it is the ice type that isEnableFreeze
    // must report.
    std::optional<int> iceType;
};

class HoleFilling : public FieldTest, public testing::WithParamInterface<FillCase> { };

TEST_P(HoleFilling, ShowsItsFillerAndLetsTheFoxAndBlocksOver)
{
    const FillCase& c = GetParam();
    openStageReady("floors_ice.json");
    auto* hole = floorAt<GLowerHole>(2, 1);
    ASSERT_TRUE(hole);
    // An output argument of isEnableFreeze. It is set back to 0 before the second query, so a
    // refusal that leaves it alone can be told from a type that was written.
    int iceType = 0;
    EXPECT_FALSE(hole->isPassable()) << "an open hole stops a sliding block";
    EXPECT_FALSE(hole->isEnableFreeze(iceType));

    hole->full(c.filler, 1);
    EXPECT_EQ(hole->getFillState(), c.state);
    // Filling changes the object id as well as the state, so code that looks at the id no longer
    // sees an open hole.
    EXPECT_EQ(hole->getObjectId(), Code::kLowerHoleFilled);
    EXPECT_TRUE(floortest::showsFrame(*hole, c.picture));
    EXPECT_TRUE(hole->isPassable());
    iceType = 0;
    EXPECT_EQ(hole->isEnableFreeze(iceType), c.iceType.has_value());
    EXPECT_EQ(iceType, c.iceType.value_or(0));

    // The fox now walks straight over the filled hole: two cells entered instead of four.
    int entered = 0;
    auto listener = addGameEventListener(EVTMSG_FOX_CHANGINGPOS, [&entered](const engine::CustomEvent&) { ++entered; });
    tapCell(2, 2);
    ASSERT_TRUE(driver.runUntil([] { return fox()->isEnableOperation(); }, 5.0));
    removeGameEventListener(listener.get());
    EXPECT_EQ(fox()->getCurrentRowcol(), MRowcol(2, 2));
    // The two steps are the filled hole at (2, 1) and the target at (2, 2).
    EXPECT_EQ(entered, 2);
}

INSTANTIATE_TEST_SUITE_P(Fillers, HoleFilling,
    testing::Values(
        FillCase { "StoneBlock", Code::kObstacleStoneBlock, GLowerHole::kFillStoneBlock, "lower_hole1_block.png", 2 },
        FillCase { "AirMattress", Code::kItemAirMattress, GLowerHole::kFillAirMattress, "lower_hole1_airmattress.png",
            std::nullopt }),
    [](const testing::TestParamInfo<FillCase>& param) { return std::string(param.param.name); });

TEST_F(FieldTest, AHoleIgnoresWhatCannotFillIt)
{
    openStageReady("floors_ice.json");
    auto* hole = floorAt<GLowerHole>(2, 1);
    ASSERT_TRUE(hole);
    // Rocks are no filler, so state, id and picture must all stay those of an open hole.
    hole->full(Code::kObstacleRocks, 1);
    EXPECT_EQ(hole->getFillState(), GLowerHole::kFillOpen);
    EXPECT_EQ(hole->getObjectId(), Code::kLowerHole);
    EXPECT_TRUE(floortest::showsFrame(*hole, "lower_hole1.png"));
}

TEST_F(FieldTest, NormalFloorsFreezeUnlessALinkerStandsOnThemAndIceNeverFreezesAgain)
{
    openStageReady("floors_ice.json");
    int iceType = 0;
    auto* normal = floorAt<GLowerNormal>(2, 2);
    ASSERT_TRUE(normal);
    EXPECT_TRUE(normal->isEnableFreeze(iceType));
    // A plain floor freezes to type 1, whereas a hole filled with a stone block freezes to type 2.
    EXPECT_EQ(iceType, 1);
    EXPECT_TRUE(normal->isPassable());

    auto* ice = floorAt<GLowerIce>(1, 1);
    ASSERT_TRUE(ice);
    iceType = 0;
    EXPECT_FALSE(ice->isEnableFreeze(iceType));
    EXPECT_TRUE(ice->isPassable()) << "blocks glide on over ice";

    // A laser linker on the normal floor keeps it from freezing.
    engine::Ref<GHigher> linker = GResourceUtil::createHighObject(Code::kObstacleLaserLinker, 1);
    ASSERT_TRUE(linker);
    // The linker is put on the cell by hand, because the floor's answer depends on what stands
    // there at the time of the call. The cell is emptied again before the test lets go of its own
    // reference.
    center().getMapData()[2][2].highObject = linker.get();
    EXPECT_FALSE(normal->isEnableFreeze(iceType));
    center().getMapData()[2][2].highObject = nullptr;
}

TEST_F(FieldTest, ANormalFloorShakesWithEachOfItsDecorationsOnce)
{
    openStageReady("floors_ice.json");
    auto* floor = floorAt<GLowerNormal>(2, 2);
    ASSERT_TRUE(floor);
    // The list can name one decoration several times. More than one entry is needed here, or the
    // check for a single shake would prove nothing.
    ASSERT_GT(floor->getDecorations().size(), 1u) << "the pebbles lie all on this floor";
    engine::Node* decoration = floor->getDecorations().front();
    const engine::Vec2 floorAt = floor->position();
    const engine::Vec2 decorationAt = decoration->position();

    floor->vibrate();
    float floorSwing = 0;
    float decorationSwing = 0;
    // Three seconds of frames are sampled one by one and the largest vertical offset is kept,
    // since the position at the end would show no movement.
    for (int frame = 0; frame < 3 * 60; ++frame) {
        driver.runFrames(1);
        floorSwing = std::max(floorSwing, std::abs(floor->position().y - floorAt.y));
        decorationSwing = std::max(decorationSwing, std::abs(decoration->position().y - decorationAt.y));
    }
    EXPECT_GT(floorSwing, 1.0f);
    // The bound follows the decoration's own scale: at a vertical scale of 0.5 it would be 2.01
    // points. Shakes started once per entry would add up and exceed it.
    EXPECT_GT(decorationSwing, 1.0f);
    // Listed once per point of the floor it covers, the decoration still shakes only once.
    EXPECT_LE(decorationSwing, 4.0f * decoration->scaleY() + 0.01f);
    EXPECT_LT(floor->position().distance(floorAt), 0.01f) << "the shake ends where it started";
    EXPECT_LT(decoration->position().distance(decorationAt), 0.01f);
}

TEST_F(FieldTest, CrackPiecesAppearOverADugHoleAndFallIntoIt)
{
    openStageReady("floors_ice.json");
    auto* hole = floorAt<GLowerHole>(0, 0);
    ASSERT_TRUE(hole);
    // The index of cell (0, 0), from which the tags of the crack pieces and of the sinking block
    // are made.
    const int cell = 0;
    // A block sinking into another hole of the same cell index range must survive the pieces.
    auto sinking = engine::Node::create();
    field().addChild(sinking, 1, GBaseField::sinkingBlockTag(cell));

    const double start = now();
    hole->loadCrackPieces(0, 0);
    engine::Node* clip = field().childByTag(GBaseField::crackPiecesTag(cell));
    ASSERT_TRUE(clip);
    // The pieces hang under one node with a single tag, so removing that node removes all six
    // together.
    EXPECT_EQ(clip->localZOrder(), 11);
    EXPECT_EQ(clip->children().size(), 6u);
    const engine::Node* piece = clip->childByTag(1);
    ASSERT_TRUE(piece);
    // The pieces exist from the start but are invisible, so their presence alone does not mean
    // that the player sees them.
    EXPECT_EQ(piece->opacity(), 0);
    // At 2.1 s the fade that starts at 1.5 s has had 0.6 s to finish.
    driver.runSeconds(2.1);
    EXPECT_EQ(piece->opacity(), 255) << "the pieces fade in after 1.5 s";

    ASSERT_TRUE(driver.runUntil([] { return !field().childByTag(GBaseField::crackPiecesTag(0)); }, 10.0));
    // The pieces take themselves away 6 s after the call, 4.5 s and a further 1.5 s.
    EXPECT_NEAR(now() - start, 4.5 + 1.5, 0.1);
    // The stand-alone node under the sinking block's tag is still there, so the cleanup removed
    // the pieces by their own tag only.
    EXPECT_EQ(field().childByTag(GBaseField::sinkingBlockTag(cell)), sinking.get());
    const auto plays = audio->calls(Op::Play);
    EXPECT_TRUE(std::any_of(
        plays.begin(), plays.end(), [](const auto& call) { return call.file == "sounds/cracking_floor.mp3"; }));
}

TEST_F(FieldTest, CrackPiecesRemovedBeforeTheirFallLeaveNothingToDo)
{
    openStageReady("floors_ice.json");
    auto* hole = floorAt<GLowerHole>(0, 1);
    ASSERT_TRUE(hole);
    hole->loadCrackPieces(0, 1);
    // Cell (0, 1) has index 1. Taking the pieces away at once leaves the rest of their sequence
    // without a target.
    field().removeChildByTag(GBaseField::crackPiecesTag(1));
    // Sounds from opening the stage are dropped, so that any later play must come from the
    // cancelled pieces.
    audio->clearCalls();
    // Six seconds cover the whole length of the sequence measured in the test before.
    driver.runSeconds(6.0);
    EXPECT_TRUE(audio->calls(Op::Play).empty());
}

// Tags are how the field finds and removes these nodes, so overlapping ranges would let one kind
// delete the other. Comparing the ends of the ranges is enough as long as the tags grow with the
// cell index.
TEST(FieldTags, CrackPiecesAndSinkingBlocksNeverShareATag)
{
    const int cells = kMaxStageSide * kMaxStageSide;
    EXPECT_LT(GBaseField::crackPiecesTag(cells - 1), GBaseField::sinkingBlockTag(0));
    EXPECT_GT(GBaseField::crackPiecesTag(0), GBaseField::kFoxTag);
}

// --- Switch-link floors ----------------------------------------------------------------------------

TEST_F(FieldTest, LinkedFloorsWaitDownAtTheirOwnCellsAndRiseToWhereAFloorStands)
{
    openStageReady("floors_switch.json");
    auto* button = floorAt<GLowerSwitch>(2, 1);
    ASSERT_TRUE(button);
    ASSERT_EQ(button->getLinkedFloors().size(), 2u);
    // Entry 0 belongs to cell (2, 2) and entry 1 to cell (2, 3).
    const auto& linked = button->getLinkedFloors()[1];
    const engine::Vec2 centre = center().getMapCenterPosition(2, 3);
    // A lowered floor waits 36 points below the cell's centre and a risen one stands 64 above it,
    // so the rise covers 100 points.
    EXPECT_EQ(linked->position(), centre + engine::Vec2(0, -36));
    // The floor is already a child of a node while it is down, before the switch is pressed.
    EXPECT_TRUE(linked->parent());

    audio->clearCalls();
    tapCell(2, 1);
    driver.runSeconds(2.0);
    EXPECT_TRUE(button->isSwitchOn());
    // Only the switch sounds are kept, since the fox's walk may add others. The comparison below
    // also fixes their order: both floors first, then the click.
    std::vector<std::string> sounds;
    for (const auto& call : audio->calls(Op::Play))
        if (call.file.starts_with("sounds/switch_"))
            sounds.push_back(call.file);
    // Each of the switch's two floors rumbles as it starts to rise, and the switch clicks once.
    EXPECT_EQ(sounds,
        (std::vector<std::string> { "sounds/switch_floor.mp3", "sounds/switch_floor.mp3", "sounds/switch_onoff.mp3" }));
    EXPECT_EQ(linked->position(), centre + engine::Vec2(0, 64)) << "a risen floor stands where a normal floor does";
    // Once up, the linked floor is also the cell's floor in the map data, not just a picture at
    // the right place.
    EXPECT_EQ(center().getMapData(2, 3).lowObject, linked.get());
    EXPECT_TRUE(floortest::showsFrame(*button, "lower_switch_on2.png"));
}

TEST_F(FieldTest, APressAndReleaseDuringTheRiseEndsWithTheFloorDown)
{
    openStageReady("floors_switch.json");
    auto* button = floorAt<GLowerSwitch>(2, 1);
    ASSERT_TRUE(button);
    auto* linked = dynamic_cast<GLowerSwitchLink*>(button->getLinkedFloors()[0].get());
    ASSERT_TRUE(linked);
    // The fox passes over the switch on its way up to the bridge.
    tapCell(2, 1);
    // The next tap follows as soon as the switch is on, without waiting for the floors to come up,
    // so the release falls into the rise.
    ASSERT_TRUE(driver.runUntil([&] { return button->isSwitchOn(); }, 3.0));
    tapCell(1, 1);
    ASSERT_TRUE(driver.runUntil([&] { return !button->isSwitchOn(); }, 3.0));
    // Just after the release the floor is either still moving or still entered in the map. Both
    // are allowed, because only the state at the end is fixed.
    EXPECT_TRUE(linked->isBusy() || center().getMapData(2, 2).lowObject == linked);
    driver.runSeconds(3.0);
    EXPECT_FALSE(linked->isRisen());
    EXPECT_FALSE(linked->isBusy());
    // The lowered floor must be taken out of the map again, or the cell would still count as
    // having a floor that is not there.
    EXPECT_EQ(center().getMapData(2, 2).lowObject, nullptr);
    EXPECT_EQ(linked->opacity(), 0);
}

// --- Flame vents --------------------------------------------------------------------------------

// Vents of floors_flame.json: A on the fox's way (firerate 4, duration 2, delay 0), B beside it
// (firerate 1, duration 9, delay 0.5).
GLowerFlame* ventA()
{
    return floorAt<GLowerFlame>(0, 2);
}
GLowerFlame* ventB()
{
    return floorAt<GLowerFlame>(1, 1);
}

// Runs until the vent's burning state is `burning`; the time it took.
double untilBurning(engine::HeadlessDriver& driver, const GLowerFlame& vent, bool burning)
{
    const double start = now();
    // The limit of 20 s is longer than a full cycle of either vent, 6 s for A and 10 s for B.
    // EXPECT is used because ASSERT cannot return from a function with a result.
    EXPECT_TRUE(driver.runUntil([&] { return vent.isBurning() == burning; }, 20.0));
    return now() - start;
}

TEST_F(FieldTest, AVentWithoutDelayBurstsAfterItsFirerateAndKeepsItsRhythm)
{
    // The times below count from the load, so the test does not wait for the stage to be ready, by
    // which time the first bursts would have begun.
    openStage("floors_flame.json");
    ASSERT_TRUE(ventA() && ventB());
    constexpr double kFrame = 1.0 / 60;
    EXPECT_NEAR(untilBurning(driver, *ventB(), true), 0.5, 2 * kFrame) << "a delay comes first";
    // A bursts 4.0 s after the load, and 0.5 s of that went by while waiting for B.
    EXPECT_NEAR(untilBurning(driver, *ventA(), true), 4.0 - 0.5, 2 * kFrame) << "no delay: one firerate";
    EXPECT_NEAR(untilBurning(driver, *ventA(), false), 2.0, 2 * kFrame);
    // The firerate is the rest between two bursts, counted from the end of the last one, so A's
    // full cycle lasts 4 + 2 = 6 s.
    EXPECT_NEAR(untilBurning(driver, *ventA(), true), 4.0, 2 * kFrame);
    EXPECT_NEAR(untilBurning(driver, *ventA(), false), 2.0, 2 * kFrame);
}

TEST_F(FieldTest, BurningVentsShareOneFlameLoopAndARestingVentNeverStopsIt)
{
    openStage("floors_flame.json");
    ASSERT_TRUE(ventA() && ventB());
    // Counts the sounds now playing whose file is the flame loop; each comparison adds 0 or 1.
    const auto flameLoops = [this] {
        int playing = 0;
        for (const int id : audio->playingIds())
            playing += audio->fileOf(id) == "sounds/flame.ogg";
        return playing;
    };
    // B burns from 0.5 s to 9.5 s after the load and A from 4 s to 6 s, so A's whole burst lies
    // inside B's.
    untilBurning(driver, *ventA(), true);
    EXPECT_EQ(flameLoops(), 1) << "two vents burn, one loop plays";
    untilBurning(driver, *ventA(), false);
    EXPECT_EQ(flameLoops(), 1) << "B still burns";

    // A block smothers the resting vent A: B's flames go on sounding.
    ventA()->enable(false);
    EXPECT_EQ(flameLoops(), 1);
    ventB()->enable(false);
    // B was the last vent burning, so the loop ends with it.
    EXPECT_EQ(flameLoops(), 0);
    EXPECT_FALSE(ventB()->isBurning());
}

TEST_F(FieldTest, ASmotheredVentStopsAtOnceAndRestartsItsCycleFromTheStart)
{
    openStage("floors_flame.json");
    ASSERT_TRUE(ventA() && ventB());
    untilBurning(driver, *ventA(), true);
    // A quarter of A's burst of 2 s has passed, so the stop below cannot be the natural end.
    driver.runSeconds(0.5);
    // A block comes to rest on the vent, and leaves it 3 s later.
    ventA()->enable(false);
    // No frame runs after the call, so the vent must stop inside enable() itself.
    EXPECT_FALSE(ventA()->isBurning());
    driver.runSeconds(3.0);
    EXPECT_FALSE(ventA()->isBurning());
    ventA()->enable(true);
    // A burst at 4 s, was smothered at 4.5 s and is free again at 7.5 s, so it now bursts at 11.5
    // s. Had its old rhythm run on, the burst would come at 10 s, only 2.5 s after the release.
    EXPECT_NEAR(untilBurning(driver, *ventA(), true), 4.0, 2.0 / 60) << "no delay: one firerate first";
    // With a delay, the delay comes first again.
    ventB()->enable(false);
    ventB()->enable(true);
    EXPECT_NEAR(untilBurning(driver, *ventB(), true), 0.5, 2.0 / 60);
}

TEST_F(FieldTest, VentsPauseAndResumeWithTheGame)
{
    openStage("floors_flame.json");
    ASSERT_TRUE(ventA());
    driver.runSeconds(1.0);
    sendGameEvent(EVT_PAUSE_GAME);
    // The pause is longer than the 3 s left until A's burst, so a clock that kept running would
    // show.
    driver.runSeconds(5.0);
    EXPECT_FALSE(ventA()->isBurning()) << "no burst while the game is paused";
    sendGameEvent(EVT_RESUME_GAME);
    // One of the 4 s had passed before the pause, so 3 s remain and the paused time does not
    // count.
    EXPECT_NEAR(untilBurning(driver, *ventA(), true), 3.0, 0.05) << "the rest goes on where it stopped";
}

// How play ends: the stage is cleared, or the options view (the game paused) leaves for the map.
struct PlayEnd {
    const char* name;
    // Sent in this order with no frame between them. For the way to the map the pause comes first,
    // so the vents must also stop while they are paused.
    std::vector<std::string_view> events;
};

// Lets the test framework print a case by its name instead of its raw bytes.
void PrintTo(const PlayEnd& end, std::ostream* out)
{
    *out << end.name;
}

class VentsAtTheEnd : public FieldTest, public testing::WithParamInterface<PlayEnd> { };

TEST_P(VentsAtTheEnd, AllStop)
{
    openStageReady("floors_flame.json");
    // Both burn now; the stage leaves for the map a while after its clear sequence.
    const engine::Ref<GLowerFlame> a(ventA());
    // These references keep the vents alive for the last checks, even if the stage lets go of them
    // while time runs on.
    const engine::Ref<GLowerFlame> b(ventB());
    ASSERT_TRUE(a->isBurning() && b->isBurning());
    for (const std::string_view event : GetParam().events)
        sendGameEvent(event);
    for (const auto* vent : { a.get(), b.get() }) {
        // Checked right after the events, before any frame, so the stop cannot wait for an update.
        EXPECT_FALSE(vent->isEnabled());
        EXPECT_FALSE(vent->isBurning());
    }
    // Two seconds are enough for a restarted B to give itself away, as it would burn again after
    // its delay of 0.5 s.
    driver.runSeconds(2.0);
    EXPECT_FALSE(a->isBurning());
    EXPECT_FALSE(b->isBurning());
}

INSTANTIATE_TEST_SUITE_P(Ends, VentsAtTheEnd,
    testing::Values(
        PlayEnd { "Cleared", { EVT_CLEAR_GAME } }, PlayEnd { "ToTheMap", { EVT_PAUSE_GAME, EVT_CHANGE_MAP } }),
    [](const testing::TestParamInfo<PlayEnd>& param) { return std::string(param.param.name); });

TEST_F(FieldTest, AVentThatBurnedTheFoxStopsHalfASecondLater)
{
    openStageReady("floors_flame.json");
    ASSERT_TRUE(ventB()->isBurning());
    // The fox first stops at the cell beside B, so the next tap is a single step onto the burning
    // vent.
    tapCell(1, 0);
    ASSERT_TRUE(driver.runUntil([] { return fox()->getState() == GFox::kStateIdle; }, 5.0));
    tapCell(1, 1);
    ASSERT_TRUE(driver.runUntil([] { return fox()->getState() == GFox::kStateDying; }, 5.0));
    // The two checks, at 0.45 s and 0.55 s after the fox starts dying, enclose the half second.
    // B's burst of 9 s would not have ended by itself at just that time.
    driver.runSeconds(0.45);
    EXPECT_TRUE(ventB()->isBurning());
    driver.runSeconds(0.1);
    EXPECT_FALSE(ventB()->isBurning());
}

TEST_F(FieldTest, VentsWithoutRestOrBurstTimeStillLetTheGameRun)
{
    // Vents that never rest, whose bursts end as they start, with a delay below 0.
    openStage("bad_flame_timing.json");
    auto* restless = floorAt<GLowerFlame>(0, 0);
    auto* instant = floorAt<GLowerFlame>(0, 1);
    ASSERT_TRUE(restless && instant);
    // A delay below 0 is read back as 0, so it cannot move the first burst into the past.
    EXPECT_EQ(instant->getDelay(), 0.0f);
    EXPECT_EQ(instant->getFirerate(), 0.0f);
    const std::uint64_t start = engine::Director::instance().frameCount();
    int burningFrames = 0;
    for (int frame = 0; frame < 120; ++frame) {
        driver.runFrames(1);
        burningFrames += restless->isBurning() ? 1 : 0;
    }
    // Cycles of no length must not keep a frame busy for ever; all 120 frames have to come to an
    // end.
    EXPECT_EQ(engine::Director::instance().frameCount() - start, 120u);
    // Both bounds are needed: 0 would mean that the vent never bursts, 120 that a burst never
    // ends.
    EXPECT_GT(burningFrames, 0);
    EXPECT_LT(burningFrames, 120) << "a burst of no time ends, one frame at least later";
}

struct RepeatCase {
    float duration;
    // Unsigned, so a length too short for any repeat has to give 0 and not wrap round to a huge
    // count.
    unsigned int repeats;
};

TEST(FlameRepeats, FollowTheBurstLengthAndNeverGoBelowZero)
{
    // The cases around the lower end are the delicate ones: 0.72 s gives 2 repeats, 0.07 s less
    // gives 1, and 0.5 s gives none. Zero and negative lengths also stay at 0.
    for (const RepeatCase c : { RepeatCase { 5.0f, 63 }, RepeatCase { 2.0f, 20 }, RepeatCase { 0.72f, 2 },
             RepeatCase { 0.65f, 1 }, RepeatCase { 0.5f, 0 }, RepeatCase { 0.0f, 0 }, RepeatCase { -3.0f, 0 } })
        EXPECT_EQ(GLowerFlame::flameRepeats(c.duration), c.repeats) << c.duration;
}

} // namespace
