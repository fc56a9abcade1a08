// The desktop main loop.
#include "engine/platform/sdl/DesktopRunner.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/sdl/DesktopWindow.h"
#include "engine/platform/sdl/FrameStats.h"
#include "engine/platform/sdl/InputMapper.h"
#include "engine/platform/sdl/PngWriter.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "engine/platform/sdl/WindowSettings.h"
#include "engine/scene/Node.h"
#include "engine/store/KeyValueStore.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

// Longest step after a stall (a dragged window, a debugger), so that nothing jumps far.
constexpr float kMaxStep = 0.1f;
// The frame statistics are printed this often while they are on.
constexpr double kStatsSeconds = 1.0;

// Runs the frames of one desktop session. Each pass of run() maps and dispatches the SDL events,
// steps the Director, which calls back into draw() through the draw hook, then presents, waits and
// records the timings. In screenshot mode it uses fixed steps, does not wait, and writes the
// picture instead of presenting the last frame. The window settings are only tracked here;
// runDesktop saves them after the loop.
class DesktopLoop {
public:
    DesktopLoop(Application& app, const DesktopOptions& options, DesktopWindow& window)
        : m_app(app)
        , m_options(options)
        , m_window(window)
        , m_input(window.fit())
        , m_settings { options.windowWidth, options.windowHeight, options.fullscreen }
        , m_statsOn(options.stats)
    {
    }

    int run();
    // The window as the player left it, and whether the player changed it during the run.
    [[nodiscard]] const WindowSettings& windowSettings() const noexcept { return m_settings; }
    [[nodiscard]] bool windowChanged() const noexcept { return m_windowChanged; }

private:
    void dispatch(const InputEvent& event);
    void onResized();
    void toggleFullscreen();
    void toggleStats();
    // Keeps the frame just measured; once a second prints the statistics (and shows them in
    // the window's title) while they are on.
    void recordFrame(std::uint64_t frameStart);
    void pumpEvents();
    void draw(Node& root);
    void waitForNextFrame(std::uint64_t frameStart);
    // Writes the frame just drawn (a cleared one when nothing was drawn) to the screenshot file.
    [[nodiscard]] bool writeScreenshot();
    [[nodiscard]] bool screenshotMode() const noexcept { return !m_options.screenshotFile.empty(); }

    Application& m_app;
    // A reference, so the options must outlive the loop; runDesktop keeps its own copy for that.
    const DesktopOptions& m_options;
    DesktopWindow& m_window;
    InputMapper m_input;
    DrawList m_list;
    // Kept between calls so that its memory is reused; pumpEvents empties it first.
    std::vector<InputEvent> m_events;
    // Starts as the options the window was asked for, then follows plain-window resizes and
    // fullscreen toggles.
    WindowSettings m_settings;
    bool m_windowChanged = false;
    // Set by draw() and cleared before each step; tells writeScreenshot whether the last step drew
    // anything.
    bool m_drewFrame = false;
    // Frame statistics: the frame being measured, those since the last report, and (for the
    // summary of a screenshot run) all of them.
    bool m_statsOn = false;
    // Filled in pieces during a frame: drawing in draw(), update and present in run(), and the
    // total in recordFrame, which then resets it.
    FrameSample m_sample;
    FrameStats m_sinceReport;
    FrameStats m_allFrames;
    std::uint64_t m_lastReport = 0;
};

void DesktopLoop::dispatch(const InputEvent& event)
{
    Director& director = Director::instance();
    switch (event.kind) {
    case InputEvent::Kind::Touches:
        director.eventDispatcher().dispatchTouches(event.phase, event.touches);
        break;
    case InputEvent::Kind::BackPressed:
    case InputEvent::Kind::BackReleased:
        director.eventDispatcher().dispatchKey(KeyCode::Back, event.kind == InputEvent::Kind::BackPressed);
        break;
    case InputEvent::Kind::Background:
        // Losing the focus must not pause a screenshot run, so both calls are left out there.
        if (!screenshotMode())
            m_app.applicationDidEnterBackground();
        break;
    case InputEvent::Kind::Foreground:
        if (!screenshotMode())
            m_app.applicationWillEnterForeground();
        break;
    case InputEvent::Kind::Resized:
        onResized();
        break;
    case InputEvent::Kind::ToggleFullscreen:
        if (!screenshotMode())
            toggleFullscreen();
        break;
    case InputEvent::Kind::ToggleStats:
        toggleStats();
        break;
    case InputEvent::Kind::Quit:
        // Only marks the end. The events left in this batch are still dispatched, and run() leaves
        // its loop afterwards.
        director.end();
        break;
    }
}

