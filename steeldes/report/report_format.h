#pragma once
// What every chapter of the steel report shares: the run's settings as the
// caller handed them, the chapter head and foot, the utilisation mark, the
// combination letters and user texts made safe for the RTF. The text goes
// into framecalc's report buffer (framecalc/results/report_text.h); texts
// are Windows-1250 bytes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace steeldes::report {

struct SteelReportRun {
  std::uint8_t ChapterVariant = 0;  // 0: current load state, else governing combinations
  std::string ReportHeader1;        // cp1250, as the caller wrote it
  std::string ReportHeader2;
  double ReportWidthScale = 1.0;    // 1.25 while a report runs
  std::array<std::int32_t, 2> ReportCellSize{6, 10};
  bool PrintCancelled = false;
  bool Governing() const { return ChapterVariant != 0; }
};


// A column width of the chapters: base × scale, halves to even.
int ScaledWidth(const SteelReportRun& run, int base);

// "@" and a marker byte.
std::string Bold();
std::string BoldEnd();
std::string Small();
std::string SmallEnd();

// R 8.3 of u, bold when u ≥ 1 within 1e-5.
std::string UtilisationMark(double u);
// R w.D: the options' number of decimals.
std::string RD(int width, double x);
std::string R(int width, int decimals, double x);

// A 3-byte load-group set as 32 bits: bit 0 copied into bit 24.
std::uint32_t WidenGroupSet(const std::array<std::uint8_t, 3>& set);
// "A".."X" for the bits 1..24 of the first set, lower case when the second
// set holds the bit too.
std::string CombinationLetters(std::uint32_t first, std::uint32_t second);

// Text a user typed (UTF-8) for the report: "\", "{" and "}" escaped, "@"
// as \'40 so it starts no marker, characters of code page 1250 as its
// bytes, any other as \uN?.
std::string SteelUserText(std::string_view utf8);
// The same for cp1250 bytes (the caller's headers).
std::string SteelUserTextCp1250(std::string_view bytes);

// A report text cut or padded with blanks to `width` shown characters on
// the right (PadText) or on the left (PadTextLeft); its escapes (the
// Russian texts are \uN? escapes) count as one character and stay whole.
std::string PadText(std::string_view text, int width);
std::string PadTextLeft(std::string_view text, int width);

// The chapter head with title text `title` and column head `columnHead`.
void ChapterHead(const SteelReportRun& run, int title, int columnHead);
// The closing rule and, when `footnote` is not 0, the footnote right-aligned to 66.
void ChapterFoot(int footnote);

}  // namespace steeldes::report
