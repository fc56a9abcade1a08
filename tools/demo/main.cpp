// A headless tour of the engine core: a scene of nodes with timers, actions, a custom event, a
// tapped menu item and a fade to a second scene, run for three virtual seconds with a trace.
#include "engine/action/Composite.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <cstdio>
#include <string>

using namespace engine;

namespace {

void trace(const std::string& what)
{
    std::printf("[t=%.2f] %s\n", Director::instance().totalTime(), what.c_str());
}

// Counts its own timer's calls.
class Spinner : public Node {
public:
    static Ref<Spinner> create()
    {
        Ref<Spinner> spinner(new Spinner());
        spinner->schedule([raw = spinner.get()](float) { ++raw->ticks; }, "spin", 0.1f);
        return spinner;
    }
    int ticks = 0;
};

Ref<Scene> makeFirstScene()
{
    auto scene = Scene::create();

    // A walker that crosses the screen in two eased legs and reports each arrival.
    auto walker = Node::create();
    walker->setPosition(100, 320);
    auto arrived = [](Node* sender) {
        trace("walker arrived at (" + std::to_string(std::lround(sender->position().x)) + ", " +
              std::to_string(std::lround(sender->position().y)) + ")");
    };
    walker->runAction(Sequence::create(Ease::create(MoveBy::create(0.8f, {300, 0}), Easing::out(2)), CallFunc::create(arrived),
                                       JumpBy::create(0.6f, {200, 0}, 40, 2), CallFunc::create(arrived)));
    scene->addChild(walker, 1, "walker");

    // A lamp that blinks four times (repeat 3), every half second, the first after 0.25 s.
    auto lamp = Node::create();
    lamp->schedule([blinks = 0](float) mutable { trace("lamp blink " + std::to_string(++blinks)); }, "blink", 0.5f, 3,
                   0.25f);
    scene->addChild(lamp, 0, "lamp");

    // A bell that rings through a custom event, heard by a listener tied to the scene.
    scene->addEventListener(EventListenerCustom::create("EVT_DEMO_BELL", [](const CustomEvent& e) {
        trace("bell heard, payload " + std::to_string(*static_cast<int*>(e.userData)));
    }));
    scene->scheduleOnce(
        [](float) {
            int strokes = 3;
            Director::instance().eventDispatcher().dispatchCustom("EVT_DEMO_BELL", &strokes);
        },
        "bell", 1.2f);

    // A button whose press leads to the second scene through a short fade.
    auto face = Node::create();
    face->setContentSize({120, 60});
    auto button = MenuItem::create(face, [](MenuItem&) {
        trace("button pressed: fading to the second scene");
        auto second = Scene::create();
        second->setName("second");
        second->addChild(Spinner::create(), 0, "spinner");
        Director::instance().replaceScene(second, 0.4f);
    });
    button->setPosition(568, 100);
    scene->addChild(Menu::create({button}), 2);
    scene->setName("first");
    return scene;
}

} // namespace

int main()
{
    Director& director = Director::instance();
    HeadlessDriver driver;
    director.runWithScene(makeFirstScene());
    trace("scene '" + director.runningScene()->name() + "' running, visible " +
          std::to_string(int(director.visibleSize().width)) + " x " + std::to_string(int(director.visibleSize().height)));

    driver.runSeconds(2.0);
    driver.tap({568, 100});
    bool reportedHalf = false;
    driver.runUntil(
        [&] {
            const TransitionFade* fade = director.transition();
            if (fade && fade->hasSwapped() && !reportedHalf) {
                reportedHalf = true;
                trace("fade half-way: darkness " + std::to_string(fade->darkness()).substr(0, 4));
            }
            return false;
        },
        3.0 - director.totalTime());

    const auto* spinner = director.runningScene()->childByName<Spinner>("spinner");
    trace("scene '" + director.runningScene()->name() + "' running, its spinner ticked " +
          std::to_string(spinner ? spinner->ticks : -1) + " times");
    director.end();
    director.purge();
    trace("ended after " + std::to_string(director.frameCount()) + " frames");
    return 0;
}
