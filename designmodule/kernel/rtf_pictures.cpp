/*
 * Turns drawings and formula lines into metafiles and wraps them as RTF picture groups, and strips
 * highlight marks from RTF text. A drawing is fitted to its frame and drawn straight into a
 * metafile. A formula is first recorded while its width grows with each measured text, then
 * replayed into a metafile of the final size. Both paths end in RtfPictGroup, with one logical
 * unit equal to one twip. The context's Measure is dereferenced throughout and must not be null.
 */
#include "designmodule/kernel/rtf_pictures.h"

#include <algorithm>
#include <cmath>

#include "designmodule/kernel/drawing.h"
#include "framecalc/kernel/float_text.h"
#include "platform/core/measuring_dc.h"
#include "platform/core/wmf_player.h"
#include "platform/core/wmf_writer.h"

namespace designmodule {

namespace {

// A twip is 1/1440 inch, and 2540 hundredths of a mm / 1440 = 1.7639.
constexpr double kTwipsToHundredthsMm = 1.7639;
// In twips, so 10 points; the offsets in the formula functions are built around it.
constexpr std::int32_t kH = 200;  // character height of the formulas

std::string Number(double v) { return framecalc::kernel::FloatToText(9, 0, v); }

// Records a formula line: the same font measures on the reference device
// and draws into the metafile.
class FormulaRecorder {
 public:
  // No window extent is set here, because the width is known only after the last text; Group
  // supplies it. The recorder keeps a reference to the context, which must outlive it.
  explicit FormulaRecorder(const RtfPictureContext& context, platform::TextAlign align)
      : context_(context), measure_(*context.Measure), wmf_(*context.Measure) {
    platform::Font font;
    font.face = "Times New Roman";
    // A negative height asks for the character height without the internal leading.
    font.height = -kH;
    font.weight = 0;
    font.charSet = platform::kAnsiCharset;
    measure_.SelectFont(font);
    wmf_.SetWindowOrg(0, 0);
    wmf_.SetTextColor(platform::kBlack);
    wmf_.SetBkMode(platform::BkMode::Transparent);
    wmf_.SelectFont(font);
    wmf_.SetTextAlign(align);
  }

  std::int32_t Width(std::string_view text) const { return measure_.GetTextExtent(text).cx; }
  void Text(std::int32_t x, std::int32_t y, std::string_view text) { wmf_.TextOut({x, y}, text); }
  void MoveTo(std::int32_t x, std::int32_t y) { wmf_.MoveTo({x, y}); }
  void LineTo(std::int32_t x, std::int32_t y) { wmf_.LineTo({x, y}); }

  // The recording replayed into a metafile of the picture's size.
  std::string Group(std::int32_t width, std::int32_t height) const {
    platform::WmfWriter sized(*context_.Measure);
    sized.SetWindowOrg(0, 0);
    sized.SetWindowExt(width, height);
    platform::PlayWmf(wmf_.Bytes(), sized);
    return RtfPictGroup(sized.Bytes(), 100, width, height);
  }

  // A text whose backslashes open and close roots.
  void RootText(std::int32_t x, std::int32_t y, std::string_view text) {
    const std::int32_t b = Width("\\");
    const std::int32_t top = y - static_cast<std::int32_t>(std::lround(1.1 * kH));
    const std::int32_t hook = y - static_cast<std::int32_t>(std::lround(0.8 * kH));
    bool open = false;
    for (std::size_t cut = text.find('\\'); cut != std::string_view::npos; cut = text.find('\\')) {
      const std::string_view part = text.substr(0, cut);
      // Only the view moves on; part still points at the same characters and stays valid.
      text.remove_prefix(cut + 1);
      if (!part.empty()) Text(x, y, part);
      const std::int32_t w = Width(part);
      if (!open) {
        // Draws the sign as a short lead-in, a stroke down to the text's bottom and a stroke up to
        // the bar's height. That last stroke ends half of b past the new x, where the closing
        // branch starts its bar.
        const std::int32_t x1 = x + w;
        MoveTo(x1, y - kH / 2);
        LineTo(x1 + b / 2, y - kH / 2);
        LineTo(x1 + b, y);
        LineTo(x1 + (3 * b) / 2, top);
        x = x1 + b;
      } else {
        // Here w is the width of the text under the root, so the bar covers it and ends in a short
        // downward hook.
        MoveTo(x + b / 2, top);
        LineTo(x + b / 3 + w, top);
        LineTo(x + b / 3 + w, hook);
        x = x + w + b;
      }
      open = !open;
    }
    if (!text.empty()) Text(x, y, text);
    // An odd number of backslashes leaves the last root open; its bar length is then measured from
    // the remaining text plus a "w".
    if (open) {
      const std::int32_t wr = Width(std::string(text) + "w");
      MoveTo(x + b, top);
      LineTo(x + b + wr, top);
      LineTo(x + b / 3 + wr, hook);
    }
  }

