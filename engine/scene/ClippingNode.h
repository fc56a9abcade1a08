// A node whose children show only where its stencil draws (or only where it does not, when
// inverted). The stencil is a separate node drawn in the clipping node's own space.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    // The stencil may be set later; without one, the children are not drawn at all.
    static Ref<ClippingNode> create(Ref<Node> stencil = nullptr);

    [[nodiscard]] Node* stencil() const noexcept { return m_stencil.get(); }
    // The stencil enters, exits and is cleaned up with the clipping node, so it can run actions.
    void setStencil(Ref<Node> stencil);
    [[nodiscard]] bool isInverted() const noexcept { return m_inverted; }
    void setInverted(bool inverted) noexcept { m_inverted = inverted; }
    // Below 1, only stencil pixels whose alpha (0..1) is above the threshold count; at 1 (the
    // default) every pixel the stencil draws counts.
    [[nodiscard]] float alphaThreshold() const noexcept { return m_alphaThreshold; }
    void setAlphaThreshold(float threshold) noexcept { m_alphaThreshold = threshold; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

protected:
    explicit ClippingNode(Ref<Node> stencil);

private:
    Ref<Node> m_stencil;
    bool m_inverted = false;
    float m_alphaThreshold = 1;
};

} // namespace engine
