// Shared set-up for the action tests: an action manager of their own, stepped on a virtual clock.
#pragma once

#include "engine/action/ActionManager.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

namespace engine::test {

class ActionTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    Action* run(Ref<Action> action, Node& target)
    {
        Action* raw = action.get();
        manager.addAction(std::move(action), &target, false);
        return raw;
    }
    // Steps whole frames for about `seconds`.
    void advance(float seconds)
    {
        for (int i = 0, frames = static_cast<int>(seconds / kFrame + 0.5f); i < frames; ++i)
            manager.update(kFrame);
    }
    // Frames until the target has no action left (at most `limit`).
    int framesUntilIdle(const Node& target, int limit = 100000)
    {
        int frames = 0;
        while (manager.runningActionCount(&target) > 0 && frames < limit) {
            manager.update(kFrame);
            ++frames;
        }
        return frames;
    }

    ActionManager manager;
    Ref<Node> node = Node::create();
};

} // namespace engine::test
