/*
 * Writes the parameters of a structure generator as one text record, reads them back, and parses
 * the length lists used for bays and storeys. The readers go through RecordValues, a cursor that
 * only moves forward and takes values by position. The keys are never compared, so the field order
 * of an OpisGeneracji and its ReadOpisGeneracji must be changed together. ParseLengthList checks
 * the form of an item before converting it, and ListLength then looks up a width in the resulting
 * array.
 */
#include "framecalc/geometry/generator_records.h"

#include <cctype>
#include <cmath>
#include <vector>

#include "framecalc/kernel/float_text.h"

namespace framecalc::geometry {
namespace {

// Counts, sections, types and flags are written without decimals, lengths
// and angles with three.
std::string RecordCount(double v) { return kernel::FloatToText(20, 0, v); }
// Digits past the third decimal are lost, so a length read back can differ slightly from the one
// written.
std::string RecordLength(double v) { return kernel::FloatToText(20, 3, v); }

// Walks the values of a record: each runs from just after the next '=' to
// the next blank.
class RecordValues {
 public:
  // Keeps only a view, so the record's text must outlive this object.
  explicit RecordValues(std::string_view record) : record_(record) {}

  // In "n=4 lx=3,000" the first call gives "4" and stops at the blank, the second gives "3,000". A
  // key with nothing after its '=' gives an empty value and still returns true. At the end of the
  // record the value and the position are left alone.
  bool Next(std::string_view& value) {
    const std::size_t eq = record_.find('=', pos_);
    if (eq == std::string_view::npos) return false;
    const std::size_t start = eq + 1;
    std::size_t end = record_.find(' ', start);
    if (end == std::string_view::npos) end = record_.size();
    value = record_.substr(start, end - start);
    pos_ = end;
    return true;
  }
  void Real(double& v) {
    std::string_view text;
    if (Next(text)) v = kernel::TextToFloat(text);
  }
  void Integer(int& v) {
    std::string_view text;
    // Rounds to the nearest whole number, where the cast alone would cut the fraction off.
    if (Next(text)) v = static_cast<int>(std::nearbyint(kernel::TextToFloat(text)));
  }
  // The next flag; `absent` when the record has no more fields.
  bool Flag(bool absent) {
    std::string_view text;
    if (!Next(text)) return absent;
    // Only the first character counts, and an empty value reads as false.
    return !text.empty() && text[0] == '1';
  }
  // The frame's list texts, which may hold blanks: the bay text runs to two
  // characters before the next '=' (the " H" of the key is cut), the storey
  // text to the end of the record.
  void TextBeforeNextKey(std::string& v) {
    // From "B=2*6,0 4,0 H=3,5" this takes "2*6,0 4,0". The position is left on the blank before H,
    // so TextToEnd finds the '=' of that key next.
    const std::size_t eq = record_.find('=', pos_);
    if (eq == std::string_view::npos) return;
    const std::size_t start = eq + 1;
    const std::size_t next = record_.find('=', start);
    if (next == std::string_view::npos) {
      v = std::string(record_.substr(start));
      pos_ = record_.size();
      return;
    }
    // With fewer than two characters before the next '=' there is no room for a blank and a key,
    // so the text is empty and the length cannot go below zero.
    const std::size_t end = next >= start + 2 ? next - 2 : start;
    v = std::string(record_.substr(start, end - start));
    pos_ = end;
  }
  void TextToEnd(std::string& v) {
    const std::size_t eq = record_.find('=', pos_);
    if (eq == std::string_view::npos) return;
    v = std::string(record_.substr(eq + 1));
    pos_ = record_.size();
  }

