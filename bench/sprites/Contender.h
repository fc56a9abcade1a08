// One way of drawing the benchmark's sprites: set up N of them, then draw frames.
#pragma once

#include "Movers.h"

#include <memory>
#include <string>

namespace spritebench {

class Contender {
public:
    virtual ~Contender() = default;
    [[nodiscard]] virtual std::string name() const = 0;
    // Replaces the sprites with one per mover, each drawn `size` pixels square.
    virtual void setup(const std::vector<Mover>& movers, float size) = 0;
    // One frame: the sprites take the movers' state, are drawn, and the frame is finished and shown.
    virtual void frame(const std::vector<Mover>& movers) = 0;
};

// Null when no window can be opened.
std::unique_ptr<Contender> makeOurSprites();
std::unique_ptr<Contender> makeSfmlVertexArray();
std::unique_ptr<Contender> makeSfmlSprites();
// The limit: one vertex buffer and one draw call a frame, no engine in between.
std::unique_ptr<Contender> makeRawGlSprites();

// Draw calls our renderer issues for 500 sprites over 3 textures and 2 blend modes, grouped in
// batches (as a game builds its scenes) and, as a worst case, shuffled.
struct DrawCallCounts {
    std::size_t grouped;
    std::size_t shuffled;
};
DrawCallCounts countOurDrawCalls();

} // namespace spritebench
