// Fuzzes a whole stage as the game meets it: the stage file is read, loaded and laid out by the
// play field in the headless engine (no window), the fox lands and the first second of play runs.
// Finds what the reader and loader let through and the field then trips over.
#include "support/EngineFixture.h"

#include "app/GGlobals.h"
#include "app/GStageLoadFailure.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/resource/DataFolder.h"
#include "engine/scene/Scene.h"
#include "field/GBaseStage.h"
#include "field/GStageFile.h"
#include "stage/GStageInfoCenter.h"
#include "text/GAVCenter.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr int kNormalStage = 2;

// The services the game runs with, made once: a store in memory, recorded sound, the data folder
// (pictures and atlases) the build was configured with.
struct Game {
    Game() { engine::DataFolder::setRoot(engine::DataFolder::defaultRoot()); }
    support::EngineServices services;
    std::filesystem::path stageFile = std::filesystem::temp_directory_path()
        / ("brushtrail-fuzz-stage-" + std::to_string(::getpid()) + ".json");
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Game game;
    const engine::log::Capture quiet;
    std::ofstream(game.stageFile, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    support::resetDirector({ 1136, 640 });
    DenGame::g_chapter = 1;
    DenGame::g_level = 1;
    DenGame::setStageFileOverride(1, 1, game.stageFile);
    if (auto scene = DenGame::GBaseStage::createScene(kNormalStage)) {
        engine::Director::instance().runWithScene(scene);
        engine::HeadlessDriver driver;
        driver.runSeconds(1.0);
    }
    engine::Director::instance().reset();
    DenGame::setStageFileOverride(1, 1, {});
    DenGame::clearStageLoadFailure();
    DenGame::GStageInfoCenter::release();
    DenGame::GAVCenter::release();
    return 0;
}
