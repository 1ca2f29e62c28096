/*
 * Keeps an in-memory tree of keys and values in step with a text file: Parse builds the tree and
 * Serialize turns it back into text. Store reads go through Refresh, which re-reads the file but
 * parses it again only when its text differs from the cached text. Changes go through
 * SettingsStore::Update, which takes the mutex, then the file lock, refreshes, and hands a private
 * copy of the tree to a SettingsEditor. A changed copy is saved and then becomes the cached tree.
 * Trees published by the store are not modified, so a reader may go on using one after the mutex
 * is released.
 */
#include "platform/core/settings_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>
#include <variant>

#include "platform/core/cp1250.h"
#include "platform/core/text_trim.h"

namespace platform {

namespace detail {

// The index of the alternative is the SettingKind.
using Data = std::variant<std::string, std::uint32_t, Bytes>;

struct Value {
  std::string name;
  // Must equal Fold(name): lookups compare this field alone, while name keeps the spelling for
  // output. It lives only in memory and is worked out afresh on each parse.
  std::string folded;
  Data data;
};

// Nodes are held by value, so growing or erasing from a subKeys vector can move the nodes in it. A
// pointer or reference to a key is good only until its siblings, or those of a key above it, are
// added or removed.
struct KeyNode {
  std::string name;
  std::string folded;
  std::vector<Value> values;
  std::vector<KeyNode> subKeys;
};

struct Tree {
  // The root has no name of its own; paths are walked from its subKeys, and an empty path means
  // the root itself.
  KeyNode root;
};

}  // namespace detail

namespace {

using detail::Data;
using detail::KeyNode;
using detail::Tree;

// Simple case folding for the scripts the suite's names use: ASCII, Latin-1,
// Latin Extended-A (Polish letters), Greek and Cyrillic capitals.
char32_t FoldChar(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c < 0x80) return c;
  // 0xD7 is the multiplication sign, which sits among the capitals but has no small form.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  // In this range the capitals are even and the small letter follows, so setting the low bit folds
  // a capital and leaves a small letter alone: 0x104 and 0x105 both give 0x105.
  if (c >= 0x100 && c <= 0x137) return c | 1;
  // Here the pairs are shifted by one, with odd capitals: 0x141 gives 0x142, and 0x142 stays.
  if (c >= 0x139 && c <= 0x148) return (c & 1) ? c + 1 : c;
  if (c >= 0x14A && c <= 0x177) return c | 1;
  // The small form of this capital lies back in Latin-1, outside the pair pattern.
  if (c == 0x178) return 0xFF;
  if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c + 1 : c;
  // 0x3A2 is an unassigned gap in the Greek capitals.
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

// Builds the comparison form of a name. Names that fold to the same bytes are one key or value, so
// a change to FoldChar can merge or separate entries of existing files at the next parse.
std::string Fold(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    const char32_t c = DecodeUtf8(text, pos);
    // DecodeUtf8 moves pos past what it consumed; a step of one byte on a non-ASCII lead means
    // that no valid sequence was found. Copying the raw byte keeps different invalid names
    // distinct.
    if (pos == start + 1 && static_cast<unsigned char>(text[start]) >= 0x80) {
      out += text[start];  // not UTF-8: the byte stands for itself
    } else {
      AppendUtf8(out, FoldChar(c));
    }
  }
  return out;
}

// Cuts a path at backslashes and drops empty parts, so "\a\\b" gives "a" and "b", and "" or "\"
// gives no parts, which means the root. The views point into path, so its text must outlive the
// result.
std::vector<std::string_view> SplitKey(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // The test is <= because start may equal the size after a trailing backslash; that last part is
  // empty and is dropped, and start then moves past the end.
  while (start <= path.size()) {
    std::size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Walks down one part at a time and gives null at the first one missing, creating nothing. With no
// parts it returns the root.
const KeyNode* FindKey(const KeyNode& root, std::string_view path) {
  const KeyNode* key = &root;
  for (std::string_view part : SplitKey(path)) {
    const std::string folded = Fold(part);
    const auto it = std::find_if(key->subKeys.begin(), key->subKeys.end(),
                                 [&](const KeyNode& k) { return k.folded == folded; });
    if (it == key->subKeys.end()) return nullptr;
    key = &*it;
  }
  return key;
}

// The key at the path, made with any missing parents; created tells whether
// any of them was new.
struct EnsuredKey {
  KeyNode& key;
  bool created = false;
};

// Same walk as FindKey, but a missing part is appended with the caller's spelling, while an
// existing key keeps its own. The result refers into the tree, so use it before more keys are
// added.
EnsuredKey EnsureKey(KeyNode& root, const std::vector<std::string_view>& parts) {
  KeyNode* key = &root;
  bool created = false;
  for (std::string_view part : parts) {
    std::string folded = Fold(part);
    auto it = std::find_if(key->subKeys.begin(), key->subKeys.end(),
                           [&](const KeyNode& k) { return k.folded == folded; });
    if (it == key->subKeys.end()) {
      key->subKeys.push_back(KeyNode{std::string(part), std::move(folded), {}, {}});
      created = true;
      key = &key->subKeys.back();
    } else {
      key = &*it;
    }
  }
  return {*key, created};
}

const detail::Value* FindValue(const KeyNode& key, std::string_view name) {
  const std::string folded = Fold(name);
  for (const detail::Value& v : key.values) {
    if (v.folded == folded) return &v;
  }
  return nullptr;
}

// Stores a value; false when an equal one was there already.
bool PutValue(KeyNode& key, std::string_view name, Data data) {
  std::string folded = Fold(name);
  for (detail::Value& v : key.values) {
    if (v.folded != folded) continue;
    // The comparison covers the type as well as the content, so the integer 1 replaces the string
    // "1". An equal value counts as no change, which lets Update skip the save.
    if (v.data == data) return false;
    // Only the data is replaced; the value keeps its place and its first spelling.
    v.data = std::move(data);
    return true;
  }
  key.values.push_back(detail::Value{std::string(name), std::move(folded), std::move(data)});
  return true;
}

// Puts the low byte first by shifting, so the result does not depend on the machine's byte order:
// 1.0 has the bits 0x3FF0000000000000 and becomes 00 00 00 00 00 00 F0 3F.
Bytes DoubleBytes(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  Bytes bytes(8);
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  return bytes;
}

// Reverses DoubleBytes. The block must hold at least 8 bytes, which callers check beforehand.
double BytesDouble(const Bytes& bytes) {
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
  return std::bit_cast<double>(bits);
}

// ---- text form ----

enum class Field { KeyPart, Name, Text };

constexpr char kHex[] = "0123456789ABCDEF";

void AppendEscaped(std::string& out, unsigned char b) {
  out += '%';
  out += kHex[b >> 4];
  out += kHex[b & 15];
}

// Makes text fit on one line so that Decode gives back the same bytes. Which characters need
// escaping depends on where the text goes: the value name " a=b" becomes "%20a%3Db", while as a
// Text field the '=' stays.
std::string Encode(std::string_view text, Field field) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    const auto b = static_cast<unsigned char>(text[pos]);
    if (b >= 0x80) {
      DecodeUtf8(text, pos);
      // A valid multi-byte sequence is copied whole; a lone invalid byte such as 0xFF becomes
      // "%FF", which keeps it intact through the file.
      if (pos == start + 1) {
        AppendEscaped(out, b);
      } else {
        out.append(text.substr(start, pos - start));
      }
      continue;
    }
    ++pos;
    const bool first = start == 0;
    const bool last = pos == text.size();
    // Spaces matter only at the ends, where Parse trims them. '%' is escaped so that a literal
    // "%41" is not read back as "A".
    bool escape = b < 0x20 || b == 0x7F || b == '%' || (b == ' ' && (first || last));
    // Parse ends the name at the first '=' and looks at the first character of a line to tell
    // comments and headers from values, so a name must not imitate them.
    if (field == Field::Name) escape = escape || b == '=' || (first && (b == '[' || b == ';' || b == '#'));
    if (field == Field::KeyPart) escape = escape || b == ']';
    if (escape) {
      AppendEscaped(out, b);
    } else {
      out += static_cast<char>(b);
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A '%' not followed by two hex digits is taken as it stands (a hand edit).
std::string Decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Accepts both signed and unsigned spellings of the same 32 bits: "-1", "4294967295" and
// "0xFFFFFFFF" all give 0xFFFFFFFF. Anything left over after the number makes the whole text
// unreadable.
std::optional<std::uint32_t> ParseDword(std::string_view s) {
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    std::uint32_t v = 0;
    const auto [end, ec] = std::from_chars(s.data() + 2, s.data() + s.size(), v, 16);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
  }
  // Parsed in 64 bits so that the range from -2147483648 to 4294967295 can be checked before
  // narrowing.
  std::int64_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::uint32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(v);
}

// Joins digits in pairs and skips commas and spaces wherever they stand, so "01,ff 3c" gives three
// bytes. Empty text is a valid empty block.
std::optional<Bytes> ParseHex(std::string_view s) {
  Bytes bytes;
  // Holds the first digit of an unfinished pair, or -1 between pairs; a digit still held at the
  // end means an odd count.
  int high = -1;
  for (char c : s) {
    if (c == ',' || c == ' ') continue;
    const int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    if (high < 0) {
      high = d;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + d));
      high = -1;
    }
  }
  if (high >= 0) return std::nullopt;
  return bytes;
}

std::optional<Bytes> ParseDouble(std::string_view s) {
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return DoubleBytes(v);
}

std::optional<Data> ParseData(std::string_view type, std::string_view payload) {
  if (type == "str") return Data(Decode(payload));
  if (type == "dword") {
    if (auto v = ParseDword(payload)) return Data(*v);
    return std::nullopt;
  }
  if (type == "hex") {
    if (auto v = ParseHex(payload)) return Data(std::move(*v));
    return std::nullopt;
  }
  if (type == "double") {
    if (auto v = ParseDouble(payload)) return Data(std::move(*v));
    return std::nullopt;
  }
  return std::nullopt;
}

// The key of a section header; null when the header cannot be read.
KeyNode* SectionKey(Tree& tree, std::string_view line) {
  if (line.size() < 2 || line.back() != ']') return nullptr;
  const std::string_view inner = line.substr(1, line.size() - 2);
  // The decoded strings need an owner because EnsureKey takes views. The views are made only once
  // this vector is full, since its growth would move the strings.
  std::vector<std::string> parts;
  // Splitting comes before decoding, so only backslashes written as such separate keys.
  for (std::string_view part : SplitKey(inner)) {
    std::string name = Decode(part);
    // An escaped backslash ("a%5Cb") would put a separator inside one key name. No path could
    // reach such a key, and Encode would write it as a plain backslash that splits in two on the
    // next read.
    if (name.find('\\') != std::string::npos) return nullptr;
    parts.push_back(std::move(name));
  }
  std::vector<std::string_view> views(parts.begin(), parts.end());
  return &EnsureKey(tree.root, views).key;
}

// Goes line by line and skips what it cannot use, so one bad line does not cost the rest. Sections
// of the same key merge, and a repeated value takes the data of its last readable line.
Tree Parse(std::string_view text) {
  Tree tree;
  KeyNode* section = nullptr;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = TrimLine(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      // Set anew at each header, because making a key may move the one pointed to before. An
      // unreadable header sets it to null, so the values below it do not land in the previous
      // section.
      section = SectionKey(tree, line);
      continue;
    }
    if (!section) continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view rest = line.substr(eq + 1);
    // Only the first colon separates type from payload, so "str:a:b" holds the text "a:b".
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos) continue;
    auto data = ParseData(TrimLine(rest.substr(0, colon)), TrimLine(rest.substr(colon + 1)));
    if (!data) continue;
    PutValue(*section, Decode(TrimLine(line.substr(0, eq))), std::move(*data));
  }
  return tree;
}

