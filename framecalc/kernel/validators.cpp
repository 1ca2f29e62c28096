/*
 * Checks the text of an edit box against a picture mask, a character set or a numeric range.
 * ValidInput judges unfinished text and may rewrite it, while Check runs ValidText on the whole
 * text and on refusal calls ShowError, which shows a message and returns the focus to the linked
 * box. For masks, MatchPicture decodes the UTF-8 text, checks the mask's syntax and runs
 * PictureMatcher, a recursive matcher whose methods share one position in the mask and one in the
 * text. The range validators first apply the character set they inherit, then convert the text and
 * compare it with the bounds.
 */
#include "framecalc/kernel/validators.h"

#include <cmath>
#include <utility>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/string_routines.h"
#include "platform/core/cp1250.h"

namespace framecalc::kernel {
namespace {

constexpr std::uint16_t kTextValidatorCaption = 10001;
constexpr std::uint16_t kTextPictureError = 10002;
constexpr std::uint16_t kTextFilterError = 10003;
constexpr std::uint16_t kTextRangeError = 10004;

// A function-local static is built on first use, so a hook can be installed even while other
// static objects are being initialised.
ValidatorBeepHook& BeepHook() {
  static ValidatorBeepHook hook;
  return hook;
}

std::u32string DecodeText(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  // DecodeUtf8 moves pos forward itself, so the loop has no step of its own.
  for (std::size_t pos = 0; pos < utf8.size();) out += platform::DecodeUtf8(utf8, pos);
  return out;
}

std::string EncodeText(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t c : text) platform::AppendUtf8(out, c);
  return out;
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// A-Z, a-z and the accented Latin letters (Latin-1 and Latin Extended-A,
// which hold the Polish ones).
bool IsLetter(char32_t c) {
  if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return true;
  // 0xD7 and 0xF7 are the multiplication and division signs, which sit among the Latin-1 letters.
  if (c >= 0xC0 && c <= 0xFF) return c != 0xD7 && c != 0xF7;
  return c >= 0x100 && c <= 0x17F;
}

char32_t UpCase(char32_t c) {
  if (c < 0x80) return (c >= U'a' && c <= U'z') ? c - 0x20 : c;
  std::string one;
  platform::AppendUtf8(one, c);
  const std::string upper = UpperStr(one);
  std::size_t pos = 0;
  return platform::DecodeUtf8(upper, pos);
}

// The picture matcher. Positions I (mask) and J (text) count from 1; a
// position past the end of the mask holds the character 0.
class PictureMatcher {
 public:
  PictureMatcher(const std::u32string& pic, std::u32string& input) : pic_(pic), input_(input) {}

  // After the first pass i_ stands where the text ran out, and literals are appended from there up
  // to the next control character. Mask ##-## with "12" gives "12-". The second pass then judges
  // the longer text, which may now be complete.
  TPicResult Match(bool autoFill) {
    const int picEnd = static_cast<int>(pic_.size()) + 1;
    i_ = 1;
    j_ = 1;
    TPicResult r = Alternatives(picEnd);
    // Text left over after a full match is an error: mask # with "12" stops at the second digit.
    if (r != TPicResult::Error && r != TPicResult::Syntax && j_ <= InputLength()) r = TPicResult::Error;
    if (r == TPicResult::Incomplete && autoFill) {
      bool appended = false;
      while (i_ < picEnd && !IsPictureControl(Pic(i_))) {
        if (Pic(i_) == U';') ++i_;
        input_ += Pic(i_);
        ++i_;
        appended = true;
      }
      if (appended) {
        i_ = 1;
        j_ = 1;
        r = Alternatives(picEnd);
      }
    }
    if (r == TPicResult::Ambiguous) return TPicResult::Complete;
    if (r == TPicResult::IncompleteNoFill) return TPicResult::Incomplete;
    return r;
  }

 private:
  static bool IsPictureControl(char32_t c) {
    switch (c) {
      case U'#': case U'?': case U'&': case U'!': case U'@': case U'*':
      case U'{': case U'}': case U'[': case U']': case U',':
        return true;
      default:
        return false;
    }
  }
  static bool IsComplete(TPicResult r) { return r == TPicResult::Complete || r == TPicResult::Ambiguous; }
  static bool IsIncomplete(TPicResult r) { return r == TPicResult::Incomplete || r == TPicResult::IncompleteNoFill; }