 private:
  const RtfPictureContext& context_;
  platform::MeasuringDc measure_;
  platform::WmfWriter wmf_;
};

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, or the loop would not end.
std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
  for (std::size_t i = s.find(from); i != std::string::npos; i = s.find(from, i + to.size()))
    s.replace(i, from.size(), to);
  return s;
}

}  // namespace

// The picw and pich sizes are in hundredths of a mm, the goal sizes in twips: a height of 640
// gives pich 1129 and pichgoal 640.
std::string RtfPictGroup(std::string_view wmfBytes, std::uint16_t scale, std::int32_t widthTwips,
                         std::int32_t heightTwips) {
  std::string out = "{\\pict\\wmetafile8\\picscalex" + Number(scale) + "\\picscaley" + Number(scale) + "\\picw" +
                    Number(std::round(widthTwips * kTwipsToHundredthsMm)) + "\\pich" +
                    Number(std::round(heightTwips * kTwipsToHundredthsMm)) + "\\picwgoal" + Number(widthTwips) +
                    "\\pichgoal" + Number(heightTwips) + " \r\n";
  out += platform::WmfRtfHex(wmfBytes);
  out += "}";
  return out;
}

std::string RysunekToRtfPict(const RtfPictureContext& context, TRysunek* drawing, std::int32_t width,
                             std::int32_t height) {
  if (drawing == nullptr) return {};
  platform::WmfWriter wmf(*context.Measure);
  platform::MeasuringDc reference(*context.Measure);
  TRysCanvas canvas(&wmf);
  // Has to run before Box is read below.
  drawing->ComputeExtent(canvas);
  double w = drawing->Box.XMax - drawing->Box.XMin;
  double h = drawing->Box.YMax - drawing->Box.YMin;
  // Widens the shorter side to half the longer. A box of 10 x 2 counts as 10 x 5, so a frame of
  // 1000 x 1000 becomes 1000 x 500. Box itself keeps its size.
  if (0.5 * std::max(w, h) > w) w = 0.5 * std::max(w, h);
  if (0.5 * std::max(w, h) > h) h = 0.5 * std::max(w, h);
  const double longer = std::max(w, h);
  const auto wp = static_cast<std::int32_t>(std::nearbyint(w / longer * width));
  const auto hp = static_cast<std::int32_t>(std::nearbyint(h / longer * height));
  wmf.SetWindowExt(wp, hp);
  wmf.SetWindowOrg(0, 0);
  canvas.FitBox(drawing->Box, {0, 0, wp, hp});
  // One-pixel lines become 12 twips.
  drawing->LineScale = 12;
  const bool showTexts = drawing->ShowTexts;
  drawing->ShowTexts = true;
  drawing->ToScreen(canvas);
  drawing->Draw(wmf, reference);
  drawing->ShowTexts = showTexts;
  drawing->LineScale = 1;
  return RtfPictGroup(wmf.Bytes(), context.RtfPictScale, wp, hp);
}

std::string RtfFormulaFraction(const RtfPictureContext& context, std::string_view prefix, std::string_view numerator,
                               std::string_view denominator, std::string_view suffix) {
  // The fraction bar's height, half of the 640 given to Group. Prefix and suffix have their bottom
  // 100 lower, which sets their 200 high characters about the bar.
  constexpr std::int32_t y0 = 320;
  FormulaRecorder f(context, platform::kTaBottom);
  std::int32_t x = 0;
  if (!prefix.empty()) {
    f.Text(0, y0 + kH / 2, prefix);
    x = f.Width(prefix);
  }
  // The extra "w" leaves a margin, so the bar is longer than the text.
  const std::int32_t wn = f.Width(std::string(numerator) + "w");
  const std::int32_t wd = f.Width(std::string(denominator) + "w");
  // Only the narrower part is shifted: widths of 300 and 500 move the numerator by 100 and the
  // denominator by 0.
  f.RootText(x + std::max(0, (wd - wn) / 2), y0 - 20, numerator);
  f.RootText(x + std::max(0, (wn - wd) / 2), y0 + kH + 60, denominator);
  f.MoveTo(x, y0);
  f.LineTo(x + std::max(wn, wd), y0);
  x += std::max(wn, wd);
  if (!suffix.empty()) {
    f.Text(x, y0 + kH / 2, suffix);
    x += f.Width(suffix);
  }
  return f.Group(x, 640);
}

