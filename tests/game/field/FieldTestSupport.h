// Shared set-up of the field tests: a normal stage scene made from a fixture stage file, on the
// virtual clock, with recorded sound and a store in memory, played through injected touches.
#pragma once

#include "support/DataRoot.h"
#include "support/EngineFixture.h"
#include "support/Fixtures.h"

#include "app/GGlobals.h"
#include "app/GStageLoadFailure.h"
#include "app/GameEvents.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "field/GBaseField.h"
#include "field/GBaseStage.h"
#include "field/GStageFile.h"
#include "fox/GFox.h"
#include "stage/GStageInfoCenter.h"
#include "text/GAVCenter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fieldtest {

inline constexpr int kNormalStageCode = 2;
inline constexpr engine::Size kWindow { 1136, 640 };

using support::fixtureStage;

// The upper object of a cell, as the class the test expects there; null when it is something else.
template <class T = DenGame::GObject> T* upperAt(int row, int col)
{
    return dynamic_cast<T*>(DenGame::GStageInfoCenter::getInstance()->getMapData(row, col).highObject);
}

// Whether the sprite shows that atlas frame.
inline bool showsFrame(const engine::Sprite& sprite, const std::string& name)
{
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().frame(name);
    return frame && frame->textureFile == sprite.spriteFrame().textureFile && frame->rect == sprite.spriteFrame().rect;
}

// Engine, sound, store and data folder as the game has them, reset around every test.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine::DataFolder::exists("stage_lower.plist"))
            << "the generated pictures are missing from " << BRUSHTRAIL_TEST_DATA;
        support::resetDirector(kWindow);
        DenGame::GAVCenter::release();
        DenGame::clearStageLoadFailure();
    }

    void TearDown() override
    {
        engine::Director::instance().reset();
        DenGame::setStageFileOverride(DenGame::g_chapter, DenGame::g_level, {});
        DenGame::clearStageLoadFailure();
        DenGame::GStageInfoCenter::release();
        DenGame::GAVCenter::release();
        support::clearImageCaches();
    }

private:
    support::EngineServices m_services;
    support::DataRoot m_root { BRUSHTRAIL_TEST_DATA };

protected:
    engine::HeadlessDriver driver;
    engine::RecordingAudioBackend* audio = m_services.audio();
};

// A normal stage (chapter 1, level 1) read from a fixture stage file.
class FieldTest : public EngineTest {
protected:
    // Runs the stage scene of the fixture; the stage is laid out at once.
    void openStage(const std::string& fixture, int level = 1)
    {
        DenGame::g_chapter = 1;
        DenGame::g_level = level;
        DenGame::setStageFileOverride(1, level, fixtureStage(fixture));
        auto scene = DenGame::GBaseStage::createScene(kNormalStageCode);
        ASSERT_TRUE(scene);
        engine::Director::instance().runWithScene(scene);
    }
    // Opens the stage and waits until the fox has landed and the view has settled on it.
    void openStageReady(const std::string& fixture)
    {
        openStage(fixture);
        ASSERT_TRUE(driver.runUntil([] { return fox() && fox()->isEnableOperation(); }, 10.0))
            << "the fox of " << fixture << " never stood ready";
        driver.runSeconds(1.0);
    }

    static DenGame::GBaseField& field() { return *DenGame::g_stage->getFieldLayer(); }
    static DenGame::GFox* fox() { return DenGame::g_fox; }
    static DenGame::GStageInfoCenter& center() { return *DenGame::GStageInfoCenter::getInstance(); }

    // The window point over the centre of a cell, wherever the field is panned or zoomed.
    static engine::Vec2 cellOnScreen(int row, int col)
    {
        return field().convertToWorldSpace(center().getMapCenterPosition(row, col));
    }
    void tapCell(int row, int col) { driver.tap(cellOnScreen(row, col)); }
};

} // namespace fieldtest