  char32_t Pic(int i) const {
    return (i >= 1 && i <= static_cast<int>(pic_.size())) ? pic_[static_cast<std::size_t>(i - 1)] : char32_t{0};
  }
  int InputLength() const { return static_cast<int>(input_.size()); }

  // Writes into the text in place. A later alternative that starts again from an earlier position
  // reads the characters as written here.
  void Take(char32_t c) {
    input_[static_cast<std::size_t>(j_ - 1)] = c;
    ++j_;
    ++i_;
  }

  // The position just past the element at p.
  int GroupEnd(int p, int end) const {
    int brackets = 0;
    int braces = 0;
    do {
      if (p == end) return p;
      switch (Pic(p)) {
        case U'[': ++brackets; break;
        case U']': --brackets; break;
        case U'{': ++braces; break;
        case U'}': --braces; break;
        case U';': ++p; break;
        // The count and the repeated element belong to the star: in *3{#}- the element at 1 ends
        // at 6, on the hyphen.
        case U'*':
          ++p;
          while (IsDigit(Pic(p))) ++p;
          p = GroupEnd(p, end);
          continue;  // to the test of the counts, without the step
        default: break;
      }
      ++p;
    } while (brackets != 0 || braces != 0);
    return p;
  }

  // Moves I to the next alternative of the part ending at `end`.
  bool NextAlternative(int end) {
    do {
      // Stepping by whole elements keeps commas inside groups, and commas escaped with a
      // semicolon, from being taken for separators.
      i_ = GroupEnd(i_, end);
    } while (i_ != end && Pic(i_) != U',');
    if (i_ < end) ++i_;
    return i_ < end;
  }

  TPicResult Repetition(int end) {
    int count = 0;
    ++i_;
    while (IsDigit(Pic(i_))) {
      count = count * 10 + static_cast<int>(Pic(i_) - U'0');
      ++i_;
    }
    if (i_ > end) return TPicResult::Syntax;
    const int k = i_;
    const int newEnd = GroupEnd(k, end);
    TPicResult r;
    if (count > 0) {
      // A counted repetition needs every pass: *3# with "12" finds no text for the third pass and
      // answers Incomplete.
      for (int n = 0; n < count; ++n) {
        i_ = k;
        r = Alternatives(newEnd);
        if (!IsComplete(r)) return r == TPicResult::Empty ? TPicResult::Incomplete : r;
      }
    } else {
      int before;
      do {
        i_ = k;
        before = j_;
        r = Alternatives(newEnd);
      } while (IsComplete(r) && j_ > before);
      // Without a count any number of passes will do, none included, so a pass that fails or finds
      // no text merely ends the repetition.
      if (r == TPicResult::Empty || r == TPicResult::Error) {
        ++i_;
        r = TPicResult::Ambiguous;
      }
    }
    i_ = newEnd;
    return r;
  }

  TPicResult Group(int end) {
    const int t = GroupEnd(i_, end);
    ++i_;
    // The inner part ends at t - 1, on the closing bracket. When the text runs out inside, i_
    // stays there so that Match can fill in literals from that point.
    const TPicResult r = Alternatives(t - 1);
    if (!IsIncomplete(r)) i_ = t;
    return r;
  }

  // The text ran out: what is left of the mask may all be optional.
  TPicResult TailCheck(TPicResult r, int end) const {
    if (!IsIncomplete(r)) return r;
    // With ##[-##] and "12", p jumps from the bracket at 3 to the end at 8, so the text counts as
    // complete. A counted repetition is not skipped, since its passes are required.
    int p = i_;
    // Stops at the end too: an element there could not move p any further.
    while (p != end) {
      if (Pic(p) == U'[') {
        p = GroupEnd(p, end);
      } else if (Pic(p) == U'*' && !IsDigit(Pic(p + 1))) {
        p = GroupEnd(p + 1, end);
      } else {
        break;
      }
    }
    return p == end ? TPicResult::Ambiguous : r;
  }