std::string RtfFormulaRoot(const RtfPictureContext& context, std::string_view prefix, std::string_view radicand,
                           std::string_view suffix, std::uint8_t degree) {
  constexpr std::int32_t y0 = 330;
  FormulaRecorder f(context, platform::kTaBottom);
  std::int32_t x = 0;
  if (!prefix.empty()) {
    f.Text(0, y0, prefix);
    x = f.Width(prefix);
  }
  // Does not advance x, so the degree stands above the hook drawn next.
  if (degree > 2) f.Text(x, y0 - kH / 2, std::to_string(degree));
  const std::int32_t wi = f.Width("i");
  const std::int32_t top = y0 - static_cast<std::int32_t>(std::lround(1.3 * kH));
  f.MoveTo(x, y0 - kH / 2);
  f.LineTo(x + wi / 2, y0 - kH / 2);
  f.LineTo(x + wi + wi / 2, y0);
  f.LineTo(x + 2 * wi, top);
  const std::int32_t a = x + 2 * wi;
  f.Text(a, y0, radicand);
  // Multiplication signs and squares measured as the letters of their width.
  const std::string measured = ReplaceAll(ReplaceAll(std::string(radicand), "×", "x"), "˛", "a");
  const std::int32_t wr = f.Width(measured + "w");
  // The bar starts where the upward stroke ended and closes with a short hook at the right.
  f.MoveTo(a, top);
  f.LineTo(a + wr, top);
  f.LineTo(a + wr, y0 - kH);
  x = a + wr;
  if (!suffix.empty()) {
    f.Text(x, y0, suffix);
    x += f.Width(suffix);
  }
  return f.Group(x, 400);
}

// Texts are centred on their x here, so each is placed at the running x plus half its width.
std::string RtfFormulaRootFraction(const RtfPictureContext& context, std::string_view before,
                                   std::string_view numerator, std::string_view denominator, std::string_view after,
                                   std::uint8_t degree) {
  constexpr std::int32_t y0 = 350;
  FormulaRecorder f(context, platform::kTaBottom | platform::kTaCenter);
  // Keeps room at the left for the root sign, whose strokes take one "i" and two "a" widths.
  std::int32_t x = f.Width("iaa");
  if (degree > 2) f.Text(x / 2, y0 - kH / 2, std::to_string(degree));
  if (!before.empty()) {
    const std::int32_t w = f.Width(before);
    f.Text(x + w / 2, y0 + kH / 2, before);
    x += w;
  }
  const std::int32_t c = std::max(f.Width(std::string(numerator) + " "), f.Width(std::string(denominator) + " "));
  f.Text(x + c / 2, y0 - 20, numerator);
  f.Text(x + c / 2, y0 + kH + 60, denominator);
  f.MoveTo(x, y0);
  f.LineTo(x + c, y0);
  x += c;
  if (!after.empty()) {
    const std::int32_t w = f.Width(after);
    f.Text(x + w / 2, y0 + kH / 2, after);
    x += w;
  }
  const std::int32_t wi = f.Width("i");
  const std::int32_t wa = f.Width("a");
  const std::int32_t top = y0 - static_cast<std::int32_t>(std::lround(1.3 * kH));
  // The sign comes last because its bar must reach the final x, past the fraction and the text
  // after it.
  f.MoveTo(0, y0);
  f.LineTo(wi, y0);
  f.LineTo(wi + wa, y0 + kH);
  f.LineTo(wi + 2 * wa, top);
  f.LineTo(x, top);
  return f.Group(x, 700);
}

void RemoveRtfHighlight(std::string& s, bool removeGroups) {
  static constexpr std::string_view kMark = "\\highlight16";
  if (!removeGroups) {
    // After the erasure the following text starts at a, so the search resumes there.
    for (std::size_t a = s.find(kMark); a != std::string::npos; a = s.find(kMark, a)) s.erase(a, kMark.size());
    return;
  }
  for (std::size_t a = s.find(kMark); a != std::string::npos; a = s.find(kMark)) {
    // Find the group first, so that a mark outside one is left alone
    // rather than cutting the text at a guess.
    std::size_t close = std::string::npos;
    int depth = 0;
    // Skips the character after the mark. When that is an opening brace, it goes uncounted and its
    // own closing brace brings depth below 0, which selects that group.
    for (std::size_t i = a + kMark.size() + 1; i < s.size(); ++i) {
      if (s[i] == '{') ++depth;
      if (s[i] == '}' && --depth < 0) {
        // Stored as the position after the mark's removal. In "{\highlight16 abc}" the brace at 17
        // becomes 5, and erasing 0 to 5 removes the whole group.
        close = i - kMark.size();
        break;
      }
    }
    // The brace at or before the mark's place once the mark is gone: a
    // group that opens right after the mark is the one taken.
    const std::size_t after = a + kMark.size();
    const std::size_t open = after < s.size() && s[after] == '{' ? a : s.rfind('{', a);
    // Each round searches from the start, so going on would find this same mark again without end.
    // Marks further on are kept too.
    if (close == std::string::npos || open == std::string::npos) return;
    s.erase(a, kMark.size());
    s.erase(open, close - open + 1);
    const std::size_t brace = open < s.size() ? s.rfind('}', open) : s.rfind('}');
    // Erases four of the five characters, so the blank before the brace remains.
    if (brace != std::string::npos && brace >= 5 && s.compare(brace - 5, 5, "\\par ") == 0) s.erase(brace - 5, 4);
  }
}

}  // namespace designmodule