void AppendData(std::string& out, const Data& data) {
  switch (data.index()) {
    case 0:
      out += "str:";
      out += Encode(std::get<0>(data), Field::Text);
      return;
    case 1:
      out += "dword:";
      // Written signed, so 0xFFFFFFFF appears as -1; ParseDword turns it back into the same bits.
      out += std::to_string(static_cast<std::int32_t>(std::get<1>(data)));
      return;
    default: {
      const Bytes& bytes = std::get<2>(data);
      if (bytes.size() == 8) {
        char buf[64];
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, BytesDouble(bytes));
        const std::string_view number(buf, ec == std::errc() ? end - buf : 0);
        // Compares bytes, not numbers: a NaN may lose its payload bits as text, and a block that
        // merely happens to be 8 bytes long must survive too. Whatever does not return exactly
        // goes out as hex.
        if (!number.empty() && ParseDouble(number) == bytes) {
          out += "double:";
          out += number;
          return;
        }
      }
      out += "hex:";
      for (std::uint8_t b : bytes) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
      }
      return;
    }
  }
}

// Writes the key's own section, then its subkeys depth first in stored order. The path arrives
// already encoded, so only the new part is encoded at each level.
void AppendKey(std::string& out, const KeyNode& key, const std::string& path, bool isRoot) {
  // A key with only subkeys is implied by their headers, but an empty leaf needs its own section
  // or it would vanish at the next read. With only "a\b" in the tree, "[a\b]" is written and "[a]"
  // is not.
  if (!key.values.empty() || (key.subKeys.empty() && !isRoot)) {
    out += '[';
    out += path;
    out += "]\n";
    for (const detail::Value& v : key.values) {
      out += Encode(v.name, Field::Name);
      out += '=';
      AppendData(out, v.data);
      out += '\n';
    }
    out += '\n';
  }
  for (const KeyNode& sub : key.subKeys) {
    std::string subPath = path;
    if (!isRoot) subPath += '\\';
    subPath += Encode(sub.name, Field::KeyPart);
    AppendKey(out, sub, subPath, false);
  }
}

