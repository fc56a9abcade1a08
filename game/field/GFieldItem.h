// A treasure-chest pickup (1170-1172) that the fox collects by walking onto its cell.
#pragma once

#include "stage/GHigher.h"

namespace DenGame {

class GFieldItem : public GHigher {
public:
    // Null when the frame does not exist.
    static engine::Ref<GFieldItem> create(const std::string& frameName)
    {
        return withFrame(new GFieldItem, frameName, kAnchorMiddleBottom);
    }

    // Seconds that the pickup's effect lasts.
    [[nodiscard]] virtual unsigned int getDuration() const { return m_duration; }
    virtual void setDuration(unsigned int seconds) { m_duration = seconds; }

protected:
    GFieldItem() = default;

private:
    unsigned int m_duration = 0;
};

} // namespace DenGame
