// The headless player on small fixture stages: the lines it writes for a walk, taps wherever the
// board is panned or zoomed, taps that the game refuses, the grid dump and the event payloads.
#include "PlayerTestSupport.h"

#include "app/GameEvents.h"
#include "stage/FoxDeathInfo.h"

#include <functional>

namespace {

using playertest::PlayerTest;

// Drives the headless player in this process: a test starts the small stage, plays script text
// against it and compares the lines the player has collected. Some tests also send game events
// directly between two scripts, to reach deaths and payloads that a tap alone would not bring
// about. Cells are written as row, then column, and the output keeps growing over several scripts
// of one test, so later checks look at the last line or count lines by their prefix. An idle comes
// before the first tap or sent event, so that the fox has landed by then.
constexpr const char* kStage = "player_walk.json";
constexpr const char* kFoxStands = "state fox=2,0 fox_state=1 result=playing items=none";

TEST_F(PlayerTest, WalksRoundTheRocksToTheExit)
{
    ASSERT_TRUE(start(kStage));
    // Two idles, yet the expected list holds a single state line, at its very end.
    ASSERT_TRUE(play("idle\ntap 0 3\nidle\n"));
    const std::vector<std::string> expected {
        "scene loading:2",
        "scene stage:1:1",
        "event EVTMSG_FOX_CHANGINGPOS -", // the fox lands
        "event EVT_START_GAME -",
        "event EVT_CHANGE_FOCUS sender",
        // (2,1), (2,2), (2,3), then up the free column to (1,3) and the exit.
        "event EVTMSG_FOX_CHANGINGPOS -",
        "event EVTMSG_FOX_CHANGINGPOS -",
        "event EVTMSG_FOX_CHANGINGPOS -",
        "event EVTMSG_FOX_CHANGINGPOS -",
        "event EVTMSG_FOX_CHANGINGPOS -",
        "event EVT_CLEAR_GAME -",
        "state fox=0,3 fox_state=8 result=cleared items=none",
    };
    EXPECT_EQ(output(), expected);
}

// A walk that stops short of the exit is closed by EVT_FOX_CHANGEDPOS, which the full list of the
// walk to the exit does not contain.
TEST_F(PlayerTest, AWalkThatEndsBesideTheExitLeavesTheFoxStanding)
{
    ASSERT_TRUE(start(kStage));
    ASSERT_TRUE(play("idle\ntap 2 3\nidle\n"));
    const std::vector<std::string> out = output();
    // Keeps the unsigned size() - 2 below from wrapping round.
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[out.size() - 2], "event EVT_FOX_CHANGEDPOS -");
    EXPECT_EQ(out.back(), "state fox=2,3 fox_state=1 result=playing items=none");
    // One for the landing, then three steps: (2,1), (2,2) and (2,3).
    EXPECT_EQ(linesStartingWith("event EVTMSG_FOX_CHANGINGPOS").size(), 1u + 3u);
}

// A gesture that moves or scales the board before the tap.
struct Gesture {
    // Becomes the suffix of the test's name, so it must be unique and hold no spaces or
    // punctuation.
    const char* name;
    const char* script;
};

// GoogleTest finds this overload through the argument's namespace and prints the script for a
// failing case instead of the struct's raw bytes.
void PrintTo(const Gesture& gesture, std::ostream* out)
{
    *out << gesture.script;
}

class PlayerGestureTest : public PlayerTest, public ::testing::WithParamInterface<Gesture> { };

TEST_P(PlayerGestureTest, TapsTheCellWhereverTheBoardWentTo)
{
    ASSERT_TRUE(start(kStage));
    ASSERT_TRUE(play("idle"));
    // A reference to the live board, while position and scale below are copies; that is what lets
    // the test compare before and after the gesture.
    const DenGame::GBaseField& board = *DenGame::g_stage->getFieldLayer();
    const engine::Vec2 position = board.position();
    const float scale = board.scale();
    ASSERT_TRUE(play(GetParam().script));
    // Without this check a gesture that did nothing would let the tap below pass without proving
    // anything.
    ASSERT_TRUE(board.position() != position || board.scale() != scale) << "the gesture left the board as it was";
    // "pinch 4" relies on these bounds: the scale has to stop at the maximum however far the
    // gesture goes.
    EXPECT_GE(board.scale(), board.getMinimumScale());
    EXPECT_LE(board.scale(), board.getMaximumScale());

    ASSERT_TRUE(play("tap 2 2\nidle"));
    EXPECT_EQ(output().back(), "state fox=2,2 fox_state=1 result=playing items=none");
}

