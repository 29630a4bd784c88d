/*
 * Builds the table of natives from the platform's list and decodes a call's argument slots into
 * text. The type of each declaration selects a Formatter, whose static format function goes into
 * the table; where the argument types are known it reads the slots with readSlot and hands each
 * value to formatArg.
 */
#include <cstdio>
#include <type_traits>

#include "sim/NativeRegistry.h"

namespace sim {
namespace {

template <typename T>
std::string formatArg(const T& v) {
  char buf[96];
  if constexpr (std::is_same_v<T, Vector3>) {
    std::snprintf(buf, sizeof buf, "(%g, %g, %g)", v.x, v.y, v.z);
  } else if constexpr (std::is_same_v<T, const char*>) {
    if (!v) return "null";
    return std::string("\"") + v + "\"";
  } else if constexpr (std::is_pointer_v<T>) {
    // Shows only whether the pointer is set; what it points to is not read.
    return v ? "&" : "null";
  } else if constexpr (std::is_same_v<T, float>) {
    std::snprintf(buf, sizeof buf, "%g", v);
  } else if constexpr (std::is_same_v<T, bool>) {
    return v ? "true" : "false";
  } else if constexpr (std::is_signed_v<T>) {
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
  } else if constexpr (sizeof(T) <= 4) {
    // Values above 1048575 print as hex: 1048576 gives 0x00100000, while 1048575 stays decimal.
    if (v > 0xFFFFFu) {
      std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(v));
    } else {
      std::snprintf(buf, sizeof buf, "%u", static_cast<unsigned>(v));
    }
  } else {
    std::snprintf(buf, sizeof buf, "0x%llX", static_cast<unsigned long long>(v));
  }
  return buf;
}

template <typename N>
struct Formatter;

template <uint64_t H, typename R, typename... A>
struct Formatter<native::Native<H, R(A...)>> {
  static std::string format(const CallArgs& a) {
    [[maybe_unused]] size_t i = 0;
    // The comma fold runs left to right, so i advances argument by argument and the text keeps the
    // declared order.
    std::string out;
    ((out += (out.empty() ? "" : ", ") + formatArg(readSlot<A>(a, i))), ...);
    return out;
  }
};

template <uint64_t H, typename R>
struct Formatter<native::Native<H, native::AnyArgs<R>>> {
  static std::string format(const CallArgs& a) {
    std::string out;
    for (size_t i = 0; i < a.count; ++i) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%s0x%llX", i ? ", " : "", static_cast<unsigned long long>(a.raw(i)));
      out += buf;
    }
    return out;
  }
};

}  // namespace

const std::vector<NativeInfo>& nativeTable() {
#define VARNET_NATIVE(name, hash, ...) NativeInfo{#name, hash, &Formatter<std::remove_cv_t<decltype(::name)>>::format},
  static const std::vector<NativeInfo> table = {
#include "platform/natives/AllNatives.inc"
  };
#undef VARNET_NATIVE
  return table;
}

// A linear search; a hash that is not in the table gives "unknown" and not null, so the result can
// be printed directly.
const char* nativeName(uint64_t hash) {
  for (const NativeInfo& n : nativeTable()) {
    if (n.hash == hash) return n.name;
  }
  return "unknown";
}

}  // namespace sim
