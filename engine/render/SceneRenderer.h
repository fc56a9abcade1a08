// Turns a scene graph into a DrawList: children with negative z, then the node, then the rest;
// hidden subtrees skipped; transforms, colours and opacities passed down; clipping nodes
// bracket their children with stencil push and pop.
#pragma once

#include "engine/render/DrawList.h"

namespace engine {

class Node;

class SceneRenderer {
public:
    // Appends `root` and its subtree, drawn as a child of a parent in `parent` state.
    static void render(const Node& root, DrawList& out, const DrawState& parent = {});
};

} // namespace engine
