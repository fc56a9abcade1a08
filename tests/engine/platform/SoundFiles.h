// Short test tones written as .wav, .ogg and .mp3 files, for the audio backend tests.
#pragma once

#include <filesystem>
#include <string>

namespace bttest {

// A sine tone of `seconds` at 44.1 kHz mono in the format the extension names ("wav", "ogg",
// "mp3"); false when it cannot be written.
bool writeTone(const std::filesystem::path& file, const std::string& format, float seconds);

} // namespace bttest
