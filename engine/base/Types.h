// Plain value types shared by the whole engine: points, sizes, rectangles, colours, transforms.
// Coordinates are design points, origin at the lower left, y growing upwards.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    // Exact float comparison of both fields, so two points that differ only by rounding are
    // unequal.
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

// Edges are derived from origin and size, and a negative size is not normalised: getMaxX() then
// lies left of getMinX() and containsPoint() is false for every point.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    // Edges included, so a touch on the border of a button counts.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Negates the four ways of lying wholly apart. The comparisons are strict, so touching counts:
    // (0, 0, 10, 10) and (10, 0, 5, 5) share x = 10, 10 < 10 is false, and they intersect.
    constexpr bool intersects(const Rect& o) const {
        return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
                 o.getMaxY() < getMinY());
    }
};

struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t ar, uint8_t ag, uint8_t ab) : r(ar), g(ag), b(ab) {}
    constexpr bool operator==(const Color3B&) const = default;

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

// Starts as opaque white, so an alpha has to be given to get anything translucent.
struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t ar, uint8_t ag, uint8_t ab, uint8_t aa) : r(ar), g(ag), b(ab), a(aa) {}
    constexpr Color4B(Color3B c, uint8_t aa) : r(c.r), g(c.g), b(c.b), a(aa) {}
    constexpr bool operator==(const Color4B&) const = default;
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // These defaults are the identity, which identity() relies on when it returns {}.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The smallest upright rectangle that holds the transformed rectangle.
    Rect apply(const Rect& r) const {
        // All four corners are needed, since a rotation can make any of them the extreme one. A
        // quarter turn (a = 0, b = 1, c = -1, d = 0) sends (0, 0, 4, 2) to corners (0, 0), (0, 4),
        // (-2, 0) and (-2, 4), giving (-2, 0, 2, 4).
        const Vec2 corners[] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                                apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
        // Seeded from a real corner, not from 0, which would stretch the box to the origin.
        float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
        for (const Vec2& corner : corners) {
            minX = std::min(minX, corner.x);
            maxX = std::max(maxX, corner.x);
            minY = std::min(minY, corner.y);
            maxY = std::max(maxY, corner.y);
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }
    // this then other: (other * this)(p) = other.apply(this.apply(p)).
    constexpr AffineTransform concat(const AffineTransform& o) const {
        // Order matters. Scaling by 2 and then moving by 10 gives tx = 0 * 1 + 0 * 0 + 10 = 10, so
        // x = 3 ends at 16; moving first gives tx = 10 * 2 = 20 and x = 3 ends at 26.
        return {a * o.a + b * o.c,       a * o.b + b * o.d,       c * o.a + d * o.c,
                c * o.b + d * o.d,       tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
    }
    // None when the transform squashes the plane flat (a scale of 0): no point maps back.
    std::optional<AffineTransform> inverse() const {
        float det = a * d - b * c;
        // NaN compares unequal to 0, so the finite check is what stops it.
        if (det == 0 || !std::isfinite(det)) return std::nullopt;
        float inv = 1.0f / det;
        // The translation is the original one sent backwards through the inverted linear part. For
        // scale 2 and tx = 10, det is 4, a becomes 0.5 and tx becomes (0 - 2 * 10) * 0.25 = -5, so
        // 16 maps back to 3.
        return AffineTransform{d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
};

} // namespace engine
