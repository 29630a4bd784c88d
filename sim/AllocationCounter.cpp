// Counts the heap allocations one thread makes while the plugin's code runs
// on it: every malloc, and so every operator new, of the whole process passes
// here, and only the thread now marked is counted. With the address
// sanitizer the allocator's own hooks see each allocation; without it this
// library puts itself in front of the C library's allocator.
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "sim/Profile.h"

#if defined(__linux__)
#include <pthread.h>
#endif

namespace sim {

namespace {

std::atomic<uint64_t> allocationCount{0};

#if defined(__linux__)
std::atomic<uintptr_t> countedThread{0};

inline void noteAllocation() {
  uintptr_t marked = countedThread.load(std::memory_order_relaxed);
  if (marked != 0 && marked == static_cast<uintptr_t>(pthread_self())) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
  }
}
#endif

}  // namespace

}  // namespace sim

#if defined(__linux__) && defined(__SANITIZE_ADDRESS__)

// The sanitizer runtime's interface; its header does not ship with every
// compiler.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));

namespace {
void onMalloc(const volatile void*, size_t) { sim::noteAllocation(); }
void onFree(const volatile void*) {}
bool installHooks() { return __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0; }
}  // namespace

namespace sim {
bool allocationCountingAvailable() {
  static const bool installed = installHooks();
  return installed;
}
}  // namespace sim

#elif defined(__linux__)

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);

__attribute__((visibility("default"))) void* malloc(size_t size) {
  sim::noteAllocation();
  return __libc_malloc(size);
}
__attribute__((visibility("default"))) void* calloc(size_t count, size_t size) {
  sim::noteAllocation();
  return __libc_calloc(count, size);
}
__attribute__((visibility("default"))) void* realloc(void* p, size_t size) {
  sim::noteAllocation();
  return __libc_realloc(p, size);
}
__attribute__((visibility("default"))) void* memalign(size_t alignment, size_t size) {
  sim::noteAllocation();
  return __libc_memalign(alignment, size);
}
__attribute__((visibility("default"))) void* aligned_alloc(size_t alignment, size_t size) {
  sim::noteAllocation();
  return __libc_memalign(alignment, size);
}
__attribute__((visibility("default"))) int posix_memalign(void** out, size_t alignment, size_t size) {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return 22;  // EINVAL
  sim::noteAllocation();
  void* p = __libc_memalign(alignment, size);
  if (!p) return 12;  // ENOMEM
  *out = p;
  return 0;
}
}

namespace sim {
bool allocationCountingAvailable() { return true; }
}  // namespace sim

#else

namespace sim {
bool allocationCountingAvailable() { return false; }
}  // namespace sim

#endif

namespace sim {

void countAllocationsOnThisThread(bool on) {
#if defined(__linux__)
  if (on && !allocationCountingAvailable()) return;
  countedThread.store(on ? static_cast<uintptr_t>(pthread_self()) : 0, std::memory_order_relaxed);
#else
  (void)on;
#endif
}

uint64_t countedAllocations() { return allocationCount.load(std::memory_order_relaxed); }

}  // namespace sim
