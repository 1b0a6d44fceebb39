// Recipes for every sound effect and cry of the game, by file name.
#pragma once

#include <string>
#include <vector>

#include "dsp.hpp"

namespace bolimo::audiogen {

struct SoundRecipe {
    std::string file; // e.g. "snd_moneda.mp3"
    Buf (*render)();  // mono, finished (normalised, faded)
};

const std::vector<SoundRecipe>& soundRecipes();

} // namespace bolimo::audiogen
