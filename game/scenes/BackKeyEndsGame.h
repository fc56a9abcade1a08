// The front scenes' back key: releasing it ends the game.
#pragma once

#include "engine/core/Ref.h"
#include "engine/director/Director.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Node.h"

namespace DenGame {

// Adds to `scene` a keyboard listener that ends the game when the back key is released, and
// returns it so the scene can remove it when it leaves.
inline engine::Ref<engine::EventListenerKeyboard> listenBackKeyEndsGame(engine::Node& scene)
{
    auto listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [](engine::KeyCode key) {
        if (key == engine::KeyCode::Back)
            engine::Director::instance().end();
    };
    scene.addEventListener(listener);
    return listener;
}

} // namespace DenGame
