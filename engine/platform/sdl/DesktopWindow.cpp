// Opening the SDL window and its GL context, and drawing into it.
#include "engine/platform/sdl/DesktopWindow.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <string>
#include <utility>

namespace engine {

namespace {

// What to ask the driver for, best first: desktop GL 2.1, then GLES2 where only that is offered;
// a framebuffer without alpha as the last resort (the picture never needs it).
struct ContextRequest {
    bool es;
    int alpha;
};
constexpr ContextRequest kRequests[] = { { false, 8 }, { true, 8 }, { false, 0 }, { true, 0 } };

void setContextAttributes(const ContextRequest& request)
{
    SDL_GL_ResetAttributes();
    const bool es = request.es;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, request.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 1);
}

} // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const WindowConfig& config)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::error("window", std::string("no video: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<DesktopWindow> window(new DesktopWindow);
    window->m_designWidth = config.designWidth;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    for (const ContextRequest& request : kRequests) {
        setContextAttributes(request);
        window->m_window = SDL_CreateWindow(
            config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width, config.height, flags);
        if (window->m_window)
            window->m_context = SDL_GL_CreateContext(window->m_window);
        if (window->m_context)
            break;
        log::warning("window",
            std::string(request.es ? "no GLES2 context" : "no GL 2.1 context") + (request.alpha ? "" : " without alpha")
                + ": " + SDL_GetError());
        if (window->m_window)
            SDL_DestroyWindow(std::exchange(window->m_window, nullptr));
    }
    if (!window->m_context)
        return nullptr;
    window->makeCurrent();
    window->m_vsync = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
    window->m_renderer = GlRenderer::create();
    if (!window->m_renderer)
        return nullptr;
    return window;
}

DesktopWindow::~DesktopWindow()
{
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
    const ViewFit f = fit();
    m_renderer->render(list, Rect({ 0, 0 }, f.visible), f.pixelWidth, f.pixelHeight, clearColor);
}

std::vector<std::uint8_t> DesktopWindow::readPixels() const
{
    makeCurrent();
    const ViewFit f = fit();
    return m_renderer->readPixels(f.pixelWidth, f.pixelHeight);
}

void DesktopWindow::present()
{
    SDL_GL_SwapWindow(m_window);
}

} // namespace engine
