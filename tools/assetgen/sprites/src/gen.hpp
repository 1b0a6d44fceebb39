// Entry points of the sprite generator; each writes its sheets into the image folder.
#pragma once
#include <filesystem>

namespace bolimo::sprites {

struct Ctx {
    std::filesystem::path img; // <assets>/img
};

void genChica(const Ctx& ctx);
void genAfro(const Ctx& ctx);
void genEffects(const Ctx& ctx);
void genPickups(const Ctx& ctx);
void genHud(const Ctx& ctx);

} // namespace bolimo::sprites
