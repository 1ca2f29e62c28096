#pragma once
// Little-endian binary streams over files: the file ends of BinaryReader and
// BinaryWriter, and whole files read or written at once.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>

#include "platform/core/binary_stream.h"

namespace platform {

class FileReader final : public BinaryReader {
 public:
  // Throws StreamError when the file cannot be opened.
  explicit FileReader(const std::filesystem::path& path);
  std::size_t Remaining() const override { return size_ - Position(); }

 protected:
  [[nodiscard]] std::size_t ReadSome(void* dst, std::size_t n) override;

 private:
  std::ifstream in_;
  std::size_t size_ = 0;
};

class FileWriter final : public BinaryWriter {
 public:
  // Truncates or creates the file; throws StreamError when it cannot.
  explicit FileWriter(const std::filesystem::path& path);
  // Flushes and closes; throws StreamError when the data did not reach the file.
  void Close();

 protected:
  void WriteSome(const void* src, std::size_t n) override;

 private:
  std::ofstream out_;
  std::filesystem::path path_;
};

Bytes ReadFileBytes(const std::filesystem::path& path);  // throws StreamError
void WriteFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace platform