  // Matches one alternative, up to a comma or the end of the part. r holds the answer to give if
  // the text runs out before the next element; it begins as Empty, so a part that got no text at
  // all can be told from one begun.
  TPicResult Sequence(int end) {
    TPicResult r = TPicResult::Empty;
    while (i_ != end && Pic(i_) != U',') {
      if (j_ > InputLength()) return TailCheck(r, end);
      char32_t c = input_[static_cast<std::size_t>(j_ - 1)];
      char32_t m = Pic(i_);
      switch (m) {
        case U'#':
          if (!IsDigit(c)) return TPicResult::Error;
          Take(c);
          break;
        case U'?':
          if (!IsLetter(c)) return TPicResult::Error;
          Take(c);
          break;
        case U'&':
          if (!IsLetter(c)) return TPicResult::Error;
          Take(UpCase(c));
          break;
        case U'!':
          Take(UpCase(c));
          break;
        case U'@':
          Take(c);
          break;
        case U'*':
          r = Repetition(end);
          if (!IsComplete(r)) return r;
          break;
        case U'{':
          r = Group(end);
          if (!IsComplete(r)) return r;
          break;
        case U'[':
          r = Group(end);
          if (IsIncomplete(r)) return r;
          // The failed attempt put j_ back and Group moved i_ past the bracket, so matching goes
          // on as if the optional part were absent: [-]# accepts "5".
          if (r == TPicResult::Error) r = TPicResult::Ambiguous;
          break;
        default:
          if (m == U';') {
            ++i_;
            m = Pic(i_);
          }
          if (UpCase(m) != UpCase(c)) {
            // A space stands for any literal, and Take then writes the mask's own character: ##-##
            // turns "12 34" into "12-34".
            if (c != U' ') return TPicResult::Error;
          }
          Take(m);
          break;
      }
      // Ambiguous means the last element could have taken more, so no literal may be filled in
      // after it: with *#- and "12" another digit may still come. The mark lasts until the next
      // element is matched.
      r = (r == TPicResult::Ambiguous) ? TPicResult::IncompleteNoFill : TPicResult::Incomplete;
    }
    return r == TPicResult::IncompleteNoFill ? TPicResult::Ambiguous : TPicResult::Complete;
  }

  // Tries the alternatives in turn from the same text position. The first one to end as Incomplete
  // is remembered, with its mask and text positions, and is the answer if no later one matches;
  // those positions are where filling starts.
  TPicResult Alternatives(int end) {
    bool incomp = false;
    int incompI = 0;
    int incompJ = 0;
    int oldI = i_;
    const int oldJ = j_;
    for (;;) {
      TPicResult r = Sequence(end);
      // A complete match counts only when it got further into the text
      // than the first incomplete one.
      if (IsComplete(r) && incomp && j_ < incompJ) {
        // With abc,a and "ab" the second alternative matches after one character, but the first
        // had got through two. The answer stays Incomplete; a match here would leave "b" over and
        // end as an error.
        r = TPicResult::Incomplete;
        j_ = incompJ;
      }
      if (r == TPicResult::Error || r == TPicResult::Incomplete) {
        TPicResult answer = r;
        if (!incomp && r == TPicResult::Incomplete) {
          incomp = true;
          incompI = i_;
          incompJ = j_;
        }
        i_ = oldI;
        j_ = oldJ;
        if (!NextAlternative(end)) {
          if (incomp) {
            answer = TPicResult::Incomplete;
            i_ = incompI;
            j_ = incompJ;
          }
          return answer;
        }
        oldI = i_;
        continue;
      }
      // A match found after an incomplete alternative is Ambiguous, because more typing could
      // still complete the earlier one: "1" against ##,# is such a case.
      return (r == TPicResult::Complete && incomp) ? TPicResult::Ambiguous : r;
    }
  }

