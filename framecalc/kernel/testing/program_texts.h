#pragma once
// The texts by number that a test relies on must stand in the program's own
// string table exactly as given.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/core/resources.h"

namespace framecalc::kernel::testing {

template <typename Texts>
void ExpectProgramTexts(const Texts& texts) {
  for (const auto& [id, text] : texts) {
    EXPECT_EQ(platform::ResourceSet::Program().String(static_cast<std::uint16_t>(id)).value_or("<no text>"),
              std::string(text))
        << "text " << id;
  }
}

}  // namespace framecalc::kernel::testing
