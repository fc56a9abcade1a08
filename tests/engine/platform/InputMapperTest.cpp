// InputMapper: SDL events to touches, pinches, the back key and the app's background trips.
// Runs without a display: the events are made by hand.
#include "engine/platform/sdl/InputMapper.h"

#include "engine/event/EventDispatcher.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// A 568 x 320 window on a screen with two pixels per unit: the design is 1136 x 640.
const ViewFit kFit = fitByWidth(1136, { 568, 320 }, 1136, 640);

// `which` names the device. SDL_TOUCH_MOUSEID there marks a mouse event that SDL made up from a
// finger.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
{
    SDL_Event e {};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0)
{
    SDL_Event e {};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not in window
// units as for the mouse. The default device is any number other than SDL_MOUSE_TOUCHID, which
// marks fingers made up from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7)
{
    SDL_Event e {};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event wheel(float notches, int x, int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL)
{
    SDL_Event e {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = notches;
    // Cut to whole notches: half a notch becomes 0 here, so only preciseY carries it.
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.direction = direction;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0, Uint16 mod = KMOD_NONE)
{
    SDL_Event e {};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// For a size change data1 and data2 are the new width and height; the other window events used
// here leave them at 0.
SDL_Event window(Uint8 what, int data1 = 0, int data2 = 0)
{
    SDL_Event e {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

// Plays one frame of the loop: the events are mapped in order into one list, then flush() hands
// out the moves still held back. The mapper keeps its state between calls, so a test can go on
// with fingers that are already down.
std::vector<InputEvent> mapAll(InputMapper& mapper, std::initializer_list<SDL_Event> events)
{
    std::vector<InputEvent> out;
    for (const SDL_Event& e : events)
        mapper.map(e, out);
    mapper.flush(out);
    return out;
}

// Compares the points in order as well as by value, so the order of touches within an event is
// part of what is tested. The count is asserted first because the loop indexes both lists.
void expectTouches(const InputEvent& e, TouchPhase phase, std::vector<TouchPoint> points)
{
    ASSERT_EQ(e.kind, InputEvent::Kind::Touches);
    EXPECT_EQ(e.phase, phase);
    ASSERT_EQ(e.touches.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(e.touches[i].id, points[i].id);
        EXPECT_NEAR(e.touches[i].location.x, points[i].location.x, 1e-3);
        EXPECT_NEAR(e.touches[i].location.y, points[i].location.y, 1e-3);
    }
}

TEST(ViewFit, WindowPointsBecomeDesignPointsFromTheBottomLeft)
{
    struct Case {
        Vec2 window, design;
    };
    // The scale is 1136 / 568 = 2 and y is turned over: (284, 80) becomes x = 568 and y = 640 -
    // 160 = 480.
    for (const Case c :
        { Case { { 0, 0 }, { 0, 640 } }, Case { { 568, 320 }, { 1136, 0 } }, Case { { 284, 80 }, { 568, 480 } } })
        EXPECT_EQ(kFit.toDesign(c.window), c.design);
    // A taller window shows more design height, never less width.
    const ViewFit tall = fitByWidth(1136, { 400, 400 }, 400, 400);
    // 1136 / 400 = 2.84 design points a unit, so a height of 400 shows 1136 as well.
    EXPECT_EQ(tall.visible, Size(1136, 1136));
    EXPECT_EQ(tall.toDesign({ 200, 200 }), Vec2(568, 568));
}

TEST(InputMapper, TheMouseIsOneTouch)
{
    InputMapper mapper(kFit);
    // The first and last motions have no button down and must give nothing. The press at (100,
    // 300) lands at (200, 640 - 600) = (200, 40).
    const auto out = mapAll(mapper,
        { mouseMotion(10, 10), mouseButton(SDL_MOUSEBUTTONDOWN, 100, 300), mouseMotion(110, 290),
            mouseButton(SDL_MOUSEBUTTONUP, 120, 280), mouseMotion(10, 10) });
    ASSERT_EQ(out.size(), 3u);
    expectTouches(out[0], TouchPhase::Began, { { InputMapper::kMouseId, { 200, 40 } } });
    // Moves are held back until a flush, yet this one has to come out before the release that
    // follows it, or the touch would move after it ended.
    expectTouches(out[1], TouchPhase::Moved, { { InputMapper::kMouseId, { 220, 60 } } });
    expectTouches(out[2], TouchPhase::Ended, { { InputMapper::kMouseId, { 240, 80 } } });
}

TEST(InputMapper, OtherButtonsAndEventsMadeUpFromFingersAreIgnored)
{
    InputMapper mapper(kFit);
    const auto out = mapAll(mapper,
        { mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT),
            mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
            mouseMotion(5, 5, SDL_TOUCH_MOUSEID), finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
            wheel(1, 10, 10), // SDL's own wheel event, handled below
            mouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID) });
    // Only the wheel pinch remains.
    ASSERT_EQ(out.size(), 5u);
    for (const InputEvent& e : out) {
        for (const TouchPoint& t : e.touches)
            EXPECT_TRUE(t.id == InputMapper::kPinchIdA || t.id == InputMapper::kPinchIdB);
    }
}

TEST(InputMapper, FingersGetSmallIdsAndTheirMovesArriveTogether)
{
    InputMapper mapper(kFit);
    auto out = mapAll(mapper,
        { finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f), finger(SDL_FINGERDOWN, 502, 0.75f, 0.5f),
            finger(SDL_FINGERMOTION, 501, 0.2f, 0.5f), finger(SDL_FINGERMOTION, 502, 0.8f, 0.5f) });
    ASSERT_EQ(out.size(), 3u);
    expectTouches(out[0], TouchPhase::Began, { { 1, { 284, 320 } } });
    expectTouches(out[1], TouchPhase::Began, { { 2, { 852, 320 } } });
    // Two motions, one event: both fingers moved within the frame, so they are reported together,
    // in the order of their ids. 0.2 * 1136 = 227.2 and 0.8 * 1136 = 908.8.
    expectTouches(out[2], TouchPhase::Moved, { { 1, { 227.2f, 320 } }, { 2, { 908.8f, 320 } } });

    // Finger 502 is still down from the call before and keeps id 2, so the newcomer gets the 1
    // that finger 501 gives up. Its y of 0.0 is the top edge, 640 in design points.
    out = mapAll(mapper, { finger(SDL_FINGERUP, 501, 0.2f, 0.5f), finger(SDL_FINGERDOWN, 503, 0.5f, 0.0f) });
    ASSERT_EQ(out.size(), 2u);
    expectTouches(out[0], TouchPhase::Ended, { { 1, { 227.2f, 320 } } });
    expectTouches(out[1], TouchPhase::Began, { { 1, { 568, 640 } } }); // the freed id is reused
}

TEST(InputMapper, TheWheelIsAPinchAroundTheCursor)
{
    struct Case {
        float notches;
        Uint32 direction;
        float scale;
    };
    // Each notch multiplies the scale by 1.1, so n notches give 1.1 to the power n: -2 gives 1 /
    // 1.21 and a half gives the square root. A flipped wheel turns the sign round.
    for (const Case c : { Case { 1, SDL_MOUSEWHEEL_NORMAL, 1.1f }, Case { -2, SDL_MOUSEWHEEL_NORMAL, 1 / 1.21f },
             Case { 0.5f, SDL_MOUSEWHEEL_NORMAL, std::sqrt(1.1f) }, Case { 1, SDL_MOUSEWHEEL_FLIPPED, 1 / 1.1f } }) {
        SCOPED_TRACE(c.notches);
        InputMapper mapper(kFit);
        // Through a dispatcher, as the game's pinch code sees it: two fingers, then both move.
        EventDispatcher dispatcher;
        auto listener = EventListenerTouchAllAtOnce::create();
        float seenScale = 0;
        Vec2 seenMid;
        int ended = 0;
        listener->onTouchesMoved = [&](const std::vector<Touch>& touches) {
            ASSERT_EQ(touches.size(), 2u);
            // The pinch is read as the game would read it: the distance between the fingers now
            // over their distance before. Spreading apart gives more than 1.
            seenScale = touches[0].location.distance(touches[1].location)
                / touches[0].previousLocation.distance(touches[1].previousLocation);
            seenMid = (touches[0].location + touches[1].location) / 2;
        };
        // Counts only ends that carry a single touch; both fingers ending in one event would leave
        // the count at 0.
        listener->onTouchesEnded
            = [&](const std::vector<Touch>& touches) { ended += static_cast<int>(touches.size() == 1); };
        dispatcher.addListener(listener, 1);
        for (const InputEvent& e : mapAll(mapper, { wheel(c.notches, 284, 160, c.direction) }))
            dispatcher.dispatchTouches(e.phase, e.touches);
        // seenScale starts at 0, so a wheel turn that caused no move at all fails here too.
        EXPECT_NEAR(seenScale, c.scale, 1e-4);
        // The cursor at (284, 160) is the design point (568, 320), and the middle of the two
        // fingers has to stay on it.
        EXPECT_NEAR(seenMid.x, 568, 1e-3);
        EXPECT_NEAR(seenMid.y, 320, 1e-3);
        // The fingers lift one at a time.
        EXPECT_EQ(ended, 2);
    }
}

TEST(InputMapper, EscapeBackspaceAndTheBackKeyAreBack)
{
    InputMapper mapper(kFit);
    for (SDL_Keycode code : { SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK }) {
        // The second event is the key repeating while held. It must add nothing, or one long press
        // would go back several times.
        const auto out = mapAll(mapper, { key(SDL_KEYDOWN, code), key(SDL_KEYDOWN, code, 1), key(SDL_KEYUP, code) });
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[0].kind, InputEvent::Kind::BackPressed);
        EXPECT_EQ(out[1].kind, InputEvent::Kind::BackReleased);
    }
    EXPECT_TRUE(mapAll(mapper, { key(SDL_KEYDOWN, SDLK_a), key(SDL_KEYUP, SDLK_RETURN) }).empty());
}

// One key press and the kinds of event it should cause; the name also becomes part of the test's
// name.
struct WindowKey {
    const char* name;
    SDL_Event press;
    // Empty for a key that means nothing to the window.
    std::vector<InputEvent::Kind> kinds;
};

// GoogleTest finds this by its name and signature and prints the key's name for a parameter, not
// its raw bytes.
void PrintTo(const WindowKey& key, std::ostream* out)
{
    *out << key.name;
}

class WindowKeys : public ::testing::TestWithParam<WindowKey> { };

TEST_P(WindowKeys, AreMappedOnPressOnly)
{
    InputMapper mapper(kFit);
    const SDL_Event press = GetParam().press;
    // The repeat and the release are made from the same press, so they keep its modifiers and
    // differ in one field each.
    SDL_Event held = press;
    held.key.repeat = 1;
    SDL_Event release = press;
    release.type = SDL_KEYUP;
    const auto out = mapAll(mapper, { press, held, release });
    std::vector<InputEvent::Kind> kinds;
    for (const InputEvent& e : out)
        kinds.push_back(e.kind);
    EXPECT_EQ(kinds, GetParam().kinds);
}

// Alt is tried on either side and Enter on both the main keys and the keypad. Plain Enter is there
// to show that Alt is what matters. The names hold letters and digits only, as GoogleTest
// requires.
INSTANTIATE_TEST_SUITE_P(Keys, WindowKeys,
    ::testing::Values(WindowKey { "F11", key(SDL_KEYDOWN, SDLK_F11), { InputEvent::Kind::ToggleFullscreen } },
        WindowKey { "AltEnter", key(SDL_KEYDOWN, SDLK_RETURN, 0, KMOD_LALT), { InputEvent::Kind::ToggleFullscreen } },
        WindowKey { "AltKeypadEnter", key(SDL_KEYDOWN, SDLK_KP_ENTER, 0, KMOD_RALT),
            { InputEvent::Kind::ToggleFullscreen } },
        WindowKey { "PlainEnter", key(SDL_KEYDOWN, SDLK_RETURN), {} },
        WindowKey { "F3", key(SDL_KEYDOWN, SDLK_F3), { InputEvent::Kind::ToggleStats } }),
    [](const ::testing::TestParamInfo<WindowKey>& windowKey) { return std::string(windowKey.param.name); });

TEST(InputMapper, LosingFocusOrMinimisingGoesToTheBackgroundOnce)
{
    InputMapper mapper(kFit);
    // Two presses, one cancel for both touches and one trip to the background make four events.
    // Minimising after the focus is already lost adds nothing, and neither do the late releases,
    // whose touches have ended.
    auto out = mapAll(mapper,
        { mouseButton(SDL_MOUSEBUTTONDOWN, 100, 300), finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f),
            window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED),
            mouseButton(SDL_MOUSEBUTTONUP, 100, 300), finger(SDL_FINGERUP, 9, 0.5f, 0.5f) });
    ASSERT_EQ(out.size(), 4u);
    // Touches held when the window went away end as cancelled.
    expectTouches(out[2], TouchPhase::Cancelled, { { InputMapper::kMouseId, { 200, 40 } }, { 1, { 568, 320 } } });
    // The cancel comes first, so the game drops its touches before it is told to pause.
    EXPECT_EQ(out[3].kind, InputEvent::Kind::Background);
    EXPECT_TRUE(mapper.inBackground());

    // Restoring brings two window events but one return, and gaining focus while already in front
    // gives none.
    out = mapAll(mapper, { window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_FOCUS_GAINED) });
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, InputEvent::Kind::Foreground);
    EXPECT_TRUE(mapAll(mapper, { window(SDL_WINDOWEVENT_FOCUS_GAINED) }).empty());
}