std::string Serialize(const Tree& tree) {
  std::string out =
      "; Per-user settings: one [key] section each, lines name=type:value\n"
      "; (type str, dword, double or hex); %HH stands for one byte.\n\n";
  AppendKey(out, tree.root, "", true);
  return out;
}

// ---- files ----

std::string ErrnoText(const std::string& what, const std::filesystem::path& path, int err) {
  return what + " " + path.string() + ": " + std::strerror(err);
}

// The file's text; empty when it is missing or unreadable.
std::string ReadWholeFile(const std::filesystem::path& path) {
  std::string text;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  char buf[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      // A read interrupted by a signal (EINTR) falls through to another round instead of ending
      // the loop.
      text.append(buf, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(fd);
  return text;
}

// flock follows the open file, so two stores of one process exclude each
// other as two processes do.
class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& path) {
    // Close-on-exec keeps a program started meanwhile from inheriting the descriptor, which would
    // hold the lock beyond this object's life.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) throw SettingsError(ErrnoText("Cannot open the lock file", path, errno));
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) {
        // Saved first because close may overwrite errno.
        const int err = errno;
        ::close(fd_);
        throw SettingsError(ErrnoText("Cannot lock", path, err));
      }
    }
  }
  ~FileLock() { ::close(fd_); }  // closing releases the lock
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_ = -1;
};