 private:
  std::string_view record_;
  std::size_t pos_ = 0;
};

// Moves `i` past an optional sign.
void SkipNumberSign(std::string_view text, std::size_t& i) {
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
}

// Moves `i` past a run of digits; true when there was at least one.
bool SkipNumberDigits(std::string_view text, std::size_t& i) {
  const std::size_t start = i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0) ++i;
  return i > start;
}

// An optional sign and digits, nothing else.
[[nodiscard]] bool ReadWholeNumber(std::string_view text, double& v) {
  std::size_t i = 0;
  SkipNumberSign(text, i);
  // The whole text must be used up, so "3a" and "3.0" are refused. On failure v is not touched.
  if (!SkipNumberDigits(text, i) || i != text.size()) return false;
  v = kernel::TextToFloat(text);
  return true;
}

// An optional sign, digits with at most one point, an optional exponent.
[[nodiscard]] bool ReadRealNumber(std::string_view text, double& v) {
  std::size_t i = 0;
  SkipNumberSign(text, i);
  // Digits may stand on either side of the point: "5." and ".5" pass, "." alone does not.
  bool digits = SkipNumberDigits(text, i);
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (SkipNumberDigits(text, i)) digits = true;
  }
  if (!digits) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    SkipNumberSign(text, i);
    // An exponent letter must be followed by digits, so "1e" is refused.
    if (!SkipNumberDigits(text, i)) return false;
  }
  if (i != text.size()) return false;
  v = kernel::TextToFloat(text);
  return true;
}

}  // namespace

std::string OpisGeneracji(const Arch1Params& p) {
  // The header holds no '=', which lets the reader start at the top of the record and still find n
  // first.
  return "1LUK:\r\nn=" + RecordCount(p.n) + " lx=" + RecordLength(p.X) + " ly=" + RecordLength(p.Y) +
         " l=" + RecordLength(p.R) + " kat=" + RecordLength(p.Alfa) + " beta=" + RecordLength(p.Beta) +
         " Przekroj=" + RecordCount(p.Section);
}

std::string OpisGeneracji(const Arch2Params& p) {
  return "2LUK:\r\nn=" + RecordCount(p.n) + " lx=" + RecordLength(p.X) + " ly=" + RecordLength(p.Y) +
         " l=" + RecordLength(p.L) + " f=" + RecordLength(p.f) + " kat=" + RecordLength(p.Alfa) +
         " Przekroj=" + RecordCount(p.Section);
}

std::string OpisGeneracji(const FrameParams& p) {
  // B and H come last because their texts may hold blanks, and H closes the record because it is
  // read to the end. The bay text must not contain '=', which would end it early on reading.
  return "RAMA:\r\nnx=" + RecordCount(p.nx) + " ny=" + RecordCount(p.ny) + " Przek1=" + RecordCount(p.ColumnSection) +
         " Przek2=" + RecordCount(p.BeamSection) + " Podpory=" + RecordCount(p.Supports ? 1 : 0) +
         " RodzPod=" + RecordCount(p.SupportKind) + " B=" + p.BayText + " H=" + p.StoreyText;
}

std::string OpisGeneracji(const TrussParams& p) {
  return "KRATA:\r\nn=" + RecordCount(p.n) + " Typ=" + RecordCount(p.Type) + " b=" + RecordLength(p.B) +
         " h1=" + RecordLength(p.h1) + " h2=" + RecordLength(p.h2) + " a1=" + RecordLength(p.Alfa1) +
         " a2=" + RecordLength(p.Alfa2) + " PrzekG=" + RecordCount(p.SectionTop) +
         " PrzekD=" + RecordCount(p.SectionBottom) + " PrzekS=" + RecordCount(p.SectionVerticals) +
         " PrzekK=" + RecordCount(p.SectionDiagonals) + " Sym=" + RecordCount(p.Symmetric ? 1 : 0) +
         " SztywnePasy=" + RecordCount(p.RigidChords ? 1 : 0);
}

void ReadOpisGeneracji(std::string_view record, Arch1Params& p) {
  RecordValues r(record);
  r.Integer(p.n);
  r.Real(p.X);
  r.Real(p.Y);
  r.Real(p.R);
  r.Real(p.Alfa);
  r.Real(p.Beta);
  r.Integer(p.Section);
}

