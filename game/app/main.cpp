// The game's entry point: the stage that --stage names, in a window, or with --headless on the
// virtual clock under the headless player.
#include "app/GAppDelegate.h"
#include "app/GGlobals.h"
#include "app/GStageLoadFailure.h"
#include "app/HeadlessPlayer.h"
#include "app/HeadlessPlayerScript.h"
#include "engine/director/Director.h"
#include "engine/resource/DataFolder.h"
#include "engine/store/MemoryStore.h"
#include "field/GStageFile.h"

#ifdef BRUSHTRAIL_HAS_DESKTOP
#include "engine/platform/sdl/DesktopRunner.h"
#endif

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// For a command line, script or progress file that cannot be used, and for a windowed start in a
// build without a window. A start or play that fails gives EXIT_FAILURE instead.
constexpr int kExitUsage = 2;

// Goes to stdout for --help and to stderr after a bad option. The window, statistics and
// screenshot flags are not known to parseGameOptions, so a flag added to this text needs a branch
// either there or in the desktop runner.
constexpr const char* kUsage
    = "usage: brushtrail [--scene NAME | --stage C:L] [--stage-file PATH] [--fullscreen] [--window WxH]\n"
      "                  [--stats] [--progress FILE] [--screenshot FILE.png --frames N [--play SCRIPT]]\n"
      "       brushtrail --headless [--scene NAME | --stage C:L] [--stage-file PATH] [--play SCRIPT] [--dump]\n"
      "                  [--times] [--progress FILE] [--dump-store] [--keep-going]\n"
      "       brushtrail --help\n"
      "  --scene NAME       start at that scene: title (the default), intro, map or tutorial; it wins over\n"
      "                     --stage, which then names the stage that --stage-file stands in for (the\n"
      "                     tutorial's own file with tutorial)\n"
      "  --stage C:L        start straight at that stage: chapter 1 or 2, level from 1\n"
      "  --stage-file PATH  play the stage file PATH as that stage (default 1:1)\n"
      "  --fullscreen       start fullscreen (F11 or Alt+Enter switches in the game)\n"
      "  --window WxH       start in a window of W x H (the last size is remembered otherwise)\n"
      "  --stats            print the frame statistics once a second (F3 in the game)\n"
      "  --screenshot FILE  render N frames (--frames N), write the last one to FILE and exit\n"
      "  --headless         no window: play SCRIPT on the virtual clock and print the game events\n"
      "  --play SCRIPT      with --headless, or with --screenshot (played before the first frame)\n"
      "  --dump             with --headless: print the grid after every idle\n"
      "  --times            with --headless: start every line with the virtual time (t=12.350)\n"
      "  --progress FILE    start from the progress in FILE (KEY = VALUE lines), kept in memory only\n"
      "  --dump-store       with --headless: print every stored key and value at the end\n"
      "  --keep-going       with --headless: a command with nothing to act on is skipped, not the end\n"
      "  --help             print this and exit\n";

constexpr const char* kWindowTitle = "Brushtrail";
constexpr const char* kWindowIcon = "window_icon.png";

// Filled by parseGameOptions and then only read. An empty string in a file field means that the
// flag was not given or was given an empty value; both are treated alike later on.
struct GameOptions {
    // The title unless a stage or another scene is asked for.
    DenGame::GFirstScene first = DenGame::GFirstScene::Title;
    // These also name the stage that --stage-file stands in for. Level 0 cannot come from --stage;
    // only the tutorial sets it.
    int chapter = 1;
    int level = 1;
    std::string stageFile;
    bool headless = false;
    std::string script;
    bool dump = false;
    // When empty, a headless run still gets a store in memory, with nothing in it, while a
    // windowed run installs none here.
    std::string progress;
    bool dumpStore = false;
    bool times = false;
    bool keepGoing = false;
};

// Writes to stderr, apart from the game events that the player prints to stdout, so the two can be
// redirected separately.
void fail(const std::string& message)
{
    std::cerr << "brushtrail: " << message << "\n";
}

bool parseStage(std::string_view text, GameOptions& options)
{
    // Split at the first colon: in "1:2:3" the level part is "2:3", whose number stops at the
    // second colon, and the test on l.ptr refuses it.
    const auto colon = text.find(':');
    if (colon == std::string_view::npos)
        return false;
    const std::string_view chapter = text.substr(0, colon);
    const std::string_view level = text.substr(colon + 1);
    // The numbers land in `options` before they are checked, so after a false result `options` may
    // be half changed; the caller gives it up.
    const auto c = std::from_chars(chapter.data(), chapter.data() + chapter.size(), options.chapter);
    const auto l = std::from_chars(level.data(), level.data() + level.size(), options.level);
    // An empty part, as in ":3" or "1:", fails with an error code. The level has no upper limit
    // here; missingStageFile finds out for a windowed start whether the stage exists.
    return c.ec == std::errc() && c.ptr == chapter.data() + chapter.size() && l.ec == std::errc()
        && l.ptr == level.data() + level.size() && (options.chapter == 1 || options.chapter == 2) && options.level >= 1;
}

