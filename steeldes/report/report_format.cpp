/*
 * Builds the pieces that the steel report's chapters have in common, as Windows-1250 bytes with
 * RTF escapes. The number, mark and padding functions return strings for a chapter to join into a
 * row, while ChapterHead and ChapterFoot add lines straight to the shared report buffer. User text
 * has to pass through one of the two SteelUserText functions before it joins a line; report texts
 * bring their own escapes and are just cut or padded.
 */
#include "steeldes/report/report_format.h"

#include <algorithm>
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/results/report_text.h"
#include "platform/core/cp1250.h"

namespace steeldes::report {

namespace res = framecalc::results;

// At a scale of 1.25 a base of 25 gives 31.25, so 31, and a base of 10 gives 12.5, so 12.
int ScaledWidth(const SteelReportRun& run, int base) {
  return static_cast<int>(std::nearbyint(base * run.ReportWidthScale));
}

std::string Bold() { return res::Mark(res::kMarkBold); }
std::string BoldEnd() { return res::Mark(res::kMarkPlain); }
std::string Small() { return res::Mark(res::kMarkSmall); }
std::string SmallEnd() { return res::Mark(res::kMarkSmallEnd); }

std::string R(int width, int decimals, double x) { return res::FloatToTextRight(width, decimals, x); }

std::string RD(int width, double x) {
  return res::FloatToTextRight(width, framecalc::kernel::Parametry2D().IloscCyfr, x);
}

// The test is on u and not on the printed digits: 0.9996 prints as 1,000 but stays plain.
std::string UtilisationMark(double u) {
  const std::string v = R(8, 3, u);
  if (framecalc::kernel::FloatSign(u - 1) >= 0) return Bold() + v + BoldEnd();
  return v;
}

std::uint32_t WidenGroupSet(const std::array<std::uint8_t, 3>& set) {
  std::uint32_t v = set[0] | (static_cast<std::uint32_t>(set[1]) << 8) | (static_cast<std::uint32_t>(set[2]) << 16);
  // CombinationLetters starts at bit 1, so without this copy group 0 would have no letter. With
  // it, the group shows as "X".
  if ((v & 1u) != 0) v |= 1u << 24;
  return v;
}

std::string CombinationLetters(std::uint32_t first, std::uint32_t second) {
  std::string out;
  for (int bit = 1; bit <= 24; ++bit) {
    const std::uint32_t m = 1u << bit;
    if ((first & m) == 0) continue;
    const char letter = static_cast<char>('A' + bit - 1);
    // Bits 1 and 3 in the first set and bit 3 in the second give "Ac". A bit held by the second
    // set alone adds nothing.
    out += (second & m) != 0 ? static_cast<char>(letter - 'A' + 'a') : letter;
  }
  return out;
}

namespace {

void AppendEscaped(std::string& out, char32_t cp) {
  switch (cp) {
    case '\\': out += "\\\\"; return;
    case '{': out += "\\{"; return;
    case '}': out += "\\}"; return;
    case '@': out += "\\'40"; return;
    case '\r':
    case '\n': out += ' '; return;
    default: break;
  }
  unsigned char b = 0;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (platform::UnicodeToCp1250(cp, b)) {
    out += static_cast<char>(b);
  } else {
    const auto n = cp > 0xFFFF ? 0x3F : static_cast<std::int32_t>(static_cast<std::int16_t>(static_cast<std::uint16_t>(cp)));
    out += "\\u" + std::to_string(n) + "?";
  }
}

}  // namespace

std::string SteelUserText(std::string_view utf8) {
  std::string out;
  const std::string_view bytes = utf8;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    char32_t cp = c;
    int extra = 0;
    // The lead byte gives the top bits and the number of bytes to follow: C4 85 gives 4 * 64 + 5 =
    // 261, "ą". A continuation byte with no lead becomes U+FFFD.
    if (c >= 0xF0) cp = c & 0x07, extra = 3;
    else if (c >= 0xE0) cp = c & 0x0F, extra = 2;
    else if (c >= 0xC0) cp = c & 0x1F, extra = 1;
    else if (c >= 0x80) cp = 0xFFFD;
    ++i;
    for (int e = 0; e < extra && i < bytes.size(); ++e, ++i) cp = (cp << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
    AppendEscaped(out, cp);
  }
  return out;
}

std::string SteelUserTextCp1250(std::string_view bytes) {
  std::string out;
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    // AppendEscaped expects Unicode code points. A cp1250 byte such as B9 ("ą") would be taken for
    // U+00B9 there, so bytes other than these are copied as they are.
    if (b == '\\' || b == '{' || b == '}' || b == '@' || b == '\r' || b == '\n') AppendEscaped(out, b);
    else out += ch;
  }
  return out;
}

std::string PadText(std::string_view text, int width) {
  return res::RtfCutPad(text, static_cast<std::size_t>(std::max(width, 0)));
}

std::string PadTextLeft(std::string_view text, int width) {
  const std::size_t n = static_cast<std::size_t>(std::max(width, 0));
  const std::size_t shown = res::RtfVisibleLength(text);
  if (shown >= n) return res::RtfCutPad(text, n);
  return std::string(n - shown, ' ') + std::string(text);
}

void ChapterHead(const SteelReportRun& run, int title, int columnHead) {
  res::RtfAddLine("", false);
  res::RtfAddLine("", true);
  // The title is padded before the marks go round it, so they do not count towards its 35 columns.
  res::RtfAddLine(Bold() + PadText(res::GetReportString(title), 35) + BoldEnd() +
                      SteelUserTextCp1250(run.ReportHeader1),
                  true);
  res::RtfAddLine(SteelUserTextCp1250(run.ReportHeader2), true);
  res::RtfAddRule(true);
  res::RtfAddLine(res::GetReportString(columnHead), true);
  res::RtfAddRule(false);
}

void ChapterFoot(int footnote) {
  res::RtfAddRule(false);
  if (footnote != 0) res::RtfAddLine(PadTextLeft(res::GetReportString(footnote), 66), false);
}

}  // namespace steeldes::report
