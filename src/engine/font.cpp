#include "engine/font.hpp"

#include "engine/log.hpp"
#include "engine/texture.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <unordered_map>

namespace bolimo::engine {
namespace {
std::unordered_map<std::string, std::string> gNames;
std::map<std::pair<std::string, int>, TTF_Font*> gOpen;

bool ensureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        logOnce(LogLevel::Error, "ttf-init", std::string("SDL_ttf init failed: ") + TTF_GetError());
        return false;
    }
    return true;
}

std::string defaultFontFile() {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const std::string& p : {assetPath("fonts/default.ttf"),
                                 std::string("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")}) {
        if (fs::is_regular_file(p, ec)) return p;
    }
    return {};
}
} // namespace

void registerFont(const std::string& name, const std::string& file) { gNames[name] = file; }

std::string fontFile(const std::string& name) {
    auto it = gNames.find(name);
    if (it != gNames.end()) return it->second;
    if (!name.empty()) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(name, ec)) return name;
    }
    auto d = gNames.find("");
    return d != gNames.end() ? d->second : defaultFontFile();
}

TTF_Font* openFont(const std::string& name, int size) {
    if (!ensureTtf()) return nullptr;
    const std::string file = fontFile(name);
    auto key = std::make_pair(file, size);
    auto it = gOpen.find(key);
    if (it != gOpen.end()) return it->second;
    TTF_Font* f = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), size);
    if (!f) {
        logOnce(LogLevel::Warn, "font:" + name, "cannot open font '" + name + "' (" + file + ")");
        const std::string fallback = defaultFontFile();
        if (!fallback.empty() && fallback != file) f = TTF_OpenFont(fallback.c_str(), size);
    }
    gOpen[key] = f;
    return f;
}

SDL_Surface* renderText(const std::string& fontName, int size, const std::string& text, Color c) {
    if (text.empty()) return nullptr;
    TTF_Font* f = openFont(fontName, size);
    if (!f) return nullptr;
    return TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{c.r, c.g, c.b, c.a});
}

bool measureText(const std::string& fontName, int size, const std::string& text, int& w, int& h) {
    w = h = 0;
    TTF_Font* f = openFont(fontName, size);
    if (!f) return false;
    if (text.empty()) {
        h = TTF_FontHeight(f);
        return true;
    }
    return TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0;
}

SDL_Surface* renderLabel(const std::string& text, int size) {
    return renderText("", size, text, Color{255, 255, 255, 255});
}

void closeAllFonts() {
    for (auto& [k, f] : gOpen)
        if (f) TTF_CloseFont(f);
    gOpen.clear();
}

} // namespace bolimo::engine
