// Panning and pinching of the board, kept inside the grid's bounds.
#include "field/GStagePanZoom.h"

#include "engine/director/Director.h"
#include "stage/GStageInfoCenter.h"

#include <algorithm>

namespace DenGame {
namespace {

// A drag shorter than this stays a tap.
constexpr float kPanThreshold = 30.0f;
// Margins around the diamond that may come into view, in board points.
constexpr float kSideMargin = 240.0f;
constexpr float kBottomMargin = 200.0f;
constexpr float kTopMargin = 320.0f;
// A board end this close to its bound counts as on it: a board held at its bound does not
// creep along the other axis because of rounding.
constexpr float kBoundTolerance = 0.01f;

engine::Size visibleSize()
{
    return engine::Director::instance().visibleSize();
}

bool hasGrid()
{
    const MRowcol size = GStageInfoCenter::getInstance()->getMapSize();
    return size.row >= 1 && size.col >= 1;
}

} // namespace

GStagePanZoom::GStagePanZoom()
    : m_window(visibleSize())
{
    setAnchorPoint({ 0.5f, 0.5f });
    setPosition(restPosition());
}

void GStagePanZoom::restInWindow()
{
    m_window = visibleSize();
    setContentSize(m_window);
    setPosition(restPosition());
}

engine::Vec2 GStagePanZoom::restPosition()
{
    const engine::Size visible = visibleSize();
    return { visible.width / 2, visible.height / 2 };
}

void GStagePanZoom::setScaleLimits(float minimum, float maximum)
{
    m_minimumScale = minimum;
    m_maximumScale = maximum;
}

void GStagePanZoom::onEnter()
{
    engine::Layer::onEnter();
    m_touchListener = engine::EventListenerTouchAllAtOnce::create();
    m_touchListener->onTouchesBegan = [this](const std::vector<engine::Touch>& touches) { onTouchesBegan(touches); };
    m_touchListener->onTouchesMoved = [this](const std::vector<engine::Touch>& touches) { onTouchesMoved(touches); };
    m_touchListener->onTouchesEnded = [this](const std::vector<engine::Touch>& touches) { onTouchesEnded(touches); };
    // A cancelled touch ends its gesture but is never a tap.
    m_touchListener->onTouchesCancelled
        = [this](const std::vector<engine::Touch>& touches) { GStagePanZoom::onTouchesEnded(touches); };
    addEventListener(m_touchListener);
    // Heard also while the field is paused.
    m_resizeListener = engine::Director::instance().eventDispatcher().addCustomListener(
        engine::Director::kVisibleSizeChanged, [this](const engine::CustomEvent&) { onWindowResized(); });
}

void GStagePanZoom::onExit()
{
    dropEventListener(m_touchListener);
    if (m_resizeListener) {
        engine::Director::instance().eventDispatcher().removeListener(m_resizeListener.get());
        m_resizeListener = nullptr;
    }
    engine::Layer::onExit();
}

void GStagePanZoom::onTouchesBegan(const std::vector<engine::Touch>&)
{
}

void GStagePanZoom::onTouchesMoved(const std::vector<engine::Touch>& touches)
{
    if (!hasGrid())
        return;
    if (touches.size() == 1)
        pan(touches[0]);
    else if (touches.size() >= 2)
        pinch(touches[0], touches[1]);
}

void GStagePanZoom::onTouchesEnded(const std::vector<engine::Touch>& touches)
{
    // A pinch sets both flags; its two fingers clear them one after the other, also when they
    // leave the glass together.
    for (std::size_t i = 0; i < touches.size(); ++i) {
        if (m_pinching)
            m_pinching = false;
        else
            m_panning = false;
    }
}

GStagePanZoom::Bounds GStagePanZoom::bounds() const
{
    const GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    const float rows = static_cast<float>(center.getMapSize().row);
    const float cols = static_cast<float>(center.getMapSize().col);
    const engine::Vec2 start = center.getLowerStartingPosition();
    // The top corner of the diamond, on screen.
    const engine::Vec2 corner = convertToWorldSpace({ start.x, center.getFieldFrame().height - start.y });
    const float s = scale();
    return { corner.x - (128 * rows + kSideMargin) * s, corner.x + (128 * cols + kSideMargin) * s,
        corner.y - (64 * (rows + cols) + kBottomMargin) * s, corner.y };
}

void GStagePanZoom::pan(const engine::Touch& touch)
{
    if (!m_panning && touch.location.distance(touch.startLocation) < kPanThreshold)
        return;
    m_panning = true;

    const engine::Vec2 delta = touch.delta();
    const engine::Size visible = visibleSize();
    if (delta.x > 0) {
        if (bounds().left > -kBoundTolerance)
            return;
        moveBy({ delta.x, 0 });
        if (const float excess = bounds().left; excess > 0)
            moveBy({ -excess, 0 });
    } else {
        if (bounds().right < visible.width + kBoundTolerance)
            return;
        moveBy({ delta.x, 0 });
        if (const float shortfall = visible.width - bounds().right; shortfall > 0)
            moveBy({ shortfall, 0 });
    }

    const float topLine = visible.height - kTopMargin * scale();
    if (delta.y > 0) {
        if (bounds().bottom > -kBoundTolerance)
            return;
        moveBy({ 0, delta.y });
        if (const float excess = bounds().bottom; excess > 0)
            moveBy({ 0, -excess });
    } else {
        if (bounds().top < topLine + kBoundTolerance)
            return;
        moveBy({ 0, delta.y });
        if (const float shortfall = topLine - bounds().top; shortfall > 0)
            moveBy({ 0, shortfall });
    }
}

void GStagePanZoom::pinch(const engine::Touch& first, const engine::Touch& second)
{
    m_panning = true;
    m_pinching = true;

    const engine::Vec2 mid = (first.location + second.location) * 0.5f;
    const engine::Vec2 previousMid = (first.previousLocation + second.previousLocation) * 0.5f;
    const float previousDistance = first.previousLocation.distance(second.previousLocation);
    const float s = scale();
    float newScale = s;
    if (previousDistance > 0)
        newScale = s * first.location.distance(second.location) / previousDistance;
    // When the limits cross, the minimum wins.
    newScale = std::max(m_minimumScale, std::min(newScale, m_maximumScale));

    if (newScale != s) {
        // The board point under the fingers, taken before the zoom, stays where it is.
        const engine::Vec2 underFingers = convertToNodeSpaceAR(mid);
        setScale(newScale);
        moveBy(underFingers * -(newScale - s));
    }
    if (mid != previousMid)
        moveBy(mid - previousMid);
    clampToBounds();
}

void GStagePanZoom::clampToBounds()
{
    const engine::Size visible = visibleSize();
    if (const Bounds b = bounds(); b.right - b.left < visible.width)
        moveBy({ (visible.width - b.right - b.left) / 2, 0 });
    else if (b.left > 0)
        moveBy({ -b.left, 0 });
    else if (b.right < visible.width)
        moveBy({ visible.width - b.right, 0 });

    const float topLine = visible.height - kTopMargin * scale();
    if (const Bounds b = bounds(); b.top - b.bottom < topLine)
        moveBy({ 0, (topLine - b.top - b.bottom) / 2 });
    else if (b.bottom > 0)
        moveBy({ 0, -b.bottom });
    else if (b.top < topLine)
        moveBy({ 0, topLine - b.top });
}

void GStagePanZoom::onWindowResized()
{
    const engine::Size now = visibleSize();
    moveBy({ (now.width - m_window.width) / 2, (now.height - m_window.height) / 2 });
    m_window = now;
    if (hasGrid())
        clampToBounds();
}

} // namespace DenGame
