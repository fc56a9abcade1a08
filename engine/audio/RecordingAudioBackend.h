// An audio backend that plays nothing and records every call, for tests.
#pragma once

#include "engine/audio/AudioEngine.h"

#include <set>
#include <string>
#include <vector>

namespace engine {

class RecordingAudioBackend final : public AudioBackend {
public:
    enum class Op { Play, Stop, Pause, Resume, StopAll, PauseAll, ResumeAll, SetVolume, Preload, Uncache, UncacheAll };
    // One call. `file` for Play/Preload/Uncache; `loop` and `volume` for Play (volume also for
    // SetVolume); `id` is the id Play returned or the id a call named.
    struct Call {
        Op op = Op::Play;
        std::string file{};
        bool loop = false;
        float volume = 0;
        int id = kInvalidSoundId;
        bool operator==(const Call&) const = default;
    };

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

    [[nodiscard]] const std::vector<Call>& calls() const noexcept { return m_calls; }
    // Calls of one kind, in order.
    [[nodiscard]] std::vector<Call> calls(Op op) const;
    void clearCalls() { m_calls.clear(); }

    // A started sound stays playing until stopped (nothing here ends by itself); a paused one
    // is neither playing nor stopped.
    [[nodiscard]] bool isPlaying(int id) const { return m_playing.contains(id); }
    [[nodiscard]] bool isPaused(int id) const { return m_paused.contains(id); }
    [[nodiscard]] const std::set<int>& playingIds() const noexcept { return m_playing; }
    // The file a sound id was started with ("" for an unknown id).
    [[nodiscard]] std::string fileOf(int id) const;
    // Files preloaded and not uncached since.
    [[nodiscard]] const std::set<std::string, std::less<>>& preloaded() const noexcept { return m_preloaded; }

private:
    std::vector<Call> m_calls;
    std::vector<std::string> m_files; // by id - 1
    std::set<int> m_playing;
    std::set<int> m_paused;
    std::set<std::string, std::less<>> m_preloaded;
};

} // namespace engine
