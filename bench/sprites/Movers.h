// The benchmark's workload, shared by every contender: sprites that move, bounce off the
// window's edges, spin and change tint every frame, all from one atlas of four pictures.
#pragma once

#include <cstdint>
#include <vector>

namespace spritebench {

inline constexpr float kWidth = 1136;
inline constexpr float kHeight = 640;
inline constexpr int kFramePixels = 16; // each picture is 16 x 16
inline constexpr int kAtlasPixels = 32; // four pictures in a 32 x 32 atlas

struct Mover {
    float x, y, vx, vy;
    float angle, spin; // degrees, degrees per frame
    int frame; // 0..3: which atlas picture
    std::uint8_t r, g, b; // current tint
};

// `count` movers from a fixed seed, so every contender gets the same scene.
std::vector<Mover> makeMovers(std::size_t count);
// One frame of movement, spin and tint change.
void advance(std::vector<Mover>& movers, std::uint32_t frameNumber);
// The atlas: RGBA8, straight alpha, rows top-down; picture i at ((i % 2) * 16, (i / 2) * 16).
std::vector<std::uint8_t> makeAtlasPixels();

} // namespace spritebench