// Fills a temporary file, syncs it and renames it over the target, so the path shows either the
// old text or the complete new one. The failures checked up to and including the rename remove the
// temporary file and throw, leaving the old file in place.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view text) {
  // The temporary file sits in the target's folder because rename works only within one file
  // system. mkostemp fills in the X's in this string, so name is the real path from then on.
  std::string name = path.string() + ".XXXXXX";
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) throw SettingsError(ErrnoText("Cannot create a file beside", path, errno));
  const auto fail = [&](const char* what) {
    const int err = errno;
    ::close(fd);
    ::unlink(name.c_str());
    throw SettingsError(ErrnoText(what, name, err));
  };
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("Cannot write");
    }
    // A write may take fewer bytes than asked; the next round continues after them.
    done += static_cast<std::size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  if (::fsync(fd) != 0) fail("Cannot sync");
  // Handled apart from fail, which would close the descriptor a second time.
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(name.c_str());
    throw SettingsError(ErrnoText("Cannot write", name, err));
  }
  if (::rename(name.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(name.c_str());
    throw SettingsError(ErrnoText("Cannot replace", path, err));
  }
  // Make the rename itself durable; a failure here loses nothing now.
  const int dir = ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(),
                         O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return std::filesystem::current_path();
}

}  // namespace

// ---- SettingsReader ----