void DesktopLoop::onResized()
{
    const ViewFit fit = m_window.fit();
    // Input and Director get the new fit in every window state, so that touches and drawing agree
    // on it.
    m_input.setFit(fit);
    Director::instance().setFrameSize({ static_cast<float>(fit.pixelWidth), static_cast<float>(fit.pixelHeight) });
    // The size is remembered only from a plain window. Going fullscreen therefore leaves the last
    // windowed size in the settings.
    if (!m_window.isPlainWindow())
        return;
    const Size size = m_window.windowSize();
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    if (width != m_settings.width || height != m_settings.height) {
        m_settings.width = width;
        m_settings.height = height;
        m_windowChanged = true;
    }
}

void DesktopLoop::toggleFullscreen()
{
    // Asks the window for its real state instead of trusting m_settings, which may differ if an
    // earlier change failed.
    m_settings.fullscreen = !m_window.isFullscreen();
    m_window.setFullscreen(m_settings.fullscreen);
    m_windowChanged = true;
}

void DesktopLoop::toggleStats()
{
    m_statsOn = !m_statsOn;
    // A new report period starts here, so the first line does not mix in frames from before the
    // toggle.
    m_sinceReport.clear();
    m_lastReport = SDL_GetPerformanceCounter();
    // Removes the statistics that recordFrame added to the title.
    if (!m_statsOn)
        m_window.setTitle(m_window.title());
}

void DesktopLoop::recordFrame(std::uint64_t frameStart)
{
    const std::uint64_t now = SDL_GetPerformanceCounter();
    m_sample.frame = millisecondsBetween(frameStart, now);
    // A screenshot run needs one summary of all its frames, so they go to a collection that is not
    // cleared by reports.
    if (screenshotMode())
        m_allFrames.add(m_sample);
    else
        m_sinceReport.add(m_sample);
    // A frame that draws nothing must not inherit the drawing times of the one before.
    m_sample = {};
    if (!m_statsOn || screenshotMode())
        return;
    if (millisecondsBetween(m_lastReport, now) < kStatsSeconds * 1000)
        return;
    m_lastReport = now;
    const std::string line = m_sinceReport.line();
    m_sinceReport.clear();
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    // Drops the line's first word for the title. Without a space, find gives npos, and npos + 1
    // wraps to 0, which keeps the whole line.
    m_window.setTitle(m_window.title() + "  |  " + line.substr(line.find(' ') + 1));
}

void DesktopLoop::pumpEvents()
{
    SDL_Event event;
    m_events.clear();
    while (SDL_PollEvent(&event))
        m_input.map(event, m_events);
    // Runs after the queue is empty and before dispatching, so whatever it appends is handled in
    // this same pass.
    m_input.flush(m_events);
    for (const InputEvent& e : m_events)
        dispatch(e);
}

void DesktopLoop::draw(Node& root)
{
    drawTimed(root, m_list, m_window, m_sample);
    m_drewFrame = true;
}

void DesktopLoop::waitForNextFrame(std::uint64_t frameStart)
{
    // Swapping may not wait for the display (no vsync, or a virtual X server): keep 1/60 s.
    const double interval = Director::instance().frameInterval();
    const double elapsed = double(SDL_GetPerformanceCounter() - frameStart) / double(SDL_GetPerformanceFrequency());
    // The cast drops the fraction of a millisecond: at 1/60 s, a frame that took 10 ms leaves 6.67
    // ms and asks for 6.
    if (elapsed < interval)
        SDL_Delay(static_cast<Uint32>((interval - elapsed) * 1000));
}

