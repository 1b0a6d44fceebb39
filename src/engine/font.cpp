/*
 * Turns font names and words into SDL surfaces, glyph strips and text sizes. A name is resolved to
 * a file by fontFile, and open fonts are cached by that file and size in the thread's EngineState,
 * so names for the same file share a font. The first openFont of a state registers it as a user of
 * SDL_ttf, and closeFontsOf gives that up after closing its fonts. Measured sizes are kept apart,
 * in a table all threads share.
 */
#include "engine/font.hpp"

#include "engine/engine_state.hpp"
#include "engine/log.hpp"
#include "engine/texture.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace bolimo::engine {
namespace {
// SDL_ttf keeps one FreeType library for the process: its start and end, and opening and
// closing a font (which make and free faces in it), happen under this lock. Each game has
// fonts of its own, so rendering and measuring need no lock.
std::mutex gFreeType;
// Counts the states whose ttf flag is true, and changes only under gFreeType. Going from 0 to 1
// starts SDL_ttf; going back to 0 ends it.
int gTtfUsers = 0;

// Returns nullptr when the file cannot be opened. It takes gFreeType itself, so a caller must not
// already hold that non-recursive lock.
TTF_Font* openLocked(const std::string& file, int size, int outline = 0) {
    std::lock_guard<std::mutex> lock(gFreeType);
    TTF_Font* f = TTF_OpenFont(file.c_str(), size);
    if (f && outline > 0) TTF_SetFontOutline(f, outline);
    return f;
}

// The outline is a setting of the font object, so each width needs a font of its own, apart from
// openFonts. SDL_ttf must already be started; renderOutlined sees to that. A failed open is stored
// as nullptr and not tried again.
TTF_Font* openOutlined(const std::string& name, int size, int outline) {
    EngineState& st = engineState();
    const std::string file = fontFile(name);
    auto key = std::make_tuple(file, size, outline);
    auto it = st.outlinedFonts.find(key);
    if (it != st.outlinedFonts.end()) return it->second;
    TTF_Font* f = file.empty() ? nullptr : openLocked(file, size, outline);
    st.outlinedFonts[key] = f;
    return f;
}

bool ensureTtf() {
    EngineState& st = engineState();
    // Needs no lock, since the state belongs to this thread. If the start fails, neither flag nor
    // count changes, so a later call tries again.
    if (st.ttf) return true;
    std::lock_guard<std::mutex> lock(gFreeType);
    if (gTtfUsers == 0 && TTF_Init() != 0) {
        logOnce(LogLevel::Error, "ttf-init", std::string("SDL_ttf init failed: ") + TTF_GetError());
        return false;
    }
    ++gTtfUsers;
    st.ttf = true;
    return true;
}

// Text sizes by font file, size and words, for the process: a size depends on nothing else
// and shaping a text again costs more than the rest of a headless frame.
std::shared_mutex gMeasuresLock;
// Holds plain numbers and no font pointers, so entries stay valid after closeFontsOf.
std::map<std::tuple<std::string, int, std::string>, std::pair<int, int>> gMeasures;

std::string defaultFontFile() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The game's own asset wins over the system font; with neither present the result is empty,
    // which callers take as no font.
    for (const std::string& p :
         {assetPath("fonts/default.ttf"), std::string("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")}) {
        if (fs::is_regular_file(p, ec)) return p;
    }
    return {};
}
} // namespace

void registerFont(const std::string& name, const std::string& file) {
    // Registering under "" sets the font for names that resolve to nothing else. Caches are keyed
    // by file, so giving a name another file does not bring back the old font.
    engineState().fontNames[name] = file;
}

// Tries the registered name, then the name as a path to an existing file, then the "" entry, then
// the default. An unknown "title" with "" set to "a.ttf" therefore gives "a.ttf".
std::string fontFile(const std::string& name) {
    const auto& names = engineState().fontNames;
    auto it = names.find(name);
    if (it != names.end()) return it->second;
    if (!name.empty()) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(name, ec)) return name;
    }
    auto d = names.find("");
    return d != names.end() ? d->second : defaultFontFile();
}

TTF_Font* openFont(const std::string& name, int size) {
    if (!ensureTtf()) return nullptr;
    EngineState& st = engineState();
    const std::string file = fontFile(name);
    auto key = std::make_pair(file, size);
    auto it = st.openFonts.find(key);
    if (it != st.openFonts.end()) return it->second;
    TTF_Font* f = file.empty() ? nullptr : openLocked(file, size);
    if (!f) {
        logOnce(LogLevel::Warn, "font:" + name, "cannot open font '" + name + "' (" + file + ")");
        const std::string fallback = defaultFontFile();
        // Skipped when the default is the very file that just failed.
        if (!fallback.empty() && fallback != file) f = openLocked(fallback, size);
    }
    // Stored under the requested file even if the fallback or nullptr was the outcome, so a bad
    // file is tried once and not at each text.
    st.openFonts[key] = f;
    return f;
}

// The caller owns the surface and must free it. nullptr covers empty text, no usable font and a
// failed rendering.
SDL_Surface* renderText(const std::string& fontName, int size, const std::string& text, Color c) {
    if (text.empty()) return nullptr;
    TTF_Font* f = openFont(fontName, size);
    if (!f) return nullptr;
    return TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{c.r, c.g, c.b, c.a});
}

