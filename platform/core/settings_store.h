#pragma once
// The per-user settings store that stands in for the registry: a tree of
// keys holding named, typed values, kept in one text file that every program
// of the suite reads and writes.
//
// Keys are paths with '\' separators ("\software\Orvane\Framecalc\Parametry";
// the leading '\' is optional, empty parts are ignored). Key and value names
// compare case-insensitively; a key or value keeps the spelling of the first
// writer. Values are strings (UTF-8), 32-bit integers or binary blocks; a
// double is a binary block of exactly 8 bytes (little-endian), so it comes
// back bit-exact.
//
// Reads never throw: a missing key, a missing value or a value of another
// type gives std::nullopt, so the caller keeps its default. Writes throw
// SettingsError when the file cannot be written.
//
// Every write locks the file against the other processes (flock on
// "<file>.lock"), re-reads it, applies the change, writes a temporary file in
// the same folder, syncs it and renames it over the old file. Two programs
// writing at once therefore never lose each other's values, and a reader
// always sees a whole file. Reads re-read the file, so they see the latest
// writes of every process.
//
// File format (UTF-8, LF):
//   ; comment
//   [software\Orvane\Framecalc\Parametry\Ogolne]
//   Czcionka - nazwa=str:MS Sans Serif
//   TolerancjaMyszy=dword:20
//   Tolerancja=double:0.1
//   Blok=hex:01ff3c
// One section per key (the root is "[]"); a key with values or without
// subkeys gets a section, the keys above it are implied. "%HH" stands for one
// byte wherever a character could be misread: '%' itself, control
// characters, invalid UTF-8, '=' in names, ']' in key names, a leading '[',
// ';' or '#' in names and leading or trailing spaces; whitespace around a
// line and around '=' is not part of it. "double" is an 8-byte binary value
// written as the number it holds; it is used only when the number reads back
// to the same 8 bytes (otherwise "hex"). Integers are written signed and read
// in decimal (with '-') or as 0x hex.
//
// Lines that cannot be read (unknown type, bad number, odd hex, a value
// before any section, values under an unreadable section header) are skipped
// by reads and are not written back: the next write of any process drops
// them, together with comments.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/binary_stream.h"

namespace platform {

struct SettingsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class SettingKind { String, Integer, Binary };

namespace detail {
struct Tree;
}

// The reading side, shared by the store and by the editor of a batch update.
class SettingsReader {
 public:
  virtual ~SettingsReader() = default;

  bool KeyExists(std::string_view key) const;
  bool ValueExists(std::string_view key, std::string_view name) const;
  [[nodiscard]] std::optional<SettingKind> KindOf(std::string_view key, std::string_view name) const;
  // Names in the order they were first written, in their stored spelling.
  std::vector<std::string> ValueNames(std::string_view key) const;
  std::vector<std::string> SubKeyNames(std::string_view key) const;

  [[nodiscard]] std::optional<std::string> ReadString(std::string_view key, std::string_view name) const;
  [[nodiscard]] std::optional<std::int32_t> ReadInt(std::string_view key, std::string_view name) const;
  [[nodiscard]] std::optional<std::uint32_t> ReadDword(std::string_view key, std::string_view name) const;
  // An integer value; anything but 0 is true.
  [[nodiscard]] std::optional<bool> ReadBool(std::string_view key, std::string_view name) const;
  [[nodiscard]] std::optional<Bytes> ReadBinary(std::string_view key, std::string_view name) const;
  // A binary value of exactly 8 bytes.
  [[nodiscard]] std::optional<double> ReadFloat(std::string_view key, std::string_view name) const;

 protected:
  virtual std::shared_ptr<const detail::Tree> Current() const = 0;
};

// Changes applied by SettingsStore::Update, all saved together. Reads see
// the changes made so far.
class SettingsEditor final : public SettingsReader {
 public:
  void CreateKey(std::string_view key);
  void WriteString(std::string_view key, std::string_view name, std::string_view value);
  void WriteInt(std::string_view key, std::string_view name, std::int32_t value);
  void WriteDword(std::string_view key, std::string_view name, std::uint32_t value);
  void WriteBool(std::string_view key, std::string_view name, bool value);
  void WriteBinary(std::string_view key, std::string_view name, std::span<const std::uint8_t> value);
  void WriteFloat(std::string_view key, std::string_view name, double value);
  // False when there was nothing to delete.
  bool DeleteValue(std::string_view key, std::string_view name);
  // Deletes the key with all its subkeys; the root cannot be deleted.
  bool DeleteKey(std::string_view key);

 private:
  friend class SettingsStore;
  explicit SettingsEditor(std::shared_ptr<detail::Tree> tree);
  std::shared_ptr<const detail::Tree> Current() const override;

  std::shared_ptr<detail::Tree> tree_;
  bool changed_ = false;
};

class SettingsStore final : public SettingsReader {
 public:
  using Editor = SettingsEditor;

  // A store over the given file; neither the file nor its folder need exist.
  explicit SettingsStore(std::filesystem::path file);
  ~SettingsStore() override;
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // The current user's store, shared by every program of the suite.
  static SettingsStore& User();
  // $FC_SETTINGS_FILE when set, else $XDG_CONFIG_HOME/Orvane/registry.ini,
  // else ~/.config/Orvane/registry.ini.
  static std::filesystem::path DefaultUserFile();
  // Points User() at another file (tests); an empty path restores the default.
  static void SetUserFile(const std::filesystem::path& file);

  std::filesystem::path File() const;

  // Applies every change of `edit` under one lock and saves once (nothing
  // is saved when nothing changed, or when `edit` throws). `edit` must use
  // the editor, not this store, for its writes.
  void Update(const std::function<void(Editor&)>& edit);

  // One change each, every one its own Update.
  void CreateKey(std::string_view key);
  void WriteString(std::string_view key, std::string_view name, std::string_view value);
  void WriteInt(std::string_view key, std::string_view name, std::int32_t value);
  void WriteDword(std::string_view key, std::string_view name, std::uint32_t value);
  void WriteBool(std::string_view key, std::string_view name, bool value);
  void WriteBinary(std::string_view key, std::string_view name, std::span<const std::uint8_t> value);
  void WriteFloat(std::string_view key, std::string_view name, double value);
  bool DeleteValue(std::string_view key, std::string_view name);
  bool DeleteKey(std::string_view key);

 private:
  std::shared_ptr<const detail::Tree> Current() const override;
  // Re-reads the file when its text changed; caller holds mutex_.
  std::shared_ptr<const detail::Tree> Refresh() const;

  mutable std::recursive_mutex mutex_;
  std::filesystem::path file_;
  mutable std::string cachedText_;
  mutable std::shared_ptr<const detail::Tree> cachedTree_;
  bool updating_ = false;
};

}  // namespace platform
