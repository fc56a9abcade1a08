// Test helper: the engine's process-wide services set up for a test and put back after it: a
// store in memory, an audio backend that records, the director on the game's window, empty caches.
#pragma once

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Math.h"
#include "engine/director/Director.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/Texture.h"
#include "engine/store/MemoryStore.h"

#include <memory>
#include <utility>

namespace support {

// Installs a store in memory and a recording audio backend; the previous ones come back at the end.
class EngineServices {
public:
    EngineServices()
        : m_previousStore(engine::KeyValueStore::install(std::make_unique<engine::MemoryStore>()))
    {
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        m_audio = backend.get();
        m_previousBackend = engine::AudioEngine::instance().setBackend(std::move(backend));
    }
    ~EngineServices()
    {
        engine::AudioEngine::instance().setBackend(std::move(m_previousBackend));
        engine::KeyValueStore::install(std::move(m_previousStore));
    }
    EngineServices(const EngineServices&) = delete;
    EngineServices& operator=(const EngineServices&) = delete;

    // What the game played, paused and stopped while this is installed.
    [[nodiscard]] engine::RecordingAudioBackend* audio() const noexcept { return m_audio; }

private:
    std::unique_ptr<engine::KeyValueStore> m_previousStore;
    std::unique_ptr<engine::AudioBackend> m_previousBackend;
    engine::RecordingAudioBackend* m_audio = nullptr;
};

// An empty director whose window and design resolution are both `window`.
inline void resetDirector(engine::Size window)
{
    auto& director = engine::Director::instance();
    director.reset();
    director.setFrameSize(window);
    director.setDesignResolution(window);
}

// Forgets every sprite frame and texture loaded so far.
inline void clearImageCaches()
{
    engine::SpriteFrameCache::instance().clear();
    engine::TextureCache::instance().clear();
}

} // namespace support
