// Turns SDL events into the engine's input: the mouse as one touch, real fingers as touches,
// the wheel (and Ctrl + wheel, a touchpad pinch) as a two-finger pinch around the cursor, the
// back key, the window keys (F11 and Alt + Enter for fullscreen, F3 for the frame statistics),
// and the app going to the background and coming back.
#pragma once

#include "engine/event/Touch.h"
#include "engine/platform/sdl/ViewFit.h"

#include <SDL_events.h>

#include <cstdint>
#include <vector>

namespace engine {

struct InputEvent {
    enum class Kind {
        Touches,
        // Escape, Backspace or the Android back key; pressed and released.
        BackPressed,
        BackReleased,
        Background,
        Foreground,
        Resized,
        Quit,
        // F11 or Alt + Enter.
        ToggleFullscreen,
        // F3: the frame statistics on or off.
        ToggleStats,
    };
    Kind kind = Kind::Touches;
    TouchPhase phase = TouchPhase::Began;
    // Design points; for Moved, every finger still down.
    std::vector<TouchPoint> touches;
};

class InputMapper {
public:
    // Id of the mouse's touch; fingers get 1, 2, ... (the lowest free); the wheel's pinch
    // fingers kPinchIdA and kPinchIdB.
    static constexpr int kMouseId = 0;
    static constexpr int kPinchIdA = 1000;
    static constexpr int kPinchIdB = 1001;
    // Half the distance between the wheel's two fingers, in design points.
    static constexpr float kPinchHalfSpan = 100;
    // Scale change of one wheel notch.
    static constexpr float kZoomPerNotch = 1.1f;

    explicit InputMapper(ViewFit fit)
        : m_fit(fit)
    {
    }
    void setFit(ViewFit fit) noexcept { m_fit = fit; }
    [[nodiscard]] const ViewFit& fit() const noexcept { return m_fit; }

    // Appends what the event means for the engine (often nothing). Finger moves are held back
    // and merged until flush() or the next event that is not a finger move.
    void map(const SDL_Event& event, std::vector<InputEvent>& out);
    // Emits the merged finger moves; call after the last event of a frame.
    void flush(std::vector<InputEvent>& out);
    [[nodiscard]] bool inBackground() const noexcept { return m_background; }

private:
    struct Finger {
        SDL_FingerID sdlId;
        int id;
        Vec2 location;
    };
    void mapMouseButton(const SDL_MouseButtonEvent& e, std::vector<InputEvent>& out);
    void mapFinger(const SDL_TouchFingerEvent& e, std::vector<InputEvent>& out);
    void mapWheel(const SDL_MouseWheelEvent& e, std::vector<InputEvent>& out);
    void mapKey(const SDL_KeyboardEvent& e, std::vector<InputEvent>& out);
    void mapWindow(const SDL_WindowEvent& e, std::vector<InputEvent>& out);
    void enterBackground(std::vector<InputEvent>& out);
    void enterForeground(std::vector<InputEvent>& out);
    // Ends every finger and the mouse touch as cancelled (focus went away mid-touch).
    void cancelAll(std::vector<InputEvent>& out);
    [[nodiscard]] Vec2 fingerLocation(float x, float y) const noexcept;
    [[nodiscard]] int freeFingerId() const;

    ViewFit m_fit;
    bool m_mouseDown = false;
    Vec2 m_mouseAt;
    std::vector<Finger> m_fingers;
    bool m_fingersMoved = false;
    bool m_background = false;
};

} // namespace engine