SDL_Surface* renderOutlined(const std::string& fontName, int size, const std::string& text, int outline) {
    if (outline <= 0) return renderText(fontName, size, text, Color{255, 255, 255, 255});
    if (text.empty() || !ensureTtf()) return nullptr;
    TTF_Font* fill = openFont(fontName, size);
    TTF_Font* edge = openOutlined(fontName, size, outline);
    // Without an outline font the words still appear, in plain white.
    if (!fill || !edge) return renderText(fontName, size, text, Color{255, 255, 255, 255});
    SDL_Surface* back = TTF_RenderUTF8_Blended(edge, text.c_str(), SDL_Color{0, 0, 0, 255});
    SDL_Surface* front = TTF_RenderUTF8_Blended(fill, text.c_str(), SDL_Color{255, 255, 255, 255});
    // If only the edge was made, it is freed and nullptr returned; if only the fill was made, the
    // text goes out without its edge.
    if (!back || !front) {
        if (back) SDL_FreeSurface(back);
        return front;
    }
    // Blending lets the black edge show through the transparent parts of the fill.
    SDL_SetSurfaceBlendMode(front, SDL_BLENDMODE_BLEND);
    // The edge reaches outline pixels beyond the glyph on each side, so the fill is shifted by
    // that much: with outline 2 it lands at (2, 2).
    SDL_Rect at{outline, outline, front->w, front->h};
    SDL_BlitSurface(front, nullptr, back, &at);
    SDL_FreeSurface(front);
    return back;
}

bool fitsStrip(const std::string& text) {
    if (text.empty()) return false;
    const std::string chars = kStripChars;
    // Compares single bytes, matching glyphStrip, which renders one byte at a time.
    for (char c : text)
        if (chars.find(c) == std::string::npos) return false;
    return true;
}

const GlyphStrip* glyphStrip(const std::string& fontName, int size, int outline) {
    auto& strips = engineState().strips;
    auto key = std::make_tuple(fontFile(fontName), size, outline);
    auto it = strips.find(key);
    if (it != strips.end()) return it->second.texture ? &it->second : nullptr;
    // The entry exists before anything is drawn, so a failed build leaves one without a texture
    // and later calls return nullptr at once. Map references stay valid on insertion, and the
    // returned pointer lasts until closeFontsOf clears the strips.
    GlyphStrip& g = strips[key];
    std::vector<SDL_Surface*> parts;
    int total = 0, height = 0;
    for (const char* c = kStripChars; *c; ++c) {
        SDL_Surface* p = renderOutlined(fontName, size, std::string(1, *c), outline);
        // Failed glyphs are pushed as nullptr too, keeping parts[i] in step with kStripChars[i].
        parts.push_back(p);
        if (!p) continue;
        g.x[static_cast<size_t>(*c)] = total;
        g.w[static_cast<size_t>(*c)] = p->w;
        // The extra pixel separates neighbours. Widths 10 and 12 give x of 0 and 11, and a total
        // of 24.
        total += p->w + 1;
        height = std::max(height, p->h);
    }
    SDL_Surface* strip =
        total > 0 ? SDL_CreateRGBSurfaceWithFormat(0, total, height, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    if (strip) {
        SDL_FillRect(strip, nullptr, 0);
        for (size_t i = 0; kStripChars[i]; ++i) {
            SDL_Surface* p = parts[i];
            if (!p) continue;
            // Copies colour and alpha unchanged; blending onto the transparent strip would darken
            // the soft edges.
            SDL_SetSurfaceBlendMode(p, SDL_BLENDMODE_NONE);
            SDL_Rect at{g.x[static_cast<size_t>(kStripChars[i])], 0, p->w, p->h};
            SDL_BlitSurface(p, nullptr, strip, &at);
        }
        g.height = height;
        g.texture = std::make_shared<Texture>("glyphs", strip);
    }
    for (SDL_Surface* p : parts)
        if (p) SDL_FreeSurface(p);
    return g.texture ? &g : nullptr;
}

// Failures are not stored. A hit needs no open font, nor even a started SDL_ttf.
bool measureText(const std::string& fontName, int size, const std::string& text, int& w, int& h) {
    w = h = 0;
    auto key = std::make_tuple(fontFile(fontName), size, text);
    {
        std::shared_lock<std::shared_mutex> lock(gMeasuresLock);
        if (auto it = gMeasures.find(key); it != gMeasures.end()) {
            std::tie(w, h) = it->second;
            return true;
        }
    }
    TTF_Font* f = openFont(fontName, size);
    if (!f) return false;
    // Empty text has width 0 but still the height of a line.
    if (text.empty()) {
        h = TTF_FontHeight(f);
    } else if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) {
        return false;
    }
    // The lock was free during measuring, so two threads may measure the same text; emplace keeps
    // the first of two equal results.
    std::unique_lock<std::shared_mutex> lock(gMeasuresLock);
    gMeasures.emplace(std::move(key), std::make_pair(w, h));
    return true;
}

SDL_Surface* renderLabel(const std::string& text, int size) {
    return renderText("", size, text, Color{255, 255, 255, 255});
}

void closeAllFonts() {
    // Fonts can be used again afterwards: the next openFont starts SDL_ttf if needed and reopens
    // the file.
    closeFontsOf(engineState());
}

// Takes the state as a parameter because its destructor calls this, when it may not be the
// thread's current one. Fonts are closed before TTF_Quit, which must come last. Emptied maps and a
// cleared flag make a second call do nothing, so the user count drops once per state.
void closeFontsOf(EngineState& st) {
    st.strips.clear();
    std::lock_guard<std::mutex> lock(gFreeType);
    for (auto& [k, f] : st.openFonts)
        if (f) TTF_CloseFont(f);
    st.openFonts.clear();
    for (auto& [k, f] : st.outlinedFonts)
        if (f) TTF_CloseFont(f);
    st.outlinedFonts.clear();
    // The last game to let go ends SDL_ttf, as each one alone did.
    if (st.ttf && --gTtfUsers == 0) TTF_Quit();
    st.ttf = false;
}

} // namespace bolimo::engine
