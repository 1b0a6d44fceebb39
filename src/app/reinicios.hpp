#pragma once
// Start-up names to resetGlobals the state that the layers keep for themselves.
namespace bolimo {

// The ninja's module-wide profile, the services, the message observer and the controller
// readers. Naming them again does nothing.
void registraReinicios();

} // namespace bolimo
