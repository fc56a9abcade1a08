// Frame update cost of a busy scene: every node runs a repeating sequence of eased actions and a
// repeating timer. Reports the time per node per frame ("per_node_frame", in seconds).
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

// A bobbing, pulsing, turning piece, as the game's decorations move.
Ref<Action> busyLoop(int i)
{
    const float offset = static_cast<float>(i % 7) * 3;
    return RepeatForever::create(Sequence::create(
        Ease::create(MoveBy::create(0.5f, {offset, 25}), Easing::out(0.4f)),
        Spawn::create(Ease::create(ScaleTo::create(0.4f, 1.2f), Easing::bounceOut()),
                      Ease::create(FadeTo::create(0.3f, 180), Easing::sineInOut())),
        Ease::create(MoveBy::create(0.5f, {-offset, -25}), Easing::exponentialInOut()),
        Spawn::create(ScaleTo::create(0.4f, 1.0f), FadeIn::create(0.3f), RotateBy::create(0.4f, 15)),
        DelayTime::create(0.1f)));
}

void frameUpdate(benchmark::State& state)
{
    const auto nodeCount = static_cast<int>(state.range(0));
    Director& director = Director::instance();
    const Ref<Scene> scene = Scene::create();
    director.runWithScene(scene);
    long ticks = 0;
    for (int i = 0; i < nodeCount; ++i) {
        const Ref<Node> node = Node::create();
        node->setPosition(static_cast<float>(i % 100) * 10, static_cast<float>(i / 100) * 6);
        scene->addChild(node);
        node->runAction(busyLoop(i));
        node->schedule([&ticks](float) { ++ticks; }, "tick", 0.1f);
    }
    director.step(); // the first frame enters the scene
    for (auto _ : state)
        director.step();
    benchmark::DoNotOptimize(ticks);
    state.counters["per_node_frame"] = benchmark::Counter(static_cast<double>(nodeCount),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    director.reset();
}

} // namespace

BENCHMARK(frameUpdate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
