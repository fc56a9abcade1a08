// The desktop window: an SDL2 window with an OpenGL context (RGBA 8, depth 24, stencil 8),
// its renderer and the fit of the design resolution to its drawable.
#pragma once

#include "engine/platform/sdl/GlRenderer.h"
#include "engine/platform/sdl/ViewFit.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowConfig {
    std::string title = "Brushtrail";
    // Window size in screen units; ignored when fullscreen.
    int width = 1136;
    int height = 640;
    bool fullscreen = false;
    bool vsync = true;
    float designWidth = 1136;
    // Makes a window larger than the desktop's usable area smaller, keeping its shape.
    bool fitToDesktop = false;
    // A PNG in the data folder shown as the window's icon; none when empty or unreadable.
    std::string iconFile;
};

class DesktopWindow {
public:
    // Null (and a log line) when no window or GL context can be made.
    [[nodiscard]] static std::unique_ptr<DesktopWindow> open(const WindowConfig& config);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    [[nodiscard]] SDL_Window* sdlWindow() const noexcept { return m_window; }
    [[nodiscard]] std::uint32_t windowId() const noexcept;
    // Use with this window's context current.
    [[nodiscard]] GlRenderer& renderer() noexcept { return *m_renderer; }
    // The current fit; follows resizes.
    [[nodiscard]] ViewFit fit() const;
    // True when swapping waits for the display's refresh.
    [[nodiscard]] bool hasVsync() const noexcept { return m_vsync; }
    // Whether the window's icon was set from the config's icon file.
    [[nodiscard]] bool hasIcon() const noexcept { return m_hasIcon; }

    // Desktop fullscreen (the desktop's own resolution, no mode change) or back to the window.
    void setFullscreen(bool fullscreen);
    [[nodiscard]] bool isFullscreen() const;
    // Neither fullscreen nor maximised nor minimised: its size is the player's own choice.
    [[nodiscard]] bool isPlainWindow() const;
    // The window's size in screen units.
    [[nodiscard]] Size windowSize() const;
    // The title it was opened with; setTitle shows another one.
    [[nodiscard]] const std::string& title() const noexcept { return m_title; }
    void setTitle(const std::string& title);

    // Makes this window's GL context the current one (drawing and reading do it themselves).
    void makeCurrent() const;
    // Draws the list over the whole drawable (not yet shown).
    void render(const DrawList& list, Color4F clearColor = { 0, 0, 0, 1 });
    // The picture drawn by the last render(), RGBA rows top-down, fit().pixelWidth wide.
    [[nodiscard]] std::vector<std::uint8_t> readPixels() const;
    // Shows the drawn picture.
    void present();

private:
    DesktopWindow() = default;
    void setIcon(const std::string& iconFile);

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    std::unique_ptr<GlRenderer> m_renderer;
    float m_designWidth = 1136;
    bool m_vsync = false;
    bool m_hasIcon = false;
    std::string m_title;
};

} // namespace engine
