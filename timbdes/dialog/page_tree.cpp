/*
 * Decides which pages of the design form a section keeps and how their tree nodes are numbered and
 * coloured. A section's kind and first shape give an arrangement, whose tags are then handed to
 * the checks and used to correct the remembered selection. NodeTextColour works apart from this:
 * it reads the utilisation back out of the finished node text, so it depends on how that text was
 * put together.
 */
#include "timbdes/dialog/page_tree.h"

#include "framecalc/kernel/float_text.h"

namespace timbdes {

using designmodule::TPrzekroj;
using designmodule::TZadanie;

// The order must follow TPageIndex, since pages are looked up by that value. A text ending in "- "
// gets a percentage appended later. No text may hold a ".", which marks the governing node.
const std::array<TPageNode, kPageCount> kPageNodes = {{
    {"TabCechyPrzek", "Przekrój", -1},
    {"TabSilyPrzek", "Obciążenie Prostopadłe", -1},
    {"TabOslabienia", "Osłabienia Otworami", -1},
    {"TabPodciecia", "Podcięcia na podporach", -1},
    {"TabDlugosciW", "Długości Wyboczeniowe", -1},
    {"TabSGN", "Stan Graniczny Nośności", -1},
    {"TabOsiowa", "Ściskanie/Rozciąganie - ", kTabSGN},
    {"TabZginanie", "Zginanie - ", kTabSGN},
    {"TabZginanieZloz", "Zginanie - ", kTabSGN},
    {"TabScinanie", "Ścinanie - ", kTabSGN},
    {"TabSkrecanie", "Skręcanie - ", kTabSGN},
    {"TabPrzewiazki", "Przewiązki - ", kTabSGN},
    {"TabSGU", "Stan Graniczny Użytkowania - ", -1},
    {"TabWezelA", "Połączenie w wężle A - ", -1},
    {"TabWezelB", "Połączenie w wężle B - ", -1},
}};

namespace {

bool Spaced(std::uint8_t kind) { return kind >= 21 && kind <= 24; }

}  // namespace

// Removal is decided first and tags are numbered afterwards, so a removed page shifts the later
// ones down. Kind 0 with shape 'B' loses pages 8 and 11: page 9 gets tag 8 and page 12 gets tag
// 10.
TPageArrangement ArrangePages(std::uint8_t kind, char firstShape) {
  std::array<bool, kPageCount> removed{};
  if (kind != 0) {
    removed[kTabZginanie] = removed[kTabSkrecanie] = true;
  } else {
    removed[kTabZginanieZloz] = true;
  }
  if (!Spaced(kind)) removed[kTabPrzewiazki] = true;
  if (firstShape != 'B' || kind != 0) removed[kTabPodciecia] = true;
  TPageArrangement a;
  a.Tags.fill(-1);
  for (int page = 0; page < kPageCount; ++page) {
    if (removed[static_cast<std::size_t>(page)]) continue;
    a.Tags[static_cast<std::size_t>(page)] = static_cast<int>(a.Tree.size());
    a.Tree.push_back(page);
  }
  return a;
}

TPageArrangement ArrangePagesFor(const TZadanie& task, int barIndex) {
  std::uint8_t kind = 0;
  char shape = ' ';
  // An index out of range, a bar without a section or a section without profiles falls through to
  // the defaults, so a page set always results.
  if (barIndex >= 0 && barIndex < static_cast<int>(task.Prety.size())) {
    const int s = task.Prety[static_cast<std::size_t>(barIndex)]->SectionA;
    if (s >= 0 && s < task.Przekroje.Count()) {
      const TPrzekroj& section = *task.Przekroje.GetItem(s);
      kind = section.Kind;
      if (section.Profiles.Count() > 0) shape = section.Profiles.GetItem(0)->Kind;
    }
  }
  return ArrangePages(kind, shape);
}

TPageTags PageTagsOf(const TPageArrangement& a) {
  TPageTags t;
  t.Osiowa = a.Tags[kTabOsiowa];
  t.Zginanie = a.Tags[kTabZginanie];
  t.ZginanieZloz = a.Tags[kTabZginanieZloz];
  t.Scinanie = a.Tags[kTabScinanie];
  t.Skrecanie = a.Tags[kTabSkrecanie];
  t.Przewiazki = a.Tags[kTabPrzewiazki];
  t.SGU = a.Tags[kTabSGU];
  t.WezelA = a.Tags[kTabWezelA];
  t.WezelB = a.Tags[kTabWezelB];
  return t;
}

// A negative index selects the first node. With 12 nodes left, a remembered 12 becomes 11.
int SelectedAfterArrange(int remembered, const TPageArrangement& a) {
  const int count = static_cast<int>(a.Tree.size());
  if (remembered < 0) return 0;
  return remembered < count ? remembered : count - 1;
}

TKindControls KindControlsOf(std::uint8_t kind) {
  return {.BattenSpacing = Spaced(kind), .BattenThickness = kind == 23 || kind == 24,
          .Connectors = kind >= 15 && kind <= 18};
}

framecalc::kernel::TColor NodeTextColour(std::string_view text, bool selected, framecalc::kernel::TColor ordinary) {
  if (text.find('.') == std::string_view::npos) return ordinary;
  // A utilisation without a number is infinite: over the limit.
  constexpr std::string_view kNoCapacity = "brak nośności.";
  // Tested before the number is parsed, as this text has none. The constant must stay equal to
  // kTextNoCapacity plus the governing mark.
  if (text.size() >= kNoCapacity.size() && text.substr(text.size() - kNoCapacity.size()) == kNoCapacity)
    return selected ? kLightRed : framecalc::kernel::clRed;
  // Cuts the closing "%." and takes the word after the last blank: "Zginanie -       105 %."
  // leaves 105, which is red.
  std::string_view t = text.substr(0, text.size() >= 2 ? text.size() - 2 : 0);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  const std::size_t space = t.rfind(' ');
  const std::string_view number = space == std::string_view::npos ? t : t.substr(space + 1);
  const double value = framecalc::kernel::ParseFloatText(number);
  if (value >= 100) return selected ? kLightRed : framecalc::kernel::clRed;
  return selected ? kLightBlue : framecalc::kernel::clBlue;
}

}  // namespace timbdes
