#pragma once
// Counts the allocations made through operator new, for the tests and
// benchmarks that a loop allocates nothing. A program that links
// platform_allocation_count has its operator new replaced by a counting one.
namespace platform::testing {

// Every allocation of the program so far.
long long AllocationsSoFar();

// The allocations between its making and Stop.
class AllocationCount {
 public:
  AllocationCount();
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;

  // The allocations made since the count was opened, frozen at the first
  // call.
  long Stop();

 private:
  long long start_;
  long long stopped_ = -1;
};

}  // namespace platform::testing
