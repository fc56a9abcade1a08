// A scene change through a colour: the outgoing scene darkens to the colour, the incoming one
// comes out of it. While it runs it is the director's running scene; the renderer draws it like
// any other tree (the scene shown, with a colour layer over it).
#pragma once

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"

namespace engine {

class TransitionFade : public Scene {
public:
    [[nodiscard]] float duration() const noexcept { return m_duration; }
    [[nodiscard]] float elapsed() const noexcept { return static_cast<float>(m_elapsed); }
    [[nodiscard]] Color3B color() const noexcept { return m_cover->color(); }
    // How much of the screen the colour covers: 0 at the start, 1 at the half, 0 at the end.
    [[nodiscard]] float darkness() const noexcept;
    [[nodiscard]] Scene* outgoing() const noexcept { return m_out.get(); }
    [[nodiscard]] Scene* incoming() const noexcept { return m_in.get(); }
    // Whether the incoming scene has taken over (the second half).
    [[nodiscard]] bool hasSwapped() const noexcept { return m_swapped; }

private:
    friend class Director;
    TransitionFade(Ref<Scene> outgoing, Ref<Scene> incoming, float seconds, Color3B color);
    // Takes the running outgoing scene into this tree.
    void begin();
    // Advances the fade; true once it is over.
    bool advance(float dt);
    // Hands the incoming scene, still running, back to the director.
    Ref<Scene> finish();
    // The fade, its cover and both scenes take the window's new size.
    void fitToWindow(Size visible);

    Ref<Scene> m_out;
    Ref<Scene> m_in;
    ColorLayer* m_cover;
    float m_duration;
    double m_elapsed = 0;
    bool m_swapped = false;
};

} // namespace engine
