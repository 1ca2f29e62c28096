#pragma once
// Bytes for byte-exact tests: a whole file as it is on disk, and
// little-endian fields read straight from a buffer, apart from the readers
// under test.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/binary_stream.h"

namespace platform::testing {

inline std::string FileContents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

inline std::int32_t I32At(const Bytes& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | b.at(at + static_cast<std::size_t>(i));
  return static_cast<std::int32_t>(v);
}

inline double F64At(const Bytes& b, std::size_t at) {
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | b.at(at + static_cast<std::size_t>(i));
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

}  // namespace platform::testing