// An unknown name gives nullopt, which the caller turns into a usage error. The Stage scene has no
// name here because --stage or --stage-file asks for it.
std::optional<DenGame::GFirstScene> parseScene(std::string_view name)
{
    if (name == "title")
        return DenGame::GFirstScene::Title;
    if (name == "intro")
        return DenGame::GFirstScene::Intro;
    if (name == "map")
        return DenGame::GFirstScene::ChapterMap;
    if (name == "tutorial")
        return DenGame::GFirstScene::Tutorial;
    return std::nullopt;
}

// The game's own flags; the desktop runner has taken its flags out first.
std::optional<GameOptions> parseGameOptions(const std::vector<std::string>& args, bool screenshot)
{
    GameOptions options;
    // Kept apart from `script`, so that --play with an empty file name still counts as given in
    // the check after the loop.
    bool played = false;
    // Held back until the loop is done, so that --scene wins whether it comes before or after
    // --stage and --stage-file.
    std::optional<DenGame::GFirstScene> scene;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Every flag whose branch below does `++i` must be listed here; otherwise, as the last
        // argument, it would read past the end of `args`.
        const bool takesValue
            = arg == "--stage" || arg == "--stage-file" || arg == "--play" || arg == "--progress" || arg == "--scene";
        if (takesValue && i + 1 == args.size()) {
            fail(arg + " needs a value");
            return std::nullopt;
        }
        if (arg == "--stage") {
            // `++i` moves on to the value, so args[i] in the message below is the refused text,
            // not the flag.
            if (!parseStage(args[++i], options)) {
                fail("--stage wants CHAPTER:LEVEL (chapter 1 or 2, level from 1), not '" + args[i] + "'");
                return std::nullopt;
            }
            options.first = DenGame::GFirstScene::Stage;
        } else if (arg == "--stage-file") {
            options.stageFile = args[++i];
            // A stage file alone starts the Stage scene too. Chapter and level are left alone, so
            // --stage may come before or after it.
            options.first = DenGame::GFirstScene::Stage;
        } else if (arg == "--scene") {
            const auto first = parseScene(args[++i]);
            if (!first) {
                fail("--scene wants title, intro, map or tutorial, not '" + args[i] + "'");
                return std::nullopt;
            }
            scene = first;
        } else if (arg == "--play") {
            options.script = args[++i];
            played = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--dump") {
            options.dump = true;
        } else if (arg == "--progress") {
            options.progress = args[++i];
        } else if (arg == "--dump-store") {
            options.dumpStore = true;
        } else if (arg == "--times") {
            options.times = true;
        } else if (arg == "--keep-going") {
            options.keepGoing = true;
        } else {
            fail("unknown option '" + arg + "'");
            return std::nullopt;
        }
    }
    // Checked after the loop, so the order of flags does not matter: "--dump --headless" is as
    // good as "--headless --dump".
    if ((options.dump || options.times || options.dumpStore || options.keepGoing) && !options.headless) {
        fail("--dump, --times, --dump-store and --keep-going need --headless");
        return std::nullopt;
    }
    // `screenshot` comes from the caller, because the desktop runner has already taken
    // --screenshot out of `args`.
    if (played && !options.headless && !screenshot) {
        fail("--play needs --headless, or --screenshot in a window");
        return std::nullopt;
    }
    if (scene)
        options.first = *scene;
    // The tutorial is stage 0 of the main chapter: a --stage-file stands in for it.
    if (options.first == DenGame::GFirstScene::Tutorial) {
        options.chapter = 1;
        options.level = 0;
    }
    return options;
}

// The file's text; empty, with a message, when it cannot be read.
std::optional<std::string> readText(const std::string& file, const char* what)
{
    // Binary mode keeps the bytes as they are on each platform; the parsers treat '\r' as a blank
    // themselves.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        fail(std::string("cannot read the ") + what + " '" + file + "'");
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file inserts nothing and sets the fail bit of `text`, but str() still returns an
    // empty string, so the file counts as read.
    text << in.rdbuf();
    return text.str();
}

