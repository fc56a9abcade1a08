// Menus: which taps fire an item, what the pressed item shows, and which touches the menu takes
// away from listeners below it.
#include "engine/director/Director.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Drives a menu of two items with simulated touches and checks which callbacks run, which picture
// shows and whether a listener behind the menu hears the touch. The fixture builds the scene and
// starts it on the shared director; a headless driver then sends taps, or single began, moved and
// ended steps. Callbacks and the listener write into fixture members, which the tests read
// afterwards. A table covers plain taps, and separate tests cover sliding off an item and removing
// the menu from within a callback.
Ref<Node> picture(const char* name)
{
    auto node = Node::create();
    node->setName(name);
    node->setContentSize({100, 50});
    return node;
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"one", "two"}) {
            auto item = MenuItem::create(picture("normal"), picture("selected"), picture("disabled"),
                                         [this, name](MenuItem&) { fired.push_back(name); });
            // Plain pointers in creation order, so items[0] is "one"; the menu's children keep the
            // items alive.
            items.push_back(item.get());
            menu->addChild(item);
        }
        items[0]->setPosition(200, 200); // covers (150..250, 175..225)
        // Covers (350..450, 175..225), leaving a gap from x 250 to 350 for taps that should miss.
        items[1]->setPosition(400, 200);
        scene->addChild(menu);
        // Counts touches and returns false, so it claims none. A count of 0 after a tap means the
        // menu took it first.
        auto below = EventListenerTouchOneByOne::create();
        below->onTouchBegan = [this](const Touch&) {
            ++belowHeard;
            return false;
        };
        director.eventDispatcher().addListener(below, 1);
        director.runWithScene(scene);
    }
    // Runs before the fixture's members are destroyed, which the callbacks and the listener reach
    // through this.
    void TearDown() override { director.reset(); }

    // Returns the first visible child, or null when all are hidden; the name then tells which of
    // the three pictures is showing.
    static const Node* shown(const MenuItem& item)
    {
        for (const auto& child : item.children())
            if (child->isVisible())
                return child.get();
        return nullptr;
    }

    Director& director = Director::instance();
    HeadlessDriver driver;
    Ref<Scene> scene = Scene::create();
    Ref<Menu> menu = Menu::create();
    std::vector<MenuItem*> items;
    std::vector<std::string> fired;
    int belowHeard = 0;
};

// One tap, the state of the menu when it lands, and the outcome. In the table a tap either fires
// an item and is swallowed, or fires nothing and reaches the listener below.
struct TapCase {
    const char* name;
    Vec2 at;
    bool itemOneEnabled;
    bool menuEnabled;
    bool menuVisible;
    std::vector<std::string> fired;
    int belowHeard;
};

class MenuTapTable : public MenuTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(MenuTapTable, TapFiresTheItemUnderItAndSwallowsIt)
{
    const TapCase& c = GetParam();
    items[0]->setEnabled(c.itemOneEnabled);
    menu->setEnabled(c.menuEnabled);
    menu->setVisible(c.menuVisible);
    driver.tap(c.at);
    EXPECT_EQ(fired, c.fired);
    EXPECT_EQ(belowHeard, c.belowHeard);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
std::string tapName(const ::testing::TestParamInfo<TapCase>& info) { return info.param.name; }

// The edge case taps the corner (250, 225) of the first item, so borders count as inside. The
// disabled and hidden cases aim at an item's centre, where only its state can make the tap pass
// through.
INSTANTIATE_TEST_SUITE_P(
    Taps, MenuTapTable,
    ::testing::Values(TapCase{"on_first", {200, 200}, true, true, true, {"one"}, 0},
                      TapCase{"on_first_edge", {250, 225}, true, true, true, {"one"}, 0},
                      TapCase{"on_second", {390, 180}, true, true, true, {"two"}, 0},
                      TapCase{"between", {300, 200}, true, true, true, {}, 1},
                      TapCase{"disabled_item", {200, 200}, false, true, true, {}, 1},
                      TapCase{"disabled_menu", {400, 200}, true, false, true, {}, 1},
                      TapCase{"hidden_menu", {400, 200}, true, true, false, {}, 1}),
    tapName);

TEST_F(MenuTest, PressedItemShowsItsSelectedPictureAndSlidingOffCancels)
{
    driver.touchBegan({200, 200});
    EXPECT_EQ(shown(*items[0])->name(), "selected");
    // (300, 200) lies between the items, so the press is dropped without passing to the second
    // one.
    driver.touchMoved({300, 200});
    EXPECT_EQ(shown(*items[0])->name(), "normal");
    driver.touchEnded({300, 200});
    EXPECT_TRUE(fired.empty());
    items[1]->setEnabled(false);
    EXPECT_EQ(shown(*items[1])->name(), "disabled");
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu)
{
    items[0]->setCallback([this](MenuItem&) {
        fired.push_back("gone");
        menu->removeFromParent();
        // Drops the fixture's own reference while the tap is still being handled. The pointers in
        // items may dangle afterwards, so the test reads only fired.
        menu = nullptr;
    });
    driver.tap({200, 200});
    EXPECT_EQ(fired, (std::vector<std::string>{"gone"}));
}

} // namespace
