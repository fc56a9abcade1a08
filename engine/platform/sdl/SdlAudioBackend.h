// The SDL_mixer audio backend: .ogg, .mp3 and .wav files decoded once into memory and played on
// mixer channels; every play gets a fresh id.
#pragma once

#include "engine/audio/AudioEngine.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    // Null (and a log line) when there is no audio device; the caller stays silent then.
    [[nodiscard]] static std::unique_ptr<SdlAudioBackend> open();
    ~SdlAudioBackend() override;

    int play(std::string_view file, bool loop, float volume) override;
    void stop(int id) override;
    void pause(int id) override;
    void resume(int id) override;
    void stopAll() override;
    void pauseAll() override;
    void resumeAll() override;
    void setVolume(int id, float volume) override;
    void preload(std::string_view file) override;
    void uncache(std::string_view file) override;
    void uncacheAll() override;

    // The samples the mixer plays for a file, decoded as play() decodes it: interleaved 16-bit
    // at the device's rate and channel count. Empty when the file cannot be decoded.
    struct Samples {
        int rate = 0;
        int channels = 0;
        std::span<const std::int16_t> samples;
    };
    [[nodiscard]] Samples decodedSamples(std::string_view file);

    // True while the sound is playing or paused.
    [[nodiscard]] bool isActive(int id) const;
    [[nodiscard]] bool isPaused(int id) const;
    [[nodiscard]] std::size_t cachedCount() const noexcept { return m_chunks.size(); }

private:
    SdlAudioBackend() = default;
    // The decoded file, loading it on first use; null when it cannot be decoded.
    [[nodiscard]] Mix_Chunk* chunk(std::string_view file);
    // The mixer channel still playing this id, or -1.
    [[nodiscard]] int channelOf(int id) const;
    void freeChunk(Mix_Chunk* chunk);

    std::unordered_map<std::string, Mix_Chunk*> m_chunks;
    // Id of the sound each channel was last given.
    std::vector<int> m_channelIds;
    int m_nextId = 1;
};

} // namespace engine
