/*
 * Keeps the report's selections in one static object shared by its readers, and turns the sections
 * group text into per-section flags. SelectReportSections has to run before code that reads
 * SectionSelected, because a changed text does not reach the flags by itself.
 */
#include "framecalc/results/print_choices.h"

#include <span>

#include "framecalc/model/selection_text.h"

namespace framecalc::results {

TPrintChoices& PrintChoices() {
  static TPrintChoices choices;
  return choices;
}

void ResetPrintChoices() { PrintChoices() = TPrintChoices{}; }

std::string ChapterCaption(int chapter) {
  static constexpr const char* kCaptions[kChapterCount] = {
      "Charakterystyka przekrojów:", "Współrzędne węzłów", "Podpory",          "Układ prętów",
      "Lista przekrojów",             "Imperfekcje",        "Wykaz materiału",  "Obciążenia:",
      "Siły przekrojowe",             "Naprężenia",         "Reakcje podporowe", "Przemieszczenia",
      "Deformacje prętów",            "Długości wybocz.",   "Wyniki dla prętów ....... :",
      "Stal .....:",                  "Żelbet ..:"};
  return chapter >= 0 && chapter < kChapterCount ? kCaptions[chapter] : std::string{};
}

bool SelectReportSections(int sectionCount) {
  TPrintChoices& c = PrintChoices();
  c.SectionSelected.fill(0);
  // Element 0 stays unused: the span starts at element 1, so section s is found at index s.
  const std::span<std::uint8_t> flags(c.SectionSelected.data() + 1, sections::kMaxSections);
  std::string text = c.SectionsGroupText;
  if (!model::ParseNumberList(flags, sectionCount, text)) {
    c.SectionsGroupText = "1-n";
    text = c.SectionsGroupText;
    c.SectionSelected.fill(0);
    static_cast<void>(model::ParseNumberList(flags, sectionCount, text));  // "1-n" always parses
  }
  // With no sections the loop does not run and the answer is true.
  for (int s = 1; s <= sectionCount; ++s) {
    if (c.SectionSelected[static_cast<std::size_t>(s)] == 0) return false;
  }
  return true;
}

}  // namespace framecalc::results
