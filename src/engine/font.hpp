#pragma once
// Fonts through SDL_ttf, opened once per (file, size). Fonts are named: the game registers
// its names ("TheRifleman") against files; an empty name is the platform's default font.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace bolimo::engine {

struct Color {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

void registerFont(const std::string& name, const std::string& file);
// The file behind a name; unknown names fall back to the default font.
std::string fontFile(const std::string& name);
TTF_Font* openFont(const std::string& name, int size);
// Renders UTF-8 text (blended); nullptr for empty text or a missing font.
SDL_Surface* renderText(const std::string& fontName, int size, const std::string& text, Color c);
// White text with a black outline of `outline` pixels around it (0: none); the picture is
// 2 × outline larger each way than the plain text.
SDL_Surface* renderOutlined(const std::string& fontName, int size, const std::string& text, int outline);

class Texture;
// The characters of numbers ("0123456789:+-.,/ ") side by side in one picture, white (with a
// black outline when asked), made once per font, size and outline: counters that change
// every frame draw from it and upload nothing new.
struct GlyphStrip {
    std::shared_ptr<Texture> texture;
    int height = 0;
    std::array<int, 128> x{}, w{}; // place and width of each character; w 0: not in the strip
};
inline constexpr const char* kStripChars = "0123456789:+-.,/ ";
// Whether every character of `text` is in the strip.
bool fitsStrip(const std::string& text);
const GlyphStrip* glyphStrip(const std::string& fontName, int size, int outline);

// Width and height in pixels of the text as it would render.
bool measureText(const std::string& fontName, int size, const std::string& text, int& w, int& h);
// Small white label in the default font (placeholders, debug).
SDL_Surface* renderLabel(const std::string& text, int size);
void closeAllFonts();

} // namespace bolimo::engine
