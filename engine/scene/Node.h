// The scene-graph node: hierarchy, transform, display state, lifecycle, timers, actions.
// Nodes hold state only; the renderer walks the tree and reads it.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Action;
class EventListener;
class DrawList;
struct DrawState;

inline constexpr int kNoTag = -1;
// Repeat count of a timer that never stops.
inline constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

class Node : public RefCounted {
public:
    using TimerCallback = std::function<void(float dt)>;

    static Ref<Node> create();
    ~Node() override;

    // --- Hierarchy -------------------------------------------------------------------------
    // Children are kept sorted by local z; equal z keeps arrival order. Adding a child that
    // already has a parent is a programmer error.
    void addChild(Ref<Node> child, int localZ = 0, int tag = kNoTag);
    void addChild(Ref<Node> child, int localZ, std::string_view name);
    [[nodiscard]] Node* parent() const noexcept { return m_parent; }
    [[nodiscard]] const std::vector<Ref<Node>>& children() const noexcept { return m_children; }
    [[nodiscard]] Node* childByTag(int tag) const;
    [[nodiscard]] Node* childByName(std::string_view name) const;
    template <class T>
    [[nodiscard]] T* childByTag(int tag) const { return dynamic_cast<T*>(childByTag(tag)); }
    template <class T>
    [[nodiscard]] T* childByName(std::string_view name) const { return dynamic_cast<T*>(childByName(name)); }

