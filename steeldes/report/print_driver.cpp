/*
 * Turns the settings file a caller left in the work folder into a finished report body in that
 * same file. PrintReport reads the range flags, parses the settings, loads the texts of the chosen
 * language into the shared report state, and has the host write the flagged chapters into that
 * state's buffer. The buffer then replaces the settings, so one settings file serves one run.
 * ParseReportSettings and ReportSettingsBytes share a fixed byte layout and must be changed
 * together.
 */
#include "steeldes/report/print_driver.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/results/report_text.h"
#include "platform/core/aside_file.h"
#include "steeldes/report/report_format.h"

namespace steeldes::report {

namespace res = framecalc::results;

namespace {

std::optional<std::string> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Written aside under a name of its own and put in place whole.
bool WriteWhole(const std::string& path, std::string_view bytes) { return platform::ReplaceFileWhole(path, bytes); }

// An empty folder stays empty, so the file name is then relative to the current directory and not
// to the root.
std::string Folder(std::string f) {
  if (!f.empty() && f.back() != '/') f += '/';
  return f;
}

// Low byte first: 2C 01 00 00 gives 300. The caller must make sure that four bytes are there.
std::int32_t Int32At(std::string_view b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return static_cast<std::int32_t>(v);
}

void PutInt32(std::string& b, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) b += static_cast<char>((u >> (8 * i)) & 0xFF);
}

// The count byte is capped at the capacity, so a count that is too large cannot pull in the next
// field.
std::string ShortString(std::string_view b, std::size_t at, std::size_t capacity) {
  const std::size_t n = std::min<std::size_t>(static_cast<unsigned char>(b[at]), capacity);
  return std::string(b.substr(at + 1, n));
}

// Takes capacity + 1 bytes whatever the text's length, because the fields behind it are found by
// fixed offsets.
void PutShortString(std::string& b, const std::string& s, std::size_t capacity) {
  const std::size_t n = std::min(s.size(), capacity);
  b += static_cast<char>(n);
  b += s.substr(0, n);
  b.append(capacity - n, '\0');
}

}  // namespace

PrintRangeFlags DefaultPrintRange() {
  PrintRangeFlags f{};
  f[0] = 1;
  return f;
}

PrintRangeFlags ReadPrintRange(const std::string& path) {
  PrintRangeFlags f = DefaultPrintRange();
  const auto bytes = ReadAll(path);
  if (!bytes) return f;
  // A short file leaves the other flags at their defaults, so an empty one still prints chapter 0.
  // Bytes past the fifteenth are ignored.
  for (std::size_t k = 0; k < f.size() && k < bytes->size(); ++k) f[k] = static_cast<std::uint8_t>((*bytes)[k]);
  return f;
}

bool WritePrintRange(const std::string& path, const PrintRangeFlags& flags) {
  return WriteWhole(path, std::string_view(reinterpret_cast<const char*>(flags.data()), flags.size()));
}

std::optional<ReportSettings> ParseReportSettings(std::string_view b) {
  // 374 is the fixed part: three integers (12), the variant byte (1), the two headers with their
  // count bytes (101 and 256) and the length at offset 370 (4).
  if (b.size() < 374) return std::nullopt;
  ReportSettings s;
  s.BarCount = Int32At(b, 0);
  s.ChapterOption = Int32At(b, 4);
  s.ReportLanguage = Int32At(b, 8);
  s.ChapterVariant = static_cast<std::uint8_t>(b[12]);
  s.ReportHeader1 = ShortString(b, 13, 100);
  s.ReportHeader2 = ShortString(b, 114, 255);
  const std::int32_t l = Int32At(b, 370);
  if (l > 0) {
    if (b.size() < 374 + static_cast<std::size_t>(l)) return std::nullopt;
    const std::string_view block = b.substr(374, static_cast<std::size_t>(l));
    s.RtfFontSelector = std::string(block.substr(0, block.find('\0')));
  }
  return s;
}

