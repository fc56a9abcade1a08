// Finding the player's view of a scene.
#include "app/GPlayerView.h"

#include "engine/scene/Scene.h"

namespace DenGame {

GPlayerView* playerViewOf(const engine::Scene* scene)
{
    if (!scene)
        return nullptr;
    for (const auto& child : scene->children())
        if (auto* view = dynamic_cast<GPlayerView*>(child.get()))
            return view;
    return nullptr;
}

} // namespace DenGame
