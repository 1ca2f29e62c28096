/*
 * Checks the zooming of RTF text and the search for the font tag of the Symbol font. Both work
 * through the shared Kernel() state: a test sets RtfZoomPercent, ScaleRtfText applies it and
 * records it in RtfLastZoom, and FindSymbolFontTag leaves its answer in SymbolFontTag. A zoom
 * equal to the recorded one returns the text unscaled, so each scaling test uses a percentage of
 * its own.
 */
#include "framecalc/kernel/rtf_scale.h"

#include <gtest/gtest.h>

#include <string>

#include "framecalc/kernel/kernel_state.h"
#include "framecalc/kernel/testing/process_state.h"

namespace framecalc::kernel {
namespace {

// The head and a few paragraphs of a report as a word processor saves it.
constexpr const char* kReport =
    "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deftab708{\\fonttbl"
    "{\\f0\\froman\\fcharset238\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}"
    "{\\f1\\fswiss\\fcharset238\\fprq2{\\*\\panose 020b0604020202020204}Arial;}"
    "{\\f3\\froman\\fcharset2\\fprq2{\\*\\panose 05050102010706020507}Symbol;}}\n"
    "\\pard\\plain \\s1\\sb240\\sa60\\keepn\\fi-360\\li360\\tx720 \\b\\f1\\fs28 Wyniki\\par\n"
    "\\pard\\plain \\fs20\\up6 {\\f3 s}\\fs20 = 12,5 MPa\\par\n"
    "\\trowd \\trgaph108\\trleft-108\\clbrdrt\\brdrs\\brdrw10 \\cellx4536\\cellx9072\n"
    "{\\pict\\wmetafile8\\picw2000\\pich1000\\picscalex100\\picscaley75 0100090000}}";

TEST(RtfScaleTest, FindsTheSymbolFontTag) {
  FindSymbolFontTag(kReport);
  EXPECT_EQ(Kernel().SymbolFontTag, "f3");
  FindSymbolFontTag("{\\rtf1{\\fonttbl{\\f0 Arial;}}}");
  EXPECT_EQ(Kernel().SymbolFontTag, "");
  // The bare word without a font entry in front of it yields no tag.
  FindSymbolFontTag("Symbol");
  EXPECT_EQ(Kernel().SymbolFontTag, "");
}

TEST(RtfScaleTest, ScalesTheReportAtOneAndAHalf) {
  Kernel().RtfZoomPercent = 150;
  const std::string scaled = ScaleRtfText(kReport);
  // Lengths, font sizes and border widths grow by half, such as \deftab708 to 1062, while style,
  // font and charset numbers stay. \picw and \pich stay too: the picture already grows through
  // \picscalex and \picscaley, and scaling both would enlarge it twice.
  const std::string expected =
      "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deftab1062{\\fonttbl"
      "{\\f0\\froman\\fcharset238\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}"
      "{\\f1\\fswiss\\fcharset238\\fprq2{\\*\\panose 020b0604020202020204}Arial;}"
      "{\\f3\\froman\\fcharset2\\fprq2{\\*\\panose 05050102010706020507}Symbol;}}\n"
      "\\pard\\plain \\s1\\sb360\\sa90\\keepn\\fi-540\\li540\\tx1080 \\b\\f1\\fs42 Wyniki\\par\n"
      "\\pard\\plain \\fs30\\up9 {\\f3 s}\\fs30 = 12,5 MPa\\par\n"
      "\\trowd \\trgaph162\\trleft-162\\clbrdrt\\brdrs\\brdrw15 \\cellx6804\\cellx13608\n"
      "{\\pict\\wmetafile8\\picw2000\\pich1000\\picscalex150\\picscaley112 0100090000}}";
  EXPECT_EQ(scaled, expected);  // 75 × 1,5 = 112,5: halves go to the even neighbour
  EXPECT_EQ(Kernel().RtfLastZoom, 150);
  // The same zoom again leaves the text alone.
  EXPECT_EQ(ScaleRtfText(kReport), kReport);
}

TEST(RtfScaleTest, RoundsHalvesToEven) {
  Kernel().RtfZoomPercent = 50;
  // 2.5 becomes 2 and 3.5 becomes 4, with the same result below zero; 0.5 goes down to 0.
  EXPECT_EQ(ScaleRtfText("\\fs5\\fs7\\fi-5\\fi-7\\li1"), "\\fs2\\fs4\\fi-2\\fi-4\\li0");
}

TEST(RtfScaleTest, LeavesRunsThatAreNoNumber) {
  Kernel().RtfZoomPercent = 200;
  // A lone sign, a sign inside the digits, a number too large for 64 bits and a missing number are
  // copied unchanged.
  EXPECT_EQ(ScaleRtfText("\\fs- \\fs1-2 \\fs99999999999999999999 \\fs"),
            "\\fs- \\fs1-2 \\fs99999999999999999999 \\fs");
}

}  // namespace
}  // namespace framecalc::kernel
