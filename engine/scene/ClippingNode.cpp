// Clipping nodes: the stencil follows the node through its lifecycle.
#include "engine/scene/ClippingNode.h"

namespace engine {

// Keeps the stencil in step with the node by passing each lifecycle call on by hand, as the
// stencil is held in m_stencil and not added as a child. On the way in the node goes first and the
// stencil follows; on the way out, and in cleanup, the stencil goes first.
Ref<ClippingNode> ClippingNode::create(Ref<Node> stencil) { return Ref<ClippingNode>(new ClippingNode(std::move(stencil))); }

ClippingNode::ClippingNode(Ref<Node> stencil) : m_stencil(std::move(stencil)) {}

void ClippingNode::setStencil(Ref<Node> stencil)
{
    // Setting the same stencil again would otherwise make it exit and enter anew.
    if (stencil == m_stencil)
        return;
    if (m_stencil && m_stencil->isRunning()) {
        m_stencil->onExitTransitionDidStart();
        m_stencil->onExit();
    }
    m_stencil = std::move(stencil);
    if (m_stencil && isRunning()) {
        m_stencil->onEnter();
        m_stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    if (m_stencil)
        m_stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish()
{
    Node::onEnterTransitionDidFinish();
    if (m_stencil)
        m_stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart()
{
    if (m_stencil)
        m_stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit()
{
    if (m_stencil)
        m_stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup()
{
    if (m_stencil)
        m_stencil->cleanup();
    Node::cleanup();
}

} // namespace engine
