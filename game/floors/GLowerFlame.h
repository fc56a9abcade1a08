// A flame floor (906): a vent that burns in bursts. After its start delay it shoots flames for
// `duration` seconds, rests for `firerate` seconds, and starts again; the fox on it while it
// burns burns to death. An object standing on it smothers it; the end of play stops it.
#pragma once

#include "engine/event/EventListener.h"
#include "stage/GLower.h"

namespace DenGame {

class GLowerFlame : public GLower {
public:
    // Null when the frame does not exist.
    static engine::Ref<GLowerFlame> create(const std::string& frameName)
    {
        return withFrame(new GLowerFlame, frameName, kAnchorMiddleTop);
    }

    // Seconds before the first burst; 0 means wait one firerate instead. Negative times count
    // as 0.
    [[nodiscard]] float getDelay() const { return m_delay; }
    void setDelay(float seconds);
    // Seconds of rest between bursts.
    [[nodiscard]] float getFirerate() const { return m_firerate; }
    void setFirerate(float seconds);
    // Seconds a burst lasts.
    [[nodiscard]] float getDuration() const { return m_duration; }
    void setDuration(float seconds);

    // Switches the cycle on (from its start delay) or off (at once), when that changes anything.
    void enable(bool on);
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    [[nodiscard]] bool isBurning() const { return m_burning; }
    // Starts the cycle, or stops it at once.
    void emitFlame(bool start);
    // Burns the fox when it can be hit on this floor; true when it did.
    bool checkPlayerPositionWithNotification();
    // One rising flame of `scale` on the layer.
    static void showFlameAnimation(engine::Node* layer, engine::Vec2 position, int depth, float scale);
    // How many times a burst repeats its flame after the first: trunc((duration - 0.65) / 0.07
    // + 1), never below 0.
    [[nodiscard]] static unsigned int flameRepeats(float duration);

    ~GLowerFlame() override;

    // Adds the vents, starts the cycle when nothing stands on the floor, and listens for the end
    // of play and for pause.
    void onEnter() override;
    void onExit() override;

protected:
    GLowerFlame() = default;

private:
    void onStartEmit(float dt);
    void onEmitFlame(float dt);
    void onEmitDone(float dt);
    void onStopWithDelay(float dt);
    void startFlameSound();
    void stopFlameSound();
    void coolVents();
    void listenForFox();
    void removeListeners();
    [[nodiscard]] engine::Sprite* vent(int tag) const;

    float m_delay = 0.0f;
    float m_firerate = 0.5f;
    float m_duration = 5.0f;
    bool m_burning = false;
    bool m_enabled = false;
    // Whether this floor holds a share of the sound centre's flame loop.
    bool m_soundHeld = false;
    engine::Ref<engine::EventListenerCustom> m_clearEvent;
    engine::Ref<engine::EventListenerCustom> m_changeMapEvent;
    engine::Ref<engine::EventListenerCustom> m_foxEvent;
    engine::Ref<engine::EventListenerCustom> m_pauseEvent;
    engine::Ref<engine::EventListenerCustom> m_resumeEvent;
};

} // namespace DenGame
