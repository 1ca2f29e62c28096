/*
 * Joins the control words, the sizes and the hexadecimal bytes into one string; width and height
 * come in twips and are converted only for \picw and \pich.
 */
#include "designkernel/rtf_picture.h"

#include "framecalc/kernel/float_text.h"
#include "platform/core/wmf_writer.h"

namespace designkernel {

namespace {

// An inch is 1440 twips or 2540 hundredths of a millimetre, and 2540 / 1440 = 127 / 72.
constexpr double kTwipsToHundredthsMm = 127.0 / 72.0;

std::string PictureNumber(double x) { return framecalc::kernel::FloatToText(9, 0, x); }

}  // namespace

std::string RtfPictureGroup(std::string_view wmfBytes, std::int32_t width, std::int32_t height) {
  std::string out = "{\\pict\\wmetafile8\\picscalex100\\picscaley100\\picw";
  out += PictureNumber(width * kTwipsToHundredthsMm);
  out += "\\pich" + PictureNumber(height * kTwipsToHundredthsMm);
  out += "\\picwgoal" + PictureNumber(width) + "\\pichgoal" + PictureNumber(height) + " \r\n";
  out += platform::WmfRtfHex(wmfBytes);
  out += "}";
  return out;
}

}  // namespace designkernel
