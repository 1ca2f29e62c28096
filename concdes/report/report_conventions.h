#pragma once
// What every chapter writer of the design report shares: the explicit
// context of one report (no globals), the key groups resolved by repeated
// passes, the fields filled in one forward pass, the number forms and the
// small texts several chapters print.
//
// Chapter texts are the template's bytes (code page 1250 RTF); numbers and
// pictures are ASCII; user texts (task, section, material names) arrive as
// UTF-8 and are escaped for RTF on the way in.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "designkernel/rtf_text.h"

namespace concdes::report {

// The pictures a chapter puts in place of its picture fields; each returns
// one RTF picture group (report_pictures.h). A test sets stubs; an unset
// hook makes no picture and the field stays.
struct ReportPictureHooks {
  std::function<std::string(std::int32_t width, std::int32_t height)> Section;
  std::function<std::string(std::int32_t width, std::int32_t height)> DesignScheme;
  std::function<std::string(std::int32_t width, std::int32_t height)> CheckScheme;
  // Member with its zones (and shear segments with the flag; `segment` the
  // one highlighted, -1 none), member with the tensile-force line, member
  // with a diagram ("KD", "D" or "U").
  std::function<std::string(bool withShear, int segment)> MemberZones;
  std::function<std::string()> MemberTension;
  std::function<std::string(std::string_view kind, bool withBand)> MemberDiagram;
  // Formula pictures. Texts are UTF-8 whose characters stand for cp1250
  // bytes; a null prefix or suffix is left out.
  std::function<std::string(const std::string* prefix, const std::string& numerator, const std::string& denominator,
                            const std::string* suffix)>
      Fraction;
  std::function<std::string(const std::string* prefix, const std::string& radicand, const std::string* suffix)> Root;
  std::function<std::string(double eta, double ncrit, double nsd)> Magnifier;
  std::function<std::string(double ncrit, double klt, double is, double ic, double ecm, double e0h, double l0)>
      CriticalForce;
};

// The steel's modulus of the report's formulas, MPa.
inline constexpr double kSteelModulus = 200000;

// One report of one bar: what the host and the options give every chapter.
struct ReportContext {
  int Bar = 1;                // the bar's number in the host's model
  std::string TaskName;       // UTF-8
  int Digits = 3;             // the options' IloscCyfr: decimals of forces and moments
  double X = 0;               // m, the design section's distance from the bar's start
  double Length = 0;          // m, the bar's length
  std::uint32_t ActiveGroups1 = 0;  // the two sets of active load groups
  std::uint32_t ActiveGroups2 = 0;
  ReportPictureHooks Pictures;
};

// FloatToText(width, decimals, x): decimal comma, exponent form when wider.
std::string Num(int width, int decimals, double x);
// A number formatted W/n and read back: what the report shows and what a
// condition tests agree.
double RoundToDigits(double x, int digits);

// " > " when the condition holds, else " < ".
std::string RelationText(bool holds);
// left, relation (left >= right), right; both numbers as width/decimals.
std::string Comparison(double left, double right, int width, int decimals);
// "-" when FloatSign(x) < 0, else "+".
std::string SignChar(double x);

// A user's text (UTF-8) as RTF text in code page 1250, escaped as every
// design report escapes it: "\", "{" and "}" with a backslash, control
// characters and characters outside the code page as "\uN?".
using designkernel::RtfUserText;
// cp1250 bytes of a UTF-8 text of our own (texts written into pictures and
// fields), without escaping.
std::string Cp1250(std::string_view utf8);

// A group of block keys with their conditions: keys without the "(*" and
// the trailing blank ("Zr1", "es1>0").
using KeyGroup = std::vector<std::pair<std::string, bool>>;
// Resolves the first occurrence of each key in turn and repeats the pass
// until one resolves nothing, so that every occurrence (nested ones too)
// gets its key's condition.
void ResolveKeyGroup(std::string& text, const KeyGroup& group);

// The first occurrence of one key, resolved once.
void ResolveKeyOnce(std::string& text, const std::string& key, bool holds);

// Fields with their value texts, in table order. A field listed twice
// keeps its first value.
class FieldList {
 public:
  // name without the "$": Add("NrPr", ...)
  void Add(std::string name, std::string value);
  // Every "$name$" of a listed field replaced by its value in one forward
  // pass; inserted values are never searched again, so a value that holds
  // "$...$" stays as it is. Unknown fields and stray "$" stay.
  void Fill(std::string& text) const;
  bool Empty() const { return values_.empty(); }

 private:
  std::vector<std::pair<std::string, std::string>> values_;
};

// The picture field "$Przek$": the frame's size is read from the last
// "\absw" and "\absh" in front of the field; the first "$Przek$" behind
// the "\absh" is replaced by make(width, height). No field, or no hook,
// does nothing.
struct FrameSize {
  std::int32_t Width = 0, Height = 0;
};
// The frame size of the field at `field` (found or not).
bool FrameSizeBefore(const std::string& text, std::size_t field, FrameSize& size);
void ReplaceSectionPicture(std::string& text, const std::function<std::string(std::int32_t, std::int32_t)>& make);

// A picture field: its first occurrence only gets the picture (nothing is
// replaced when no picture is made).
void ReplaceFirstField(std::string& text, std::string_view field, const std::string& picture);

}  // namespace concdes::report