bool SettingsReader::KeyExists(std::string_view key) const {
  // The temporary shared pointer keeps the tree alive to the end of the expression, which covers
  // the whole search.
  return FindKey(Current()->root, key) != nullptr;
}

bool SettingsReader::ValueExists(std::string_view key, std::string_view name) const {
  return KindOf(key, name).has_value();
}

std::optional<SettingKind> SettingsReader::KindOf(std::string_view key, std::string_view name) const {
  // The named pointer must outlive k and v, which point into the tree: another thread may replace
  // the cached tree meanwhile.
  const auto tree = Current();
  const KeyNode* k = FindKey(tree->root, key);
  const detail::Value* v = k ? FindValue(*k, name) : nullptr;
  if (!v) return std::nullopt;
  // Relies on SettingKind listing its members in the same order as the alternatives of Data.
  return static_cast<SettingKind>(v->data.index());
}

std::vector<std::string> SettingsReader::ValueNames(std::string_view key) const {
  std::vector<std::string> names;
  const auto tree = Current();
  if (const KeyNode* k = FindKey(tree->root, key)) {
    for (const detail::Value& v : k->values) names.push_back(v.name);
  }
  return names;
}

std::vector<std::string> SettingsReader::SubKeyNames(std::string_view key) const {
  std::vector<std::string> names;
  const auto tree = Current();
  if (const KeyNode* k = FindKey(tree->root, key)) {
    for (const KeyNode& sub : k->subKeys) names.push_back(sub.name);
  }
  return names;
}

namespace {

template <std::size_t I>
auto ReadAs(const Tree& tree, std::string_view key, std::string_view name)
    -> std::optional<std::variant_alternative_t<I, Data>> {
  const KeyNode* k = FindKey(tree.root, key);
  const detail::Value* v = k ? FindValue(*k, name) : nullptr;
  if (!v || v->data.index() != I) return std::nullopt;
  return std::get<I>(v->data);
}

}  // namespace

std::optional<std::string> SettingsReader::ReadString(std::string_view key, std::string_view name) const {
  return ReadAs<0>(*Current(), key, name);
}

std::optional<std::uint32_t> SettingsReader::ReadDword(std::string_view key, std::string_view name) const {
  return ReadAs<1>(*Current(), key, name);
}

std::optional<std::int32_t> SettingsReader::ReadInt(std::string_view key, std::string_view name) const {
  if (auto v = ReadDword(key, name)) return static_cast<std::int32_t>(*v);
  return std::nullopt;
}

std::optional<bool> SettingsReader::ReadBool(std::string_view key, std::string_view name) const {
  if (auto v = ReadDword(key, name)) return *v != 0;
  return std::nullopt;
}

std::optional<Bytes> SettingsReader::ReadBinary(std::string_view key, std::string_view name) const {
  return ReadAs<2>(*Current(), key, name);
}

std::optional<double> SettingsReader::ReadFloat(std::string_view key, std::string_view name) const {
  auto bytes = ReadBinary(key, name);
  // BytesDouble reads eight bytes without checking, so other sizes must be turned away here.
  if (!bytes || bytes->size() != 8) return std::nullopt;
  return BytesDouble(*bytes);
}

// ---- SettingsEditor ----

SettingsEditor::SettingsEditor(std::shared_ptr<Tree> tree) : tree_(std::move(tree)) {}

// Hands out the working tree itself, which is how reads through the editor see its earlier
// changes.
std::shared_ptr<const Tree> SettingsEditor::Current() const { return tree_; }

void SettingsEditor::CreateKey(std::string_view key) {
  if (EnsureKey(tree_->root, SplitKey(key)).created) changed_ = true;
}

