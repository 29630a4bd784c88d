#pragma once
// Every native the plugins call, declared once by name and hash. The table
// files under natives/ are also read by the stand-in game, which answers each
// hash and names it in its journal.
#include "platform/NativeCall.h"

#define VARNET_NATIVE(name, hash, ...) inline constexpr native::Native<hash, __VA_ARGS__> name{};
#include "platform/natives/AllNatives.inc"
#undef VARNET_NATIVE