std::optional<std::vector<DenGame::PlayCommand>> readScript(const std::string& file)
{
    // No script is not an error: the caller gets an empty list. nullopt means failure, and the
    // message is already printed.
    if (file.empty())
        return std::vector<DenGame::PlayCommand> {};
    const auto text = readText(file, "play script");
    if (!text)
        return std::nullopt;
    DenGame::PlayScriptError error;
    auto commands = DenGame::parsePlayScript(*text, error);
    // The form FILE:LINE: MESSAGE points at the bad line. `commands` is nullopt here and is
    // returned as it is.
    if (!commands)
        fail(file + ":" + std::to_string(error.line) + ": " + error.message);
    return commands;
}

// A store in memory holding the progress file's values: empty without a file, as a fresh install.
std::unique_ptr<engine::KeyValueStore> readProgress(const std::string& file)
{
    // The caller owns the store. A null pointer means that the file could not be read or parsed,
    // with the reason already printed.
    auto store = std::make_unique<engine::MemoryStore>();
    if (file.empty())
        return store;
    const auto text = readText(file, "progress file");
    if (!text)
        return nullptr;
    DenGame::PlayScriptError error;
    const auto values = DenGame::parseProgressFile(*text, error);
    if (!values) {
        fail(file + ":" + std::to_string(error.line) + ": " + error.message);
        return nullptr;
    }
    // Set in file order, one call for each entry, repeated keys included.
    for (const auto& [key, value] : *values)
        store->setInt(key, value);
    return store;
}

int playHeadless(const GameOptions& options, engine::Size window)
{
    // Both files are read before anything of the game is set up, so a bad one ends the run with
    // nothing to undo.
    auto commands = readScript(options.script);
    if (!commands)
        return kExitUsage;
    // Replays never touch the player's saved progress.
    auto progress = readProgress(options.progress);
    if (!progress)
        return kExitUsage;
    // Installed before the app object is built, so that the game already works on the store in
    // memory when it starts.
    engine::KeyValueStore::install(std::move(progress));
    engine::Director& director = engine::Director::instance();
    // No desktop runner takes part in a headless run, so the window's size is handed to the
    // director here, before the app starts.
    director.setFrameSize(window);
    DenGame::GAppDelegate app(options.first);
    int status = EXIT_SUCCESS;
    {
        // The inner block ends the player's life before director.purge() runs, while `app` lives
        // on until the function returns. play() gives back an error or nothing, so the branch that
        // tests its result is the failing one.
        DenGame::HeadlessPlayer player(
            std::cout, { .dump = options.dump,
                           .dumpStore = options.dumpStore,
                           .times = options.times,
                           .keepGoing = options.keepGoing });
        if (!player.start(app)) {
            status = EXIT_FAILURE;
            if (DenGame::failedStageFile().empty())
                fail("the first scene never came on screen");
        } else if (const auto error = player.play(*commands)) {
            // A script that no longer fits its stage fails loudly.
            fail(options.script + ":" + std::to_string(error->line) + ": " + error->message);
            status = EXIT_FAILURE;
        }
    }
    // A stage met later in the play (the tutorial after the intro) may fail to load too.
    if (!DenGame::failedStageFile().empty())
        status = EXIT_FAILURE;
    director.purge();
    return status;
}

bool asksForHelp(int argc, char** argv)
{
    // Looks through the raw arguments, from 1 to skip the program's name, before any parsing. Help
    // is therefore shown even beside wrong options, and "-h" works as well.
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h")
            return true;
    return false;
}

// The stage's file when it is missing from the data folder (and no stand-in names it), so that
// the game can say so before it opens a window; empty otherwise.
std::string missingStageFile(const GameOptions& options)
{
    // Only a direct start at a stage is checked. The other scenes, the tutorial among them, give
    // an empty result.
    if (options.first != DenGame::GFirstScene::Stage || !options.stageFile.empty())
        return {};
    const std::string file = DenGame::stageFileName(options.chapter, options.level);
    return engine::DataFolder::exists(file) ? std::string() : file;
}

#ifdef BRUSHTRAIL_HAS_DESKTOP
// In a window, a play script runs on the virtual clock before the first frame is shown, so that
// a screenshot can show any moment that play reaches.
class ScriptedStart : public DenGame::GAppDelegate {
public:
    // The commands are taken by value and moved in, so the object owns them until the launch plays
    // them.
    ScriptedStart(DenGame::GFirstScene first, std::vector<DenGame::PlayCommand> commands)
        : DenGame::GAppDelegate(first)
        , m_commands(std::move(commands))
    {
    }
    // The normal launch comes first, then the script. The result is false if the launch fails, the
    // first scene does not appear or the play reports an error.
    bool applicationDidFinishLaunching() override
    {
        if (!DenGame::GAppDelegate::applicationDidFinishLaunching())
            return false;
        // Without a script no player is made, and the class acts like its base.
        if (m_commands.empty())
            return true;
        // The app is already launched at this point, so the player only waits for the first scene;
        // playHeadless calls start(app) instead. play() returns an error when it fails, hence the
        // `!`.
        DenGame::HeadlessPlayer player(std::cout, {});
        return player.waitForFirstScene() && !player.play(m_commands);
    }

private:
    std::vector<DenGame::PlayCommand> m_commands;
};
#endif

} // namespace

