// Reading the headless player's scripts: every command's form, comments and blank lines, and
// the line named when one cannot be parsed.
#include "app/HeadlessPlayerScript.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using DenGame::parsePlayScript;
using DenGame::PlayCommand;
using DenGame::PlayCommandKind;
using DenGame::PlayScriptError;

// A script line and the command it must give. The builders below set only the fields a command
// uses and the rest keep their defaults, so a parser that fills a field it should leave alone
// fails the comparison too.
struct GoodLine {
    const char* text;
    PlayCommand expected;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the struct.
// Failures then show the script line instead of raw bytes.
void PrintTo(const GoodLine& line, std::ostream* out)
{
    *out << line.text;
}

class ScriptLine : public ::testing::TestWithParam<GoodLine> { };

TEST_P(ScriptLine, ReadsTheCommand)
{
    PlayScriptError error;
    const auto commands = parsePlayScript(GetParam().text, error);
    // Asserted, as the result is dereferenced next; the parser's own message explains the failure.
    ASSERT_TRUE(commands) << error.message;
    ASSERT_EQ(commands->size(), 1u);
    const PlayCommand& got = commands->front();
    const PlayCommand& want = GetParam().expected;
    EXPECT_EQ(got.kind, want.kind);
    // Compared with 1 and not with the expected command, because the builders leave the line
    // unset.
    EXPECT_EQ(got.line, 1);
    EXPECT_EQ(got.row, want.row);
    EXPECT_EQ(got.col, want.col);
    EXPECT_EQ(got.from, want.from);
    EXPECT_EQ(got.to, want.to);
    // The scale is a float and the seconds a double, so each gets the comparison of its own
    // precision.
    EXPECT_FLOAT_EQ(got.scale, want.scale);
    EXPECT_DOUBLE_EQ(got.seconds, want.seconds);
    EXPECT_EQ(got.width, want.width);
    EXPECT_EQ(got.height, want.height);
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.number, want.number);
}

// The start of the other builders: a command with its kind set and nothing else.
PlayCommand command(PlayCommandKind kind)
{
    PlayCommand c;
    c.kind = kind;
    return c;
}
// press, swipe and until: a name and a number.
PlayCommand named(PlayCommandKind kind, const char* name, int number = 0, double seconds = 0)
{
    PlayCommand c = command(kind);
    c.name = name;
    // 0 stands for no number given, as in "press skip". A swipe without a number means one page,
    // so its rows pass 1 themselves.
    c.number = number;
    c.seconds = seconds;
    return c;
}
PlayCommand tap(int row, int col)
{
    PlayCommand c = command(PlayCommandKind::Tap);
    c.row = row;
    c.col = col;
    return c;
}
PlayCommand drag(engine::Vec2 from, engine::Vec2 to)
{
    PlayCommand c = command(PlayCommandKind::Drag);
    c.from = from;
    c.to = to;
    return c;
}
PlayCommand pinch(float scale)
{
    PlayCommand c = command(PlayCommandKind::Pinch);
    c.scale = scale;
    return c;
}
PlayCommand resize(int width, int height)
{
    PlayCommand c = command(PlayCommandKind::Resize);
    c.width = width;
    c.height = height;
    return c;
}
PlayCommand wait(double seconds)
{
    PlayCommand c = command(PlayCommandKind::Wait);
    c.seconds = seconds;
    return c;
}

// Rows at the edge of a range pair with rows just past it in the bad lines: 128 is a good tap cell
// and 129 is not, 16384 a good height and 16385 not. Others fix the defaults, such as 60 seconds
// for an "until" without a limit, and what is passed over: leading blanks, tabs, a trailing
// comment and the carriage return of a Windows line ending.
INSTANTIATE_TEST_SUITE_P(Commands, ScriptLine,
    ::testing::Values(GoodLine { "tap 2 3", tap(2, 3) },
        // A cell outside the grid is still a tap (beside the board).
        GoodLine { "tap -1 7", tap(-1, 7) }, GoodLine { "tap -128 128", tap(-128, 128) }, GoodLine { "  tap\t4 0   # the corner", tap(4, 0) },
        GoodLine { "drag 100 200.5 300 -40", drag({ 100, 200.5f }, { 300, -40 }) },
        GoodLine { "pinch 1.5", pinch(1.5f) }, GoodLine { "pinch 0.25\r", pinch(0.25f) },
        GoodLine { "wait 0", wait(0) }, GoodLine { "wait 2.75", wait(2.75) },
        GoodLine { "idle", command(PlayCommandKind::Idle) }, GoodLine { "back", command(PlayCommandKind::Back) },
        GoodLine { "resize 800 800", resize(800, 800) }, GoodLine { "resize 1 16384", resize(1, 16384) },
        GoodLine { "press skip", named(PlayCommandKind::Press, "skip") },
        GoodLine { "press stage 12", named(PlayCommandKind::Press, "stage", 12) },
        GoodLine { "swipe next", named(PlayCommandKind::Swipe, "next", 1) },
        GoodLine { "swipe prev 47", named(PlayCommandKind::Swipe, "prev", 47) },
        GoodLine { "until map", named(PlayCommandKind::Until, "map", 0, 60) },
        GoodLine { "until stage:1:12 7.5", named(PlayCommandKind::Until, "stage:1:12", 0, 7.5) }));