std::string ReportSettingsBytes(const ReportSettings& s) {
  std::string b;
  PutInt32(b, s.BarCount);
  PutInt32(b, s.ChapterOption);
  PutInt32(b, s.ReportLanguage);
  b += static_cast<char>(s.ChapterVariant);
  PutShortString(b, s.ReportHeader1, 100);
  PutShortString(b, s.ReportHeader2, 255);
  if (s.RtfFontSelector.empty()) {
    PutInt32(b, 0);
  } else {
    // The stored length includes the closing zero: a selector of 5 characters is stored as 6.
    PutInt32(b, static_cast<std::int32_t>(s.RtfFontSelector.size() + 1));
    b += s.RtfFontSelector;
    b += '\0';
  }
  return b;
}

std::string SteelLanguageCode(int language) {
  switch (language) {
    case 1: return "en";
    case 2: return "fr";
    case 3: return "gr";
    case 4: return "ru";
    default: return "pl";
  }
}

PrintResult PrintReport(const std::string& workFolder, const std::string& sheetsFolder, PrintHost& host) {
  const std::string dataPath = Folder(workFolder) + kPrintDataFile;
  const PrintRangeFlags flags = ReadPrintRange(Folder(workFolder) + kPrintRangeFile);
  // Whatever goes wrong, the caller finds an empty body, never its settings.
  auto fail = [&](PrintResult r) {
    (void)WriteWhole(dataPath, std::string(1, '\0'));
    return r;
  };
  const auto bytes = ReadAll(dataPath);
  const auto settings = bytes ? ParseReportSettings(*bytes) : std::nullopt;
  if (!settings) return fail(PrintResult::NoSettings);
  framecalc::kernel::Parametry2D().JezykWydrukow = settings->ReportLanguage;
  const std::string code = SteelLanguageCode(settings->ReportLanguage);
  const auto texts = ReadAll(Folder(sheetsFolder) + "kv-" + code + "w.rs");
  if (!texts) return fail(PrintResult::NoTexts);
  res::TReportState& report = res::Report();
  std::vector<std::string> list;
  // Parsed into a local list, so a texts file that fails to parse leaves the report's present
  // texts as they were.
  if (!res::ParseReportTexts(*texts, list)) return fail(PrintResult::BadTexts);
  report.Texts = std::move(list);
  report.Buffer.clear();
  report.Abort = false;
  // An empty selector keeps the body font the report state already has.
  if (!settings->RtfFontSelector.empty()) report.BodyFont = settings->RtfFontSelector;

  SteelReportRun run;
  run.ChapterVariant = settings->ChapterVariant;
  run.ReportHeader1 = settings->ReportHeader1;
  run.ReportHeader2 = settings->ReportHeader2;
  run.ReportCellSize = {6, 10};
  run.PrintCancelled = false;
  // Built after the run it refers to and before BeginRun, so EndRun follows even when BeginRun
  // itself throws.
  struct EndGuard {
    PrintHost& h;
    SteelReportRun& r;
    ~EndGuard() {
      r.ReportWidthScale = 1.0;
      h.RestoreCursor();
      h.EndRun();
    }
  };
  {
    // The caller's window is enabled again however the run ends.
    EndGuard guard{host, run};
    try {
      host.BeginRun();
      run.ReportWidthScale = 1.25;
      host.WaitCursor();
      for (int k = 0; k < kChapterCount; ++k) {
        // A chapter can set PrintCancelled through the run it is given. Later chapters are then
        // skipped, but those already written stay in the buffer and the result is still Written.
        if (flags[static_cast<std::size_t>(k)] == 0 || run.PrintCancelled) continue;
        host.WriteChapter(run, k, settings->BarCount, settings->ChapterOption);
      }
      if (host.SlendernessBar()) host.ShowSlendernessBar();
      if (host.SlendernessWall()) host.ShowSlendernessWall();
    } catch (...) {
      return fail(PrintResult::WriteFailed);
    }
  }
  std::string body = report.Buffer;
  // An empty report gives the same single zero byte as a failure; the PrintResult tells the two
  // apart.
  body += '\0';
  if (!WriteWhole(dataPath, body)) return fail(PrintResult::WriteFailed);
  return PrintResult::Written;
}

}  // namespace steeldes::report
