#pragma once
#include <cstdint>

// Game handles are 32-bit; 0 means none.
using Hash = uint32_t;
using Entity = uint32_t;
using Ped = uint32_t;
using Vehicle = uint32_t;
using Object = uint32_t;
using Blip = uint32_t;
using Cam = uint32_t;
using PromptHandle = uint32_t;
using ScenarioPoint = uint32_t;

// A position or direction. Each float sits in an 8-byte cell, the layout the
// native interface uses for vectors in results and out-values.
struct Vector3 {
  alignas(8) float x = 0.0f;
  alignas(8) float y = 0.0f;
  alignas(8) float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

  constexpr bool isZero() const { return x == 0.0f && y == 0.0f && z == 0.0f; }
  constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float f) const { return {x * f, y * f, z * f}; }
  constexpr bool operator==(const Vector3&) const = default;
};
constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }
static_assert(sizeof(Vector3) == 24, "a vector is three 8-byte cells");