// The steps build on each other: help, the runner's flags, the game's flags, the globals for the
// stage, then either the headless run or the window.
int main(int argc, char** argv)
{
    if (asksForHelp(argc, argv)) {
        std::cout << kUsage;
        return EXIT_SUCCESS;
    }
    std::vector<std::string> rest;
#ifdef BRUSHTRAIL_HAS_DESKTOP
    // Must run before parseGameOptions: it leaves in `rest` what it does not handle itself, and
    // parseGameOptions refuses any flag it does not know.
    const auto desktop = engine::parseDesktopOptions(argc, argv, &rest);
    if (!desktop) {
        std::cerr << kUsage;
        return kExitUsage;
    }
    // This size serves the headless run; the windowed run passes on the desktop options
    // themselves.
    const engine::Size window { static_cast<float>(desktop->windowWidth), static_cast<float>(desktop->windowHeight) };
#else
    rest.assign(argv + 1, argv + argc);
    // Fixed, since no runner reads --window in this build; parseGameOptions refuses that flag as
    // unknown.
    const engine::Size window { 1136, 640 };
#endif
#ifdef BRUSHTRAIL_HAS_DESKTOP
    const auto options = parseGameOptions(rest, !desktop->screenshotFile.empty());
#else
    // This build takes no screenshots, so --play is accepted only together with --headless.
    const auto options = parseGameOptions(rest, false);
#endif
    if (!options) {
        std::cerr << kUsage;
        return kExitUsage;
    }
    // Set before either kind of app is built. For the tutorial this is 1:0, as parseGameOptions
    // left it.
    DenGame::g_chapter = options->chapter;
    DenGame::g_level = options->level;
    // Uses the same pair as the globals, so the file stands in for the stage being started.
    if (!options->stageFile.empty())
        DenGame::setStageFileOverride(options->chapter, options->level, options->stageFile);

    // A headless run ends here and skips the check for a missing stage below; playHeadless learns
    // of a stage that fails to load from failedStageFile().
    if (options->headless)
        return playHeadless(*options, window);
#ifdef BRUSHTRAIL_HAS_DESKTOP
    // A stage that cannot be played is told in the terminal and, since a player who started the
    // game from the desktop sees no terminal, in a box (not for screenshots, which run unwatched).
    const bool watched = desktop->screenshotFile.empty();
    if (const std::string missing = missingStageFile(*options); !missing.empty()) {
        const std::string message = "there is no stage " + std::to_string(options->chapter) + ":"
            + std::to_string(options->level) + " (no stage file '" + missing + "' in "
            + engine::DataFolder::root().string() + ")";
        fail(message);
        if (watched)
            engine::showErrorBox(kWindowTitle, message);
        return EXIT_FAILURE;
    }
    // With a progress file the game plays on it in memory and saves nothing.
    if (!options->progress.empty()) {
        // The progress and the script are both read before runDesktop, so a mistake in either ends
        // in the terminal without a window.
        auto progress = readProgress(options->progress);
        if (!progress)
            return kExitUsage;
        engine::KeyValueStore::install(std::move(progress));
    }
    auto commands = readScript(options->script);
    if (!commands)
        return kExitUsage;
    // Used with or without a script; an empty command list makes it a plain start.
    ScriptedStart app(options->first, std::move(*commands));
    // A copy, because `desktop` is const and the icon has to be added.
    engine::DesktopOptions launch = *desktop;
    launch.iconFile = kWindowIcon;
    const int status = engine::runDesktop(app, launch);
    // Asked only after the run, since a stage may fail long after the start. Such a failure turns
    // even a successful `status` into EXIT_FAILURE.
    if (DenGame::failedStageFile().empty())
        return status;
    if (watched)
        engine::showErrorBox(kWindowTitle, "cannot load the stage file '" + DenGame::failedStageFile() + "'");
    return EXIT_FAILURE;
#else
    // Reached only without --headless, as the headless run has returned above.
    fail("this build has no window; use --headless");
    return kExitUsage;
#endif
}
