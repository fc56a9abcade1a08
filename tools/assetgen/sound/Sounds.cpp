// Renders the sound table on a few threads, encodes each file and writes it in place.
#include "sound/Sounds.h"

#include "FileOut.h"
#include "sound/Encoders.h"
#include "sound/SoundTable.h"

#include <algorithm>
#include <atomic>
#include <iostream>
#include <mutex>
#include <string_view>
#include <thread>

namespace assetgen {
namespace {
using namespace sound;

// Mono effects are small at 64 kbps; music keeps its stereo width at 112 kbps.
constexpr int kMonoKbps = 64;
constexpr int kStereoKbps = 112;
constexpr float kOggQuality = 0.3f;
// About -66 dB: where a one-shot's ring can no longer be heard over a game.
constexpr float kSilence = 0.0005f;

bool endsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool makeSound(const SoundRecipe& recipe, const std::filesystem::path& folder, std::string& error)
{
    Audio audio = recipe.make(error);
    if (!error.empty())
        return false;
    if (audio.frames() == 0) {
        error = "the recipe made no samples";
        return false;
    }
    normalize(audio, recipe.peak);
    if (!recipe.loop)
        trimSilence(audio, kSilence);
    const Bytes bytes = endsWith(recipe.file, ".ogg")
        ? encodeOgg(audio, kOggQuality, error)
        : encodeMp3(audio, audio.stereo() ? kStereoKbps : kMonoKbps, error);
    if (bytes.empty())
        return false;
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!writeFileAtomically(folder / recipe.file, data)) {
        error = "the file could not be written";
        return false;
    }
    return true;
}

} // namespace

bool generateSounds(const std::filesystem::path& dataDir)
{
    const auto folder = dataDir / "sounds";
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code) {
        std::cerr << "assetgen: cannot create " << folder.string() << ": " << code.message() << "\n";
        return false;
    }
    const auto& recipes = soundRecipes();
    std::atomic<std::size_t> next { 0 };
    std::atomic<bool> ok { true };
    std::mutex reportLock;
    const auto work = [&] {
        for (std::size_t i = next++; i < recipes.size(); i = next++) {
            std::string error;
            if (!makeSound(recipes[i], folder, error)) {
                ok = false;
                const std::lock_guard lock(reportLock);
                std::cerr << "assetgen: cannot make sounds/" << recipes[i].file << ": " << error << "\n";
            }
        }
    };
    // Each file is independent, so the result is the same on any number of threads.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (auto& thread : pool)
        thread.join();
    return ok;
}

} // namespace assetgen