INSTANTIATE_TEST_SUITE_P(Gestures, PlayerGestureTest,
    ::testing::Values(Gesture { "ZoomOut", "pinch 0.8" }, Gesture { "ZoomIn", "pinch 1.4" },
        Gesture { "ZoomPastTheLimit", "pinch 4" }, Gesture { "Drag", "drag 600 300 400 380" },
        Gesture { "ZoomAndDrag", "pinch 0.75\ndrag 500 200 650 330" },
        Gesture { "SquareWindow", "resize 800 800" }, Gesture { "WideWindowAndZoom", "resize 1280 500\npinch 1.3" }),
    [](const auto& test) { return std::string(test.param.name); });

// Taps that the game refuses: the fox stays where it landed.
class PlayerRefusedTapTest : public PlayerTest, public ::testing::WithParamInterface<const char*> { };

TEST_P(PlayerRefusedTapTest, LeavesTheFoxWhereItStands)
{
    ASSERT_TRUE(start(kStage));
    ASSERT_TRUE(play("idle"));
    // Already counts the landing. An equal count afterwards rules out a walk that left and came
    // back, which the state line alone would not show.
    const std::size_t walked = linesStartingWith("event EVTMSG_FOX_CHANGINGPOS").size();
    ASSERT_TRUE(play(std::string(GetParam()) + "\nidle"));
    EXPECT_EQ(linesStartingWith("event EVTMSG_FOX_CHANGINGPOS").size(), walked);
    EXPECT_EQ(output().back(), kFoxStands);
}

INSTANTIATE_TEST_SUITE_P(Taps, PlayerRefusedTapTest,
    ::testing::Values("tap 5 5", // beside the board, below it
        "tap -1 0", // above the top corner
        "tap 0 0", // a hole
        "tap 0 1", // no floor
        "tap 1 1", // rocks
        "tap 2 0", // where the fox stands
        "tap -128 128\ntap 128 -128")); // the farthest taps a script may make

TEST_F(PlayerTest, DumpWritesTheGridAfterEveryIdle)
{
    ASSERT_TRUE(start(kStage, { .dump = true }));
    ASSERT_TRUE(play("idle\nwait 0.5\nidle\n"));
    // The same cells as in the refused taps: (0,1), without floor, is "-:-", and the rocks at
    // (1,1) show as 1201 after the colon.
    const std::vector<std::string> grid {
        "grid 3 4",
        "row 0 902:- -:- 901:- 901:-",
        "row 1 901:1201 901:1201 901:1201 901:-",
        "row 2 901:- 901:- 901:- 901:-",
    };
    // Two idles give the grid twice; the wait between them adds none.
    std::vector<std::string> expected = grid;
    expected.insert(expected.end(), grid.begin(), grid.end());
    std::vector<std::string> dumped;
    for (const std::string& line : output())
        if (line.starts_with("grid ") || line.starts_with("row "))
            dumped.push_back(line);
    EXPECT_EQ(dumped, expected);
}

TEST_F(PlayerTest, AFoxDeathEndsPlayWithItsKind)
{
    ASSERT_TRUE(start(kStage));
    ASSERT_TRUE(play("idle"));
    // Lives on the stack, which is enough because listeners run inside the send.
    DenGame::FoxDeathInfo death(DenGame::kFoxDeathArrow, 22.5f);
    DenGame::sendGameEvent(DenGame::EVT_FOX_DIE, &death);
    // The tap at (2,2) comes after the death and must not move the fox: it is still at 2,0 in the
    // last line.
    ASSERT_TRUE(play("idle\ntap 2 2\nidle"));
    EXPECT_EQ(linesStartingWith("event EVT_FOX_DIE"), std::vector<std::string> { "event EVT_FOX_DIE 1 22.5" });
    EXPECT_EQ(output().back(), "state fox=2,0 fox_state=7 result=died:1 items=none");
}

