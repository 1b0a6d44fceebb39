/*
 * Turns the desktop settings into JSON text and back, with defaults standing in for what cannot be
 * used. load starts from a default DesktopSettings, overlays it field by field through take and
 * bindings, then checks ranges; a file rejected as a whole is renamed by keepAside. save hands
 * toJson's text to files_. A key must be spelled the same in toJson and load, or its value is
 * written and not read back.
 */
#include "shell/desktop_settings.hpp"

#include "engine/log.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

namespace bolimo {
namespace {

using Json = nlohmann::ordered_json;

// A missing key or a value of another JSON type leaves out untouched, so the default already in it
// stands. For an int field, 80 is taken but 80.0 and "80" are not.
template <class T> void take(const Json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) out = it->get<bool>();
    } else if constexpr (std::is_same_v<T, int>) {
        if (it->is_number_integer()) out = it->get<int>();
    } else {
        if (it->is_string()) out = it->get<std::string>();
    }
}

// Entries that are not arrays are dropped, as are elements that are not non-empty strings. An
// array with nothing usable still makes an entry with an empty list, which differs from the action
// being absent.
std::map<std::string, std::vector<std::string>> bindings(const Json& j, const char* key) {
    std::map<std::string, std::vector<std::string>> out;
    auto it = j.find(key);
    if (it == j.end() || !it->is_object()) return out;
    for (const auto& [accion, lista] : it->items()) {
        if (!lista.is_array()) continue;
        std::vector<std::string> v;
        for (const auto& e : lista)
            if (e.is_string() && !e.get<std::string>().empty()) v.push_back(e.get<std::string>());
        out[accion] = std::move(v);
    }
    return out;
}

} // namespace

void DesktopSettingsFile::keepAside(const std::string& why) {
    namespace fs = std::filesystem;
    // Takes the first free suffix: with .bad-1 and .bad-2 present, the file becomes .bad-3. One
    // rename is tried, and its failure ends the search too.
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = std::string(DesktopSettings::FILE_NAME) + ".bad-" + std::to_string(n);
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link also counts as a taken name.
        if (fs::exists(fs::symlink_status(files_.dir() / aside, ec))) continue;
        // A folder or other non-file in the way is moved too, so the next save can write.
        fs::rename(files_.dir() / DesktopSettings::FILE_NAME, files_.dir() / aside, ec);
        if (!ec) {
            engine::logWarn(std::string("settings: ") + DesktopSettings::FILE_NAME + " " + why +
                            "; kept aside as " + aside + ", defaults used");
        } else {
            engine::logError(std::string("settings: ") + DesktopSettings::FILE_NAME + " " + why +
                             "; cannot keep it aside: " + ec.message());
        }
        return;
    }
    engine::logError(std::string("settings: ") + DesktopSettings::FILE_NAME + " " + why +
                     "; no free name to keep it aside");
}

DesktopSettings DesktopSettingsFile::load() {
    namespace fs = std::filesystem;
    DesktopSettings s;
    const fs::path path = files_.dir() / DesktopSettings::FILE_NAME;
    std::error_code ec;
    const auto st = fs::symlink_status(path, ec);
    if (ec || st.type() == fs::file_type::not_found) return s;
    // A symbolic link lands here even when it points to a regular file; the link is moved and its
    // target stays put.
    if (st.type() != fs::file_type::regular) {
        keepAside("is not a regular file");
        return s;
    }
    const auto size = fs::file_size(path, ec);
    if (ec || size > DesktopSettings::MAX_BYTES) {
        keepAside("is larger than " + std::to_string(DesktopSettings::MAX_BYTES) + " bytes");
        return s;
    }
    const auto text = files_.readAll(DesktopSettings::FILE_NAME);
    if (!text) return s; // unreadable: logged by Files, and left as it is
    // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
    const Json j = Json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        keepAside("is not a JSON object");
        return s;
    }
    take(j, "musicVolume", s.musicVolume);
    take(j, "effectsVolume", s.effectsVolume);
    take(j, "fullscreen", s.fullscreen);
    take(j, "windowW", s.windowW);
    take(j, "windowH", s.windowH);
    take(j, "keepAspect", s.keepAspect);
    take(j, "smooth", s.smooth);
    take(j, "hidpi", s.hidpi);
    take(j, "flashing", s.flashing);
    take(j, "language", s.language);
    s.keys = bindings(j, "keys");
    s.pad = bindings(j, "pad");
    // Out of range gives the default rather than a silent or unusable game.
    const DesktopSettings d;
    // Replaced, not clamped: 101 and -5 both become the default 100, while 0 stays as silence.
    if (s.musicVolume < 0 || s.musicVolume > 100) s.musicVolume = d.musicVolume;
    if (s.effectsVolume < 0 || s.effectsVolume > 100) s.effectsVolume = d.effectsVolume;
    // Width and height fall back together, so 100 x 700 becomes 960 x 640 rather than a mix of
    // file and default.
    if (s.windowW < 160 || s.windowW > 16384 || s.windowH < 160 || s.windowH > 16384) {
        s.windowW = d.windowW;
        s.windowH = d.windowH;
    }
    if (s.flashing != "full" && s.flashing != "pulse" && s.flashing != "none") s.flashing = d.flashing;
    return s;
}

std::string DesktopSettingsFile::toJson(const DesktopSettings& s) {
    Json j;
    j["musicVolume"] = s.musicVolume;
    j["effectsVolume"] = s.effectsVolume;
    j["fullscreen"] = s.fullscreen;
    j["windowW"] = s.windowW;
    j["windowH"] = s.windowH;
    j["keepAspect"] = s.keepAspect;
    j["smooth"] = s.smooth;
    j["hidpi"] = s.hidpi;
    j["flashing"] = s.flashing;
    j["language"] = s.language;
    // Created before the loop so that an empty map is still written as {} and not left out.
    j["keys"] = Json::object();
    for (const auto& [a, v] : s.keys)
        j["keys"][a] = v;
    j["pad"] = Json::object();
    for (const auto& [a, v] : s.pad)
        j["pad"][a] = v;
    return j.dump(2) + "\n";
}

bool DesktopSettingsFile::save(const DesktopSettings& s) {
    // Another game owns the folder: this one keeps its settings to itself.
    if (files_.readOnly()) return false;
    if (!files_.writeWhole(DesktopSettings::FILE_NAME, toJson(s))) {
        engine::logError(std::string("settings: cannot write ") + DesktopSettings::FILE_NAME);
        return false;
    }
    return true;
}

} // namespace bolimo
