#pragma once
// The signs of the dialog font "KV Sans Serif": single code points of the
// resource texts (code page 1250 bytes) that the font draws as Greek
// letters, indices and exponents ("SŽt=" reads S with the index Rt, "1/‹="
// reads 1/β). The labels of the dialog kit draw every text through this
// table, which agrees with the kit's 33 symbols and adds the code points the
// programs' labels use besides.
#include <span>
#include <string_view>
#include <vector>

#include "framecalc/kernel/res_dialog_logic.h"

namespace framecalc::kernel {

struct DialogFontGlyph {
  unsigned char Code = 0;  // the cp1250 byte
  char32_t Sign = 0;       // what shows
  SymbolSet Place = SymbolSet::None;  // Greek (letter or sign), Index or Exponent
};

// The whole table, by code.
std::span<const DialogFontGlyph> DialogFontGlyphs();
// The glyph of a code; null for a code the font draws as it is.
const DialogFontGlyph* DialogFontGlyphOf(unsigned char code);

// A label's text split for drawing with the dialog font: plain runs, and
// each special code point on its own (Code its byte, Set its place).
std::vector<SymbolTextRun> SplitDialogFontText(std::string_view text);
// The sign of a run's code: the table's, else the kit's symbol.
char32_t DialogFontSign(unsigned char code);

}  // namespace framecalc::kernel