// The wait of 5.5 s covers 3.5 + 1.7 = 5.2 s, so the options view is there when its retry button
// is pressed. The last line then shows result=playing again and a fox that walks, so nothing of
// the death is carried over.
TEST_F(PlayerTest, ARetryAfterADeathStartsANewPlay)
{
    ASSERT_TRUE(start(kStage));
    ASSERT_TRUE(play("idle"));
    DenGame::FoxDeathInfo death(DenGame::kFoxDeathLaser, 0);
    DenGame::sendGameEvent(DenGame::EVT_FOX_DIE, &death);
    // The failure comes 3.5 s later and its options view 1.7 s after it.
    ASSERT_TRUE(play("wait 5.5\npress opt-retry\nidle\ntap 2 3\nidle"));
    EXPECT_EQ(linesStartingWith("trophy "), std::vector<std::string> { "trophy 6" });
    EXPECT_EQ(linesStartingWith("event EVT_RETRY_STAGE"), std::vector<std::string> { "event EVT_RETRY_STAGE -" });
    EXPECT_EQ(output().back(), "state fox=2,3 fox_state=1 result=playing items=none");
}

// An event sent with a payload, and the line the player writes for it.
struct PayloadCase {
    const char* name;
    // A function rather than a stored payload, so that the send happens inside the test, once the
    // stage is running, and not while the cases are being listed.
    std::function<void()> send;
    const char* line;
};

void PrintTo(const PayloadCase& payload, std::ostream* out)
{
    *out << payload.line;
}

class PlayerPayloadTest : public PlayerTest, public ::testing::WithParamInterface<PayloadCase> { };

TEST_P(PlayerPayloadTest, WritesThePayloadAsItsKindReadsIt)
{
    ASSERT_TRUE(start(kStage));
    ASSERT_TRUE(play("idle"));
    // The number of lines so far is also the index of the first line that the send adds.
    const std::size_t before = output().size();
    GetParam().send();
    // The event's line comes first; what the game does about it may follow (a trophy's notice).
    const std::vector<std::string> out = output();
    ASSERT_GT(out.size(), before);
    EXPECT_EQ(out[before], GetParam().line);
}

// Passes the address of its own parameter, which is valid only until the function returns; a
// listener must read it during the send.
void sendInt(std::string_view name, int value)
{
    DenGame::sendGameEvent(name, &value);
}

INSTANTIATE_TEST_SUITE_P(Payloads, PlayerPayloadTest,
    ::testing::Values(
        PayloadCase { "CellIndex", [] { sendInt(DenGame::EVT_CHANGE_LASER, 7); }, "event EVT_CHANGE_LASER 7" },
        PayloadCase { "NoCell", [] { DenGame::sendGameEvent(DenGame::EVT_CHANGE_LASER); }, "event EVT_CHANGE_LASER -" },
        PayloadCase { "Trophy", [] { sendInt(DenGame::EVTMSG_GET_TROPHY, 6); }, "event EVTMSG_GET_TROPHY 6" },
        PayloadCase { "Duration",
            [] {
                // Unsigned, unlike the int payloads sent through sendInt.
                unsigned int seconds = 10;
                DenGame::sendGameEvent(DenGame::EVT_GET_GHOSTING, &seconds);
            },
            "event EVT_GET_GHOSTING 10" },
        PayloadCase { "Sender",
            [] {
                // The expected line says only that there was a sender and shows no value, so the
                // address of a plain int will do.
                int sender = 0;
                DenGame::sendGameEvent(DenGame::EVT_CHANGE_FOCUS, &sender);
            },
            "event EVT_CHANGE_FOCUS sender" },
        PayloadCase {
            "NoSender", [] { DenGame::sendGameEvent(DenGame::EVT_SHOWHIDE_OPTION); }, "event EVT_SHOWHIDE_OPTION -" }),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
