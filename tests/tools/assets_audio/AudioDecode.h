// Decoding the generated MP3 and Ogg Vorbis files back to samples, for the tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assettest {

struct Decoded {
    long rate = 0;
    int channels = 0;
    // Interleaved samples, -1 to 1.
    std::vector<float> samples;
    [[nodiscard]] std::size_t frames() const { return channels > 0 ? samples.size() / std::size_t(channels) : 0; }
    [[nodiscard]] double seconds() const { return rate > 0 ? double(frames()) / double(rate) : 0; }
};

// The whole file, or an error message in `error`. MP3 decoding drops the encoder's delay and
// padding as the file's Info frame gives them.
[[nodiscard]] Decoded decodeMp3(const std::filesystem::path& path, std::string& error);
[[nodiscard]] Decoded decodeOgg(const std::filesystem::path& path, std::string& error);
// By the file's extension.
[[nodiscard]] Decoded decodeAudio(const std::filesystem::path& path, std::string& error);

} // namespace assettest
