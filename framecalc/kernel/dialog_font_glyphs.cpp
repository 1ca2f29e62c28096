/*
 * Maps single cp1250 bytes to the signs the dialog font shows for them, and cuts label texts at
 * those bytes. Lookup is a binary search over a constant table; codes not in it fall back to the
 * symbol functions of the dialog kit. SplitDialogFontText yields the runs, and DialogFontSign
 * turns the code of a special run into its sign.
 */
#include "framecalc/kernel/dialog_font_glyphs.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/core/cp1250.h"

namespace framecalc::kernel {

namespace {

constexpr SymbolSet G = SymbolSet::Greek;
constexpr SymbolSet I = SymbolSet::Index;
constexpr SymbolSet E = SymbolSet::Exponent;

// Code, sign, place; sorted by code.
constexpr std::array<DialogFontGlyph, 30> kGlyphs{{
    {0x7F, U'σ', G},  // timber joint stresses
    {0x80, U'τ', G},
    {0x82, U'λ', G},
    {0x84, U'α', G},
    {0x85, U'ϕ', G},
    {0x86, U'ψ', G},
    {0x87, U'Σ', G},
    {0x8A, U'Δ', G},
    {0x8B, U'β', G},
    {0x8D, U'κ', G},
    {0x8E, U'R', I},
    {0x99, U'N', I},
    {0x9A, U'Q', I},
    {0x9D, U'σ', G},
    {0x9E, U'γ', G},
    {0xA0, U'γ', G},  // γ with the index f
    {0xA2, U'ξ', G},
    {0xA9, U'4', E},
    {0xAA, U'τ', G},
    {0xAE, U'3', E},
    {0xB2, U'2', E},
    {0xB5, U'μ', G},
    {0xB6, U'η', G},
    {0xBA, U'ε', G},
    {0xBC, U'λ', G},  // λ with a bar: the relative slenderness
    {0xC0, U'ρ', G},
    {0xC5, U'ω', G},
    {0xDD, U'φ', G},  // the bar diameter
    {0xEF, U'M', I},
    {0xF0, U'V', I},  // the bolt force from the shear force, S with the index V
}};

constexpr bool Sorted() {
  for (std::size_t i = 1; i < kGlyphs.size(); ++i) {
    if (kGlyphs[i - 1].Code >= kGlyphs[i].Code) return false;
  }
  return true;
}
// The search in DialogFontGlyphOf needs strictly rising codes, so a misplaced or repeated row
// stops the build.
static_assert(Sorted());

}  // namespace

std::span<const DialogFontGlyph> DialogFontGlyphs() { return kGlyphs; }

const DialogFontGlyph* DialogFontGlyphOf(unsigned char code) {
  // The search stops at the first code not below the wanted one: 0x81 lands on the 0x82 row, and
  // the equality test turns that into null.
  const auto* it = std::lower_bound(kGlyphs.begin(), kGlyphs.end(), code,
                                    [](const DialogFontGlyph& g, unsigned char c) { return g.Code < c; });
  return it != kGlyphs.end() && it->Code == code ? it : nullptr;
}

char32_t DialogFontSign(unsigned char code) {
  if (const DialogFontGlyph* g = DialogFontGlyphOf(code)) return g->Sign;
  return SymbolGlyph(code);
}

std::vector<SymbolTextRun> SplitDialogFontText(std::string_view text) {
  std::vector<SymbolTextRun> runs;
  std::string plain;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t ch = platform::DecodeUtf8(text, pos);
    unsigned char code = 0;
    SymbolSet place = SymbolSet::None;
    // A character without a cp1250 byte keeps the place None and joins the plain run.
    if (platform::UnicodeToCp1250(ch, code)) {
      const DialogFontGlyph* g = DialogFontGlyphOf(code);
      place = g != nullptr ? g->Place : SymbolCharSet(code);
    }
    if (place == SymbolSet::None) {
      plain.append(text.substr(start, pos - start));
      continue;
    }
    if (!plain.empty()) runs.push_back({std::move(plain), SymbolSet::None, 0});
    // A moved-from string has unspecified content, so it is emptied before the next plain run
    // collects in it.
    plain.clear();
    runs.push_back({std::string(text.substr(start, pos - start)), place, code});
  }
  if (!plain.empty()) runs.push_back({std::move(plain), SymbolSet::None, 0});
  return runs;
}

}  // namespace framecalc::kernel
