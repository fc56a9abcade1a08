// Loading the largest test stage (64 x 64): the whole load into the stage model with its field
// objects, the checked read alone, RapidJSON's parse alone, and nlohmann-json's parse of the same
// text for comparison.
#include "engine/resource/DataFolder.h"
#include "engine/resource/SpriteFrameCache.h"
#include "stage/GStageInfoCenter.h"
#include "stage/StageReader.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// The file is read on the first call and kept for the rest of the run, so later calls cost no disk
// access and the reference stays valid. A file that cannot be opened yields an empty text.
const std::string& largestStage()
{
    static const std::string text = [] {
        std::ifstream in(std::string(BRUSHTRAIL_TEST_FIXTURES) + "/stages/large_64x64.json", std::ios::binary);
        std::ostringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }();
    return text;
}

void setBytes(benchmark::State& state)
{
    // Called after the loop, when the iteration count is final; the library turns the total into
    // bytes per second.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(largestStage().size()));
}

void BM_LoadStageIntoModel(benchmark::State& state)
{
    // The root comes first because the atlas below is given by a relative path.
    engine::DataFolder::setRoot(BRUSHTRAIL_TEST_FIXTURES);
    if (!engine::SpriteFrameCache::instance().addFrames("atlas/stage_objects.plist")) {
        state.SkipWithError("fixture atlas missing");
        return;
    }
    auto* center = DenGame::GStageInfoCenter::getInstance();
    for (auto _ : state) {
        // Fresh outputs in each iteration, so no load starts from the results of the one before.
        DenGame::StageFieldContent content;
        std::array<int, 2> pillar { -1, -1 }, pillarIndex { -1, -1 };
        float minScale = 0, maxScale = 0;
        if (!center->loadStageText(largestStage(), content, pillar, pillarIndex, minScale, maxScale)) {
            state.SkipWithError("the stage did not load");
            // Leaves the loop rather than the function, so the release below still happens.
            break;
        }
        // Stands inside the timed loop, so its cost is part of the reported figure.
        center->init();
    }
    DenGame::GStageInfoCenter::release();
    setBytes(state);
}

void BM_ReadStageDocument(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DenGame::readStageDocument(largestStage()));
    setBytes(state);
}

void BM_ParseRapidJson(benchmark::State& state)
{
    for (auto _ : state) {
        rapidjson::Document doc;
        // The iterative parser keeps its state on a heap stack instead of recursing, so deep
        // nesting does not use up the call stack. The document is created and destroyed inside the
        // loop, so both are timed.
        doc.Parse<rapidjson::kParseIterativeFlag>(largestStage().data(), largestStage().size());
        benchmark::DoNotOptimize(doc.IsObject());
    }
    setBytes(state);
}

void BM_ParseNlohmannJson(benchmark::State& state)
{
    for (auto _ : state) {
        // As with RapidJSON, building and freeing the whole document tree is timed.
        const nlohmann::json doc = nlohmann::json::parse(largestStage());
        benchmark::DoNotOptimize(doc.is_object());
    }
    setBytes(state);
}

} // namespace

BENCHMARK(BM_LoadStageIntoModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadStageDocument)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseRapidJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseNlohmannJson)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
