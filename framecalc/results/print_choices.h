#pragma once
// What the print dialog chooses for framecalc's report; process-wide, kept
// until the program ends. The chapters and pictures read it.
#include <array>
#include <cstdint>
#include <string>

#include "framecalc/sections/section_table.h"

namespace framecalc::results {

// Chapter flags 0..16, the check boxes 200..216 of the print dialog.
inline constexpr int kChapterCount = 17;
inline constexpr int kChapterSectionProperties = 0;  // 200
inline constexpr int kChapterNodes = 1;              // 201
inline constexpr int kChapterSupports = 2;           // 202
inline constexpr int kChapterBars = 3;               // 203
inline constexpr int kChapterSectionsList = 4;       // 204
inline constexpr int kChapterImperfections = 5;      // 205
inline constexpr int kChapterBillOfMaterials = 6;    // 206
inline constexpr int kChapterLoads = 7;              // 207
inline constexpr int kChapterBucklingLengths = 13;   // 213
inline constexpr int kChapterBarResults = 14;        // 214
inline constexpr int kChapterSteel = 15;             // 215
inline constexpr int kChapterConcrete = 16;          // 216

struct TPrintChoices {
  std::array<bool, kChapterCount> Chapters{false, true, true, true, true, false, false, true, true,
                                           true,  true, true, true, false, false, false, false};
  bool AllValues = true;       // 304
  bool Razem = true;           // 302: all load groups in one chapter
  bool Tekst = true;           // 307
  bool Grafika = true;         // 306
  bool ValuesOnPictures = true;  // 402
  bool DimensionLines = true;    // 403
  bool NodesOnPictures = true;   // 404
  bool FixedScale = false;       // 400
  int ScaleN = 100;              // 401: picture scale 1 : N
  std::string SectionsGroupText = "1-N";  // 301
  std::string BarsGroupText = "1-N";      // 303
  // Sections chosen by the sections group text, by number 1..60.
  std::array<std::uint8_t, sections::kMaxSections + 1> SectionSelected{};
};

TPrintChoices& PrintChoices();
// Start-up values (tests, and a new task for the group texts and N).
void ResetPrintChoices();

// The caption of a chapter's check box as the progress dialog shows it.
std::string ChapterCaption(int chapter);

// Sets SectionSelected from the sections group text for `sectionCount`
// sections; a text that does not parse becomes "1-n". True when every
// section is chosen.
bool SelectReportSections(int sectionCount);

}  // namespace framecalc::results
