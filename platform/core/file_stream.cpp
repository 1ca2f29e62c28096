/*
 * Puts files behind the BinaryReader and BinaryWriter interfaces, turns a failure to open or write
 * into a StreamError, and builds the two whole-file helpers on those classes.
 */
#include "platform/core/file_stream.h"

namespace platform {

FileReader::FileReader(const std::filesystem::path& path) : in_(path, std::ios::binary) {
  if (!in_) throw StreamError("cannot open " + path.string());
  // The size is taken once, here; bytes appended later are not counted by Remaining.
  in_.seekg(0, std::ios::end);
  size_ = static_cast<std::size_t>(in_.tellg());
  in_.seekg(0, std::ios::beg);
}

std::size_t FileReader::ReadSome(void* dst, std::size_t n) {
  in_.read(static_cast<char*>(dst), static_cast<std::streamsize>(n));
  // At the end of the file this is a short count or 0, not an exception.
  return static_cast<std::size_t>(in_.gcount());
}

FileWriter::FileWriter(const std::filesystem::path& path)
    : out_(path, std::ios::binary | std::ios::trunc), path_(path) {
  if (!out_) throw StreamError("cannot write " + path.string());
}

void FileWriter::WriteSome(const void* src, std::size_t n) {
  out_.write(static_cast<const char*>(src), static_cast<std::streamsize>(n));
  if (!out_) throw StreamError("cannot write " + path_.string());
}

void FileWriter::Close() {
  // Buffered bytes may reach the disk only now, so this check can catch what WriteSome could not.
  out_.close();
  if (!out_) throw StreamError("cannot write " + path_.string());
}

Bytes ReadFileBytes(const std::filesystem::path& path) {
  FileReader reader(path);
  return reader.ReadBytes(reader.Remaining());
}

void WriteFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  FileWriter writer(path);
  writer.WriteBytes(bytes);
  writer.Close();
}

}  // namespace platform
