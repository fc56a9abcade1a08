// Headless simulation speed: the real stage scene on the virtual clock while the fox walks a long
// serpentine route, in simulated seconds per wall-clock second.
#include "app/GGlobals.h"
#include "engine/director/Director.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/resource/DataFolder.h"
#include "engine/scene/Scene.h"
#include "engine/store/MemoryStore.h"
#include "field/GBaseField.h"
#include "field/GBaseStage.h"
#include "field/GStageFile.h"
#include "fox/GFox.h"
#include "stage/GStageInfoCenter.h"
#include "text/GAVCenter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using namespace DenGame;

constexpr int kNormalStageCode = 2;
// The far end of the serpentine of "fox_long_walk.json".
constexpr int kTargetRow = 10;
constexpr int kTargetCol = 0;

// Runs before each walk and once after the last, so a walk starts from a fresh director. Clearing
// g_fox matters most: openLongWalk waits for it to be set and ready, and the fox of the previous
// walk would satisfy that wait at once.
void resetEngine()
{
    auto& director = engine::Director::instance();
    director.reset();
    director.setFrameSize({ 1136, 640 });
    director.setDesignResolution({ 1136, 640 });
    g_fox = nullptr;
    g_stage = nullptr;
    GStageInfoCenter::release();
    GAVCenter::release();
}

// Opens the long-walk stage and waits until the fox stands ready; false when it never does.
bool openLongWalk(engine::HeadlessDriver& driver)
{
    resetEngine();
    g_chapter = 1;
    g_level = 1;
    // The override for chapter 1, level 1 stays in force between iterations; the benchmark clears
    // it with an empty path at its end.
    setStageFileOverride(1, 1, std::filesystem::path(BRUSHTRAIL_TEST_FIXTURES) / "stages" / "fox_long_walk.json");
    engine::Director::instance().runWithScene(GBaseStage::createScene(kNormalStageCode));
    // g_fox is tested first because resetEngine has just set it to null.
    return driver.runUntil([] { return g_fox && g_fox->isEnableOperation(); }, 10.0);
}

void BM_HeadlessLongWalk(benchmark::State& state)
{
    // The previous store is kept so that it can be put back once the engine has been reset for the
    // last time.
    auto previousStore = engine::KeyValueStore::install(std::make_unique<engine::MemoryStore>());
    engine::DataFolder::setRoot(BRUSHTRAIL_TEST_DATA);
    engine::HeadlessDriver driver;
    double simulated = 0;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        // Opening the stage is kept off the clock; the measured part is the tap and the walk that
        // follows.
        state.PauseTiming();
        if (!openLongWalk(driver)) {
            state.SkipWithError("the stage of the long walk did not open");
            break;
        }
        const engine::Node* field = g_stage->getFieldLayer();
        const engine::Vec2 target
            = field->convertToWorldSpace(GStageInfoCenter::getInstance()->getMapCenterPosition(kTargetRow, kTargetCol));
        auto& director = engine::Director::instance();
        // The director's clock and frame count already include the opening of the stage, so the
        // walk is taken as a difference.
        const double startTime = director.totalTime();
        const std::uint64_t startFrames = director.frameCount();
        state.ResumeTiming();

        driver.tap(target);
        const bool arrived = driver.runUntil([] { return g_fox->isEnableOperation(); }, 120.0);

        state.PauseTiming();
        // The wait ends as soon as the fox accepts input again, which alone does not prove that it
        // arrived, so its cell is compared as well.
        if (!arrived || !g_fox->getCurrentRowcol().isEqual(kTargetRow, kTargetCol)) {
            state.SkipWithError("the fox did not reach the end of the walk");
            break;
        }
        simulated += director.totalTime() - startTime;
        frames += director.frameCount() - startFrames;
        state.ResumeTiming();
    }
    // A rate counter divides by the measured time, an average one by the iterations: two walks of
    // 30 simulated seconds in 0.1 s give 600 here and 30 for "walk_simulated_s".
    state.counters["simulated_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["frames_per_wall_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["walk_simulated_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
    resetEngine();
    setStageFileOverride(1, 1, {});
    engine::KeyValueStore::install(std::move(previousStore));
}
// Real time makes the rate counters divide by wall-clock time instead of CPU time.
BENCHMARK(BM_HeadlessLongWalk)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
