// The scroll node: touches, drag with resistance, coasting, bounces, hit tests and showing a cell.
#include "map/GScrollNode.h"

#include "engine/action/Actions.h"
#include "engine/scene/DrawNode.h"

#include <cmath>

namespace {

// Moves one container child inside a clipped view; its position is the scroll offset, with no
// second copy kept. A touch picks a candidate cell, drags the container and, on release, makes it
// bounce back, coast or rest, and may count as a tap. Coasting runs through scrollSpeed every
// frame until it is slow, then ends in settle like a drag past the end. Cell sizes are kept apart
// from the nodes, so hit tests, ranges and paging rest on what addCellSize was told. m_scrollSpeed
// holds the last signed finger step during a drag and a positive speed while coasting.
constexpr float kTapSlop = 4;
constexpr float kStretchResistance = 0.3f;
constexpr float kReleaseBounceSeconds = 0.4f;
constexpr float kCoastBounceSeconds = 0.8f;
constexpr float kCoastStepSeconds = 0.4f;
constexpr float kCoastStepShare = 0.6f;
constexpr float kCoastStopSpeed = 0.5f;
// Shares of the speed lost in each frame. Inside the range 10 becomes 9.5, then 9.025; outside it
// becomes 2, then 0.4, which is already below the stopping speed.
constexpr float kDecayInside = 0.05f;
constexpr float kDecayOutside = 0.8f;

} // namespace

engine::Ref<GScrollNode> GScrollNode::create(float width, float height)
{
    engine::Ref<GScrollNode> node(new GScrollNode());
    return node->init(width, height) ? node : nullptr;
}

bool GScrollNode::init(float width, float height)
{
    // Written as a negation so that NaN is refused along with negative sizes; zero is accepted.
    if (!(width >= 0) || !(height >= 0))
        return false;
    setContentSize({ width, height });
    m_hitRect = { 0, 0, width, height };
    auto stencil = engine::DrawNode::create();
    const engine::Vec2 corners[] = { { 0, 0 }, { width, 0 }, { width, height }, { 0, height }, { 0, 0 } };
    stencil->drawPolygon(corners, engine::Color4F {}, 1, engine::Color4F {});
    setStencil(stencil);
    auto container = engine::Node::create();
    container->setAnchorPoint({ 0, 0 });
    container->setPosition(0, 0);
    // The other methods find the container by this tag and do without it when it is gone.
    addChild(container, kContainerTag, kContainerTag);
    return true;
}

void GScrollNode::enableTouch(bool enable)
{
    m_touchEnabled = enable;
    // With no drag going on, a coasting or bouncing strip runs on to its end. With one, clearing
    // m_dragging makes the rest of that touch do nothing.
    if (enable || !m_dragging)
        return;
    // A strip that stops listening in the middle of a drag would stay between two pages.
    m_dragging = false;
    m_touchedCell = -1;
    m_scrollSpeed = 0;
    if (!contentFits())
        settle(kReleaseBounceSeconds);
}

void GScrollNode::addItem(engine::Ref<engine::Node> node, int zOrder, int tag)
{
    if (engine::Node* container = getParentNode())
        container->addChild(std::move(node), zOrder, tag);
}

// The gap is added with its value at this moment, while cellAt and setViewCell read it later, so
// it must be set before the second cell and then left alone. Two cells of 100 with a gap of 10
// make 210.
void GScrollNode::addCellSize(engine::Size size)
{
    if (!m_cells.empty()) {
        m_scrollSize.width += m_gap;
        m_scrollSize.height += m_gap;
    }
    m_scrollSize.width += size.width;
    m_scrollSize.height += size.height;
    m_cells.push_back(size);
}

void GScrollNode::removeAllItem()
{
    // Comes first: a move still running would carry the container away from 0 again.
    stopScrolling();
    if (engine::Node* container = getParentNode()) {
        container->removeAllChildren();
        container->setPosition(0, 0);
    }
    m_scrollSize = {};
    m_cells.clear();
    m_touchedCell = -1;
}

engine::Node* GScrollNode::getParentNode() const { return childByTag(kContainerTag); }

engine::Node* GScrollNode::getCellNodeFromTag(int tag) const
{
    const engine::Node* container = getParentNode();
    return container ? container->childByTag(tag) : nullptr;
}