  // Both are references: the mask and the text must outlive the matcher, and changes to the text
  // reach the caller.
  const std::u32string& pic_;
  std::u32string& input_;
  int i_ = 1;
  int j_ = 1;
};

bool PictureSyntaxOk(const std::u32string& pic) {
  if (pic.empty() || pic.size() > kMaxPictureLength) return false;
  if (pic.back() == U';') return false;
  // A star needs an element after it, so it may end the mask only when a semicolon makes it a
  // literal.
  if (pic.back() == U'*' && (pic.size() < 2 || pic[pic.size() - 2] != U';')) return false;
  int brackets = 0;
  int braces = 0;
  for (std::size_t i = 0; i < pic.size(); ++i) {
    switch (pic[i]) {
      case U'[': ++brackets; break;
      case U']': --brackets; break;
      case U'{': ++braces; break;
      case U'}': --braces; break;
      case U';': ++i; break;
      case U'*': {
        int count = 0;
        for (std::size_t k = i + 1; k < pic.size() && IsDigit(pic[k]); ++k) {
          count = count * 10 + static_cast<int>(pic[k] - U'0');
          // Tested after each digit, so a long run of digits is refused before count can overflow.
          if (count > kMaxRepeatCount) return false;
        }
        break;
      }
      default: break;
    }
  }
  return brackets == 0 && braces == 0;
}

// A bound of the real range message: three decimals, or the exponent form
// for the small magnitudes that three decimals would show as zero.
std::string RangeBoundText(double x) {
  const double a = std::fabs(x);
  // Zero lies below 1e-20 and so keeps the three decimals.
  return FloatToText(9, (a >= 1e-20 && a < 0.001) ? -1 : 3, x);
}

}  // namespace

// The old hook is handed back, so a caller can install it again afterwards.
ValidatorBeepHook SetValidatorBeepHook(ValidatorBeepHook hook) { return std::exchange(BeepHook(), std::move(hook)); }

void ValidatorBeep() {
  // Calling an empty std::function throws, so without a hook the beep is silent.
  if (BeepHook()) BeepHook()();
}

// --- TValidator ---

bool TValidator::ValidInput(std::string& /*text*/, bool /*suppressFill*/) { return true; }

bool TValidator::ValidText(const std::string& /*text*/) { return true; }

bool TValidator::Check(const std::string& text) {
  if (ValidText(text)) return true;
  ShowError();
  return false;
}

void TValidator::ShowValidatorMessage(const std::string& text) const {
  ShowMessageBox(LoadResText(kTextValidatorCaption), text, kMbOk | kMbIconWarning);
  // The focus moves after the message call has returned; a validator with no edit box set just
  // shows the message.
  if (edit_) edit_->SetFocus();
}

// --- TPXPictureValidator ---

TPXPictureValidator::TPXPictureValidator(std::string picture, bool autoFill) : picture_(std::move(picture)) {
  options_ = kVoOnAppend;
  if (autoFill) options_ |= kVoFill;
  std::string empty;
  // MatchPicture checks the mask before it looks at the text, so for an empty text anything but
  // Empty means a malformed mask. An empty mask also sets the status to 1, though ValidInput and
  // ValidText then accept any text.
  if (MatchPicture(empty, false) != TPicResult::Empty) status_ = 1;
}

TPicResult TPXPictureValidator::MatchPicture(std::string& text, bool autoFill) const {
  const std::u32string pic = DecodeText(picture_);
  if (!PictureSyntaxOk(pic)) return TPicResult::Syntax;
  if (text.empty()) return TPicResult::Empty;
  std::u32string input = DecodeText(text);
  if (input.size() > kMaxPictureLength) return TPicResult::Error;
  const TPicResult r = PictureMatcher(pic, input).Match(autoFill);
  // The text is written back whatever the answer, even after Error, so a caller that must keep the
  // original passes a copy, as ValidText does.
  text = EncodeText(input);
  return r;
}

bool TPXPictureValidator::ValidInput(std::string& text, bool suppressFill) {
  if (picture_.empty()) return true;
  const bool fill = (options_ & kVoFill) != 0 && !suppressFill;
  // Incomplete passes because typing may go on, and so does Syntax: a malformed mask does not
  // block typing, but ValidText then refuses the text.
  return MatchPicture(text, fill) != TPicResult::Error;
}

bool TPXPictureValidator::ValidText(const std::string& text) {
  if (picture_.empty()) return true;
  std::string copy = text;
  const TPicResult r = MatchPicture(copy, false);
  return r == TPicResult::Complete || r == TPicResult::Empty;
}

void TPXPictureValidator::ShowError() { ShowValidatorMessage(LoadResText(kTextPictureError) + picture_); }

// --- TFilterValidator ---

TCharSet CharSet(std::string_view chars) {
  TCharSet set;
  for (std::size_t pos = 0; pos < chars.size();) {
    unsigned char byte = 0;
    // Characters without a cp1250 byte are left out of the set.
    if (platform::UnicodeToCp1250(platform::DecodeUtf8(chars, pos), byte)) set.set(byte);
  }
  return set;
}

TCharSet CharRange(unsigned char first, unsigned char last) {
  TCharSet set;
  // The counter is wider than a byte, since an unsigned char would wrap from 255 to 0 and never
  // pass last = 255. With first above last the set is empty.
  for (unsigned c = first; c <= last; ++c) set.set(c);
  return set;
}

TFilterValidator::TFilterValidator(const TCharSet& validChars) : validChars_(validChars) {}

bool TFilterValidator::AllCharsValid(std::string_view text) const {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t c = platform::DecodeUtf8(text, pos);
    unsigned char byte = 0;
    // U+FFFD takes three bytes in UTF-8, so one that used up a single byte marks a malformed byte,
    // not a character of the text.
    if (c == 0xFFFD && pos == start + 1) return false;  // not UTF-8
    if (!platform::UnicodeToCp1250(c, byte) || !validChars_.test(byte)) return false;
  }
  return true;
}

