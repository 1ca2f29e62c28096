#pragma once
// The results library (framecalc/results): framecalc's RTF report. The
// report buffer, its marker language, the texts file and the template here;
// the print choices in print_choices.h; the chapters in report_chapters.h;
// the pictures in report_pictures.h; the whole assembly in report_build.h.
//
// The report is built as Windows-1250 bytes. Texts of the texts file and
// the fixed texts of the chapters may carry markers ("@" and a code byte)
// and RTF; user data (names, task texts, schedule descriptions) goes in
// only through RtfUserText, which escapes it, so nothing a user typed acts
// as RTF or as a marker.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace framecalc::results {

// Marker codes (the byte after "@").
inline constexpr char kMarkBold = 1;
inline constexpr char kMarkPlain = 2;
inline constexpr char kMarkNone = 8;
inline constexpr char kMarkSmall = 11;
inline constexpr char kMarkSmallEnd = 12;
inline constexpr char kMarkNine = 21;
inline constexpr char kMarkNineEnd = 22;

// "@" and a code as a string, for building lines.
std::string Mark(char code);

struct TReportState {
  std::string Buffer;             // cp1250 RTF under construction
  std::string BodyFont = "f1";    // the template's body font word
  std::vector<std::string> Texts;  // texts file, by number (cp1250)
  bool Abort = false;
  // A chapter asked for a text number the texts file does not hold.
  bool MissingText = false;
};

TReportState& Report();
// Back to the start-up state (tests).
void ResetReportState();

// The marker conversion with the given body font word; pure.
std::string RtfFormatMarkers(std::string_view text, std::string_view bodyFont);
// With the report's body font word.
std::string RtfFormatMarkers(std::string_view text);
// One paragraph: "{\keepn " when kept with the next, the converted text,
// CR LF, "\par ", and "}" when kept.
void RtfAddLine(std::string_view text, bool keepWithNext);
// The same with 66 dashes.
void RtfAddRule(bool keepWithNext);

// The report's numbers: kernel::FloatToText and its padded forms, but a
// value that rounds to zero is written without a sign ("0,0", not "-0,0").
std::string FloatToText(int width, int decimals, double x);
std::string FloatToTextLeft(int width, int decimals, double x);
std::string FloatToTextRight(int width, int decimals, double x);

// Text n of the texts file with "\377" and "\376" as the bytes 255 and 254.
// A number the file lacks gives an empty text and sets MissingText.
std::string GetReportString(int n);

// Reads the texts file's bytes: lines `<number>, "<text>"`, a CR before the
// line end dropped, empty lines skipped. False for a line that does not
// begin with a number in 0..65535 or is too short to hold the quotes.
[[nodiscard]] bool ParseReportTexts(std::string_view bytes, std::vector<std::string>& texts);

// User text (UTF-8) for the report: ASCII with "\", "{" and "}" escaped,
// "@" as the RTF hex escape \'40 (so no marker can start in it) and every
// other character as \uN?, so that it reads the same whatever the
// template's code page. Line ends become blanks.
std::string RtfUserText(std::string_view utf8);
// The number of characters an RTF text shows: an escape (\'xx, \uN?, \\,
// \{, \}) counts as one.
std::size_t RtfVisibleLength(std::string_view rtf);
// Cut or padded with blanks to `n` shown characters, escapes kept whole.
std::string RtfCutPad(std::string_view rtf, std::size_t n);

// Language index of the report (JezykWydrukow): texts-file code and
// template suffix; outside 0..4 both take Polish.
std::string ReportLanguageCode(int language);
std::string ReportTemplateSuffix(int language);
// Paths in the sheets folder (a '/' is put after the folder when missing).
std::string ReportTextsPath(const std::string& sheetsFolder, int language);
std::string ReportTemplatePath(const std::string& sheetsFolder, int language);

// "major.minor" of a 16-bit version value (major in the high byte).
std::string VersionText(std::uint16_t version);

struct TemplateValues {
  std::string Project;   // UTF-8
  std::string Position;  // UTF-8
  std::string Date;      // as shown
  std::uint16_t Version = 0;
  std::string TaskName;  // UTF-8
};

// The template's bytes cut before "<_>", the body font word found at its
// end and the placeholders replaced in one pass over the template
// ($Projekt$, $Pozycja$, $Data$, $NrWersji$ once each, $Nazwa$ everywhere).
std::string PrepareTemplate(std::string_view bytes, const TemplateValues& values, std::string& bodyFont);

// Today's date as the short date of the suite (dd.mm.yyyy).
std::string TodayText();

}  // namespace framecalc::results
