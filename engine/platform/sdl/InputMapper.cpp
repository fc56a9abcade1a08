// SDL event to engine input mapping.
#include "engine/platform/sdl/InputMapper.h"

#include <SDL_keyboard.h>
#include <SDL_touch.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool isBackKey(SDL_Keycode key)
{
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

InputEvent touches(TouchPhase phase, std::vector<TouchPoint> points)
{
    return { InputEvent::Kind::Touches, phase, std::move(points) };
}

} // namespace

void InputMapper::map(const SDL_Event& event, std::vector<InputEvent>& out)
{
    // Held-back moves go out before anything else, so a finger's last move precedes its Ended
    // event and still includes that finger.
    if (event.type != SDL_FINGERMOTION)
        flush(out);
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        mapMouseButton(event.button, out);
        break;
    case SDL_MOUSEMOTION:
        // Mouse events that SDL makes up from fingers would count a finger twice.
        if (m_mouseDown && event.motion.which != SDL_TOUCH_MOUSEID) {
            // Remembered as well as sent, because cancelAll() needs a position for a touch that
            // gets no release.
            m_mouseAt = m_fit.toDesign({ float(event.motion.x), float(event.motion.y) });
            out.push_back(touches(TouchPhase::Moved, { { kMouseId, m_mouseAt } }));
        }
        break;
    case SDL_MOUSEWHEEL:
        mapWheel(event.wheel, out);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        mapFinger(event.tfinger, out);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        mapKey(event.key, out);
        break;
    case SDL_WINDOWEVENT:
        mapWindow(event.window, out);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        enterBackground(out);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        enterForeground(out);
        break;
    case SDL_QUIT:
        out.push_back({ InputEvent::Kind::Quit, {}, {} });
        break;
    default:
        break;
    }
}

// Auto-repeat is dropped, so holding a key neither repeats BackPressed nor flips fullscreen back
// and forth. Back keys report press and release; the window keys act on the press alone.
void InputMapper::mapKey(const SDL_KeyboardEvent& e, std::vector<InputEvent>& out)
{
    if (e.repeat)
        return;
    const SDL_Keycode key = e.keysym.sym;
    if (isBackKey(key)) {
        out.push_back({ e.type == SDL_KEYDOWN ? InputEvent::Kind::BackPressed : InputEvent::Kind::BackReleased, {}, {} });
        return;
    }
    if (e.type != SDL_KEYDOWN)
        return;
    const bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.keysym.mod & KMOD_ALT) != 0;
    if (key == SDLK_F11 || altEnter)
        out.push_back({ InputEvent::Kind::ToggleFullscreen, {}, {} });
    else if (key == SDLK_F3)
        out.push_back({ InputEvent::Kind::ToggleStats, {}, {} });
}

// m_mouseDown pairs the events: a second press adds no Began, and a release adds an Ended only if
// its press was reported. After cancelAll() the real release is thus swallowed, since the touch
// has already ended as Cancelled.
void InputMapper::mapMouseButton(const SDL_MouseButtonEvent& e, std::vector<InputEvent>& out)
{
    if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT || m_background)
        return;
    const Vec2 at = m_fit.toDesign({ float(e.x), float(e.y) });
    m_mouseAt = at;
    if (e.type == SDL_MOUSEBUTTONDOWN && !m_mouseDown) {
        m_mouseDown = true;
        out.push_back(touches(TouchPhase::Began, { { kMouseId, at } }));
    } else if (e.type == SDL_MOUSEBUTTONUP && m_mouseDown) {
        m_mouseDown = false;
        out.push_back(touches(TouchPhase::Ended, { { kMouseId, at } }));
    }
}

Vec2 InputMapper::fingerLocation(float x, float y) const noexcept
{
    // Finger positions are fractions of the window.
    return m_fit.toDesign({ x * m_fit.window.width, y * m_fit.window.height });
}

// Starts at 1 because 0 is the mouse. With fingers 1 and 3 down the next one gets 2. The search
// ends because the list of fingers is finite.
int InputMapper::freeFingerId() const
{
    for (int id = 1;; ++id) {
        if (std::none_of(m_fingers.begin(), m_fingers.end(), [id](const Finger& f) { return f.id == id; }))
            return id;
    }
}

// Translates SDL's finger ids into the small ids the engine sees. Moves and lifts of an unknown
// finger are ignored, so one still on the glass after cancelAll() stays silent until it is put
// down again.
void InputMapper::mapFinger(const SDL_TouchFingerEvent& e, std::vector<InputEvent>& out)
{
    // Touches that SDL makes up from the mouse would count a click twice.
    if (e.touchId == SDL_MOUSE_TOUCHID || m_background)
        return;
    const Vec2 at = fingerLocation(e.x, e.y);
    auto finger
        = std::find_if(m_fingers.begin(), m_fingers.end(), [&](const Finger& f) { return f.sdlId == e.fingerId; });
    if (e.type == SDL_FINGERDOWN) {
        if (finger != m_fingers.end())
            return;
        const int id = freeFingerId();
        m_fingers.push_back({ e.fingerId, id, at });
        out.push_back(touches(TouchPhase::Began, { { id, at } }));
    } else if (finger == m_fingers.end()) {
        return;
    } else if (e.type == SDL_FINGERMOTION) {
        // Just stores the position; flush() sends it. Several moves within a frame overwrite each
        // other, and the last one counts.
        finger->location = at;
        m_fingersMoved = true;
    } else {
        // Copied out first, because erasing invalidates the iterator.
        const int id = finger->id;
        m_fingers.erase(finger);
        out.push_back(touches(TouchPhase::Ended, { { id, at } }));
    }
}