int DesktopLoop::run()
{
    Director& director = Director::instance();
    const ViewFit fit = m_window.fit();
    // The frame size and the draw hook are set before launching, so the application's start-up
    // already finds them. The hook captures this loop and must be removed before the loop is
    // destroyed, as runDesktop does.
    director.setFrameSize({ static_cast<float>(fit.pixelWidth), static_cast<float>(fit.pixelHeight) });
    director.setDrawHook([this](Node& root) { draw(root); });
    if (!m_app.applicationDidFinishLaunching()) {
        log::error("desktop", "the application did not start");
        return 1;
    }
    int frames = 0;
    // Taken after launching, so loading time does not count into the first step.
    std::uint64_t last = SDL_GetPerformanceCounter();
    m_lastReport = last;
    while (!director.hasEnded()) {
        const std::uint64_t frameStart = SDL_GetPerformanceCounter();
        pumpEvents();
        // A quit among the events just handled ends the run without one more step.
        if (director.hasEnded())
            break;
        if (!director.isAnimating()) {
            // In the background: nothing to draw, wait for the window to come back.
            SDL_WaitEventTimeout(nullptr, 100);
            // Restarts the clock, so time spent in the background is not played back as a step.
            last = SDL_GetPerformanceCounter();
            continue;
        }
        const float measured = float(double(frameStart - last) / double(SDL_GetPerformanceFrequency()));
        last = frameStart;
        m_drewFrame = false;
        const std::uint64_t stepStart = SDL_GetPerformanceCounter();
        // A screenshot run steps by the fixed interval, so its picture does not depend on the
        // machine's speed. Otherwise the real time is used within limits: a stall of 0.25 s
        // advances only 0.1 s.
        director.step(screenshotMode() ? director.frameInterval() : std::clamp(measured, 0.0f, kMaxStep));
        // The step includes drawing, which is timed separately, so it is subtracted: an 8 ms step
        // with 2 ms of walk and 3 ms of gl leaves 3 ms of update. max keeps small timer
        // differences from going below zero.
        m_sample.update
            = std::max(0.0, millisecondsBetween(stepStart, SDL_GetPerformanceCounter()) - m_sample.walk - m_sample.gl);
        ++frames;
        // Leaves before present(), because the back buffer's contents are undefined after a swap
        // and the picture must still be read.
        if (screenshotMode() && frames >= m_options.frames) {
            recordFrame(frameStart);
            if (m_options.stats)
                std::printf("%s\n", m_allFrames.line().c_str());
            return writeScreenshot() ? 0 : 1;
        }
        const std::uint64_t presentStart = SDL_GetPerformanceCounter();
        m_window.present();
        m_sample.present = millisecondsBetween(presentStart, SDL_GetPerformanceCounter());
        if (!screenshotMode())
            waitForNextFrame(frameStart);
        recordFrame(frameStart);
    }
    // A screenshot run normally returns inside the loop; getting here means that its frame was
    // never reached.
    if (screenshotMode()) {
        log::error("desktop", "the application ended before the screenshot's frame");
        return 1;
    }
    return 0;
}

bool DesktopLoop::writeScreenshot()
{
    if (!m_drewFrame) {
        // An empty list still clears the drawable, so the pixels read below are defined.
        m_list.clear();
        m_window.render(m_list);
    }
    const ViewFit f = m_window.fit();
    std::vector<std::uint8_t> pixels = m_window.readPixels();
    // What the screen shows is opaque, whatever blending left in the alpha channel.
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    return writePng(m_options.screenshotFile, f.pixelWidth, f.pixelHeight, pixels);
}

} // namespace

int runDesktop(Application& app, const DesktopOptions& given)
{
    // One input must never arrive twice: no mouse events made from fingers, nor the reverse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A screenshot is the same picture wherever it is taken: no remembered window.
    const bool remember = given.screenshotFile.empty();
    // A copy, because the saved settings may fill in what the command line left open.
    DesktopOptions options = given;
    if (remember)
        applySavedWindow(options, KeyValueStore::instance());
    WindowConfig config;
    config.width = options.windowWidth;
    config.height = options.windowHeight;
    config.fullscreen = options.fullscreen;
    config.iconFile = options.iconFile;
    // A screenshot keeps exactly the requested size, even on a smaller desktop.
    config.fitToDesktop = remember;
    std::unique_ptr<DesktopWindow> window = DesktopWindow::open(config);
    if (!window)
        return 1;
    AudioEngine& audio = AudioEngine::instance();
    // Without an audio device the application still runs, just with no backend installed.
    if (std::unique_ptr<SdlAudioBackend> backend = SdlAudioBackend::open())
        audio.setBackend(std::move(backend));

    DesktopLoop loop(app, options, *window);
    const int result = loop.run();
    if (remember && loop.windowChanged())
        saveWindow(KeyValueStore::instance(), loop.windowSettings());
    Director& director = Director::instance();
    // The hook goes first because it points into the loop. The window is destroyed only when this
    // function returns, so purge still runs with its GL context in existence. A failed start
    // passes through here too.
    director.setDrawHook({});
    director.purge();
    audio.setBackend(nullptr);
    return result;
}

void showErrorBox(const std::string& title, const std::string& message)
{
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) != 0)
        log::warning("desktop", std::string("no message box: ") + SDL_GetError());
}

} // namespace engine
