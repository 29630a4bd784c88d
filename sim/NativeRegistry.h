#pragma once
// Answers natives by hash. Handlers are registered with the same typed
// declarations the plugins call through, so the slots are read back exactly
// as the call helper wrote them.
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Natives.h"

namespace sim {

struct CallArgs;
struct NativeInfo {
  const char* name;
  uint64_t hash;
  std::string (*format)(const CallArgs&);  // the arguments, decoded for the journal
};
const std::vector<NativeInfo>& nativeTable();
const char* nativeName(uint64_t hash);

// The slots of one call, as pushed.
struct CallArgs {
  const uint64_t* slots;
  size_t count;
  uint64_t raw(size_t i) const { return i < count ? slots[i] : 0; }
  int32_t i32(size_t i) const { return static_cast<int32_t>(raw(i)); }
  uint32_t u32(size_t i) const { return static_cast<uint32_t>(raw(i)); }
  float f32(size_t i) const { return std::bit_cast<float>(u32(i)); }
  const char* text(size_t i) const { return reinterpret_cast<const char*>(raw(i)); }
};

// Zeroed result cells a handler writes.
struct Result {
  uint64_t cells[32] = {};
};

using Handler = std::function<void(const CallArgs&, Result&)>;

void failRun(const std::string& message);  // ends the run, exit code 2

// A record of 8-byte cells passed by pointer, read whole with the size the
// game reads. A caller's record that is shorter is a fault of the run: the
// sanitizer of the Linux build reports the read past its end.
template <size_t N>
std::array<uint64_t, N> readRecord(const uint64_t* cells) {
  std::array<uint64_t, N> record{};
  std::memcpy(record.data(), cells, sizeof record);
  return record;
}

template <typename T>
constexpr size_t slotCount() {
  return std::is_same_v<T, Vector3> ? 3 : 1;
}

template <typename T>
T readSlot(const CallArgs& a, size_t& i) {
  if constexpr (std::is_same_v<T, Vector3>) {
    Vector3 v(a.f32(i), a.f32(i + 1), a.f32(i + 2));
    i += 3;
    return v;
  } else {
    uint64_t s = a.raw(i++);
    if constexpr (std::is_pointer_v<T>) {
      return reinterpret_cast<T>(s);
    } else if constexpr (std::is_same_v<T, float>) {
      return std::bit_cast<float>(static_cast<uint32_t>(s));
    } else if constexpr (std::is_same_v<T, bool>) {
      return static_cast<uint32_t>(s) != 0;
    } else if constexpr (sizeof(T) == 8) {
      return static_cast<T>(s);
    } else {
      return static_cast<T>(static_cast<uint32_t>(s));
    }
  }
}

template <typename R>
void writeResult(Result& r, const R& v) {
  if constexpr (std::is_same_v<R, Vector3>) {
    r.cells[0] = std::bit_cast<uint32_t>(v.x);
    r.cells[1] = std::bit_cast<uint32_t>(v.y);
    r.cells[2] = std::bit_cast<uint32_t>(v.z);
  } else if constexpr (std::is_pointer_v<R>) {
    r.cells[0] = reinterpret_cast<uint64_t>(v);
  } else if constexpr (std::is_same_v<R, float>) {
    r.cells[0] = std::bit_cast<uint32_t>(v);
  } else if constexpr (std::is_same_v<R, bool>) {
    r.cells[0] = v ? 1 : 0;
  } else if constexpr (sizeof(R) == 8) {
    r.cells[0] = static_cast<uint64_t>(v);
  } else {
    r.cells[0] = static_cast<uint32_t>(v);
  }
}

class NativeRegistry {
 public:
  template <uint64_t H, typename R, typename... A, typename F>
  void on(native::Native<H, R(A...)>, F f) {
    constexpr size_t needed = (size_t{0} + ... + slotCount<A>());
    handlers[H] = [f, needed](const CallArgs& args, Result& out) {
      if (args.count != needed) {
        failRun(std::string("native ") + nativeName(H) + " called with " + std::to_string(args.count) +
                " argument slots, expected " + std::to_string(needed));
      }
      [[maybe_unused]] size_t i = 0;
      std::tuple<A...> values{readSlot<A>(args, i)...};
      if constexpr (std::is_void_v<R>) {
        std::apply(f, values);
      } else {
        writeResult<R>(out, std::apply(f, values));
      }
    };
  }

  // Natives whose argument list varies: the handler reads the slots itself.
  template <uint64_t H, typename R, typename F>
  void on(native::Native<H, native::AnyArgs<R>>, F f) {
    handlers[H] = [f](const CallArgs& args, Result& out) {
      if constexpr (std::is_void_v<R>) {
        f(args);
      } else {
        writeResult<R>(out, f(args));
      }
    };
  }

  const Handler* find(uint64_t hash) const {
    auto it = handlers.find(hash);
    return it == handlers.end() ? nullptr : &it->second;
  }

 private:
  std::unordered_map<uint64_t, Handler> handlers;
};

}  // namespace sim
