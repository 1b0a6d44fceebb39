/*
 * Answers three independent questions about the machine: language, model and writable folder. In
 * each, a non-empty override is used before anything else, and a fixed fallback means the caller
 * gets a usable string.
 */
#include "engine/device.hpp"

#include "engine/log.hpp"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

namespace bolimo::engine {

std::string deviceLanguage(const std::string& override) {
    auto clean = [](std::string s) {
        if (s.size() > 2) s.resize(2);
        for (char& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    // The override is normalised too: "ES_mx" becomes "es".
    if (!override.empty()) return clean(override);
    if (SDL_Locale* locs = SDL_GetPreferredLocales()) {
        // Copied before SDL_free, which releases the strings along with the list. Only the first,
        // most preferred locale is considered.
        std::string lang = locs[0].language ? locs[0].language : "";
        SDL_free(locs);
        if (lang.size() >= 2) return clean(lang);
    }
    return "en";
}

std::string deviceModel(const std::string& override) {
    return override.empty() ? std::string("Desktop") : override;
}

std::string documentsDir(const std::string& override) {
    if (!override.empty()) return override;
    char* p = SDL_GetPrefPath("Vextara", "BolimoNinja");
    if (!p) {
        logWarn(std::string("no preference path, using the current folder: ") + SDL_GetError());
        return ".";
    }
    std::string s(p);
    SDL_free(p);
    return s;
}

} // namespace bolimo::engine