TEST(Script, SkipsCommentsAndBlankLinesAndKeepsLineNumbers)
{
    PlayScriptError error;
    const auto commands = parsePlayScript("# a walk\n\nidle\n   \ntap 1 1\n# done\nidle", error);
    ASSERT_TRUE(commands) << error.message;
    ASSERT_EQ(commands->size(), 3u);
    EXPECT_EQ((*commands)[0].line, 3);
    EXPECT_EQ((*commands)[1].line, 5);
    EXPECT_EQ((*commands)[2].line, 7);
    EXPECT_EQ((*commands)[1].kind, PlayCommandKind::Tap);
}

// Having nothing to do is a success with an empty list, which a caller can tell from a failed
// parse.
TEST(Script, EmptyScriptHasNoCommands)
{
    PlayScriptError error;
    const auto commands = parsePlayScript("", error);
    ASSERT_TRUE(commands);
    EXPECT_TRUE(commands->empty());
}

// A line that must be refused. It is quoted whole in the error message, so it has to be a single
// line.
struct BadLine {
    const char* line;
    // A part of the message that says what is wrong.
    const char* reason;
};

void PrintTo(const BadLine& line, std::ostream* out)
{
    *out << line.line;
}

// Apart from ScriptLine because a parameterised fixture has one parameter type.
class BadScriptLine : public ::testing::TestWithParam<BadLine> { };

TEST_P(BadScriptLine, NamesTheLineAndStops)
{
    const std::string script = std::string("idle\n# fine so far\n") + GetParam().line + "\nidle\n";
    PlayScriptError error;
    // One bad line refuses the whole script: the idle before it is not handed back either.
    EXPECT_FALSE(parsePlayScript(script, error));
    EXPECT_EQ(error.line, 3);
    // The message must quote the line as written, besides giving the reason, so that the user can
    // find it.
    EXPECT_NE(error.message.find(GetParam().line), std::string::npos) << error.message;
    EXPECT_NE(error.message.find(GetParam().reason), std::string::npos) << error.message;
}

// The reasons are only parts of the messages, so their wording can grow around them. Besides wrong
// counts of arguments, the rows cover command names being case-sensitive ("Tap"), text left after
// a number ("2x"), fractions where whole numbers are wanted, the ends of the int range, and "nan",
// "inf" and 1e300, which does not fit a float. A zero is refused for a scale, a size, a stage or a
// swipe, though "wait 0" is good.
INSTANTIATE_TEST_SUITE_P(Lines, BadScriptLine,
    ::testing::Values(BadLine { "jump 1 2", "unknown command 'jump'" }, BadLine { "Tap 1 2", "unknown command" },
        BadLine { "tap 1", "tap wants" }, BadLine { "tap 1 2 3", "tap wants" }, BadLine { "tap 1.5 2", "tap wants" },
        BadLine { "tap a b", "tap wants" }, BadLine { "tap -2147483648 0", "tap wants" },
        BadLine { "tap 2147483647 0", "tap wants" }, BadLine { "tap 0 129", "from -128 to 128" },
        BadLine { "drag 1e300 0 0 0", "drag wants" }, BadLine { "drag 0 0 0 -16385", "drag wants" },
        BadLine { "pinch 1e300", "pinch wants" }, BadLine { "pinch 100.5", "at most 100" }, BadLine { "tap 1 2x", "tap wants" }, BadLine { "drag 1 2 3", "drag wants" },
        BadLine { "drag 1 2 3 nan", "drag wants" }, BadLine { "pinch", "pinch wants" },
        BadLine { "pinch 0", "pinch wants" }, BadLine { "pinch -2", "pinch wants" },
        BadLine { "pinch inf", "pinch wants" }, BadLine { "wait", "wait wants" }, BadLine { "wait -1", "wait wants" },
        BadLine { "wait 3601", "wait wants" }, BadLine { "wait soon", "wait wants" },
        BadLine { "resize 800", "resize wants" }, BadLine { "resize 0 600", "resize wants" },
        BadLine { "resize 800 16385", "resize wants" }, BadLine { "resize 80.5 600", "resize wants" },
        BadLine { "idle 5", "idle takes no arguments" }, BadLine { "back now", "back takes no arguments" },
        BadLine { "press", "press wants" }, BadLine { "press stage 0", "press wants" },
        BadLine { "press stage two", "press wants" }, BadLine { "press stage 1 2", "press wants" },
        BadLine { "swipe", "swipe wants" }, BadLine { "swipe left", "swipe wants" },
        BadLine { "swipe next 0", "swipe wants" }, BadLine { "swipe next 101", "1 to 100" },
        BadLine { "until", "until wants" }, BadLine { "until map -1", "until wants" },
        BadLine { "until map 3601", "until wants" }, BadLine { "until map soon", "until wants" }));

} // namespace
