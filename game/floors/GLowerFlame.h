// A flame floor (906): a vent that burns in bursts.
#pragma once

#include "stage/GLower.h"

namespace DenGame {

class GLowerFlame : public GLower {
public:
    // Null when the frame does not exist.
    static engine::Ref<GLowerFlame> create(const std::string& frameName)
    {
        return withFrame(new GLowerFlame, frameName, kAnchorMiddleTop);
    }

    // Seconds before the first burst; 0 means wait one firerate instead.
    [[nodiscard]] float getDelay() const { return m_delay; }
    void setDelay(float seconds) { m_delay = seconds; }
    // Seconds of rest between bursts.
    [[nodiscard]] float getFirerate() const { return m_firerate; }
    void setFirerate(float seconds) { m_firerate = seconds; }
    // Seconds a burst lasts.
    [[nodiscard]] float getDuration() const { return m_duration; }
    void setDuration(float seconds) { m_duration = seconds; }

protected:
    GLowerFlame() = default;

private:
    float m_delay = 0.0f;
    float m_firerate = 0.5f;
    float m_duration = 5.0f;
};

} // namespace DenGame
