// Frame animation: a list of sprite frames shown one after another on a sprite.
#pragma once

#include "engine/action/Action.h"
#include "engine/resource/SpriteFrame.h"

#include <vector>

namespace engine {

class Sprite;

// What a frame animation shows: each frame for `delayPerFrame` seconds, the whole list `loops`
// times. With restoreOriginalFrame the sprite gets back the frame it had before, at the end.
struct Animation {
    std::vector<SpriteFrame> frames;
    float delayPerFrame = 0;
    unsigned loops = 1;
    bool restoreOriginalFrame = false;

    [[nodiscard]] float duration() const noexcept
    {
        return static_cast<float>(frames.size()) * delayPerFrame * static_cast<float>(loops);
    }
};

// Plays an animation on its target, which must be a Sprite. Frame i of a loop shows from
// i * delayPerFrame on; the last frame stays at the end (unless the original is restored).
class Animate : public ActionInterval {
public:
    static Ref<Animate> create(Animation animation);
    void start(Node* target) override;
    void update(float t) override;
    [[nodiscard]] Ref<Action> clone() const override;
    [[nodiscard]] const Animation& animation() const noexcept { return m_animation; }

private:
    explicit Animate(Animation animation);
    Animation m_animation;
    Sprite* m_sprite = nullptr;
    SpriteFrame m_original;
    std::size_t m_shown = 0; // index of the frame shown, or the frame count for none yet
};

} // namespace engine
