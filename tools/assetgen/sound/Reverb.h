// A small stereo room (parallel damped combs into allpasses) that gives music and bells air.
#pragma once

#include "sound/Dsp.h"

namespace assetgen::sound {

struct RoomSettings {
    // Feedback of the combs: 0.7 a small room, 0.85 a hall.
    double feedback = 0.78;
    // High-frequency loss per echo (0 bright, 1 dull).
    double damping = 0.35;
    float wet = 0.22;
    // Seconds added to a one-shot so its echo dies out.
    double tail = 1.5;
};

// The dry sound with the room added, always stereo. A loop is processed as if it had been
// playing already, so its echo wraps around and the loop stays seamless.
[[nodiscard]] Audio addRoom(const Audio& dry, const RoomSettings& room, bool loop);

} // namespace assetgen::sound
