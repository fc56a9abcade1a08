// Shared set-up of the effect tests: a scratch data folder with a small effect atlas and short
// particle files, a running scene with a field layer, and the virtual clock.
#pragma once

#include "support/EngineFixture.h"
#include "support/TempDataFolder.h"

#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace effectstest {

inline constexpr double kFrame = 1.0 / 60;

// Every frame the effects draw with, in one fixture atlas.
inline const std::vector<std::string>& fixtureFrames()
{
    static const std::vector<std::string> names{
        "effect_touch.png",          "effect_explosion_type1_1.png", "effect_explosion_type1_2.png",
        "effect_explosion_type1_3.png", "effect_explosion_type2_1.png", "effect_explosion_mark1.png",
        "effect_shockwave_type1.png", "effect_smoke_type1.png",     "effect_smoke_type2.png",
        "effect_smoke_type3.png",    "effect_fragment_type1.png",
    };
    return names;
}

inline constexpr std::string_view kParticleFiles[] = {"fireworks.plist", "particle_torch.plist", "particle_flame.plist"};

// A data folder of its own, with the fixture atlas and particle files written into it.
class ScratchData : public support::TempDataFolder {
public:
    ScratchData()
        : TempDataFolder("brushtrail-effects")
    {
        writePng("effects_fixture.png", 64, 4);
        writePng("spark.png", 4, 4);
        for (std::string_view file : kParticleFiles)
            write(file, shortEmitter());
    }
    ~ScratchData() { support::clearImageCaches(); }
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;

    // Loads the fixture atlas into the frame cache.
    static void loadAtlas()
    {
        std::string plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key><dict>";
        int x = 0;
        for (const std::string& name : fixtureFrames()) {
            plist += "<key>" + name + "</key><dict><key>frame</key><string>{{" + std::to_string(x) +
                     ",0},{4,4}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                     "<key>sourceSize</key><string>{4,4}</string></dict>";
            x += 4;
        }
        plist += "</dict></dict></plist>";
        ASSERT_TRUE(engine::SpriteFrameCache::instance().addFramesFromText(plist, "effects_fixture.plist"));
    }
    void removeParticleFiles() const
    {
        for (std::string_view file : kParticleFiles)
            std::filesystem::remove(path() / file);
    }

private:
    // Emits for 0.4 s; each particle lives 0.3 s.
    static std::string shortEmitter()
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
               "<key>maxParticles</key><real>8</real><key>particleLifespan</key><real>0.3</real>"
               "<key>duration</key><real>0.4</real><key>speed</key><real>20</real>"
               "<key>startParticleSize</key><real>4</real>"
               "<key>textureFileName</key><string>spark.png</string></dict></plist>";
    }
};

// Nodes in the tree under (and including) `node`.
inline std::size_t countNodes(const engine::Node& node)
{
    std::size_t count = 1;
    for (const auto& child : node.children())
        count += countNodes(*child);
    return count;
}

// A running 1136 x 640 scene holding a field layer (z 1) to which the effects are given.
class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScratchData::loadAtlas();
        director.setFrameSize({1136, 640});
        director.setDesignResolution({1136, 640});
        scene = engine::Scene::create();
        field = engine::Layer::create();
        scene->addChild(field, 1);
        director.runWithScene(scene);
    }
    void TearDown() override { director.reset(); }

    [[nodiscard]] std::size_t sceneNodes() const { return countNodes(*scene); }
    [[nodiscard]] double now() const { return director.totalTime(); }

    ScratchData data;
    engine::Director& director = engine::Director::instance();
    engine::HeadlessDriver driver;
    engine::Ref<engine::Scene> scene;
    engine::Ref<engine::Layer> field;
};

} // namespace effectstest
