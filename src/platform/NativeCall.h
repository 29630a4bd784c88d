#pragma once
// Typed native calls over the hook's slot interface: every argument is one
// 64-bit slot (a vector three), results and out-values are 8-byte cells.
#include <bit>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <type_traits>

#include "platform/Hook.h"
#include "platform/Types.h"

namespace native {

template <typename T>
concept Word = (std::is_integral_v<T> || std::is_enum_v<T>)&&sizeof(T) <= 4 &&
               !std::is_same_v<std::remove_cv_t<T>, char>;

template <typename T>
constexpr uint64_t toSlot(T v) {
  if constexpr (std::is_same_v<T, float>) {
    return std::bit_cast<uint32_t>(v);
  } else if constexpr (std::is_same_v<T, bool>) {
    return v ? 1u : 0u;
  } else {
    return static_cast<uint32_t>(v);
  }
}

template <typename T>
T fromCell(uint64_t cell) {
  if constexpr (std::is_same_v<T, float>) {
    return std::bit_cast<float>(static_cast<uint32_t>(cell));
  } else if constexpr (std::is_same_v<T, bool>) {
    return static_cast<uint32_t>(cell) != 0;
  } else {
    return static_cast<T>(static_cast<uint32_t>(cell));
  }
}

// One argument as it is pushed. Pointers to 32-bit values travel through an
// 8-byte cell of ours, copied in before and out after the call, so the game
// may write the whole cell.
template <typename T>
struct Slot {
  T value;
  void push() const {
    if constexpr (std::is_same_v<T, Vector3>) {
      nativePush64(toSlot(value.x));
      nativePush64(toSlot(value.y));
      nativePush64(toSlot(value.z));
    } else if constexpr (std::is_pointer_v<T>) {
      nativePush64(reinterpret_cast<uint64_t>(value));
    } else if constexpr (std::is_same_v<T, uint64_t> || std::is_same_v<T, int64_t>) {
      nativePush64(static_cast<uint64_t>(value));
    } else {
      static_assert(Word<T> || std::is_same_v<T, float>, "unsupported native argument");
      nativePush64(toSlot(value));
    }
  }
  void back() {}
};

template <typename T>
requires((Word<T> || std::is_same_v<T, float>)&&!std::is_const_v<T>) struct Slot<T*> {
  T* target;
  uint64_t cell = 0;
  explicit Slot(T* p) : target(p), cell(p ? toSlot(*p) : 0) {}
  void push() const { nativePush64(target ? reinterpret_cast<uint64_t>(&cell) : 0); }
  void back() {
    if (target) *target = fromCell<T>(cell);
  }
};

template <typename R>
R readResult(const uint64_t* cells) {
  if constexpr (std::is_void_v<R>) {
    return;
  } else if constexpr (std::is_same_v<R, Vector3>) {
    return Vector3(fromCell<float>(cells[0]), fromCell<float>(cells[1]), fromCell<float>(cells[2]));
  } else if constexpr (std::is_pointer_v<R>) {
    return reinterpret_cast<R>(cells[0]);
  } else if constexpr (std::is_same_v<R, uint64_t> || std::is_same_v<R, int64_t>) {
    return static_cast<R>(cells[0]);
  } else {
    return fromCell<R>(cells[0]);
  }
}

template <typename R, typename... A>
R invoke(uint64_t hash, A... args) {
  std::tuple<Slot<A>...> slots{Slot<A>{args}...};
  nativeInit(hash);
  std::apply([](auto&... s) { (s.push(), ...); }, slots);
  const uint64_t* cells = nativeCall();
  if constexpr (std::is_void_v<R>) {
    std::apply([](auto&... s) { (s.back(), ...); }, slots);
  } else {
    R result = readResult<R>(cells);
    std::apply([](auto&... s) { (s.back(), ...); }, slots);
    return result;
  }
}

// A native whose argument list varies from call to call (the text builder).
template <typename R>
struct AnyArgs {};

template <uint64_t H, typename Sig>
struct Native;

template <uint64_t H, typename R, typename... A>
struct Native<H, R(A...)> {
  static constexpr uint64_t hash = H;
  using Result = R;
  R operator()(A... args) const { return invoke<R, A...>(H, args...); }
};

template <uint64_t H, typename R>
struct Native<H, AnyArgs<R>> {
  static constexpr uint64_t hash = H;
  using Result = R;
  template <typename... A>
  R operator()(A... args) const {
    return invoke<R, A...>(H, args...);
  }
};

}  // namespace native
