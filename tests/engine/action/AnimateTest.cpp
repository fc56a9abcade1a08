// Frame animations on a sprite: which frame shows when, loops, and restoring the original frame.
#include "ActionTestSupport.h"

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <vector>

namespace engine::test {
namespace {

// The picture's name doubles as the frame's identity, which shown() reads back.
SpriteFrame frameNamed(const std::string& name)
{
    SpriteFrame frame;
    frame.textureFile = name;
    frame.rect = {0, 0, 8, 8};
    frame.originalSize = {8, 8};
    return frame;
}

// 0.1 s a frame, so one loop lasts 0.3 s.
Animation threeFrames(unsigned loops, bool restore)
{
    return {{frameNamed("a.png"), frameNamed("b.png"), frameNamed("c.png")}, 0.1f, loops, restore};
}

// Inside this namespace the fixture's name hides the action's, so the tests must write
// engine::Animate for the action.
class Animate : public ActionTest {
protected:
    // Gives the sprite a frame of its own, for a restoring animation to go back to.
    void SetUp() override { sprite->setSpriteFrame(frameNamed("still.png")); }
    std::string shown() const { return sprite->spriteFrame().textureFile; }

    // The frames name pictures that are not in the data folder; loading them logs.
    log::Capture quiet;
    Ref<Sprite> sprite = Sprite::create();
};

struct FrameCase {
    const char* name;
    Animation animation;
    std::vector<std::pair<float, std::string>> shownAt; // (seconds since start, frame)
};

TEST_F(Animate, FrameShownAtGivenTimes)
{
    // The times keep clear of the changes at 0.1 s, 0.2 s and so on, where rounding could give
    // either frame. With two loops, 0.35 s is 0.05 s into the second, so "a.png" again. The last
    // time in each case lies past the end, as the count of running actions needs.
    const FrameCase cases[] = {
        {"once", threeFrames(1, false),
         {{0.01f, "a.png"}, {0.09f, "a.png"}, {0.11f, "b.png"}, {0.25f, "c.png"}, {0.5f, "c.png"}}},
        {"two loops", threeFrames(2, false),
         {{0.05f, "a.png"}, {0.15f, "b.png"}, {0.25f, "c.png"}, {0.35f, "a.png"}, {0.45f, "b.png"}, {0.7f, "c.png"}}},
        {"restoring the original frame", threeFrames(1, true), {{0.15f, "b.png"}, {0.31f, "still.png"}}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left its last frame on the sprite.
        sprite->setSpriteFrame(frameNamed("still.png"));
        const auto animate = engine::Animate::create(c.animation);
        EXPECT_NEAR(animate->duration(), 0.3f * static_cast<float>(c.animation.loops), 1e-6f);
        run(animate, *sprite);
        float now = 0;
        for (const auto& [at, frame] : c.shownAt) {
            // update() takes the time since the last step, not since the start, hence the
            // difference.
            manager.update(at - now);
            now = at;
            EXPECT_EQ(shown(), frame) << "at " << at << " s";
        }
        EXPECT_EQ(manager.runningActionCount(sprite.get()), 0u);
    }
}

TEST_F(Animate, LoopsForeverUnderRepeatForever)
{
    const Animation running{{frameNamed("run1.png"), frameNamed("run2.png")}, 0.07f, 1, false};
    run(RepeatForever::create(engine::Animate::create(running)), *sprite);
    std::vector<std::string> seen;
    // Each step is one whole frame. The second lands on the end of the first run and must already
    // show the next run's first picture, so "run1.png" follows "run2.png".
    for (int i = 0; i < 6; ++i) {
        manager.update(0.07f);
        seen.push_back(shown());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"run2.png", "run1.png", "run2.png", "run1.png", "run2.png", "run1.png"}));
}

TEST_F(Animate, PlaysAlongsideAMoveInASpawn)
{
    std::vector<SpriteFrame> flames;
    for (int i = 1; i <= 13; ++i)
        flames.push_back(frameNamed("ani_flame" + std::to_string(i) + ".png"));
    // 13 frames of 0.05 s last 0.65 s, as long as the move. Half of that is 6.5 frames, so the
    // seventh picture shows while the move is at 340 / 2 = 170.
    const auto flame = engine::Animate::create({flames, 0.05f, 1, false});
    run(Sequence::create(Spawn::create(flame, MoveBy::create(0.65f, {0, 340})), RemoveSelf::create()), *sprite);
    manager.update(0.325f);
    EXPECT_EQ(shown(), "ani_flame7.png");
    EXPECT_NEAR(sprite->position().y, 170, 1e-2f);
    manager.update(0.325f);
    EXPECT_EQ(shown(), "ani_flame13.png");
    EXPECT_EQ(manager.runningActionCount(sprite.get()), 0u);
}

} // namespace
} // namespace engine::test
