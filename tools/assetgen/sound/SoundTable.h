// The list of sound files: each name with its recipe and how loud it is mastered.
#pragma once

#include "sound/Dsp.h"

#include <string>
#include <vector>

namespace assetgen::sound {

struct SoundRecipe {
    // File under "sounds/"; ".mp3" or ".ogg" picks the encoder.
    const char* file;
    Audio (*make)(std::string& error);
    // Peak level after mastering (0 to 1).
    float peak;
    // Loops keep their exact length; one-shots lose the silence at their end.
    bool loop = false;
};

[[nodiscard]] const std::vector<SoundRecipe>& soundRecipes();

} // namespace assetgen::sound
