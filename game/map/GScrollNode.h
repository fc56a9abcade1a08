// A clipped strip of cells that the finger drags, that coasts after a flick, stretches with
// resistance past either end and bounces back; it tells its delegate of taps on a cell and of
// the start, movement and end of scrolling. The chapter map pages through its stages with it.
#pragma once

#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/scene/ClippingNode.h"

#include <vector>

class GScrollNode;

class GScrollNodeDelegate {
public:
    virtual ~GScrollNodeDelegate() = default;
    // A touch began inside the node.
    virtual void nodeFocus(GScrollNode* node) = 0;
    // A tap ended on the cell it began on; point as hit-tested.
    virtual void nodeCellTouched(GScrollNode* node, long index, engine::Vec2 point) = 0;
    // Scrolling stopped before the first cell; the content bounces back to it.
    virtual void nodeScrollFirst(GScrollNode* node) = 0;
    // Scrolling stopped past the last cell (lastIndex = cells - 1, 0 with fewer than two).
    virtual void nodeScrollLast(GScrollNode* node, unsigned long lastIndex) = 0;
    // Scrolling came to rest inside the range.
    virtual void nodeScrollEnd(GScrollNode* node) = 0;
    // The content moved.
    virtual void nodeScrollMove(GScrollNode* node) = 0;
};

class GScrollNode : public engine::ClippingNode {
public:
    enum ScrollDirection { kScrollHorizontal = 1, kScrollVertical = 2 };
    // Tag of the container the content lives in, and of the coasting action on it.
    static constexpr int kContainerTag = 10;
    static constexpr int kCoastActionTag = 1;

    // A strip of width x height; null when it cannot be initialised.
    static engine::Ref<GScrollNode> create(float width, float height);

    // Any value but kScrollHorizontal (the default) scrolls vertically.
    void setScrollDirection(ScrollDirection direction) { m_direction = direction; }
    void setGapSize(float gap) { m_gap = gap; }
    // Not owned; every notice is skipped while null.
    void setDelegator(GScrollNodeDelegate* delegator) { m_delegator = delegator; }
    // Where a touch may begin, in the node's world points; (0, 0, width, height) at first.
    void setHitRect(engine::Rect rect) { m_hitRect = rect; }
    // Off in the middle of a drag, the strip settles at once (on a page, through the delegate).
    void enableTouch(bool enable);
    [[nodiscard]] bool isTouchEnabled() const { return m_touchEnabled; }

    // Adds a node to the container; cells are declared apart from the nodes (addCellSize).
    void addItem(engine::Ref<engine::Node> node, int zOrder, int tag);
    // Appends a cell: the gap (after the first cell) and its size grow both scroll totals.
    void addCellSize(engine::Size size);
    void addCellSize(float width, float height) { addCellSize(engine::Size(width, height)); }
    // Empties the container and the cells, back at offset 0, coasting stopped.
    void removeAllItem();
    [[nodiscard]] long getCellCount() const { return static_cast<long>(m_cells.size()); }
    // The cells' extents and gaps added up, on both axes.
    [[nodiscard]] engine::Size getCellsSize() const { return m_scrollSize; }

    [[nodiscard]] engine::Node* getParentNode() const;
    [[nodiscard]] engine::Node* getCellNodeFromTag(int tag) const;
    // The container's i-th child; null out of range.
    [[nodiscard]] engine::Node* getCellNodeFromIndex(long i) const;
    // The scroll offset: the container's position, as a size.
    [[nodiscard]] engine::Size getScrollSize() const;

    // Scrolls so that the cell is at the start of the view, never showing past the last cell.
    void setViewCell(long index, bool animated, float duration);
    // A move of node to target over duration, easing out with a bounce.
    void moveWithBounce(engine::Node* node, float duration, engine::Vec2 target);
    // The coasting step, every frame while coasting.
    void scrollSpeed(float dt);
    // Index of the cell under point at that container position, or -1.
    [[nodiscard]] long hitHorz(engine::Vec2 containerPos, engine::Vec2 point) const;
    [[nodiscard]] long hitVert(engine::Vec2 containerPos, engine::Vec2 point) const;
    // The tap at the end of a touch.
    void touchProc(engine::Vec2 containerPos, engine::Vec2 point);
    void onMoveDone(engine::Node* sender);

    void onEnter() override;
    void onExit() override;
    // While scheduled, tells the delegate that the content moves.
    void update(float dt) override;

protected:
    GScrollNode() : engine::ClippingNode(nullptr) {}
    virtual bool init(float width, float height);
    virtual bool onTouchBegan(const engine::Touch& touch);
    virtual void onTouchMoved(const engine::Touch& touch);
    virtual void onTouchEnded(const engine::Touch& touch);

private:
    [[nodiscard]] bool isHorizontal() const { return m_direction == kScrollHorizontal; }
    // The touch location as the node sees it.
    [[nodiscard]] engine::Vec2 touchPoint(const engine::Touch& touch) const;
    [[nodiscard]] long hit(engine::Vec2 point) const;
    // The cell that covers u along the axis (strictly inside), from the first cell's start.
    [[nodiscard]] long cellAt(float u) const;
    // The container's offset along the axis, and the range it may rest in.
    [[nodiscard]] float offset() const;
    [[nodiscard]] float restingLow() const;
    [[nodiscard]] float restingHigh() const;
    [[nodiscard]] bool contentFits() const;
    // Bounces back into the range when outside (with its notice), else tells that scrolling ended.
    void settle(float bounceSeconds);
    void startCoasting();
    [[nodiscard]] unsigned long lastIndex() const;
    void stopScrolling();

    float m_gap = 0;
    engine::Size m_scrollSize;
    ScrollDirection m_direction = kScrollHorizontal;
    std::vector<engine::Size> m_cells;
    engine::Rect m_hitRect;
    bool m_touchEnabled = true;
    float m_scrollSpeed = 0;
    long m_touchedCell = -1;
    GScrollNodeDelegate* m_delegator = nullptr;
    engine::Ref<engine::EventListenerTouchOneByOne> m_touchListener;
    // A touch is claimed and not ended yet.
    bool m_dragging = false;
};
