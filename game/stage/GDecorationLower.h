// A floor decoration (codes 601-604): weeds, a crack, a pothole or pebbles.
#pragma once

#include "stage/GDecoration.h"

namespace DenGame {

class GDecorationLower : public GDecoration {
public:
    // Anchored at its centre; null when the frame does not exist.
    static engine::Ref<GDecorationLower> create(const std::string& frameName)
    {
        return withFrame(new GDecorationLower, frameName, kAnchorCentre);
    }

    // Frost covers it (the frozen picture): it never freezes again.
    [[nodiscard]] bool isFrozen() const { return m_frozen; }
    void setFrozen(bool frozen) { m_frozen = frozen; }

private:
    GDecorationLower() = default;

    bool m_frozen = false;
};

} // namespace DenGame
