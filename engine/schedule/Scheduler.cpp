// Timers and per-frame updates. Removal during a tick only marks entries; they are dropped once
// the tick is over, so a callback may remove itself, its target or anything else.
#include "engine/schedule/Scheduler.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {
namespace {
// Frame times add up in float steps; a call due within this margin of a frame's end comes in
// that frame.
constexpr double kTimeEpsilon = 1e-5;
} // namespace

// Runs node updates and keyed timers from one tick. Each node has one Target, held in m_targets
// and found through m_index, and the Target owns its Timers. schedule and scheduleUpdate add work;
// update first calls the nodes, then hands due timers to runTimer. While m_updating is set,
// removal only sets flags, and purge frees the flagged entries after the tick, so the references
// and indices the loops hold stay valid.
struct Scheduler::Timer {
    std::string key;
    Callback callback;
    double interval = 0;
    double untilNext = 0;
    // The dt handed to the next call: the delay for the first call after one, else the interval.
    double nextStep = 0;
    unsigned callsLeft = 0;
    bool forever = false;
    bool cancelled = false;
    // Scheduled during the current tick: starts counting with the next one.
    bool fresh = false;
};

// An entry lives while it has timers or wants updates. Once dead is set it is out of m_index, so
// the same node scheduling again gets a new entry.
struct Scheduler::Target {
    Node* node = nullptr;
    bool paused = false;
    bool wantsUpdate = false;
    bool updateFresh = false;
    bool dead = false;
    std::vector<std::unique_ptr<Timer>> timers;

