// Frame animation on a sprite.
#include "engine/action/Animate.h"

#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

Ref<Animate> Animate::create(Animation animation) { return Ref<Animate>(new Animate(std::move(animation))); }

// The base is initialised before m_animation, so the duration is read before the frames are moved
// away.
Animate::Animate(Animation animation) : ActionInterval(animation.duration()), m_animation(std::move(animation)) {}

void Animate::start(Node* target)
{
    ActionInterval::start(target);
    m_sprite = dynamic_cast<Sprite*>(target);
    assert(m_sprite && "a frame animation runs on a sprite");
    if (m_sprite && m_animation.restoreOriginalFrame)
        m_original = m_sprite->spriteFrame();
    // The frame count matches no index, so the first update sets a frame even when it is frame 0.
    m_shown = m_animation.frames.size();
}

void Animate::update(float t)
{
    const std::size_t count = m_animation.frames.size();
    if (!target() || !m_sprite || count == 0)
        return;
    if (t >= 1 && m_animation.restoreOriginalFrame) {
        m_sprite->setSpriteFrame(m_original);
        m_shown = count;
        return;
    }
    // Zero loops count as one here, which keeps total - 1 from wrapping around.
    const std::size_t total = count * std::max(m_animation.loops, 1u);
    // With 4 frames and 2 loops, t = 0.6 gives slot 4 of 8, which is frame 0 of the second loop.
    // At t = 1 the slot is 8, limited to 7, so frame 3 stays.
    const auto slot = static_cast<std::size_t>(std::clamp(t, 0.0f, 1.0f) * static_cast<float>(total));
    const std::size_t index = std::min(slot, total - 1) % count;
    if (index == m_shown)
        return;
    m_shown = index;
    m_sprite->setSpriteFrame(m_animation.frames[index]);
}

Ref<Action> Animate::clone() const { return keepTag(create(m_animation)); }

} // namespace engine