void ReadOpisGeneracji(std::string_view record, Arch2Params& p) {
  RecordValues r(record);
  r.Integer(p.n);
  r.Real(p.X);
  r.Real(p.Y);
  r.Real(p.L);
  r.Real(p.f);
  r.Real(p.Alfa);
  r.Integer(p.Section);
}

void ReadOpisGeneracji(std::string_view record, FrameParams& p) {
  RecordValues r(record);
  r.Integer(p.nx);
  r.Integer(p.ny);
  r.Integer(p.ColumnSection);
  r.Integer(p.BeamSection);
  // Passing the present value as the fallback leaves the flag unchanged when the record ends
  // early.
  p.Supports = r.Flag(p.Supports);
  std::string_view kind;
  // Takes one digit only; an empty value or another character leaves the support kind as it was.
  if (r.Next(kind) && !kind.empty() && std::isdigit(static_cast<unsigned char>(kind[0])) != 0)
    p.SupportKind = kind[0] - '0';
  r.TextBeforeNextKey(p.BayText);
  r.TextToEnd(p.StoreyText);
}

void ReadOpisGeneracji(std::string_view record, TrussParams& p) {
  RecordValues r(record);
  r.Integer(p.n);
  r.Integer(p.Type);
  r.Real(p.B);
  r.Real(p.h1);
  r.Real(p.h2);
  r.Real(p.Alfa1);
  r.Real(p.Alfa2);
  r.Integer(p.SectionTop);
  r.Integer(p.SectionBottom);
  r.Integer(p.SectionVerticals);
  r.Integer(p.SectionDiagonals);
  p.Symmetric = r.Flag(p.Symmetric);
  p.RigidChords = r.Flag(p.RigidChords);
}

bool ParseLengthList(std::string_view text, std::array<double, 20>& values) {
  // Cleared before any check, so when a later item is refused the array holds the values before it
  // and zeros after.
  values.fill(0);
  std::string list(text);
  // ReadRealNumber knows only the point, so commas are changed first, in a copy.
  for (char& c : list)
    if (c == ',') c = '.';
  if (list.empty()) return false;
  std::size_t stored = 0;
  std::size_t pos = 0;
  while (pos < list.size()) {
    std::size_t end = list.find(' ', pos);
    if (end == std::string::npos) end = list.size();
    const std::string_view item = std::string_view(list).substr(pos, end - pos);
    double count = 1, value = 0;
    if (const std::size_t star = item.find('*'); star != std::string_view::npos) {
      // Both parts must be present and well formed: "2*6 4" stores 6, 6, 4, while "*6" and "2*"
      // are refused.
      if (!ReadWholeNumber(item.substr(0, star), count) || !ReadRealNumber(item.substr(star + 1), value)) return false;
    } else if (!ReadRealNumber(item, value)) {
      return false;
    }
    // A count of zero or less stores nothing. Once 20 values are stored the rest are dropped, but
    // the items that follow are still checked.
    for (long k = 0; k < static_cast<long>(count) && stored < values.size(); ++k) values[stored++] = value;
    // One blank at the very end closes the list.
    if (end + 1 >= list.size()) break;
    pos = end + 1;
  }
  return true;
}

double ListLength(const std::array<double, 20>& values, int j) {
  // The first value is taken even when it is zero, and any j below 2 returns it.
  double width = values[0];
  // Carries the last nonzero value forward, stopping at the end of the array. For 6, 0, 4 followed
  // by zeros, bay 2 is 6 wide, bay 3 is 4, and bay 25 is 4 as well.
  for (int k = 2; k <= j && k <= 20; ++k)
    if (values[static_cast<std::size_t>(k - 1)] != 0) width = values[static_cast<std::size_t>(k - 1)];
  return width;
}

}  // namespace framecalc::geometry
