// Opening the SDL window and its GL context, and drawing into it.
#include "engine/platform/sdl/DesktopWindow.h"

#include "engine/core/Log.h"
#include "engine/resource/PngDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <utility>

namespace engine {

namespace {

// What to ask the driver for, best first: desktop GL 2.1, then GLES2 where only that is offered;
// a framebuffer without alpha as the last resort (the picture never needs it).
struct ContextRequest {
    // Asks for GLES 2.0 when true and for desktop GL 2.1 when false.
    bool es;
    // The least number of alpha bits wanted; 0 also accepts a framebuffer without alpha.
    int alpha;
};
constexpr ContextRequest kRequests[] = { { false, 8 }, { true, 8 }, { false, 0 }, { true, 0 } };

void setContextAttributes(const ContextRequest& request)
{
    // Clears what the previous attempt set. SDL reads these attributes when it creates the window
    // and the context, so they must be set before both.
    SDL_GL_ResetAttributes();
    const bool es = request.es;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, request.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // 0 asks for no particular profile; desktop GL has profiles only from 3.2 on.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 1);
}

// A window no larger than the desktop's usable area, with the same shape when it must shrink.
void shrinkToDesktop(int& width, int& height)
{
    SDL_Rect usable;
    // Measures the first display only. When it cannot be measured, the requested size stays.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return;
    // The smaller ratio fits both sides, and 1.0 keeps a small window from growing: 2000x1000 on a
    // usable 1000x800 gives min(1, 0.5, 0.8) = 0.5, so 1000x500.
    const double shrink = std::min({ 1.0, double(usable.w) / width, double(usable.h) / height });
    width = std::max(1, int(width * shrink));
    height = std::max(1, int(height * shrink));
}

} // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const WindowConfig& config)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::error("window", std::string("no video: ") + SDL_GetError());
        return nullptr;
    }
    // The object exists only once the video subsystem is up, because its destructor shuts that
    // down. Every early return below relies on the destructor to release what has been made so
    // far.
    std::unique_ptr<DesktopWindow> window(new DesktopWindow);
    window->m_designWidth = config.designWidth;
    window->m_title = config.title;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int width = config.width;
    int height = config.height;
    if (config.fitToDesktop)
        shrinkToDesktop(width, height);
    // The window is made anew for each request, since its pixel format is settled when it is
    // created.
    for (const ContextRequest& request : kRequests) {
        setContextAttributes(request);
        window->m_window
            = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (window->m_window)
            window->m_context = SDL_GL_CreateContext(window->m_window);
        if (window->m_context)
            break;
        // Logged before the window is destroyed, so that SDL_GetError still tells why this attempt
        // failed.
        log::warning("window",
            std::string(request.es ? "no GLES2 context" : "no GL 2.1 context") + (request.alpha ? "" : " without alpha")
                + ": " + SDL_GetError());
        // Leaves a null pointer behind, so the destructor does not destroy the same window again
        // after the last attempt.
        if (window->m_window)
            SDL_DestroyWindow(std::exchange(window->m_window, nullptr));
    }
    if (!window->m_context)
        return nullptr;
    // The swap interval and the renderer's creation both need a current context, so this comes
    // first.
    window->makeCurrent();
    // Stays false when vsync was not wanted or the driver refused it; neither stops the window
    // from opening.
    window->m_vsync = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
    window->m_renderer = GlRenderer::create();
    if (!window->m_renderer)
        return nullptr;
    if (!config.iconFile.empty())
        window->setIcon(config.iconFile);
    return window;
}

void DesktopWindow::setIcon(const std::string& iconFile)
{
    // Must outlive the surface, which only points at these pixels. An unreadable icon leaves the
    // window without one and does not make open() fail.
    DecodedImage image = decodePngFile(iconFile);
    if (image.empty())
        return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        image.rgba.data(), image.width, image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) {
        log::warning("window", std::string("no icon: ") + SDL_GetError());
        return;
    }
    // SDL copies the pixels.
    SDL_SetWindowIcon(m_window, icon);
    SDL_FreeSurface(icon);
    m_hasIcon = true;
}

void DesktopWindow::setFullscreen(bool fullscreen)
{
    // A failure is only logged. Callers learn the real state from isFullscreen(), which reads the
    // window's flags.
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        log::warning("window", std::string("cannot change fullscreen: ") + SDL_GetError());
}

bool DesktopWindow::isFullscreen() const
{
    // SDL's desktop fullscreen flag contains this bit, so the test covers the mode that
    // setFullscreen uses.
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool DesktopWindow::isPlainWindow() const
{
    return (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) == 0;
}

void DesktopWindow::setTitle(const std::string& title)
{
    // Leaves m_title as it was, so the caller can restore the original title.
    SDL_SetWindowTitle(m_window, title.c_str());
}

Size DesktopWindow::windowSize() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return { static_cast<float>(w), static_cast<float>(h) };
}

DesktopWindow::~DesktopWindow()
{
    // Torn down in reverse order: the renderer's GL objects are released while their own context
    // is current, then the context, the window and the subsystem go. The checks allow for an
    // open() that stopped halfway.
    if (m_context)
        makeCurrent();
    m_renderer.reset();
    if (m_context)
        SDL_GL_DeleteContext(m_context);
    if (m_window)
        SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::uint32_t DesktopWindow::windowId() const noexcept
{
    return SDL_GetWindowID(m_window);
}

ViewFit DesktopWindow::fit() const
{
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    // On a high-DPI display the drawable has more pixels than the window has units, for example
    // 2272x1280 for a 1136x640 window at double scale, so the fit needs both sizes.
    SDL_GL_GetDrawableSize(m_window, &pw, &ph);
    return fitByWidth(m_designWidth, { static_cast<float>(w), static_cast<float>(h) }, pw, ph);
}

void DesktopWindow::makeCurrent() const
{
    SDL_GL_MakeCurrent(m_window, m_context);
}

void DesktopWindow::render(const DrawList& list, Color4F clearColor)
{
    makeCurrent();
    // Computed on every call, so a resize takes effect with the next picture.
    const ViewFit f = fit();
    m_renderer->render(list, Rect({ 0, 0 }, f.visible), f.pixelWidth, f.pixelHeight, clearColor);
}

std::vector<std::uint8_t> DesktopWindow::readPixels() const
{
    makeCurrent();
    // Uses the current size, so read before the window is resized or presented to get the picture
    // render() drew.
    const ViewFit f = fit();
    return m_renderer->readPixels(f.pixelWidth, f.pixelHeight);
}

void DesktopWindow::present()
{
    SDL_GL_SwapWindow(m_window);
}

} // namespace engine
