#pragma once
// Counts the allocations made through operator new while a count is open,
// for the tests that a loop allocates nothing. A program that links
// platform_allocation_count has its operator new replaced by a counting one.
namespace platform::testing {

class AllocationCount {
 public:
  // Opens a count from 0; one count at a time.
  AllocationCount();
  // Closes it, if Stop has not.
  ~AllocationCount();
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;

  // Closes the count and gives the allocations made while it was open.
  long Stop();
};

}  // namespace platform::testing
