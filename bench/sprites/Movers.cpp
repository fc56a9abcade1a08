// The shared workload: seeded movers and the atlas pictures.
#include "Movers.h"

#include <random>

namespace spritebench {

std::vector<Mover> makeMovers(std::size_t count)
{
    std::mt19937 random(42);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<Mover> movers(count);
    for (Mover& m : movers) {
        // Braced initialisers are evaluated left to right, so the draws reach the fields in a
        // fixed order. Speeds lie within 2 pixels a frame on each axis, spin within 3 degrees.
        m = { unit(random) * kWidth, unit(random) * kHeight, unit(random) * 4 - 2, unit(random) * 4 - 2,
            unit(random) * 360, unit(random) * 6 - 3, static_cast<int>(random() % 4), 255, 255, 255 };
    }
    return movers;
}

void advance(std::vector<Mover>& movers, std::uint32_t frameNumber)
{
    for (std::size_t i = 0; i < movers.size(); ++i) {
        Mover& m = movers[i];
        m.x += m.vx;
        m.y += m.vy;
        // The mover is turned round, not pushed back inside: x = 1 with vx = -1.5 goes to -0.5 and
        // returns to 1 on the next frame.
        if (m.x < 0 || m.x > kWidth)
            m.vx = -m.vx;
        if (m.y < 0 || m.y > kHeight)
            m.vy = -m.vy;
        m.angle += m.spin;
        // The index shifts the tint cycle of 256 frames, so neighbours differ: frame 10, mover 250
        // gives 260 & 255 = 4, a tint of (4, 251, 8).
        const std::uint32_t phase = (frameNumber + static_cast<std::uint32_t>(i)) & 255;
        m.r = static_cast<std::uint8_t>(phase);
        m.g = static_cast<std::uint8_t>(255 - phase);
        m.b = static_cast<std::uint8_t>((phase * 2) & 255);
    }
}

std::vector<std::uint8_t> makeAtlasPixels()
{
    std::vector<std::uint8_t> px(kAtlasPixels * kAtlasPixels * 4);
    for (int y = 0; y < kAtlasPixels; ++y) {
        for (int x = 0; x < kAtlasPixels; ++x) {
            const int picture = (x / kFramePixels) + 2 * (y / kFramePixels);
            // Offsets from the picture's centre, -8 to 7.
            const int fx = x % kFramePixels - 8, fy = y % kFramePixels - 8;
            // Four shapes: a disc, a square, a cross and a ring; transparent around them.
            const int d2 = fx * fx + fy * fy;
            const bool ink = picture == 0 ? d2 < 49
                : picture == 1            ? (fx > -6 && fx < 6 && fy > -6 && fy < 6)
                : picture == 2            ? (fx > -2 && fx < 2) || (fy > -2 && fy < 2)
                                          : (d2 < 56 && d2 > 20);
            std::uint8_t* p = &px[(y * kAtlasPixels + x) * 4];
            // Even transparent texels are white, so the tint alone sets the colour.
            p[0] = p[1] = p[2] = 255;
            p[3] = ink ? 255 : 0;
        }
    }
    return px;
}

} // namespace spritebench
