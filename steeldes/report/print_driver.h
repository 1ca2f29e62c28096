#pragma once
// "Drukuj" and the print range: the caller's settings file, the texts of
// the report language, the chapters in order, and the report body written
// back in place of the settings. No Qt: the windows, the progress dialog,
// the messages and the chapters come in through PrintHost.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace steeldes::report {

struct SteelReportRun;

inline constexpr int kChapterCount = 15;
using PrintRangeFlags = std::array<std::uint8_t, kChapterCount>;

inline constexpr const char* kPrintRangeFile = "ZakresStali.dat";
inline constexpr const char* kPrintDataFile = "DaneDoWydr.dat";

// Only the summary chapter.
PrintRangeFlags DefaultPrintRange();
// The flags of "ZakresStali.dat" (a short file sets the flags it holds).
PrintRangeFlags ReadPrintRange(const std::string& path);
[[nodiscard]] bool WritePrintRange(const std::string& path, const PrintRangeFlags& flags);

struct ReportSettings {
  std::int32_t BarCount = 0;
  std::int32_t ChapterOption = 0;
  std::int32_t ReportLanguage = 0;
  std::uint8_t ChapterVariant = 0;
  std::string ReportHeader1;  // cp1250
  std::string ReportHeader2;
  std::string RtfFontSelector;
};

std::optional<ReportSettings> ParseReportSettings(std::string_view bytes);
// The caller's side: the file's bytes for the settings.
std::string ReportSettingsBytes(const ReportSettings& s);

// Language code by the language index: 1 "en", 2 "fr", 3 "gr", 4 "ru", else "pl".
std::string SteelLanguageCode(int language);

class PrintHost {
 public:
  virtual ~PrintHost() = default;
  // The progress dialog shown, the main form and the caller's window disabled.
  virtual void BeginRun() {}
  // The reverse of BeginRun; called on every path once BeginRun was.
  virtual void EndRun() {}
  virtual void WaitCursor() {}
  virtual void RestoreCursor() {}
  // The chapter writer of flag k for the variant of the run.
  virtual void WriteChapter(SteelReportRun& run, int k, int barCount, int option) = 0;
  // The two slenderness messages, each at most once.
  virtual bool SlendernessBar() { return false; }
  virtual bool SlendernessWall() { return false; }
  virtual void ShowSlendernessBar() {}
  virtual void ShowSlendernessWall() {}
};

enum class PrintResult { Written, NoSettings, NoTexts, BadTexts, WriteFailed };

// The whole "Drukuj": `workFolder` holds the two data files, `sheetsFolder`
// the texts files. On any failure the data file becomes a single zero byte.
PrintResult PrintReport(const std::string& workFolder, const std::string& sheetsFolder, PrintHost& host);

}  // namespace steeldes::report