// Counts the container's children, not the cells; a cell may have several nodes or none.
engine::Node* GScrollNode::getCellNodeFromIndex(long i) const
{
    const engine::Node* container = getParentNode();
    if (!container || i < 0 || i >= static_cast<long>(container->children().size()))
        return nullptr;
    return container->children()[static_cast<std::size_t>(i)].get();
}

engine::Size GScrollNode::getScrollSize() const
{
    const engine::Node* container = getParentNode();
    const engine::Vec2 at = container ? container->position() : engine::Vec2 {};
    return { at.x, at.y };
}

// Adds up cells from the first until it reaches the index, the cell count or the last full view.
// In a 700 wide view over three cells of 700, index 2 gives -1400, and index 5 stops there as
// well. A negative index counts as 0.
void GScrollNode::setViewCell(long index, bool animated, float duration)
{
    engine::Node* container = getParentNode();
    if (!container)
        return;
    index = std::max(index, 0L);
    const engine::Size view = contentSize();
    float o = 0;
    for (long i = 0; i != getCellCount() && i != index; ++i) {
        const engine::Size cell = m_cells[static_cast<std::size_t>(i)];
        if (isHorizontal()) {
            // One more view width would show past the last cell.
            if (o - view.width < view.width - m_scrollSize.width)
                break;
            o -= cell.width + m_gap;
        } else {
            // The vertical offset grows upwards from 0, so the same limit is checked with the
            // signs turned round.
            if (o + view.height > m_scrollSize.height - view.height)
                break;
            o += cell.height + m_gap;
        }
    }
    const engine::Vec2 target = isHorizontal() ? engine::Vec2 { o, 0 } : engine::Vec2 { 0, o };
    // nodeScrollMove is sent for vertical strips here; a horizontal one changes page without a
    // notice, animated or not.
    if (!animated) {
        container->setPosition(target);
        if (!isHorizontal() && m_delegator)
            m_delegator->nodeScrollMove(this);
        return;
    }
    if (isHorizontal()) {
        container->runAction(engine::MoveTo::create(duration, target));
        return;
    }
    // The update sends nodeScrollMove every frame while the move runs; onMoveDone ends it.
    scheduleUpdate();
    container->runAction(engine::Sequence::create(engine::MoveTo::create(duration, target),
        engine::CallFunc::create([this](engine::Node* sender) { onMoveDone(sender); })));
}

void GScrollNode::moveWithBounce(engine::Node* node, float duration, engine::Vec2 target)
{
    if (node)
        node->runAction(engine::Ease::create(engine::MoveTo::create(duration, target), engine::Easing::bounceOut()));
}

void GScrollNode::scrollSpeed(float)
{
    engine::Node* container = getParentNode();
    if (!container) {
        stopScrolling();
        return;
    }
    auto* coast = dynamic_cast<engine::Speed*>(container->actionByTag(kCoastActionTag));
    // A finger put down sets the speed to 0, and this test then ends the coasting on the next
    // frame.
    if (m_scrollSpeed <= kCoastStopSpeed || !coast) {
        // Slow enough, or the coasting move was taken away: the strip comes to rest.
        stopScrolling();
        // Has to follow stopScrolling, which would otherwise cut off the bounce started here.
        settle(kCoastBounceSeconds);
        return;
    }
    coast->setSpeed(m_scrollSpeed);
    const float x = offset();
    const bool outside = x < restingLow() || x > restingHigh();
    m_scrollSpeed -= m_scrollSpeed * (outside ? kDecayOutside : kDecayInside);
    if (m_delegator)
        m_delegator->nodeScrollMove(this);
}

long GScrollNode::hitHorz(engine::Vec2 containerPos, engine::Vec2 point) const
{
    // Turns a view point into a distance along the content: with the container at -700, a point at
    // 100 lies 800 in.
    return cellAt(point.x - containerPos.x);
}

long GScrollNode::hitVert(engine::Vec2 containerPos, engine::Vec2 point) const
{
    // Measured from the top of the view.
    return cellAt(contentSize().height - point.y + containerPos.y);
}

long GScrollNode::cellAt(float u) const
{
    float start = 0;
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        const float extent = isHorizontal() ? m_cells[i].width : m_cells[i].height;
        // Both ends are excluded, so an edge or a gap belongs to no cell. With cells of 100 and a
        // gap of 10, 100 and 105 give -1, and 150 gives cell 1.
        if (start < u && start + extent > u)
            return static_cast<long>(i);
        start += extent + m_gap;
    }
    return -1;
}

