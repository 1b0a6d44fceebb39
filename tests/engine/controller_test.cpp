// A virtual joystick pressed through SDL's real GameController path.
#include "engine_fixture.hpp"

#include <SDL.h>

using namespace bolimo::engine;

TEST_F(EngineTest, VirtualControllerIsOpenedOnPlugAndRead) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The test opens its own handle on the device, because the virtual setters below need one. The
    // runtime's handle is separate and comes from the plug event.
    SDL_Joystick* joy = SDL_JoystickOpen(index);
    ASSERT_NE(joy, nullptr);
    frames(1); // the "added" event opens it
    ASSERT_EQ(rt().controllers().count(), 1u);

    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_START, 1);
    // These calls only store values in the virtual device. SDL_JoystickUpdate publishes them, so
    // it has to run before the frame that reads the states. Both axis values lie close to the ends
    // of SDL's -32768..32767 range.
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, -32000);
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32000);
    SDL_JoystickUpdate();
    frames(1);
    auto st = rt().controllers().states();
    ASSERT_EQ(st.size(), 1u);
    EXPECT_TRUE(st[0].south);
    EXPECT_TRUE(st[0].start);
    EXPECT_TRUE(st[0].left);
    EXPECT_TRUE(st[0].r2);
    EXPECT_FALSE(st[0].east);
    EXPECT_FALSE(st[0].right);

    SDL_JoystickClose(joy);
    SDL_JoystickDetachVirtual(index);
    // The unplug is also delivered as an event, so the count drops only after another step.
    frames(1); // unplugged: forgotten
    EXPECT_EQ(rt().controllers().count(), 0u);
}
