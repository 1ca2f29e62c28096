/*
 * Replaces the global operator new with one that counts each call and takes its memory from
 * malloc, and operator delete with a matching free.
 */
#include "platform/testing/allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like exhausted memory.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace platform::testing {

long long AllocationsSoFar() { return g_allocations.load(std::memory_order_relaxed); }

AllocationCount::AllocationCount() : start_(AllocationsSoFar()) {}

long AllocationCount::Stop() {
  // A negative value means not stopped yet.
  if (stopped_ < 0) stopped_ = AllocationsSoFar() - start_;
  return static_cast<long>(stopped_);
}

}  // namespace platform::testing
