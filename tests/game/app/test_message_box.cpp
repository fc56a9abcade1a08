// A stage that cannot be played, started from the desktop, is told in a message box as well as
// in the terminal. Runs under a virtual X server (its own ctest entry) and closes the box as a
// player would, with the Enter key; skips where no X tools are at hand.
#include "PlayerTestSupport.h"

#if defined(BRUSHTRAIL_GAME_EXE) && defined(BRUSHTRAIL_GAME_HAS_WINDOW)

#include <cstdlib>
#include <filesystem>
#include <fstream>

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
    // The box is the one top-level window named "Brushtrail" without a class (the game's own
    // window has one). Enter is pressed until the game has gone (a box that is not yet ready for
    // keys on a busy machine misses the first press); the game is stopped after 40 s.
    const std::string run = "out=$(mktemp); ASAN_OPTIONS=" + shellQuoted(playertest::windowedSanitizerOptions())
        + " timeout 40 "
        + shellQuoted(BRUSHTRAIL_GAME_EXE) + " "
        + GetParam().arguments
        + " >\"$out\" 2>&1 & pid=$!\n"
          "box=\n"
          "for i in $(seq 300); do\n"
          "  box=$(xwininfo -root -tree | sed -n 's/^ *\\(0x[0-9a-f]*\\) \"Brushtrail\": ().*/\\1/p' | head -n 1)\n"
          "  [ -n \"$box\" ] && break\n"
          "  kill -0 $pid 2>/dev/null || break\n"
          "  sleep 0.1\n"
          "done\n"
          "echo \"box: ${box:-none}\"\n"
          "for i in $(seq 20); do\n"
          "  [ -n \"$box\" ] && kill -0 $pid 2>/dev/null || break\n"
          "  sleep 0.5; xdotool key --window \"$box\" Return 2>/dev/null\n"
          "done\n"
          "wait $pid; echo \"status: $?\"; cat \"$out\"; rm -f \"$out\"\n";
    const std::filesystem::path file
        = std::filesystem::temp_directory_path() / ("brushtrail-box-" + std::string(GetParam().name) + ".sh");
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
