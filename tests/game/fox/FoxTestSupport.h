// Shared set-up of the fox tests: a normal stage scene built from a fixture stage file on the
// virtual clock, taps on cells through the headless driver, and a recorder of the fox's events.
#pragma once

#include "support/DataRoot.h"
#include "support/EngineFixture.h"
#include "support/Fixtures.h"

#include "app/GGlobals.h"
#include "app/GameEvents.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/scene/Scene.h"
#include "field/GBaseField.h"
#include "field/GBaseStage.h"
#include "field/GStageFile.h"
#include "fox/GFox.h"
#include "stage/FoxDeathInfo.h"
#include "stage/GStageInfoCenter.h"
#include "text/GAVCenter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace foxtest {

inline constexpr double kFrame = 1.0 / 60;
// The stage's scene code for a normal stage.
inline constexpr int kNormalStageCode = 2;

// One game event as the fox's listeners around it saw it.
struct FoxEvent {
    std::string name;
    double time = 0;
    // The fox's passing cell at the time.
    DenGame::MRowcol cell;
    // For "EVT_FOX_DIE": the death kind and angle.
    unsigned int kind = 0;
    float angle = 0;
};

// Records the events of a walk, with the time of the virtual clock.
class EventRecorder {
public:
    EventRecorder()
    {
        for (std::string_view name : { DenGame::EVTMSG_FOX_CHANGINGPOS, DenGame::EVT_FOX_CHANGEDPOS,
                 DenGame::EVT_CLEAR_GAME, DenGame::EVT_FOX_DIE }) {
            m_listeners.push_back(
                DenGame::addGameEventListener(name, [this](const engine::CustomEvent& e) { record(e); }));
        }
    }
    ~EventRecorder()
    {
        for (auto& listener : m_listeners)
            DenGame::removeGameEventListener(listener.get());
    }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    [[nodiscard]] const std::vector<FoxEvent>& events() const { return m_events; }
    void clear() { m_events.clear(); }
    // The events of one name, in order.
    [[nodiscard]] std::vector<FoxEvent> named(std::string_view name) const
    {
        std::vector<FoxEvent> result;
        for (const auto& e : m_events)
            if (e.name == name)
                result.push_back(e);
        return result;
    }
    // The cells of the position events, in order.
    [[nodiscard]] std::vector<std::pair<int, int>> passedCells() const
    {
        std::vector<std::pair<int, int>> cells;
        for (const auto& e : named(DenGame::EVTMSG_FOX_CHANGINGPOS))
            cells.emplace_back(e.cell.row, e.cell.col);
        return cells;
    }

private:
    void record(const engine::CustomEvent& e)
    {
        FoxEvent event { std::string(e.name), engine::Director::instance().totalTime(), {}, 0, 0 };
        if (DenGame::g_fox)
            event.cell = DenGame::g_fox->getPassingRowcol();
        if (e.name == DenGame::EVT_FOX_DIE && e.userData) {
            const auto* death = static_cast<const DenGame::FoxDeathInfo*>(e.userData);
            event.kind = death->kind;
            event.angle = death->angle;
        }
        m_events.push_back(std::move(event));
    }

    std::vector<engine::Ref<engine::EventListenerCustom>> m_listeners;
    std::vector<FoxEvent> m_events;
};

// A normal stage (chapter 1, level 1) read from a fixture stage file, with recorded sound and a
// store in memory.
class FoxStageTest : public ::testing::Test {
protected:
    void SetUp() override { resetEngine(); }

    void TearDown() override
    {
        resetEngine();
        DenGame::setStageFileOverride(1, 1, {});
        support::clearImageCaches();
    }

    // Opens the stage of the fixture file (closing any open one) and waits until the fox has
    // landed and stands.
    void openStage(const std::string& fixture)
    {
        resetEngine();
        DenGame::g_chapter = 1;
        DenGame::g_level = 1;
        DenGame::setStageFileOverride(1, 1, support::fixtureStage(fixture));
        engine::Director::instance().runWithScene(DenGame::GBaseStage::createScene(kNormalStageCode));
        recorder = std::make_unique<EventRecorder>();
        ASSERT_TRUE(driver.runUntil([] { return fox() && fox()->isEnableOperation(); }, 10.0))
            << "the fox of " << fixture << " never stood ready";
        // Let the view settle on the fox, so that taps land where the tests aim them.
        driver.runSeconds(1.0);
        recorder->clear();
    }

    static DenGame::GFox* fox() { return DenGame::g_fox; }
    static DenGame::GStageInfoCenter& center() { return *DenGame::GStageInfoCenter::getInstance(); }

    // The window point over the centre of a cell, wherever the field is panned or zoomed.
    static engine::Vec2 cellOnScreen(int row, int col)
    {
        const engine::Node* field = DenGame::g_stage->getFieldLayer();
        return field->convertToWorldSpace(center().getMapCenterPosition(row, col));
    }
    // Where the fox stands when it is on the cell, in the field's own points.
    static engine::Vec2 foxPointOf(int row, int col)
    {
        return center().getMapCenterPosition(row, col) - engine::Vec2 { 0, 20 };
    }

    void tapCell(int row, int col) { driver.tap(cellOnScreen(row, col)); }
    // Runs until the fox stands ready again (or the limit passes); true when it does.
    bool runUntilIdle(double limitSeconds = 30.0)
    {
        return driver.runUntil([] { return fox()->isEnableOperation(); }, limitSeconds);
    }
    // Runs frame by frame, calling `probe` after each, until `done` holds or the limit passes.
    template <class Probe, class Done> bool runProbing(Probe probe, Done done, double limitSeconds)
    {
        const auto frames = static_cast<int>(limitSeconds / kFrame);
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            driver.runFrames(1);
            probe();
        }
        return done();
    }
    // Footstep loops now playing (and not paused), by file.
    [[nodiscard]] std::vector<std::string> footstepsPlaying() const
    {
        std::vector<std::string> files;
        for (const int id : audio->playingIds()) {
            const std::string file = audio->fileOf(id);
            if (file.starts_with("sounds/footstep"))
                files.push_back(file);
        }
        return files;
    }

private:
    support::EngineServices m_services;
    support::DataRoot m_root { BRUSHTRAIL_TEST_DATA };

protected:
    engine::HeadlessDriver driver;
    std::unique_ptr<EventRecorder> recorder;
    engine::RecordingAudioBackend* audio = m_services.audio();

private:
    // No scene, no stage model, a fresh sound centre, the design resolution as the game sets it.
    void resetEngine()
    {
        recorder.reset();
        support::resetDirector({ 1136, 640 });
        DenGame::g_fox = nullptr;
        DenGame::g_stage = nullptr;
        DenGame::GStageInfoCenter::release();
        DenGame::GAVCenter::release();
    }
};

} // namespace foxtest
