// A prism (1209), from the stage or set by the player's prism item: it passes beams on like a
// linker but does not count for the exit, and asks the network to reach it when it appears.
#pragma once

#include "lasers/GObstacleLaserLinker.h"

namespace DenGame {

class GObstaclePrism : public GObstacleLaserLinker {
public:
    // Null when the frame does not exist.
    static engine::Ref<GObstaclePrism> create(const std::string& frameName)
    {
        return withFrame(new GObstaclePrism, frameName, kAnchorMiddleBottom);
    }

    void onEnter() override;
    void setMapPosition(int row, int col) override;

protected:
    GObstaclePrism() = default;

    void showPower(bool powered, float delay) override;
    void lightFlame(float delay) override;
    void reportLink(bool linked) override;
};

} // namespace DenGame
