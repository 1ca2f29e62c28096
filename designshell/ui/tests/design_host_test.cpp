/*
 * Checks how an item name splits: the number after @ is the topic, and without one it is 0.
 */
#include "tests/designhost/design_host.h"

#include <gtest/gtest.h>

namespace designhost {
namespace {

TEST(DesignHostItems, ItemAndTopic) {
  EXPECT_EQ(ItemAndTopic("Wezel"), (std::pair<std::string, int>{"Wezel", 0}));
  EXPECT_EQ(ItemAndTopic("Wezel@12"), (std::pair<std::string, int>{"Wezel", 12}));
}

}  // namespace
}  // namespace designhost