void GScrollNode::touchProc(engine::Vec2 containerPos, engine::Vec2 point)
{
    const long index = isHorizontal() ? hitHorz(containerPos, point) : hitVert(containerPos, point);
    // The candidate is -1 after a real drag, and so is a miss; the first test keeps those two from
    // matching as a tap.
    if (index != -1 && index == m_touchedCell && m_delegator)
        m_delegator->nodeCellTouched(this, index, point);
}

void GScrollNode::onMoveDone(engine::Node*) { unscheduleUpdate(); }

void GScrollNode::onEnter()
{
    engine::ClippingNode::onEnter();
    // Entering again with a listener still held must not add a second one.
    if (m_touchListener)
        return;
    m_touchListener = engine::EventListenerTouchOneByOne::create();
    // A touch this strip claims doesn't go on to the listeners behind it.
    m_touchListener->setSwallowTouches(true);
    m_touchListener->onTouchBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
    m_touchListener->onTouchMoved = [this](const engine::Touch& touch) { onTouchMoved(touch); };
    m_touchListener->onTouchEnded = [this](const engine::Touch& touch) { onTouchEnded(touch); };
    // A cancelled touch ends like a lifted finger, so the strip isn't left between two pages.
    m_touchListener->onTouchCancelled = [this](const engine::Touch& touch) { onTouchEnded(touch); };
    addEventListener(m_touchListener);
}

void GScrollNode::onExit()
{
    dropEventListener(m_touchListener);
    m_dragging = false;
    engine::ClippingNode::onExit();
    // A strip leaves with its content: it is never shown again half built.
    removeAllChildren();
}

void GScrollNode::update(float)
{
    if (m_delegator)
        m_delegator->nodeScrollMove(this);
}

bool GScrollNode::onTouchBegan(const engine::Touch& touch)
{
    // A strip without cells claims no touch, so what lies behind it can have it.
    const float extent = isHorizontal() ? m_scrollSize.width : m_scrollSize.height;
    if (!m_touchEnabled || extent <= 0)
        return false;
    // Set before the area is checked, so even a touch outside the hit area brings a coasting strip
    // to rest.
    m_scrollSpeed = 0;
    const engine::Vec2 point = touchPoint(touch);
    if (point.x < m_hitRect.minX() || point.x > m_hitRect.maxX() || point.y < m_hitRect.minY()
        || point.y > m_hitRect.maxY())
        return false;
    // Catches the strip under the finger, in a coast or a bounce; if that leaves it out of range,
    // the release settles it.
    stopScrolling();
    m_touchedCell = hit(point);
    m_dragging = true;
    if (m_delegator)
        m_delegator->nodeFocus(this);
    return true;
}

void GScrollNode::onTouchMoved(const engine::Touch& touch)
{
    engine::Node* container = getParentNode();
    if (!m_touchEnabled || !m_dragging || !container)
        return;
    const engine::Vec2 delta = touch.location - touch.previousLocation;
    const float step = isHorizontal() ? delta.x : delta.y;
    // One step of more than 4 rules out a tap for the rest of this touch. Steps are judged singly,
    // not added up.
    if (std::fabs(step) > kTapSlop)
        m_touchedCell = -1;
    if (contentFits())
        return;
    // Each event moves the content by the step of the event before it.
    float move = m_scrollSpeed;
    // Steps of 3, 8 and 5 move the content by 0, 3 and 8; the 5 stays behind as the speed at
    // release.
    m_scrollSpeed = step;
    const float at = offset();
    // Resistance applies to pushing further out: a step of 10 then moves 3. The way back goes at
    // full speed.
    const bool pastLow = at < restingLow() && move < 0;
    const bool pastHigh = at > restingHigh() && move > 0;
    if (pastLow || pastHigh)
        move *= kStretchResistance;
    const engine::Vec2 position = container->position();
    container->setPosition(isHorizontal() ? engine::Vec2 { position.x + move, position.y }
                                          : engine::Vec2 { position.x, position.y + move });
    if (m_delegator)
        m_delegator->nodeScrollMove(this);
}

void GScrollNode::onTouchEnded(const engine::Touch& touch)
{
    engine::Node* container = getParentNode();
    if (!m_touchEnabled || !m_dragging || !container)
        return;
    m_dragging = false;
    const float speed = std::fabs(m_scrollSpeed);
    const float at = offset();
    // Content that fits has not moved and its speed is still 0, so there the release matters for
    // the tap alone.
    if (!contentFits()) {
        if (at < restingLow() || at > restingHigh())
            settle(kReleaseBounceSeconds);
        else if (speed > kTapSlop)
            startCoasting();
        else if (m_delegator)
            m_delegator->nodeScrollEnd(this);
    }
    // Tested apart from the scrolling above, so a slow release can send both nodeScrollEnd and a
    // tap.
    if (speed <= kTapSlop)
        touchProc(container->position(), touchPoint(touch));
}

