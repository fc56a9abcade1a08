// A treasure chest on the grid (1170 speed-up, 1171 ghost, 1172 one more small dynamite) that the
// fox collects by walking onto its cell: it flies to the middle of the window, opens to show its
// gift and caption, and grants the gift.
#pragma once

#include "engine/event/EventListener.h"
#include "stage/GHigher.h"
#include "stage/StageDocument.h"

namespace DenGame {

class GFieldItem : public GHigher {
public:
    // Null when the frame does not exist.
    static engine::Ref<GFieldItem> create(const std::string& frameName)
    {
        return withFrame(new GFieldItem, frameName, kAnchorMiddleBottom);
    }

    // Seconds of speed-up or ghost state granted (5 unless the stage file says otherwise).
    [[nodiscard]] virtual unsigned int getDuration() const { return m_duration; }
    virtual void setDuration(unsigned int seconds) { m_duration = seconds; }

    // Stands 20 points above where an upper object stands on the cell.
    void setMapPosition(int row, int col) override;

    // Rises by 10 points, shrinks to 0.65, sparkles and watches for the fox.
    void onEnter() override;
    void onExit() override;
    // Once opened: kept in the middle of the window at its natural size, whatever the zoom.
    void update(float dt) override;

protected:
    GFieldItem() = default;

private:
    void removeListener();
    void onSparkle(float dt);
    void onFoxChangingPosition();
    void flyToTheMiddle();
    void onArrived();
    void grantGift();
    // One more small dynamite (1001) in the stage's item panel (tag 9), when there is one.
    void addDynamiteToPanel();
    void decorate();
    [[nodiscard]] engine::Vec2 windowMiddleOnField() const;

    unsigned int m_duration = kChestDefaultSeconds;
    engine::Ref<engine::EventListenerCustom> m_listener;
    // Seconds since it arrived in the middle of the window; below 0 until then.
    float m_shownFor = -1;
};

} // namespace DenGame
