// The scene walk that fills a DrawList.
#include "engine/render/SceneRenderer.h"

#include "engine/core/Log.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// The child's state: its transform after the parent's, its colour and opacity times the
// parent's displayed ones when the parent cascades them.
DrawState childState(const Node& node, const DrawState& parent, bool cascadeOpacity, bool cascadeColor)
{
    DrawState state;
    state.transform = parent.transform * node.nodeToParentTransform();
    state.color = cascadeColor ? multiplyColor(node.color(), parent.color) : node.color();
    state.opacity = cascadeOpacity ? multiplyChannel(node.opacity(), parent.opacity) : node.opacity();
    return state;
}

class Walk {
public:
    explicit Walk(DrawList& out)
        : m_out(out)
    {
    }

    void visitChild(const Node& child, const Node& parent, const DrawState& parentState)
    {
        if (child.isVisible())
            visit(child, childState(child, parentState, parent.cascadesOpacity(), parent.cascadesColor()));
    }

    void visit(const Node& node, const DrawState& state)
    {
        const auto* clip = dynamic_cast<const ClippingNode*>(&node);
        // A stencil shape is recorded flat: clipping inside it does not apply.
        if (!clip || m_inStencil) {
            visitContents(node, state);
            return;
        }
        if (!clip->stencil())
            return;
        if (m_out.stencilDepth() >= DrawList::kMaxStencilDepth) {
            log::error("render", "clipping nested too deep; drawing unclipped");
            visitContents(node, state);
            return;
        }
        m_out.beginStencil(clip->alphaThreshold(), clip->isInverted());
        m_inStencil = true;
        visitChild(*clip->stencil(), node, state);
        m_inStencil = false;
        m_out.endStencil();
        visitContents(node, state);
        m_out.popStencil();
    }

private:
    // Children below zero, the node itself, then the other children.
    void visitContents(const Node& node, const DrawState& state)
    {
        const auto& children = node.children();
        std::size_t i = 0;
        for (; i < children.size() && children[i]->localZOrder() < 0; ++i)
            visitChild(*children[i], node, state);
        node.draw(m_out, state);
        for (; i < children.size(); ++i)
            visitChild(*children[i], node, state);
    }

    DrawList& m_out;
    bool m_inStencil = false;
};

} // namespace

void SceneRenderer::render(const Node& root, DrawList& out, const DrawState& parent)
{
    if (root.isVisible())
        Walk(out).visit(root, childState(root, parent, true, true));
}

} // namespace engine
