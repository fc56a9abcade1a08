// The game's music and jingles, written as scores for the song renderer.
#pragma once

#include "sound/Dsp.h"

#include <string>

namespace assetgen::sound::tunes {

// Music: the stage and map loops, the title theme and the story theme.
Audio gamestageBg(std::string& error);
Audio mapsceneBg(std::string& error);
Audio gameLogo(std::string& error);
Audio journeySuccess(std::string& error);

// Jingles.
Audio dingDing(std::string& error);
Audio dingLoop(std::string& error);
Audio getItem(std::string& error);
Audio itemFanfare(std::string& error);
Audio stageClearFanfare(std::string& error);
Audio tadaClear(std::string& error);

} // namespace assetgen::sound::tunes
