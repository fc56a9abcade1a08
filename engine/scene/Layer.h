// A full-screen node that groups a screen's content; anchored at its bottom-left corner.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    // Content size = the director's visible size.
    static Ref<Layer> create();

protected:
    Layer();
};

} // namespace engine
