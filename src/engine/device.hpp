#pragma once
// What the game may ask about the device: its language and its model name.
#include <string>

namespace bolimo::engine {

// Two-letter language code from the OS locale ("en" when unknown); `override` wins when set.
std::string deviceLanguage(const std::string& override = {});
// The device's model name; desktops report "Desktop" unless overridden.
std::string deviceModel(const std::string& override = {});
// The documents folder: `override` when set, else SDL's per-user preference path.
std::string documentsDir(const std::string& override = {});

} // namespace bolimo::engine