namespace {

bool Put(Tree& tree, std::string_view key, std::string_view name, Data data) {
  const EnsuredKey ensured = EnsureKey(tree.root, SplitKey(key));
  // PutValue stands on the left so that it runs in every case; with the operands swapped, a newly
  // created key would skip storing the value.
  return PutValue(ensured.key, name, std::move(data)) || ensured.created;
}

}  // namespace

void SettingsEditor::WriteString(std::string_view key, std::string_view name, std::string_view value) {
  changed_ |= Put(*tree_, key, name, Data(std::string(value)));
}

void SettingsEditor::WriteInt(std::string_view key, std::string_view name, std::int32_t value) {
  WriteDword(key, name, static_cast<std::uint32_t>(value));
}

void SettingsEditor::WriteDword(std::string_view key, std::string_view name, std::uint32_t value) {
  changed_ |= Put(*tree_, key, name, Data(value));
}

void SettingsEditor::WriteBool(std::string_view key, std::string_view name, bool value) {
  WriteDword(key, name, value ? 1 : 0);
}

void SettingsEditor::WriteBinary(std::string_view key, std::string_view name,
                                 std::span<const std::uint8_t> value) {
  changed_ |= Put(*tree_, key, name, Data(Bytes(value.begin(), value.end())));
}

void SettingsEditor::WriteFloat(std::string_view key, std::string_view name, double value) {
  changed_ |= Put(*tree_, key, name, Data(DoubleBytes(value)));
}

bool SettingsEditor::DeleteValue(std::string_view key, std::string_view name) {
  // The cast is sound because tree_ points to a non-const Tree; FindKey is used so that a missing
  // key is not created.
  KeyNode* k = const_cast<KeyNode*>(FindKey(tree_->root, key));
  if (!k) return false;
  const std::string folded = Fold(name);
  const auto it = std::find_if(k->values.begin(), k->values.end(),
                               [&](const detail::Value& v) { return v.folded == folded; });
  if (it == k->values.end()) return false;
  // The key stays even when this was its last value; without subkeys it is then saved as an empty
  // section.
  k->values.erase(it);
  changed_ = true;
  return true;
}

bool SettingsEditor::DeleteKey(std::string_view key) {
  auto parts = SplitKey(key);
  if (parts.empty()) return false;
  const std::string folded = Fold(parts.back());
  parts.pop_back();
  // Stops at the parent, because erasing needs the vector that holds the key. A missing part ends
  // the walk with false and creates nothing.
  KeyNode* parent = &tree_->root;
  for (std::string_view part : parts) {
    const std::string f = Fold(part);
    const auto it = std::find_if(parent->subKeys.begin(), parent->subKeys.end(),
                                 [&](const KeyNode& k) { return k.folded == f; });
    if (it == parent->subKeys.end()) return false;
    parent = &*it;
  }
  const auto it = std::find_if(parent->subKeys.begin(), parent->subKeys.end(),
                               [&](const KeyNode& k) { return k.folded == folded; });
  if (it == parent->subKeys.end()) return false;
  parent->subKeys.erase(it);
  changed_ = true;
  return true;
}

// ---- SettingsStore ----

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {}

SettingsStore::~SettingsStore() = default;

SettingsStore& SettingsStore::User() {
  // Built on the first call, so later changes to the environment go unseen until SetUserFile is
  // called with an empty path.
  static SettingsStore store(DefaultUserFile());
  return store;
}

std::filesystem::path SettingsStore::DefaultUserFile() {
  if (const char* file = std::getenv("FC_SETTINGS_FILE"); file && *file) return file;
  std::filesystem::path config;
  // A relative XDG_CONFIG_HOME is passed over in favour of the home folder, whereas
  // FC_SETTINGS_FILE is taken as it stands.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
    config = xdg;
  } else {
    config = HomeFolder() / ".config";
  }
  return config / "Orvane" / "registry.ini";
}

void SettingsStore::SetUserFile(const std::filesystem::path& file) {
  SettingsStore& store = User();
  std::lock_guard lock(store.mutex_);
  store.file_ = file.empty() ? DefaultUserFile() : file;
  store.cachedText_.clear();
  // Dropping the tree forces a parse at the next access, even if the new file's text equals the
  // old.
  store.cachedTree_.reset();
}

