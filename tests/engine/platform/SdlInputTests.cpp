// The desktop back end's translation of SDL events: they reach the same input state as
// injected ones, in pixels of the drawable surface counted from the bottom left (window
// units times the pixel ratio), touches in pixels with small finger numbers, and SDL's
// made-up mouse events from touches skipped.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/desktop/SdlInput.h"
#include "tests/engine/input/InputFixture.h"

namespace wb::test {
namespace {

// Builds raw SDL events by hand, sends them through the translation and reads the result from the
// input state once a frame has run. The fixture's surface supplies the height and pixel ratio for
// each event at the moment it is sent, and its finger table lives across sends, so a later event
// of the same finger finds its number again. Sending only queues, so a frame must run before
// anything can be checked.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

class SdlEventsTest : public InputTest {
protected:
    void Send(const SDL_Event& e) { QueueSdlInput(e, surface, fingers); }
    Surface surface{800, 600, 1.0f};
    FingerNumbers fingers;
};

TEST_F(SdlEventsTest, MouseButtonsAndMotionCountFromTheBottomLeft) {
    // SDL numbers the right button 3 while the input state calls it 1. SDL's y of 30 from the top
    // of a 600 pixel surface becomes 600 - 30 = 570.
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 30));
    h.RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 570, 0));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 30;
    motion.motion.y = 20;
    Send(motion);
    h.RunFrame();
    // The pointer went from (10, 570) to (30, 580). At 0.1 per pixel, 20 to the right gives 2.0
    // and 10 upwards gives 1.0.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 1.0f);  // up the screen
    Send(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 30, 20));
    h.RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
}

TEST_F(SdlEventsTest, FingersBecomeTouchesAndTheirMouseCopiesAreSkipped) {
    // Finger positions are fractions of the window from its top left: 0.25 * 800 = 200, and 0.75 *
    // 600 = 450 from the top, which is 150 from the bottom.
    Send(Finger(SDL_FINGERDOWN, 987654321, 0.25f, 0.75f));
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 450, SDL_TOUCH_MOUSEID));
    h.RunFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 150));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Send(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 200, 450, SDL_TOUCH_MOUSEID));
    h.RunFrame();
    EXPECT_TRUE(Input::GetMouseButton(0));  // the made-up release did not count
    // The touch itself drives mouse button 0, so the button stays held until the real finger
    // lifts.
    Send(Finger(SDL_FINGERUP, 987654321, 0.25f, 0.75f));
    h.RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(SdlEventsTest, KeysByNameWithTheBackButtonAsEscape) {
    Send(Key(SDL_KEYDOWN, SDLK_AC_BACK));
    Send(Key(SDL_KEYDOWN, SDLK_SPACE));
    h.RunFrame();
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetKeyDown("space"));
    Send(Key(SDL_KEYDOWN, SDLK_a));
    h.RunFrame();
    EXPECT_TRUE(Input::GetKeyDown("a"));
    Send(Key(SDL_KEYUP, SDLK_a));
    // Release and repeat arrive in the same frame. If the repeat counted as a press, "a" would be
    // held again after the release.
    Send(Key(SDL_KEYDOWN, SDLK_a, 1));  // a repeat: not a new press
    h.RunFrames(2);
    EXPECT_FALSE(Input::GetKey("a"));
}

TEST_F(SdlEventsTest, WheelTurnsWithItsDirectionAndHighDpiPointsBecomePixels) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1;
    // A flipped direction reverses the sign, so one notch of +1 reads as -0.1 on the axis.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Send(wheel);
    surface = Surface{1600, 1200, 2.0f};  // a window of 800 x 600 points
    // Position is scaled before it is turned over: x is 10 * 2 = 20 and y is 1200 - 30 * 2 = 1140.
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 30));
    h.RunFrame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), -0.1f);
    EXPECT_EQ(Input::mousePosition(), Vector3(20, 1140, 0));
}

TEST_F(SdlEventsTest, ASecondFingerTakesTheNextNumberAndANewFirstFingerZero) {
    Send(Finger(SDL_FINGERDOWN, 111, 0.1f, 0.1f));
    Send(Finger(SDL_FINGERDOWN, 222, 0.9f, 0.9f));
    h.RunFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    Send(Finger(SDL_FINGERUP, 111, 0.1f, 0.1f));
    // The extra frame lets the ended touch leave the list before the new finger arrives; the count
    // of 2 below relies on that.
    h.RunFrames(2);
    Send(Finger(SDL_FINGERDOWN, 333, 0.5f, 0.5f));
    h.RunFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    // Index and finger number differ here: the finger still down keeps number 1, and the newcomer
    // sits at index 1 with number 0.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0) << "the freed number is taken again";
}

}  // namespace
}  // namespace wb::test
