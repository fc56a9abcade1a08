// A full stage in a real window: the game plays the stage's solution (the headless player's
// script, on the virtual clock) and every frame is drawn into a GL window as the desktop loop
// draws it; the frames on the stage are measured, up to a fixed number (the stage's clear
// sequence included, until the game moves on to the next scene). Prints the desktop loop's frame statistics: frame time,
// the engine's CPU time (update, scene walk, batching) apart from GL and presenting, draw calls
// and quads per frame (a real stage is expected to stay under 20 draw calls).
#include "app/GAppDelegate.h"
#include "app/GGlobals.h"
#include "app/HeadlessPlayer.h"
#include "app/HeadlessPlayerScript.h"
#include "engine/director/Director.h"
#include "engine/platform/sdl/DesktopWindow.h"
#include "engine/platform/sdl/FrameStats.h"
#include "engine/render/DrawList.h"
#include "engine/resource/DataFolder.h"
#include "engine/store/MemoryStore.h"

#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Draws every step of the director into the window and measures it.
class WindowRecorder {
public:
    explicit WindowRecorder(engine::DesktopWindow& window)
        : m_window(window)
        , m_lastEnd(SDL_GetPerformanceCounter())
    {
    }

    void draw(engine::Node& root)
    {
        const std::uint64_t start = SDL_GetPerformanceCounter();
        engine::FrameSample sample;
        // Everything since the last frame was drawn: the step's updates (and the player's own
        // bookkeeping, which is tiny).
        sample.update = engine::millisecondsBetween(m_lastEnd, start);
        engine::drawTimed(root, m_list, m_window, sample);
        const std::uint64_t drawn = SDL_GetPerformanceCounter();
        m_window.present();
        m_lastEnd = SDL_GetPerformanceCounter();
        sample.present = engine::millisecondsBetween(drawn, m_lastEnd);
        sample.frame = sample.update + engine::millisecondsBetween(start, m_lastEnd);
        // Only the stage is measured: the loading scene before it and the scene after it (the
        // chapter map, once the stage is cleared) are not.
        if (DenGame::g_stage)
            m_stats.add(sample);
        SDL_PumpEvents();
    }

    [[nodiscard]] const engine::FrameStats& stats() const { return m_stats; }

private:
    engine::DesktopWindow& m_window;
    engine::DrawList m_list;
    engine::FrameStats m_stats;
    std::uint64_t m_lastEnd;
};

struct Options {
    int chapter = 1;
    int level = 1;
    int frames = 1200;
};

bool parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        const std::string_view value = argv[i + 1];
        if (flag == "--frames") {
            if (std::from_chars(value.data(), value.data() + value.size(), options.frames).ec != std::errc())
                return false;
        } else if (flag == "--stage") {
            const auto colon = value.find(':');
            if (colon == std::string_view::npos
                || std::from_chars(value.data(), value.data() + colon, options.chapter).ec != std::errc()
                || std::from_chars(value.data() + colon + 1, value.data() + value.size(), options.level).ec
                    != std::errc())
                return false;
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && options.frames > 0;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: bench_stage_window [--stage C:L] [--frames N]\n");
        return 2;
    }
    const std::string name = "stage" + std::to_string(options.chapter) + "_" + std::to_string(options.level);
    std::ifstream in(std::filesystem::path(BRUSHTRAIL_STAGE_SOLUTIONS) / (name + ".txt"));
    std::ostringstream script;
    script << in.rdbuf();
    DenGame::PlayScriptError error;
    const auto commands = DenGame::parsePlayScript(script.str(), error);
    if (!in || !commands) {
        std::fprintf(stderr, "no solution for %s to play\n", name.c_str());
        return 1;
    }
    if (!std::getenv("BRUSHTRAIL_DATA"))
        engine::DataFolder::setRoot(BRUSHTRAIL_TEST_DATA);
    engine::KeyValueStore::install(std::make_unique<engine::MemoryStore>());

    engine::WindowConfig config;
    config.vsync = false;
    auto window = engine::DesktopWindow::open(config);
    if (!window) {
        std::fprintf(stderr, "cannot open a GL window (run under run.sh / xvfb-run)\n");
        return 1;
    }
    WindowRecorder recorder(*window);
    engine::Director& director = engine::Director::instance();
    director.setFrameSize({ 1136, 640 });
    director.setDrawHook([&recorder](engine::Node& root) { recorder.draw(root); });
    DenGame::g_chapter = options.chapter;
    DenGame::g_level = options.level;

    std::ostringstream events;
    DenGame::GAppDelegate app(DenGame::GFirstScene::Stage);
    int status = 0;
    {
        DenGame::HeadlessPlayer player(events, {});
        if (player.start(app)) {
            if (const auto stopped = player.play(*commands)) {
                std::fprintf(stderr, "%s: the solution stopped at line %d: %s\n", name.c_str(), stopped->line,
                    stopped->message.c_str());
                status = 1;
            }
            engine::HeadlessDriver driver;
            driver.runUntil([&] { return !DenGame::g_stage || recorder.stats().frameCount() >= std::size_t(options.frames); },
                double(options.frames) * director.frameInterval());
        } else {
            std::fprintf(stderr, "%s never came on screen\n", name.c_str());
            status = 1;
        }
    }
    const std::string played = events.str();
    const std::size_t stateAt = played.rfind("state ");
    const std::string state = stateAt == std::string::npos ? "no state" : played.substr(stateAt);
    std::printf("%s in a 1136 x 640 window, its solution played (%s); %zu frames on the stage\n", name.c_str(),
        state.substr(0, state.find('\n')).c_str(), recorder.stats().frameCount());
    std::printf("%s\n", recorder.stats().line().c_str());
    director.setDrawHook({});
    director.purge();
    return status;
}
