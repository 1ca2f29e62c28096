// Writes an RTF document with a kernel drawing (a dimensioned plate with a
// hole, a washer ring, a caption and an arrow) and two formulas, to look at
// the pictures in the print preview:
//
//   kernel_rtf_sample <out.rtf>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "designmodule/kernel/drawing.h"
#include "designmodule/kernel/rtf_pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kernel_rtf_sample <out.rtf>\n");
    return 2;
  }
  using namespace designmodule;
  TRysunek r;
  // Pens, brushes and the font are elements of the same list as the shapes, each added ahead of
  // the shapes it is meant for. Moving one can change the look of those after it.
  r.Add(TCnvStyl::Create(kBkTransparent, framecalc::kernel::clWindow));
  r.Add(TPioro::Create(1, 0, kPenSolid, kPenModeCopy));
  r.Add(TPedzel::Create(framecalc::kernel::clSilver, kBrushSolid));
  r.Add(TPoligon::Create(std::vector<TModelPoint>{{0, 0}, {200, 0}, {200, 100}, {0, 100}}));
  r.Add(TPedzel::Create(framecalc::kernel::clWindow, kBrushSolid));
  // The hole sits in the middle of the 200 by 100 plate, and its radius of 20 gives the 40 in the
  // caption below.
  r.Add(TOkrag::CreateCircle({100, 50}, 20, 0));
  r.Add(TOkrag::Create({160, 50}, {25, 10}, 30));
  r.Add(TPedzel::Create(framecalc::kernel::clNavy, kBrushSolid));
  r.Add(TPierscien::Create({40, 50}, 18, 9));
  r.Add(TPioro::Create(1, 0xC00000, kPenSolid, kPenModeCopy));
  r.Add(TLiniaWym::Create({0, 0}, {200, 0}, "", 0, 10, true, 0, 0));
  r.Add(TLiniaWym::Create({200, 0}, {200, 100}, "", 0, 10, true, 0, 0));
  r.Add(TCzcionka::Create("Arial", 0));
  r.Add(TOpis::Create(0, {60, 130}, {100, 70}, "hole d=40", "1", 0, 12, true, 0, 0));
  r.Add(TGrot::Create({0, 100}, {-1, 1}, 10));

  const RtfPictureContext context;
  // Opens the outer RTF group, which the last append closes. Everything between is spliced into
  // the body as text, so it must keep its braces balanced. \fs24 counts half points, so the text
  // is 12 point.
  std::string rtf = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\\f0\\fs24 ";
  rtf += "Plate with a hole\\par\r\n";
  rtf += RysunekToRtfPict(context, &r, 4320, 4320);
  rtf += "\\par\r\nFormulas\\par\r\n";
  rtf += RtfFormulaFraction(context, "k = ", "\\ab\\", "c + d", " = 1,5");
  rtf += "\\par\r\n";
  rtf += RtfFormulaRoot(context, "i = ", "J / A", " = 2,89 cm", 3);
  rtf += "\\par\r\n}";

  std::ofstream out(argv[1], std::ios::binary);
  out << rtf;
  // Closing before the test flushes the buffer, so a write that fails only at that moment, as on a
  // full disk, still shows in the stream's state.
  out.close();
  if (!out) {
    std::fprintf(stderr, "kernel_rtf_sample: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
