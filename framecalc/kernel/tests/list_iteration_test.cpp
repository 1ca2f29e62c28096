/*
 * Checks that the walk and search helpers visit items in index order, pass raw pointers from lists
 * of owned objects to the callback, return null when nothing matches, and fix the count before the
 * walk begins.
 */
#include "framecalc/kernel/list_iteration.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace framecalc::kernel {
namespace {

struct Item {
  int value;
};

TEST(ListIterationTest, PlainListInIndexOrder) {
  Item a{1}, b{2}, c{3};
  std::vector<Item*> list{&a, &b, &c};
  std::vector<int> seen;
  ListForEach(list, [&](Item* item) { seen.push_back(item->value); });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ListFindFirst(list, [](Item* item) { return item->value > 1; }), &b);
  EXPECT_EQ(ListFindFirst(list, [](Item* item) { return item->value > 5; }), nullptr);
}

TEST(ListIterationTest, ObjectListAndCountReadOnce) {
  std::vector<std::unique_ptr<Item>> list;
  for (int i = 1; i <= 3; ++i) list.push_back(std::make_unique<Item>(Item{i * 10}));
  int sum = 0;
  ObjectListForEach(list, [&](Item* item) { sum += item->value; });
  EXPECT_EQ(sum, 60);
  EXPECT_EQ(ObjectListFindFirst(list, [](const Item* item) { return item->value == 30; }), list[2].get());
  EXPECT_EQ(ObjectListFindFirst(list, [](const Item* item) { return item->value == 31; }), nullptr);

  // An array list whose storage allows growth: items added during the walk are not visited.
  std::vector<int> numbers{1, 2};
  // Room is reserved first so that push_back inside the walk cannot reallocate the storage being
  // walked.
  numbers.reserve(8);
  int calls = 0;
  ListForEach(numbers, [&](int) {
    ++calls;
    // The cap of 4 keeps a failure finite: a walk that re-read the size would stop after 4 calls
    // instead of 2.
    if (numbers.size() < 4) numbers.push_back(0);
  });
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace framecalc::kernel