TEST(InputMapper, QuitAndResizeArePassedOn)
{
    InputMapper mapper(kFit);
    SDL_Event quit {};
    quit.type = SDL_QUIT;
    const auto out = mapAll(mapper, { window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 800), quit });
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].kind, InputEvent::Kind::Resized);
    EXPECT_EQ(out[1].kind, InputEvent::Kind::Quit);
}

TEST(InputMapper, EventsAfterAResizeSpeakInTheNewSize)
{
    InputMapper mapper(kFit);
    // Square: the design width stays 1136, the visible height becomes 1136 as well.
    const auto out = mapAll(mapper,
        { mouseButton(SDL_MOUSEBUTTONDOWN, 284, 160), mouseButton(SDL_MOUSEBUTTONUP, 284, 160),
            window(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 400), mouseButton(SDL_MOUSEBUTTONDOWN, 200, 100),
            finger(SDL_FINGERDOWN, 3, 0.25f, 0.5f) });
    ASSERT_EQ(out.size(), 5u);
    expectTouches(out[0], TouchPhase::Began, { { InputMapper::kMouseId, { 568, 320 } } });
    EXPECT_EQ(out[2].kind, InputEvent::Kind::Resized);
    // The scale is now 1136 / 400 = 2.84 and the visible height 1136, so (200, 100) becomes (568,
    // 1136 - 284) = (568, 852).
    expectTouches(out[3], TouchPhase::Began, { { InputMapper::kMouseId, { 568, 852 } } });
    expectTouches(out[4], TouchPhase::Began, { { 1, { 284, 568 } } });
    EXPECT_FLOAT_EQ(mapper.fit().visible.height, 1136);
    // The first fit had 1136 pixels for 568 units, two a unit, so 400 units become 800 pixels.
    EXPECT_EQ(mapper.fit().pixelWidth, 800) << "the pixels per window unit stay";
}

} // namespace
