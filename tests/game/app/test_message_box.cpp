// A stage that cannot be played, started from the desktop, is told in a message box as well as
// in the terminal. Runs under a virtual X server (its own ctest entry) and closes the box as a
// player would, with the Enter key; skips where no X tools are at hand.
#include "PlayerTestSupport.h"

#if defined(BRUSHTRAIL_GAME_EXE) && defined(BRUSHTRAIL_GAME_HAS_WINDOW)

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

using playertest::fixture;
using playertest::shellQuoted;

bool hasProgram(const std::string& name)
{
    return playertest::runCommand("command -v " + name).status == 0;
}

struct BoxCase {
    const char* name;
    std::string arguments;
    // What both the box and the terminal say.
    std::string says;
};

void PrintTo(const BoxCase& box, std::ostream* out)
{
    *out << box.name;
}

class MessageBox : public ::testing::TestWithParam<BoxCase> { };

TEST_P(MessageBox, TellsThePlayerAndWaitsForThem)
{
    if (!std::getenv("DISPLAY") || !hasProgram("xwininfo") || !hasProgram("xdotool"))
        GTEST_SKIP() << "needs an X display, xwininfo and xdotool";
    // The box is the top-level window named "Brushtrail" without a class (the game's own window
    // has one), looked for until it is viewable: from then on it takes keys. Enter is pressed
    // until the game has gone, each press after the last one had time to arrive (a press that
    // comes while the box is still being laid out may be lost). Nothing here counts on how fast
    // a busy machine is: the only limit is the one that stops a game that never ends (300 s).
    const std::string run = "out=$(mktemp); ASAN_OPTIONS=" + shellQuoted(playertest::windowedSanitizerOptions())
        + " timeout 300 "
        + shellQuoted(BRUSHTRAIL_GAME_EXE) + " "
        + GetParam().arguments
        + " >\"$out\" 2>&1 & pid=$!\n"
          "box=\n"
          "while [ -z \"$box\" ] && kill -0 $pid 2>/dev/null; do\n"
          "  for w in $(xwininfo -root -tree | sed -n 's/^ *\\(0x[0-9a-f]*\\) \"Brushtrail\": ().*/\\1/p'); do\n"
          "    xwininfo -id \"$w\" 2>/dev/null | grep -q 'Map State: IsViewable' && box=$w && break\n"
          "  done\n"
          "  [ -n \"$box\" ] || sleep 0.1\n"
          "done\n"
          "echo \"box: ${box:-none}\"\n"
          "while [ -n \"$box\" ] && kill -0 $pid 2>/dev/null; do\n"
          "  xdotool key --window \"$box\" Return 2>/dev/null\n"
          "  sleep 1\n"
          "done\n"
          "wait $pid; echo \"status: $?\"; cat \"$out\"; rm -f \"$out\"\n";
    // Named after this process too: other builds may run the same test at the same time.
    const std::filesystem::path file = std::filesystem::temp_directory_path()
        / ("brushtrail-box-" + std::to_string(::getpid()) + "-" + GetParam().name + ".sh");
    std::ofstream(file) << run;
    const playertest::RunResult result = playertest::runCommand("sh " + shellQuoted(file.string()));
    std::filesystem::remove(file);
    EXPECT_NE(result.output.find("box: 0x"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("status: 1\n"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find(GetParam().says), std::string::npos) << result.output;
}

INSTANTIATE_TEST_SUITE_P(Stages, MessageBox,
    ::testing::Values(BoxCase { "UnknownStage", "--stage 2:99", "there is no stage 2:99" },
        BoxCase { "BrokenStageFile", "--window 320x200 --stage-file " + shellQuoted(fixture("bad_parse.json")),
            "cannot load the stage file" }),
    [](const ::testing::TestParamInfo<BoxCase>& box) { return std::string(box.param.name); });

} // namespace

#endif
