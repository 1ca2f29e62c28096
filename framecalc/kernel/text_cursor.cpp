/*
 * Reads numbers, lines and raw byte runs from a text held in memory, moving one position forward.
 * Token finds the next word and remembers its start; Real and Integer parse that word and report
 * errors at its start, since the position has already passed it. Failures go through FailAt, which
 * turns a byte position into a line number and throws. Returned views point into the caller's
 * bytes and are valid only as long as those are.
 */
#include "framecalc/kernel/text_cursor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/core/text_trim.h"

namespace framecalc::kernel {

std::string_view TrimFieldBlanks(std::string_view s) { return platform::TrimLine(s, kFieldBlanks); }

// Accepts a token only as a whole and leaves value untouched on failure. "-12.5e1" gives -125;
// "1.5.2" fails because parsing stops at the second point, and "1e999" fails as out of range.
bool ParseRealToken(std::string_view token, double& value) {
  if (token.empty()) return false;
  // from_chars would also take "inf" and "nan"; this filter keeps them out.
  for (char c : token) {
    const bool ok = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
    if (!ok) return false;
  }
  bool negative = false;
  // from_chars takes no leading '+', so the sign is removed here and applied at the end.
  if (token.front() == '+' || token.front() == '-') {
    negative = token.front() == '-';
    token.remove_prefix(1);
  }
  // Without this check from_chars would accept the second sign of "+-5".
  if (token.empty() || token.front() == '+' || token.front() == '-') return false;
  double v = 0;
  const auto res = std::from_chars(token.data(), token.data() + token.size(), v, std::chars_format::general);
  if (res.ec != std::errc() || res.ptr != token.data() + token.size()) return false;
  value = negative ? -v : v;
  return true;
}

// The minus sign is left to from_chars, so the smallest 64-bit value can be read. "12a", "1.0" and
// numbers beyond 64 bits fail, leaving value unchanged.
bool ParseIntToken(std::string_view token, std::int64_t& value) {
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  if (token.empty() || token.front() == '+') return false;
  std::int64_t v = 0;
  const auto res = std::from_chars(token.data(), token.data() + token.size(), v);
  if (res.ec != std::errc() || res.ptr != token.data() + token.size()) return false;
  value = v;
  return true;
}

int TextCursor::LineAt(std::size_t pos) const {
  pos = std::min(pos, bytes_.size());
  // An earlier position than the last one needs a fresh count from the start.
  if (pos < countedTo_) {
    countedTo_ = 0;
    countedLine_ = 1;
  }
  countedLine_ += static_cast<int>(std::count(bytes_.begin() + static_cast<std::ptrdiff_t>(countedTo_),
                                               bytes_.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
  countedTo_ = pos;
  return countedLine_;
}

int TextCursor::Line() const { return LineAt(pos_); }

void TextCursor::FailAt(std::size_t pos, const std::string& what) const { throw TextFormatError(what, LineAt(pos)); }

char TextCursor::Get() {
  if (AtEnd()) Fail("unexpected end of file");
  return bytes_[pos_++];
}

void TextCursor::SkipTo(char c) {
  const std::size_t at = bytes_.find(c, pos_);
  if (at == std::string_view::npos) {
    // Moving to the end first makes the error name the last line instead of the current one.
    pos_ = bytes_.size();
    Fail(std::string("the file ends before '") + c + "'");
  }
  pos_ = at + 1;
}

std::string_view TextCursor::Token(std::string_view what) {
  while (!AtEnd() && IsTokenSpace(bytes_[pos_])) ++pos_;
  const std::size_t start = pos_;
  while (!AtEnd() && !IsTokenSpace(bytes_[pos_])) ++pos_;
  if (start == pos_) Fail("the file ends before " + std::string(what));
  // Set only on success; Real and Integer use it after pos_ has moved on.
  tokenStart_ = start;
  return bytes_.substr(start, pos_ - start);
}

double TextCursor::Real(std::string_view what) {
  const std::string_view token = Token(what);
  double value = 0;
  if (!ParseRealToken(token, value) || !std::isfinite(value)) {
    FailAt(tokenStart_, std::string(what) + ": '" + std::string(token) + "' is no number");
  }
  return value;
}

std::int64_t TextCursor::Integer(std::string_view what) {
  const std::string_view token = Token(what);
  std::int64_t value = 0;
  if (!ParseIntToken(token, value)) {
    FailAt(tokenStart_, std::string(what) + ": '" + std::string(token) + "' is no whole number");
  }
  return value;
}

// Both bounds are allowed. On failure the position already stands behind the token.
std::int64_t TextCursor::Integer(std::int64_t low, std::int64_t high, std::string_view what) {
  const std::int64_t value = Integer(what);
  if (value < low || value > high) {
    FailAt(tokenStart_, std::string(what) + " " + std::to_string(value) + " outside " + std::to_string(low) + ".." +
                      std::to_string(high));
  }
  return value;
}

// Stops before the CR of a CR LF pair, so the text carries no line end. A second call without
// NextLine returns an empty view.
std::string_view TextCursor::Rest() {
  const std::size_t start = pos_;
  while (!AtEnd() && !LineEndsAt(pos_)) ++pos_;
  return bytes_.substr(start, pos_ - start);
}

void TextCursor::NextLine() {
  const std::size_t at = bytes_.find('\n', pos_);
  pos_ = at == std::string_view::npos ? bytes_.size() : at + 1;
}

std::string_view TextCursor::Bytes(std::size_t n, std::string_view what) {
  // Comparing with the bytes left avoids the overflow that pos_ + n could have for a huge n.
  if (bytes_.size() - pos_ < n) {
    pos_ = bytes_.size();
    Fail("the file ends inside " + std::string(what));
  }
  const std::string_view part = bytes_.substr(pos_, n);
  pos_ += n;
  return part;
}

// The blanks stay skipped even when the answer is false, unlike OnlySpaceRemains, which does not
// move.
bool TextCursor::RestOfLineIsBlank() {
  while (!AtEnd() && IsFieldBlank(bytes_[pos_])) ++pos_;
  return AtLineEnd();
}

bool TextCursor::OnlySpaceRemains() const {
  return std::all_of(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_), bytes_.end(), IsTokenSpace);
}

}  // namespace framecalc::kernel
