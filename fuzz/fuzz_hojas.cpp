// Sheet tables: a picture's frame table and a module's animation table.
#include "fuzz_comun.hpp"

#include "engine/sheet.hpp"
#include "level/sprite_animation.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bolimo::fuzz::silencia();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(bolimo::fuzz::texto(data, size));
    std::string error;
    bolimo::engine::SpriteSheet::parse(text, error);
    if (auto carta = bolimo::parseCartaRodaje(text, "fuzz.json", error)) (void)carta->maxFrame();
    return 0;
}
