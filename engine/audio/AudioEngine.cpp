// The audio engine singleton and the silent backend it starts with.
#include "engine/audio/AudioEngine.h"

namespace engine {
namespace {
// No device: every play fails (returns kInvalidSoundId) and every other call does nothing.
class SilentAudioBackend final : public AudioBackend {
public:
    int play(std::string_view, bool, float) override { return kInvalidSoundId; }
    void stop(int) override {}
    void pause(int) override {}
    void resume(int) override {}
    void stopAll() override {}
    void pauseAll() override {}
    void resumeAll() override {}
    void setVolume(int, float) override {}
    void preload(std::string_view) override {}
    void uncache(std::string_view) override {}
    void uncacheAll() override {}
};
} // namespace

AudioEngine::AudioEngine() : m_backend(std::make_unique<SilentAudioBackend>()) {}

AudioEngine& AudioEngine::instance()
{
    static AudioEngine engine;
    return engine;
}

std::unique_ptr<AudioBackend> AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend)
{
    if (!backend)
        backend = std::make_unique<SilentAudioBackend>();
    std::swap(m_backend, backend);
    return backend;
}

} // namespace engine
