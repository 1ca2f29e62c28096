/*
 * Decides what the profile picker offers and accepts, as free functions that keep no state apart
 * from constant lists. The production kind limits the letters, and the letter limits the dimension
 * edits; ReadUserDimensions asks the same DimEditVisible that governs the display, so a hidden
 * edit is never read. Profile lengths are held in mm and converted at the edits. The corrugated
 * lists are matched by position, so reordering their items changes what an index means.
 */
#include "designmodule/kernel/profile_picker_rules.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "designmodule/kernel/number_geometry.h"
#include "framecalc/kernel/float_text.h"
#include "platform/core/wmf_writer.h"

namespace designmodule {

namespace {

bool PkIn(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

// Returns the position plus one, so that 0 stands for "not found" and also for the blank first
// item of a combo.
int PkIndexIn(const std::vector<std::string>& items, const std::string& text) {
  const auto it = std::find(items.begin(), items.end(), text);
  return it == items.end() ? 0 : static_cast<int>(it - items.begin()) + 1;
}

std::string PkWhole(double x) { return framecalc::kernel::FormatFloatWidth(8, 0, false, x); }

bool PkSame(double a, double b) { return SignEps(5, a - b) == 0; }

}  // namespace

bool KindEnabled(char letter, std::uint8_t production) {
  if (PkIn(letter, "ITSR")) return production == kProductionRolled || production == kProductionUserDefined;
  if (letter == 'K') return production == kProductionColdFormed;
  if (PkIn(letter, "BD")) return production == kProductionUserDefined;
  return PkIn(letter, "ULZH");
}

char ReplacementKind(std::uint8_t production, char letter) {
  switch (production) {
    case kProductionRolled: return PkIn(letter, "BDK") ? 'I' : 0;
    case kProductionColdFormed: return PkIn(letter, "HKLUZ") ? 0 : 'U';
    default: return letter == 'K' ? 'I' : 0;
  }
}

// The first match wins, and case and leading blanks count. Without a match an old index of 7 in a
// list of 5 falls back to 0.
int CatalogueSelection(const std::vector<std::string>& names, std::string_view profileName, int oldIndex) {
  // Names fill their 14 characters with blanks; a profile's may not.
  auto bare = [](std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
  };
  const int count = static_cast<int>(names.size());
  for (int i = 0; i < count; ++i) {
    if (bare(names[static_cast<std::size_t>(i)]) == bare(profileName)) return i;
  }
  if (count == 0) return -1;
  return oldIndex < 0 || oldIndex >= count ? 0 : oldIndex;
}

bool DimEditVisible(TDimEdit edit, char letter) {
  switch (edit) {
    case kES_:
    case kEt_: return PkIn(letter, "IS");
    case kEvx:
    case kEvy: return PkIn(letter, "HILTUZ");
    case kEg: return !PkIn(letter, "BD");
    case kES: return letter != 'R';
    case kEt: return !PkIn(letter, "BDR");
    default: return true;  // H
  }
}

bool CorrugatedWebVisible(char letter, std::uint8_t production) {
  return letter == 'S' && production == kProductionUserDefined;
}

TDimValues ShownDimensions(const TProfil& p) {
  const double x = p.Millimetres ? 1 : 10;
  TDimValues v{};
  v[kEH] = p.Height / x;
  v[kEg] = p.Web / x;
  v[kES] = p.Width / x;
  v[kEt] = p.Flange / x;
  v[kEvx] = p.FilletX / x;
  v[kEvy] = p.FilletY / x;
  v[kES_] = p.Width2 / x;
  v[kEt_] = p.Flange2 / x;
  return v;
}

// Each value is stored before it is tested, and a failed test neither stops the reading nor undoes
// it. After false the profile already holds the rejected values.
bool ReadUserDimensions(TProfil& p, const TDimValues& shown) {
  const double d = p.Millimetres ? 1 : 10;
  const char k = p.Kind;
  bool ok = true;
  auto visible = [&](TDimEdit e) { return DimEditVisible(e, k); };
  auto positive = [&](double v) {
    if (SignEps(5, v) <= 0) ok = false;
  };
  auto notNegative = [&](double v) {
    if (SignEps(5, v) < 0) ok = false;
  };
  // Fillets, web and flanges come first because the height and width tests below subtract their
  // new values. With H 200, both flanges 10 and vy 12, 200 - 20 - 24 leaves 156 and passes. A
  // hidden dimension enters the tests with the value the profile already had.
  if (visible(kEvx)) p.FilletX = shown[kEvx] * d;
  if (visible(kEvy)) p.FilletY = shown[kEvy] * d;
  if (visible(kEg)) {
    p.Web = shown[kEg] * d;
    positive(p.Web);
  }
  if (visible(kEt)) {
    p.Flange = shown[kEt] * d;
    positive(p.Flange);
  }
  if (visible(kEt_)) {
    p.Flange2 = shown[kEt_] * d;
    positive(p.Flange2);
  }
  if (visible(kEH)) {
    p.Height = shown[kEH] * d;
    notNegative(p.Height - p.Flange - p.Flange2 - 2 * p.FilletY);
  }
  if (visible(kES)) {
    p.Width = shown[kES] * d;
    notNegative(p.Width - p.Web - 2 * p.FilletX);
  }
  if (visible(kES_)) {
    p.Width2 = shown[kES_] * d;
    notNegative(p.Width2 - p.Web - 2 * p.FilletX);
  }
  p.CalcProperties();
  return ok;
}

const std::vector<std::string>& CorrugatedClasses() {
  static const std::vector<std::string> items = {"A", "B", "C"};
  return items;
}

const std::vector<std::string>& CorrugatedHeights() {
  static const std::vector<std::string> items = {"500", "625", "750", "1000", "1250", "1500"};
  return items;
}

const std::vector<std::string>& CorrugatedFlanges() {
  static const std::vector<std::string> items = {
      "200x10", "220x10", "250x10", "200x12", "220x12", "250x12", "300x12", "220x15", "250x15", "300x15", "350x15",
      "250x20", "300x20", "350x20", "400x20", "300x25", "350x25", "400x25", "430x25", "350x30", "400x30", "430x30"};
  return items;
}

// All three indices are set together or all stay 0, so a girder that matches only in part selects
// nothing.
TCorrugatedMatch MatchCorrugatedWeb(char letter, std::uint8_t production, const TDimValues& v) {
  TCorrugatedMatch m;
  if (!CorrugatedWebVisible(letter, production)) return m;
  const double g = v[kEg];
  if (!(PkSame(g, 2) || PkSame(g, 2.5) || PkSame(g, 3))) return m;
  // The list holds web heights, so both flanges come off the total: 520 with two flanges of 10
  // looks up "500".
  const int height = PkIndexIn(CorrugatedHeights(), PkWhole(v[kEH] - v[kEt] - v[kEt_]));
  const int flange = PkIndexIn(CorrugatedFlanges(), PkWhole(v[kES]) + "x" + PkWhole(v[kEt]));
  if (height > 0 && flange > 0 && PkSame(v[kES], v[kES_]) && PkSame(v[kEt], v[kEt_])) {
    m.Height = height;
    m.Flange = flange;
    // Web thickness maps to the class position: 2 gives 4 - 3 = 1, 2.5 gives 2 and 3 gives 3.
    m.Class = static_cast<int>(std::lround(2 * g)) - 3;
  }
  return m;
}

// Without an "x", as in the blank item, both outputs keep their old values.
bool CorrugatedFlangeSize(std::string_view item, double& width, double& thickness) {
  const std::size_t x = item.find('x');
  if (x == std::string_view::npos) return false;
  width = framecalc::kernel::ParseFloatText(item.substr(0, x));
  thickness = framecalc::kernel::ParseFloatText(item.substr(x + 1));
  return true;
}

std::optional<char> KindForKey(char32_t key, bool editFocused, std::uint8_t production) {
  // The limit also keeps the argument of toupper, and the cast to char, within ASCII.
  if (editFocused || key >= 128) return std::nullopt;
  const char c = static_cast<char>(std::toupper(static_cast<int>(key)));
  if (std::find(kPickerKinds.begin(), kPickerKinds.end(), c) == kPickerKinds.end()) return std::nullopt;
  if (!KindEnabled(c, production)) return std::nullopt;
  return c;
}

std::string RecolourFirstBrush(std::string wmf, platform::Color from, platform::Color to) {
  // The bytes go through uint8_t so that values above 127 are not sign-extended; words are
  // little-endian.
  auto u16 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(wmf[at])) |
           (static_cast<std::uint32_t>(static_cast<std::uint8_t>(wmf[at + 1])) << 8);
  };
  auto u32 = [&](std::size_t at) { return u16(at) | (u16(at + 2) << 16); };
  std::size_t at = 0;
  if (wmf.size() >= 4 && u32(0) == 0x9AC6CDD7u) at = 22;  // placeable header
  if (wmf.size() < at + 18) return wmf;
  at += u16(at + 2) * 2;  // header size in words
  while (at + 6 <= wmf.size()) {
    const std::uint32_t words = u32(at);
    const std::uint32_t function = u16(at + 4);
    // A record takes at least 3 words, two for its size and one for its function. A size of 0
    // would leave the position unchanged and loop forever.
    if (words < 3 || function == platform::wmf::kEof) break;
    if (function == platform::wmf::kCreateBrush && at + 12 <= wmf.size()) {
      // LOGBRUSH: style, COLORREF, hatch.
      const platform::Color colour = u32(at + 8) & 0x00FFFFFFu;
      if (colour == from) {
        // Overwrites the four colour bytes in place, lowest first; no length changes, so the sizes
        // stored in the metafile still hold.
        for (int i = 0; i < 4; ++i) wmf[at + 8 + static_cast<std::size_t>(i)] = static_cast<char>((to >> (8 * i)) & 0xFF);
        break;
      }
    }
    at += static_cast<std::size_t>(words) * 2;
  }
  return wmf;
}

std::string SketchName(char letter) { return std::string(1, letter) + "_WMF"; }

}  // namespace designmodule
