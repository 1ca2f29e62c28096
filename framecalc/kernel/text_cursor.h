#pragma once
// Reading the suite's text files (task files, templates, formulas, profiles,
// material tables): one cursor over a file's bytes with the primitives the
// readers share. A line ends at LF or CR LF; a CR on its own is text of its
// line. Every primitive agrees on that, so no byte is passed over unseen.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "framecalc/kernel/char_classes.h"

namespace framecalc::kernel {

// Without the field blanks at both ends.
std::string_view TrimFieldBlanks(std::string_view s);

// A number token ("+" and "-" signs, a '.' point, an optional exponent with
// any number of digits). False when the whole token is no number.
[[nodiscard]] bool ParseRealToken(std::string_view token, double& value);
[[nodiscard]] bool ParseIntToken(std::string_view token, std::int64_t& value);

// A text file that cannot be read: the reason and the 1-based line.
class TextFormatError : public std::runtime_error {
 public:
  TextFormatError(const std::string& what, int line) : std::runtime_error(what), line_(line) {}
  int Line() const { return line_; }

 private:
  int line_;
};

// The reader's position in a file's bytes (which must outlive it). Reads
// that cannot be done throw TextFormatError naming the line where the
// offending text starts.
class TextCursor {
 public:
  explicit TextCursor(std::string_view bytes) : bytes_(bytes) {}

  bool AtEnd() const { return pos_ >= bytes_.size(); }
  std::size_t Position() const { return pos_; }
  // The 1-based line of the position.
  int Line() const;

  // The next byte ('\0' at the end), left unread.
  char Peek() const { return AtEnd() ? '\0' : bytes_[pos_]; }
  // The next byte; fails at the end of the file.
  char Get();

  // Passes over everything up to and including c (line ends too); fails
  // when the file ends first.
  void SkipTo(char c);

  // The next token, across blanks and line ends; fails at the end.
  std::string_view Token(std::string_view what = "a number");
  // Where the last token started (for errors found after reading it).
  std::size_t LastTokenStart() const { return tokenStart_; }
  double Real(std::string_view what = "a number");
  std::int64_t Integer(std::string_view what = "a whole number");
  // A whole number that must lie in low..high.
  std::int64_t Integer(std::int64_t low, std::int64_t high, std::string_view what);

  // The rest of the current line; its end is left unread.
  std::string_view Rest();
  // To the start of the next line (or the end of the file).
  void NextLine();
  void SkipLines(int n) {
    for (int i = 0; i < n; ++i) NextLine();
  }
  // Exactly n bytes, line ends included; fails when fewer are left.
  std::string_view Bytes(std::size_t n, std::string_view what = "the text");

  // Passes over field blanks; true when the line (or the file) ends there.
  bool RestOfLineIsBlank();
  bool AtLineEnd() const { return AtEnd() || LineEndsAt(pos_); }
  // Nothing but token space from the position to the end of the file.
  bool OnlySpaceRemains() const;

  [[noreturn]] void Fail(const std::string& what) const { FailAt(pos_, what); }
  [[noreturn]] void FailAt(std::size_t pos, const std::string& what) const;

 private:
  int LineAt(std::size_t pos) const;
  bool LineEndsAt(std::size_t pos) const {
    return bytes_[pos] == '\n' || (bytes_[pos] == '\r' && pos + 1 < bytes_.size() && bytes_[pos + 1] == '\n');
  }

  std::string_view bytes_;
  std::size_t pos_ = 0;
  std::size_t tokenStart_ = 0;
  // The last line count, so that counting goes on from there.
  mutable std::size_t countedTo_ = 0;
  mutable int countedLine_ = 1;
};

}  // namespace framecalc::kernel