    // With cleanup, the removed node's (and its subtree's) actions and timers stop for good.
    void removeFromParent(bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void reorderChild(Node* child, int localZ);

    [[nodiscard]] int localZOrder() const noexcept { return m_localZ; }
    void setLocalZOrder(int z);
    [[nodiscard]] int tag() const noexcept { return m_tag; }
    void setTag(int tag) noexcept { m_tag = tag; }
    [[nodiscard]] const std::string& name() const noexcept { return m_name; }
    void setName(std::string_view name) { m_name = name; }

    // --- Transform -------------------------------------------------------------------------
    // Position of the anchor point in the parent's space. The default position is (0, 0).
    [[nodiscard]] Vec2 position() const noexcept { return m_position; }
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    void setPositionX(float x) { setPosition({x, m_position.y}); }
    void setPositionY(float y) { setPosition({m_position.x, y}); }
    // Anchor in fractions of the content size; (0, 0) is bottom-left. Default (0, 0) for plain
    // nodes, (0.5, 0.5) for sprites and labels.
    [[nodiscard]] Vec2 anchorPoint() const noexcept { return m_anchor; }
    [[nodiscard]] Vec2 anchorPointInPoints() const noexcept
    {
        return {m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
    }
    void setAnchorPoint(Vec2 anchor);
    [[nodiscard]] Size contentSize() const noexcept { return m_contentSize; }
    virtual void setContentSize(Size size);
    [[nodiscard]] float scaleX() const noexcept { return m_scaleX; }
    [[nodiscard]] float scaleY() const noexcept { return m_scaleY; }
    // Uniform scale; reads scaleX.
    [[nodiscard]] float scale() const noexcept { return m_scaleX; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, m_scaleY); }
    void setScaleY(float sy) { setScale(m_scaleX, sy); }
    // Degrees, clockwise.
    [[nodiscard]] float rotation() const noexcept { return m_rotation; }
    void setRotation(float degrees);
    // Degrees.
    [[nodiscard]] float skewX() const noexcept { return m_skewX; }
    [[nodiscard]] float skewY() const noexcept { return m_skewY; }
    void setSkewX(float degrees);
    void setSkewY(float degrees);

    [[nodiscard]] AffineTransform nodeToParentTransform() const;
    [[nodiscard]] AffineTransform parentToNodeTransform() const;
    [[nodiscard]] AffineTransform nodeToWorldTransform() const;
    [[nodiscard]] AffineTransform worldToNodeTransform() const;
    // World space is the window in design points, (0, 0) at the bottom-left.
    [[nodiscard]] Vec2 convertToNodeSpace(Vec2 world) const;
    [[nodiscard]] Vec2 convertToWorldSpace(Vec2 local) const;
    // As above, with local points measured from the anchor point.
    [[nodiscard]] Vec2 convertToNodeSpaceAR(Vec2 world) const;
    [[nodiscard]] Vec2 convertToWorldSpaceAR(Vec2 local) const;
    // The content rectangle in the parent's space.
    [[nodiscard]] Rect boundingBox() const;

    // --- Display state (opacity and colour cascade to children) ----------------------------
    [[nodiscard]] bool isVisible() const noexcept { return m_visible; }
    virtual void setVisible(bool visible) { m_visible = visible; }
    [[nodiscard]] std::uint8_t opacity() const noexcept { return m_opacity; }
    virtual void setOpacity(std::uint8_t opacity) { m_opacity = opacity; }
    [[nodiscard]] Color3B color() const noexcept { return m_color; }
    virtual void setColor(Color3B color) { m_color = color; }
    // Opacity and colour as drawn: own value times every ancestor's (while cascading is on).
    [[nodiscard]] std::uint8_t displayedOpacity() const;
    [[nodiscard]] Color3B displayedColor() const;
    void setCascadeOpacity(bool on) noexcept { m_cascadeOpacity = on; }
    void setCascadeColor(bool on) noexcept { m_cascadeColor = on; }
    [[nodiscard]] bool cascadesOpacity() const noexcept { return m_cascadeOpacity; }
    [[nodiscard]] bool cascadesColor() const noexcept { return m_cascadeColor; }

    // --- Lifecycle -------------------------------------------------------------------------
    // onEnter runs on the node, then its children; onExit on the children (last first), then
    // the node. Overrides call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and timers of this node and its subtree for good.
    virtual void cleanup();
    [[nodiscard]] bool isRunning() const noexcept { return m_running; }

    // --- Timers ----------------------------------------------------------------------------
    // Calls cb every `interval` seconds (0 = every frame), repeat + 1 times; the first call
    // comes after `delay` when it is above 0, else after one interval. Scheduling an existing
    // key replaces that timer. A timer may unschedule itself or schedule others while it runs.
    void schedule(TimerCallback cb, std::string_view key, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    // One call after `delay` seconds.
    void scheduleOnce(TimerCallback cb, std::string_view key, float delay);
    // Member-function timers, keyed by the member function.
    template <class T>
    void schedule(void (T::*fn)(float), float interval = 0, unsigned repeat = kRepeatForever, float delay = 0)
    {
        schedule([this, fn](float dt) { (static_cast<T*>(this)->*fn)(dt); }, memberKey(fn), interval, repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*fn)(float), float delay)
    {
        scheduleOnce([this, fn](float dt) { (static_cast<T*>(this)->*fn)(dt); }, memberKey(fn), delay);
    }
    template <class T>
    void unschedule(void (T::*fn)(float)) { unschedule(memberKey(fn)); }
    template <class T>
    [[nodiscard]] bool isScheduled(void (T::*fn)(float)) const { return isScheduled(memberKey(fn)); }
    void unschedule(std::string_view key);
    [[nodiscard]] bool isScheduled(std::string_view key) const;
    void unscheduleAllCallbacks();
    // Per-frame update(dt), called before timers each frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}

    // --- Actions ---------------------------------------------------------------------------
    Action* runAction(Ref<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    [[nodiscard]] Action* actionByTag(int tag) const;
    [[nodiscard]] std::size_t runningActionCount() const;

    // --- Pause -----------------------------------------------------------------------------
    // Pauses this node's timers, update, actions and event listeners (not its children's).
    // A node that is not running is paused as well, whatever this flag says.
    void pause();
    void resume();
    [[nodiscard]] bool isPaused() const noexcept { return m_paused; }

    // --- Event listeners tied to this node ----------------------------------------------
    // Ordered by this node's place in the scene graph; active while the node is running and
    // not paused; removed on cleanup.
    void addEventListener(Ref<EventListener> listener);
    void removeEventListener(EventListener* listener);
    // Removes the listener the handle holds, if any, and lets go of it.
    template <class Listener>
    void dropEventListener(Ref<Listener>& listener)
    {
        if (listener)
            removeEventListener(listener.get());
        listener = nullptr;
    }

    // --- Drawing ---------------------------------------------------------------------------
    // Appends what this node itself draws (not its children) to the draw list.
    virtual void draw(DrawList& out, const DrawState& state) const {}

    // Order of arrival among siblings with equal z; kept by the parent.
    [[nodiscard]] std::uint64_t arrivalOrder() const noexcept { return m_arrival; }

protected:
    Node();
    void markTransformDirty() noexcept { m_transformDirty = true; }
    void reserveChildren(std::size_t count) { m_children.reserve(count); }
    // Told before a child joins; containers that take only some kinds of children check here.
    virtual void willAddChild(const Node& child) {}
    // Scene transitions move running scenes in and out of their own tree without the exit and
    // enter calls that addChild and removeChild make.
    void adoptRunningChild(Ref<Node> child, int localZ);
    Ref<Node> releaseRunningChild(Node* child);

private:
    template <class F>
    static std::string memberKey(F fn)
    {
        std::string key("member:");
        const auto* bytes = reinterpret_cast<const unsigned char*>(&fn);
        static constexpr char hex[] = "0123456789abcdef";
        for (std::size_t i = 0; i < sizeof(fn); ++i) {
            key.push_back(hex[bytes[i] >> 4]);
            key.push_back(hex[bytes[i] & 15]);
        }
        return key;
    }
    void insertChild(Ref<Node> child, int localZ);
    void detachChild(Node* child, bool cleanup);
    void applyPauseState();

    Node* m_parent = nullptr;
    std::vector<Ref<Node>> m_children;
    std::vector<Ref<EventListener>> m_listeners;
    std::string m_name;
    int m_tag = kNoTag;
    int m_localZ = 0;
    std::uint64_t m_arrival = 0;

    Vec2 m_position;
    Vec2 m_anchor;
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    float m_skewX = 0, m_skewY = 0;
    mutable AffineTransform m_transform;
    mutable bool m_transformDirty = true;

    bool m_visible = true;
    std::uint8_t m_opacity = 255;
    Color3B m_color = Color3B::white();
    bool m_cascadeOpacity = true;
    bool m_cascadeColor = true;

    bool m_running = false;
    bool m_paused = false;
    bool m_transitionFinished = false;
};

} // namespace engine
