/*
 * Plain value types for geometry, colours and affine transforms, with their arithmetic inline
 * except for the larger matrix operations. The vector operators return new values; += and -= are
 * the ones that change their object. Equality compares the floats exactly, so two results that
 * should agree can still differ by rounding.
 */
#pragma once
#include <cmath>

namespace Engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    // With z defaulting to 0, a two-number list such as {3, 4} makes a point in the z = 0 plane.
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // A zero vector has no direction and stays zero; the test keeps the division from producing
    // NaN.
    Vector3 normalized() const { float m = magnitude(); return m > 0 ? *this / m : Vector3{}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    // t is not clamped, so values outside 0..1 go beyond a or b.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
};

// A default colour is opaque white, so code that sets no colour gets full brightness and full
// alpha.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// Axis-aligned rectangle; y grows upwards.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // All four edges count as inside. Two rectangles that meet at x = 10 therefore both contain a
    // point on that line.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Ray {
    Vector3 origin;
    Vector3 direction;
    // distance counts in lengths of direction, which is not normalised here: with direction (2, 0,
    // 0), GetPoint(3) lies 6 units from the origin.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Column-major 4x4 matrix for affine transforms (m[column][row]).
struct Matrix4 {
    // Each inner brace is a column, not a row, so the translation belongs in the fourth one. The
    // default is the identity.
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4 Identity() { return {}; }
    static Matrix4 Translate(Vector3 t);
    static Matrix4 Scale(Vector3 s);
    // Rotation by Euler angles in degrees, applied z first, then x, then y.
    static Matrix4 RotateEuler(Vector3 eulerDegrees);
    static Matrix4 TRS(Vector3 t, Vector3 eulerDegrees, Vector3 s);

    Matrix4 operator*(const Matrix4& o) const;
    // Includes the translation and ignores the bottom row, which is taken to be 0, 0, 0, 1.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Leaves the translation out, as directions and offsets need; lengths still change with the
    // scale.
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4 Inverse() const;  // of an affine matrix
};

constexpr float Deg2Rad = 3.14159265358979323846f / 180.0f;

// The lower bound is tested first, so it wins for a small v even if lo is above hi. NaN fails both
// comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// Extrapolates when t is outside 0..1: Lerp(10, 20, 1.5) gives 25. Clamp t first where that is
// unwanted.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace Engine