    // Cancelled timers stay in the list until the purge, so a key can occur twice; at most one of
    // them is live, because schedule cancels the old one first.
    [[nodiscard]] Timer* live(std::string_view key) const
    {
        for (const auto& timer : timers)
            if (!timer->cancelled && timer->key == key)
                return timer.get();
        return nullptr;
    }
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() { clear(); }

Scheduler::Target* Scheduler::find(const Node* target) const
{
    const auto found = m_index.find(target);
    return found == m_index.end() ? nullptr : found->second;
}

Scheduler::Target& Scheduler::findOrAdd(Node* target, bool paused)
{
    Target* entry = find(target);
    if (!entry) {
        m_targets.push_back(std::make_unique<Target>());
        entry = m_targets.back().get();
        entry->node = target;
        m_index.emplace(target, entry);
    }
    // The newest call's pause state applies to the whole entry, including timers scheduled
    // earlier.
    entry->paused = paused;
    return *entry;
}

void Scheduler::schedule(Node* target, std::string_view key, Callback cb, float interval, unsigned repeat,
                         float delay, bool paused)
{
    Target& entry = findOrAdd(target, paused);
    if (Timer* old = entry.live(key)) {
        old->cancelled = true;
        m_needsPurge = true;
    }
    auto timer = std::make_unique<Timer>();
    timer->key = std::string(key);
    timer->callback = std::move(cb);
    timer->interval = std::max(0.0f, interval);
    // With a delay of 2 and an interval of 0.5 the first call comes after 2 seconds and is handed
    // 2, and later ones come every 0.5. With no delay the first comes after 0.5.
    timer->untilNext = delay > 0 ? delay : timer->interval;
    timer->nextStep = timer->untilNext;
    timer->forever = repeat == kRepeatForever;
    // The first call is not counted as a repeat: repeat 0 gives one call, repeat 2 gives three.
    timer->callsLeft = timer->forever ? 0 : repeat + 1;
    timer->fresh = m_updating;
    entry.timers.push_back(std::move(timer));
    purge();
}

void Scheduler::unschedule(const Node* target, std::string_view key)
{
    Target* entry = find(target);
    if (!entry)
        return;
    if (Timer* timer = entry->live(key)) {
        timer->cancelled = true;
        m_needsPurge = true;
        purge();
    }
}

void Scheduler::unscheduleAll(const Node* target)
{
    Target* entry = find(target);
    if (!entry)
        return;
    for (auto& timer : entry->timers)
        timer->cancelled = true;
    entry->wantsUpdate = false;
    entry->dead = true;
    // Leaving the index at once means that no later lookup can reach this entry, even though it
    // stays in m_targets until a purge.
    m_index.erase(target);
    m_needsPurge = true;
    if (!m_updating) {
        // The timers' callbacks may own the last reference to a node whose destructor comes back
        // here, so they die after the entry is consistent.
        auto graveyard = std::move(entry->timers);
        entry->timers.clear();
    }
}

// A timer making its last call already counts as not scheduled, because runTimer cancels it before
// the callback.
bool Scheduler::isScheduled(const Node* target, std::string_view key) const
{
    const Target* entry = find(target);
    return entry && entry->live(key);
}

void Scheduler::scheduleUpdate(Node* target, bool paused)
{
    Target& entry = findOrAdd(target, paused);
    if (!entry.wantsUpdate) {
        entry.wantsUpdate = true;
        entry.updateFresh = m_updating;
    }
}

void Scheduler::unscheduleUpdate(const Node* target)
{
    if (Target* entry = find(target)) {
        entry->wantsUpdate = false;
        m_needsPurge = true;
    }
}

void Scheduler::setPaused(const Node* target, bool paused)
{
    if (Target* entry = find(target))
        entry->paused = paused;
}

void Scheduler::update(float dt)
{
    // A tick started from inside a callback does nothing, so the loops below never nest.
    if (m_updating)
        return;
    m_updating = true;
    // Targets added by callbacks land behind this count and wait for the next tick. Entries are
    // heap objects, so a growing vector does not move them.
    const std::size_t count = m_targets.size();
    for (std::size_t i = 0; i < count; ++i) {
        Target& entry = *m_targets[i];
        if (entry.dead || entry.paused || !entry.wantsUpdate || entry.updateFresh)
            continue;
        // The reference keeps the node alive until its update returns, even if that update drops
        // the last other one.
        const Ref<Node> keep(entry.node);
        entry.node->update(dt);
    }
    for (std::size_t i = 0; i < count; ++i) {
        Target& entry = *m_targets[i];
        const std::size_t timers = entry.timers.size();
        // The entry's state is tested again before each timer, since the one before may have
        // paused or removed the whole target.
        for (std::size_t j = 0; j < timers && !entry.dead && !entry.paused; ++j) {
            Timer& timer = *entry.timers[j];
            if (!timer.cancelled && !timer.fresh)
                runTimer(entry, timer, dt);
        }
    }
    m_updating = false;
    // The marks go only after both loops, so that work added anywhere in this tick is skipped
    // until the next.
    for (auto& entry : m_targets) {
        entry->updateFresh = false;
        for (auto& timer : entry->timers)
            timer->fresh = false;
    }
    purge();
}

void Scheduler::runTimer(Target& entry, Timer& timer, float dt)
{
    const Ref<Node> keep(entry.node);
    timer.untilNext -= dt;
    // A per-frame timer makes one call per frame, however long the frame.
    const bool perFrame = timer.interval <= 0;
    // With an interval of 0.5 and a frame of 1.2, untilNext goes from 0.5 to -0.7; one call raises
    // it to -0.2, a second to 0.3, and the loop ends. The flags are tested each time because the
    // callback can change them.
    while (timer.untilNext <= kTimeEpsilon && !timer.cancelled && !entry.paused && !entry.dead) {
        const float step = perFrame ? dt : static_cast<float>(timer.nextStep);
        timer.untilNext = perFrame ? 0 : timer.untilNext + timer.interval;
        timer.nextStep = timer.interval;
        // The countdown comes before the callback, so a last call may schedule the same key again
        // without its new timer being mistaken for the old one.
        if (!timer.forever && --timer.callsLeft == 0) {
            timer.cancelled = true;
            m_needsPurge = true;
        }
        timer.callback(step);
        if (perFrame)
            break;
    }
}

void Scheduler::purge()
{
    if (!m_needsPurge || m_updating)
        return;
    m_needsPurge = false;
    std::vector<std::unique_ptr<Timer>> deadTimers;
    std::vector<std::unique_ptr<Target>> deadTargets;
    for (auto& entry : m_targets) {
        auto& timers = entry->timers;
        for (auto& timer : timers)
            if (timer->cancelled)
                deadTimers.push_back(std::move(timer));
        std::erase(timers, nullptr);
        if (entry->dead || (timers.empty() && !entry->wantsUpdate)) {
            // A dead entry left the index earlier, and its node may have a newer entry there,
            // which must not be erased.
            if (!entry->dead)
                m_index.erase(entry->node);
            deadTargets.push_back(std::move(entry));
        }
    }
    // Moving an entry out leaves a null pointer in its slot; these are removed here, before the
    // locals free anything.
    std::erase(m_targets, nullptr);
    // deadTimers and deadTargets are destroyed last; see unscheduleAll.
}

void Scheduler::clear()
{
    // Emptying the members first means that a destructor calling back into the scheduler finds it
    // already empty.
    auto targets = std::move(m_targets);
    m_targets.clear();
    m_index.clear();
    m_needsPurge = false;
    // During a tick the entries return in their old order, marked dead, because update still walks
    // m_targets by index up to its earlier count.
    if (m_updating)
        for (auto& entry : targets) {
            for (auto& timer : entry->timers)
                timer->cancelled = true;
            entry->dead = true;
            m_targets.push_back(std::move(entry));
        }
}

std::size_t Scheduler::timerCount() const
{
    std::size_t count = 0;
    for (const auto& entry : m_targets)
        if (!entry->dead)
            count += static_cast<std::size_t>(std::count_if(entry->timers.begin(), entry->timers.end(),
                                                            [](const auto& t) { return !t->cancelled; }));
    return count;
}

} // namespace engine
