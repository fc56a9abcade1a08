// Compressing finished sounds into the two formats the game plays: MP3 and Ogg Vorbis.
#pragma once

#include "sound/Dsp.h"

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen::sound {

using Bytes = std::vector<std::uint8_t>;

// Constant bit rate MP3 with a gapless-playback header (encoder delay and padding), no ID3
// tag. Empty and `error` set when the encoder refuses.
[[nodiscard]] Bytes encodeMp3(const Audio& audio, int kbps, std::string& error);
// Ogg Vorbis at a quality of -0.1 to 1, with a fixed stream serial so the bytes never change.
[[nodiscard]] Bytes encodeOgg(const Audio& audio, float quality, std::string& error);

} // namespace assetgen::sound