std::filesystem::path SettingsStore::File() const {
  std::lock_guard lock(mutex_);
  return file_;
}

std::shared_ptr<const Tree> SettingsStore::Refresh() const {
  std::string text = ReadWholeFile(file_);
  // The null test matters for a missing file: its text is empty, as is the initial cachedText_, so
  // comparing texts alone would return a null tree.
  if (!cachedTree_ || text != cachedText_) {
    cachedTree_ = std::make_shared<const Tree>(Parse(text));
    cachedText_ = std::move(text);
  }
  return cachedTree_;
}

std::shared_ptr<const Tree> SettingsStore::Current() const {
  // Covers only the refresh; the caller's shared pointer keeps the tree alive afterwards.
  std::lock_guard lock(mutex_);
  return Refresh();
}

void SettingsStore::Update(const std::function<void(Editor&)>& edit) {
  // The mutex is recursive, so edit may read this store on the same thread; such reads show the
  // saved state, not the editor's pending changes.
  std::lock_guard lock(mutex_);
  // A nested update would wait for the file lock this thread holds.
  if (updating_) throw SettingsError("Settings update inside an update of " + file_.string());
  updating_ = true;
  // Clears the flag on return and on exceptions alike. It is set up after the nesting check, so a
  // rejected inner call does not clear the outer update's flag.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{updating_};

  // The folder has to exist before the lock file can be created in it. A bare file name has no
  // parent path and needs no folder.
  const std::filesystem::path folder = file_.parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw SettingsError("Cannot create " + folder.string() + ": " + ec.message());
  }
  // The lock is on a separate file because each save replaces the settings file, and a lock on the
  // old one would not hold back a process opening the new one.
  FileLock fileLock(file_.string() + ".lock");
  // Refreshing after the lock is taken bases the change on the last save of any process using this
  // lock. The deep copy keeps edits away from trees that readers hold, and is simply dropped if
  // edit throws.
  Editor editor(std::make_shared<Tree>(*Refresh()));
  edit(editor);
  if (!editor.changed_) return;
  std::string text = Serialize(*editor.tree_);
  WriteFileAtomically(file_, text);
  // The cache changes only after the write has succeeded. Storing the exact text written spares
  // the next Refresh a parse.
  cachedText_ = std::move(text);
  cachedTree_ = std::move(editor.tree_);
}

void SettingsStore::CreateKey(std::string_view key) {
  Update([&](Editor& e) { e.CreateKey(key); });
}

void SettingsStore::WriteString(std::string_view key, std::string_view name, std::string_view value) {
  Update([&](Editor& e) { e.WriteString(key, name, value); });
}

void SettingsStore::WriteInt(std::string_view key, std::string_view name, std::int32_t value) {
  Update([&](Editor& e) { e.WriteInt(key, name, value); });
}

void SettingsStore::WriteDword(std::string_view key, std::string_view name, std::uint32_t value) {
  Update([&](Editor& e) { e.WriteDword(key, name, value); });
}

void SettingsStore::WriteBool(std::string_view key, std::string_view name, bool value) {
  Update([&](Editor& e) { e.WriteBool(key, name, value); });
}

void SettingsStore::WriteBinary(std::string_view key, std::string_view name,
                                std::span<const std::uint8_t> value) {
  Update([&](Editor& e) { e.WriteBinary(key, name, value); });
}

void SettingsStore::WriteFloat(std::string_view key, std::string_view name, double value) {
  Update([&](Editor& e) { e.WriteFloat(key, name, value); });
}

bool SettingsStore::DeleteValue(std::string_view key, std::string_view name) {
  bool deleted = false;
  // Deleting something absent leaves the editor unchanged, so the file is not rewritten. If saving
  // fails, the exception passes through and no result is returned.
  Update([&](Editor& e) { deleted = e.DeleteValue(key, name); });
  return deleted;
}

bool SettingsStore::DeleteKey(std::string_view key) {
  bool deleted = false;
  Update([&](Editor& e) { deleted = e.DeleteKey(key); });
  return deleted;
}

}  // namespace platform
