// Shared set-up of the particle tests: a scratch data folder, pictures and ready descriptions.
#pragma once

#include "support/TempDataFolder.h"

#include "engine/resource/ParticleDescription.h"
#include "engine/resource/Texture.h"

#include <cstdint>
#include <vector>

namespace particletest {

// A data folder of its own for one test, with an empty texture cache before and after.
class ScratchDataFolder : public support::TempDataFolder {
public:
    ScratchDataFolder()
        : TempDataFolder("brushtrail-particles")
    {
        engine::TextureCache::instance().clear();
    }
    ~ScratchDataFolder() { engine::TextureCache::instance().clear(); }
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;
};

// An in-memory picture for systems made straight from a description.
inline engine::Ref<engine::Texture> whiteTexture()
{
    return engine::makeRef<engine::Texture>("white", engine::Size{2, 2}, std::vector<std::uint8_t>(16, 255));
}

// A gravity emitter without spread: every particle is born at the origin, lives `life` seconds,
// and `maxParticles` live at once at most.
inline engine::ParticleDescription plainEmitter(int maxParticles, float life, float duration)
{
    engine::ParticleDescription d;
    d.maxParticles = maxParticles;
    d.lifespan = life;
    d.emissionRate = float(maxParticles) / life;
    d.duration = duration;
    d.startSize = 8;
    d.textureFile = "white.png";
    return d;
}

} // namespace particletest