engine::Vec2 GScrollNode::touchPoint(const engine::Touch& touch) const
{
    return nodeToWorldTransform().apply(touch.location);
}

long GScrollNode::hit(engine::Vec2 point) const
{
    const engine::Node* container = getParentNode();
    const engine::Vec2 at = container ? container->position() : engine::Vec2 {};
    return isHorizontal() ? hitHorz(at, point) : hitVert(at, point);
}

float GScrollNode::offset() const
{
    const engine::Size at = getScrollSize();
    return isHorizontal() ? at.width : at.height;
}

// Horizontal: the container rests between view width - scroll width (last cell at the right
// edge) and 0. Vertical: between 0 and scroll height - view height.
float GScrollNode::restingLow() const
{
    // A 700 wide view over 2100 of cells gives -1400.
    return isHorizontal() ? contentSize().width - m_scrollSize.width : 0;
}

float GScrollNode::restingHigh() const
{
    return isHorizontal() ? 0 : m_scrollSize.height - contentSize().height;
}

bool GScrollNode::contentFits() const
{
    // Strictly larger: content exactly as long as the view can still be pulled. Both limits are
    // then 0, so it springs back.
    return isHorizontal() ? contentSize().width > m_scrollSize.width : contentSize().height > m_scrollSize.height;
}

// Call it for content that doesn't fit. With shorter content the low limit would lie above the
// high one, and a strip at rest would count as past the last cell.
void GScrollNode::settle(float bounceSeconds)
{
    engine::Node* container = getParentNode();
    if (!container)
        return;
    const float at = offset();
    // Past the first cell: horizontally the container has moved right (above 0), vertically down.
    const bool beforeFirst = isHorizontal() ? at > restingHigh() : at < restingLow();
    const bool afterLast = isHorizontal() ? at < restingLow() : at > restingHigh();
    const auto target = [this](float value) {
        return isHorizontal() ? engine::Vec2 { value, 0 } : engine::Vec2 { 0, value };
    };
    // The delegate hears of the end as the bounce begins, not when it is over.
    if (afterLast) {
        moveWithBounce(container, bounceSeconds, target(isHorizontal() ? restingLow() : restingHigh()));
        if (m_delegator)
            m_delegator->nodeScrollLast(this, lastIndex());
    } else if (beforeFirst) {
        moveWithBounce(container, bounceSeconds, target(isHorizontal() ? restingHigh() : restingLow()));
        if (m_delegator)
            m_delegator->nodeScrollFirst(this);
    } else if (m_delegator) {
        m_delegator->nodeScrollEnd(this);
    }
}

void GScrollNode::startCoasting()
{
    engine::Node* container = getParentNode();
    // Drops an earlier coasting callback, so that the speed isn't reduced twice in a frame.
    unscheduleAllCallbacks();
    // Takes the direction from the signed speed, so it must come before the sign is dropped.
    const engine::Vec2 step = isHorizontal() ? engine::Vec2 { kCoastStepShare * m_scrollSpeed, 0 }
                                             : engine::Vec2 { 0, kCoastStepShare * m_scrollSpeed };
    m_scrollSpeed = std::fabs(m_scrollSpeed);
    // The step is fixed at release and the rate follows the falling speed. Released at 10, the
    // move is 6 per 0.4 s run ten times as fast, about 150 a second; at speed 5 it is 75.
    auto coast = engine::Speed::create(
        engine::RepeatForever::create(engine::MoveBy::create(kCoastStepSeconds, step)), m_scrollSpeed);
    coast->setTag(kCoastActionTag);
    container->runAction(coast);
    schedule(&GScrollNode::scrollSpeed);
}

// The count is unsigned, so without the test an empty strip would wrap round to a huge index.
unsigned long GScrollNode::lastIndex() const { return m_cells.size() < 2 ? 0 : m_cells.size() - 1; }

// Also cuts off a bounce or a setViewCell move wherever it is, so the caller has to settle, place
// or drag the container next.
void GScrollNode::stopScrolling()
{
    unscheduleAllCallbacks();
    if (engine::Node* container = getParentNode())
        container->stopAllActions();
}