bool TFilterValidator::ValidInput(std::string& text, bool /*suppressFill*/) { return AllCharsValid(text); }

bool TFilterValidator::ValidText(const std::string& text) { return AllCharsValid(text); }

void TFilterValidator::ShowError() { ShowValidatorMessage(LoadResText(kTextFilterError)); }

// --- TRangeValidator ---

TRangeValidator::TRangeValidator(std::int32_t min, std::int32_t max)
    : TFilterValidator(CharSet(min >= 0 ? "+0123456789" : "+-0123456789")), min_(min), max_(max) {}

bool TRangeValidator::ValidText(const std::string& text) {
  if (!AllCharsValid(text)) return false;
  std::size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  if (pos == text.size()) return false;
  std::int64_t value = 0;
  for (; pos < text.size(); ++pos) {
    // The character set lets a sign through anywhere; this test limits it to the front.
    if (text[pos] < '0' || text[pos] > '9') return false;
    value = value * 10 + (text[pos] - '0');
    // The limit is one above the largest 32-bit number so that -2147483648 can pass; the positive
    // value fails against max_ below. Stopping here also keeps the 64-bit sum from overflowing.
    if (value > 2147483648LL) return false;  // does not convert to a 32-bit number
  }
  if (negative) value = -value;
  return value >= min_ && value <= max_;
}

void TRangeValidator::ShowError() {
  ShowValidatorMessage(LoadResText(kTextRangeError) + std::to_string(min_) + "  " + std::to_string(max_));
}

// --- TRangeRealValidator ---

TRangeRealValidator::TRangeRealValidator(double min, double max)
    : TFilterValidator(CharSet("+,-.0123456789Ee")), min_(min), max_(max) {}

bool TRangeRealValidator::ValidText(const std::string& text) {
  // AllCharsValid passes an empty text, so that case is refused separately.
  if (!AllCharsValid(text) || text.empty()) return false;
  const double x = TextToFloat(text);
  // The tolerance lets a value through that rounding has put just outside a bound: with max 1.5,
  // 1.50005 passes and 1.5002 does not.
  return x - min_ >= -0.0001 && x - max_ <= 0.0001;
}

void TRangeRealValidator::ShowError() {
  ShowValidatorMessage(LoadResText(kTextRangeError) + RangeBoundText(min_) + "  " + RangeBoundText(max_));
}

}  // namespace framecalc::kernel
