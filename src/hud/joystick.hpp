#pragma once
// The controller reader. Start-up polls the bridge every 1000/240 ms (at most once between
// two frames); the bridge hands LEEJOYSTICK the 13-character string, which updates JOY_DOWN
// and JOY_HIT (globals.hpp) and copies UP, DOWN, U, A and O onto the game buttons.
//   JOY_HIT: 0 up; 1 pressed since the previous poll (a new press, for one poll); 2 held.
#include "online/my_test.hpp"

#include <string_view>

namespace bolimo {

// The reader. Builds that are neither the console nor the standard-controller build get an
// empty one (both arrays stay 0); so do ACTIVAJOYSTICK and DESACTIVAJOYSTICK.
void LEEJOYSTICK(std::string_view botones);
// Controller reading on.
void ACTIVAJOYSTICK();
// Controller reading off; both arrays to 0.
void DESACTIVAJOYSTICK();

// End of start-up: defines the three readers for the build (OUYA, JOYSTICKStandar).
void defineLectoresJoystick();
// The reader as defined now: nullptr until defineLectoresJoystick has run.
myTest::Lector lectorJoystick();
// Back to "not defined yet" (tests; a fresh start).
void olvidaLectoresJoystick();

// One tick of start-up's poll timer: hands the defined reader to the bridge
// (myTest::joystickStandar in the standard-controller build, else callReaderFunction).
void leeMando();

} // namespace bolimo
