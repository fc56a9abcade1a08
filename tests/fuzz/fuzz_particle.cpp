// Fuzzes the Particle Designer reader with arbitrary plist bytes.
#include "engine/core/Log.h"
#include "engine/resource/ParticleDescription.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const engine::log::Capture quiet;
    const auto d = engine::parseParticleDescription(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz/p.plist");
    // What a particle system relies on: a bounded particle count and a finite emission rate.
    if (d && (d->maxParticles < 1 || d->maxParticles > 100000 || !std::isfinite(d->emissionRate) || d->emissionRate < 0))
        __builtin_trap();
    return 0;
}
