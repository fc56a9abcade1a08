// Value types of 2D geometry and colour: points, sizes, rectangles, affine transforms, colours.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// Small value types for 2D geometry and colour, passed around and compared by value. Rect combines
// a Vec2 origin with a Size and derives its edges from them on each call. AffineTransform maps
// Vec2 points and can be chained or inverted. Colours are tinted as 8-bit channels and converted
// to floats through Color4F::from. Equality compares floats exactly, without a tolerance.
inline constexpr float kPi = 3.14159265358979323846f;
[[nodiscard]] constexpr float degreesToRadians(float deg) noexcept { return deg * kPi / 180.0f; }
[[nodiscard]] constexpr float radiansToDegrees(float rad) noexcept { return rad * 180.0f / kPi; }

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() noexcept = default;
    constexpr Vec2(float x_, float y_) noexcept : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const noexcept { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const noexcept { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const noexcept { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const noexcept { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const noexcept { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) noexcept { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) noexcept { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) noexcept { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const noexcept = default;

    [[nodiscard]] constexpr float dot(Vec2 o) const noexcept { return x * o.x + y * o.y; }
    // Positive when o lies counter-clockwise from this vector with y pointing up: (1, 0) and (0,
    // 1) give 1. Parallel vectors give 0.
    [[nodiscard]] constexpr float cross(Vec2 o) const noexcept { return x * o.y - y * o.x; }
    // hypot avoids overflow in the intermediate squares.
    [[nodiscard]] float length() const noexcept { return std::hypot(x, y); }
    [[nodiscard]] float distance(Vec2 o) const noexcept { return (*this - o).length(); }
    // Angle of the vector in radians, counter-clockwise from +x.
    [[nodiscard]] float angle() const noexcept { return std::atan2(y, x); }
    [[nodiscard]] Vec2 normalized() const noexcept
    {
        const float len = length();
        // The zero vector has no direction and stays zero, which avoids dividing by 0; (3, 4)
        // becomes (0.6, 0.8).
        return len > 0 ? *this / len : Vec2{};
    }
    // t is not clamped: between x = 10 and x = 20, a t of 1.5 gives 25.
    [[nodiscard]] static Vec2 lerp(Vec2 a, Vec2 b, float t) noexcept { return a + (b - a) * t; }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() noexcept = default;
    constexpr Size(float w, float h) noexcept : width(w), height(h) {}
    constexpr Size operator*(float s) const noexcept { return {width * s, height * s}; }
    constexpr bool operator==(const Size&) const noexcept = default;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() noexcept = default;
    constexpr Rect(float x, float y, float w, float h) noexcept : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) noexcept : origin(o), size(s) {}

    [[nodiscard]] constexpr float minX() const noexcept { return origin.x; }
    [[nodiscard]] constexpr float minY() const noexcept { return origin.y; }
    [[nodiscard]] constexpr float maxX() const noexcept { return origin.x + size.width; }
    [[nodiscard]] constexpr float maxY() const noexcept { return origin.y + size.height; }
    [[nodiscard]] constexpr float midX() const noexcept { return origin.x + size.width / 2; }
    [[nodiscard]] constexpr float midY() const noexcept { return origin.y + size.height / 2; }
    // Edges count as inside.
    [[nodiscard]] constexpr bool contains(Vec2 p) const noexcept
    {
        // A point on the border shared by two adjoining rectangles is therefore in both.
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    [[nodiscard]] constexpr bool intersects(const Rect& o) const noexcept
    {
        // Looks for a gap on either axis and negates the result. Touching edges count as
        // intersecting, such as x ranges 0..10 and 10..20.
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    [[nodiscard]] Rect unionWith(const Rect& o) const noexcept
    {
        // An empty rectangle still counts through its origin: a default Rect joined with (5, 5,
        // 10, 10) gives (0, 0, 15, 15), not the second one alone.
        const float x0 = std::min(minX(), o.minX()), y0 = std::min(minY(), o.minY());
        const float x1 = std::max(maxX(), o.maxX()), y1 = std::max(maxY(), o.maxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr bool operator==(const Rect&) const noexcept = default;
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // (a, b) is where the x axis goes, (c, d) where the y axis goes and (tx, ty) where the origin
    // goes. The defaults form the identity, which identity() and inverted() rely on when they
    // return {}.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    [[nodiscard]] static constexpr AffineTransform identity() noexcept { return {}; }
    [[nodiscard]] constexpr Vec2 apply(Vec2 p) const noexcept { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Applies `first`, then this transform.
    [[nodiscard]] constexpr AffineTransform operator*(const AffineTransform& first) const noexcept
    {
        // The order matters: translation(10, 0) * scaling(2, 2) scales first and takes x = 1 to
        // 12, while the other way round gives 22. The offset of `first` passes through this
        // transform's linear part before tx and ty are added.
        return {a * first.a + c * first.b,   b * first.a + d * first.b,
                a * first.c + c * first.d,   b * first.c + d * first.d,
                a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
    }
    [[nodiscard]] AffineTransform inverted() const noexcept
    {
        // The determinant is 0 when the transform flattens the plane, as a scale of 0 on one axis
        // does. No inverse exists then, and the identity is returned.
        const float det = a * d - b * c;
        if (det == 0)
            return {};
        const float inv = 1.0f / det;
        // The new offset undoes the old one after the linear part is inverted. For a scale of 2
        // with tx = 10, det is 4 and the offset is (0 - 2 * 10) * 0.25 = -5, so x = 12 goes back
        // to 12 * 0.5 - 5 = 1.
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    [[nodiscard]] static constexpr AffineTransform translation(float x, float y) noexcept { return {1, 0, 0, 1, x, y}; }
    [[nodiscard]] static constexpr AffineTransform scaling(float sx, float sy) noexcept { return {sx, 0, 0, sy, 0, 0}; }
    constexpr bool operator==(const AffineTransform&) const noexcept = default;
};

// One 0..255 channel scaled by another (255 is one), rounded to nearest.
[[nodiscard]] constexpr std::uint8_t multiplyChannel(unsigned a, unsigned b) noexcept
{
    // Adding 127 before the integer division does the rounding: 200 * 201 = 40200 is 157.6 times
    // 255, and 40327 / 255 gives 158. Both inputs must be at most 255 for the result to fit the
    // byte.
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}

struct Color3B {
    // White is the neutral tint: multiplyColor with it returns the other colour unchanged.
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const noexcept = default;

    static constexpr Color3B white() noexcept { return {255, 255, 255}; }
    static constexpr Color3B black() noexcept { return {0, 0, 0}; }
};

// Channel by channel: a colour tinted by another.
[[nodiscard]] constexpr Color3B multiplyColor(Color3B x, Color3B y) noexcept
{
    return {multiplyChannel(x.r, y.r), multiplyChannel(x.g, y.g), multiplyChannel(x.b, y.b)};
}

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const noexcept = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const noexcept = default;

    [[nodiscard]] static constexpr Color4F from(Color3B c, std::uint8_t alpha = 255) noexcept
    {
        // Maps 0 to 0 and 255 to exactly 1; leaving out alpha gives an opaque colour.
        return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, alpha / 255.0f};
    }
    [[nodiscard]] static constexpr Color4F from(Color4B c) noexcept
    {
        return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    }
};

} // namespace engine