// Reports the fingers that are down, including those that did not move, in a single Moved event.
// The flag is reset even if no finger is left to report.
void InputMapper::flush(std::vector<InputEvent>& out)
{
    if (!m_fingersMoved)
        return;
    m_fingersMoved = false;
    std::vector<TouchPoint> points;
    for (const Finger& f : m_fingers)
        points.push_back({ f.id, f.location });
    if (!points.empty())
        out.push_back(touches(TouchPhase::Moved, std::move(points)));
}

void InputMapper::mapWheel(const SDL_MouseWheelEvent& e, std::vector<InputEvent>& out)
{
    // A wheel turn during a real touch is dropped, so that the made-up pinch does not mix with
    // fingers or a drag in progress.
    if (e.which == SDL_TOUCH_MOUSEID || m_background || m_mouseDown || !m_fingers.empty())
        return;
    // Fractions of a notch come from touchpads; plain wheels may report whole notches only.
    float notches = e.preciseY != 0 ? e.preciseY : static_cast<float>(e.y);
    // A flipped wheel reports its values negated; turning them back keeps "up" meaning zoom in.
    if (e.direction == SDL_MOUSEWHEEL_FLIPPED)
        notches = -notches;
    if (notches == 0)
        return;
    // Two fingers either side of the cursor spread (wheel up) or close (wheel down), and lift
    // one after the other as real fingers do.
    const Vec2 centre = m_fit.toDesign({ float(e.mouseX), float(e.mouseY) });
    // One notch up moves the fingers from 100 to 110 points off the centre, and one down to about
    // 90.9. Using a power makes equal turns up and down cancel out, and keeps the distance
    // positive so that the fingers do not swap sides.
    const float after = kPinchHalfSpan * std::pow(kZoomPerNotch, notches);
    const Vec2 side { 1, 0 };
    // The whole gesture is emitted in one call and is not entered in m_fingers, so nothing of it
    // remains for cancelAll() to end.
    out.push_back(touches(TouchPhase::Began, { { kPinchIdA, centre - side * kPinchHalfSpan } }));
    out.push_back(touches(TouchPhase::Began, { { kPinchIdB, centre + side * kPinchHalfSpan } }));
    out.push_back(
        touches(TouchPhase::Moved, { { kPinchIdA, centre - side * after }, { kPinchIdB, centre + side * after } }));
    out.push_back(touches(TouchPhase::Ended, { { kPinchIdA, centre - side * after } }));
    out.push_back(touches(TouchPhase::Ended, { { kPinchIdB, centre + side * after } }));
}

// Losing focus and being minimised can both arrive for one action; the m_background flag turns the
// second into a no-op, and likewise on the way back.
void InputMapper::mapWindow(const SDL_WindowEvent& e, std::vector<InputEvent>& out)
{
    switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
        enterBackground(out);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
        enterForeground(out);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        // The events after this one speak in the new size, also those of the same batch.
        const float pixelsPerUnit = m_fit.window.width > 0 ? float(m_fit.pixelWidth) / m_fit.window.width : 1;
        // A size of zero keeps the previous fit, though Resized is still sent.
        if (e.data1 > 0 && e.data2 > 0)
            m_fit = fitByWidth(m_fit.visible.width, { float(e.data1), float(e.data2) },
            int(std::lround(float(e.data1) * pixelsPerUnit)), int(std::lround(float(e.data2) * pixelsPerUnit)));
        out.push_back({ InputEvent::Kind::Resized, {}, {} });
        break;
    }
    default:
        break;
    }
}

// Collects the points before clearing the state they come from, then sends them as one Cancelled
// event, or none if nothing was down.
void InputMapper::cancelAll(std::vector<InputEvent>& out)
{
    std::vector<TouchPoint> points;
    if (m_mouseDown)
        points.push_back({ kMouseId, m_mouseAt });
    for (const Finger& f : m_fingers)
        points.push_back({ f.id, f.location });
    m_mouseDown = false;
    m_fingers.clear();
    m_fingersMoved = false;
    if (!points.empty())
        out.push_back(touches(TouchPhase::Cancelled, std::move(points)));
}

void InputMapper::enterBackground(std::vector<InputEvent>& out)
{
    if (m_background)
        return;
    // Cancelling first lets the engine see its touches end before it hears of the background. From
    // then on m_background blocks new touches.
    cancelAll(out);
    m_background = true;
    out.push_back({ InputEvent::Kind::Background, {}, {} });
}

void InputMapper::enterForeground(std::vector<InputEvent>& out)
{
    // m_background starts out false, so gaining focus at start-up sends no Foreground without a
    // Background before it.
    if (!m_background)
        return;
    m_background = false;
    out.push_back({ InputEvent::Kind::Foreground, {}, {} });
}

} // namespace engine
