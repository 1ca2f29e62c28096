#pragma once
// Validators of the text of a dialog's edit box: checked while it is typed
// (ValidInput, which may rewrite it) and when the focus leaves the box
// (Check, which reports a refused text in a "Walidator" message box and puts
// the focus back into the box).
//
// Texts are UTF-8. Masks and texts are matched character by character
// (Unicode code points), so a Polish letter is one character; the accented
// Latin letters count as letters for '?' and '&', and '&', '!' and the
// case-blind comparison with literal mask characters upper-case them as they
// do a-z. The character sets of the filter validators hold cp1250 bytes: a
// character is in the set when its cp1250 byte is.
#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace framecalc::kernel {

// What a picture mask says of a text. Ambiguous and IncompleteNoFill occur
// only inside the matcher; MatchPicture never answers them.
enum class TPicResult : std::uint8_t {
  Complete = 0,          // the text matches the whole mask
  Incomplete = 1,        // the text is a valid beginning of the mask
  Empty = 2,             // the text is empty
  Error = 3,             // the text cannot match
  Syntax = 4,            // the mask itself is malformed
  Ambiguous = 5,         // complete, though the mask could take more
  IncompleteNoFill = 6,  // incomplete; literal characters must not be filled in
};

// Option bits of a validator.
inline constexpr std::uint16_t kVoFill = 0x0001;      // fill in literal characters while typing
inline constexpr std::uint16_t kVoOnAppend = 0x0004;  // set by every picture validator

// Limits of the picture matcher. A longer mask, or one with a larger repeat
// count, fails the syntax check; a longer text answers Error.
inline constexpr std::size_t kMaxPictureLength = 254;
inline constexpr int kMaxRepeatCount = 255;

// The edit box a validator belongs to, as the validator sees it: after a
// message the box takes the focus back.
class ValidatorEditLink {
 public:
  virtual void SetFocus() = 0;

 protected:
  ~ValidatorEditLink() = default;
};

// The sound of a refused keystroke. The edit box calls ValidatorBeep; the UI
// installs the system beep, tests a counter. Returns the replaced hook.
using ValidatorBeepHook = std::function<void()>;
ValidatorBeepHook SetValidatorBeepHook(ValidatorBeepHook hook);
void ValidatorBeep();

class TValidator {
 public:
  TValidator() = default;
  virtual ~TValidator() = default;
  TValidator(const TValidator&) = delete;
  TValidator& operator=(const TValidator&) = delete;

  // 0 normally; 1 when a picture mask failed the syntax check.
  std::uint16_t Status() const { return status_; }
  // Bit set of kVoFill and kVoOnAppend.
  std::uint16_t Options() const { return options_; }
  // The edit box the validator belongs to (not owned); set by the edit box.
  ValidatorEditLink* Edit() const { return edit_; }
  void SetEdit(ValidatorEditLink* edit) { edit_ = edit; }

  // Reports that the text is not valid. Base: nothing.
  virtual void ShowError() {}
  // Is the text acceptable while typing? May rewrite it. Base: true.
  [[nodiscard]] virtual bool ValidInput(std::string& text, bool suppressFill);
  // Is the whole text valid? Base: true.
  [[nodiscard]] virtual bool ValidText(const std::string& text);

  // ValidText; when false, ShowError and false. Used when the edit box
  // loses the focus.
  [[nodiscard]] bool Check(const std::string& text);

 protected:
  // A "Walidator" warning box with this text, then the focus to the edit.
  void ShowValidatorMessage(const std::string& text) const;

  std::uint16_t status_ = 0;
  std::uint16_t options_ = 0;

 private:
  ValidatorEditLink* edit_ = nullptr;
};

class TPXPictureValidator : public TValidator {
 public:
  TPXPictureValidator(std::string picture, bool autoFill);

  const std::string& Picture() const { return picture_; }

  void ShowError() override;
  [[nodiscard]] bool ValidInput(std::string& text, bool suppressFill) override;
  [[nodiscard]] bool ValidText(const std::string& text) override;

  // Matches the text against the mask, writing into it what the mask writes
  // (upper case, literal characters, and with autoFill the literals that
  // follow an incomplete text). Answers Complete, Incomplete, Empty, Error
  // or Syntax.
  [[nodiscard]] virtual TPicResult MatchPicture(std::string& text, bool autoFill) const;

 private:
  std::string picture_;
};

// A set of the 256 cp1250 byte values.
using TCharSet = std::bitset<256>;
// The set of the characters of a UTF-8 text (their cp1250 bytes).
TCharSet CharSet(std::string_view chars);
// The set of the bytes first..last.
TCharSet CharRange(unsigned char first, unsigned char last);

class TFilterValidator : public TValidator {
 public:
  explicit TFilterValidator(const TCharSet& validChars);
  // The characters of a UTF-8 text.
  explicit TFilterValidator(std::string_view validChars) : TFilterValidator(CharSet(validChars)) {}

  const TCharSet& ValidChars() const { return validChars_; }

  void ShowError() override;
  // Every character of the text is in ValidChars (an empty text passes).
  [[nodiscard]] bool ValidInput(std::string& text, bool suppressFill) override;
  [[nodiscard]] bool ValidText(const std::string& text) override;

 protected:
  bool AllCharsValid(std::string_view text) const;

  TCharSet validChars_;
};

// Whole numbers Min..Max.
class TRangeValidator : public TFilterValidator {
 public:
  TRangeValidator(std::int32_t min, std::int32_t max);

  std::int32_t Min() const { return min_; }
  std::int32_t Max() const { return max_; }
  // The character set stays the one the constructor chose.
  void SetMin(std::int32_t min) { min_ = min; }
  void SetMax(std::int32_t max) { max_ = max; }

  void ShowError() override;
  [[nodiscard]] bool ValidText(const std::string& text) override;

 private:
  std::int32_t min_;
  std::int32_t max_;
};

// Real numbers Min..Max, with a tolerance of 1e-4 on both bounds.
class TRangeRealValidator : public TFilterValidator {
 public:
  TRangeRealValidator(double min, double max);

  double Min() const { return min_; }
  double Max() const { return max_; }
  void SetMin(double min) { min_ = min; }
  void SetMax(double max) { max_ = max; }

  void ShowError() override;
  [[nodiscard]] bool ValidText(const std::string& text) override;

 private:
  double min_;
  double max_;
};

}  // namespace framecalc::kernel
