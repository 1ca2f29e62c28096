#pragma once
// The rules of the timber design dialog, without a window: what a typed
// design value becomes, which of the dialog's own controls a section shows,
// and how the fifteen check pages are listed, chosen and stepped through.
// The dialog and its pages apply them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace timbdesold {

inline constexpr int kPageCount = 15;
inline constexpr int kPageJointA = 13;
inline constexpr int kPageJointB = 14;
// Page titles are text kTextPageTitleBase + page; warnings text
// kTextWarningBase + the design context's warning (980 itself a blank).
inline constexpr std::uint16_t kTextPageTitleBase = 736;
inline constexpr std::uint16_t kTextWarningBase = 980;
// Told when the holes of the weakenings page would take the whole section.
inline constexpr std::uint16_t kTextHolesTakeSection = 962;
// "Nie odnaleziono warunku normowego." after a search that found nothing.
inline constexpr std::uint16_t kTextNoCheckFound = 734;

// A number typed into one of the dialog's edit boxes, read as the suite's
// edit boxes read it: the value, or, for a text that is no finite number,
// the kit's message for it (the dialog tells it and keeps its value).
struct TypedNumberText {
  std::optional<double> Value;
  std::string Message;
};
TypedNumberText ReadTypedNumber(std::string_view text);

// ---- the design values the dialog owns (mm); nothing when the record keeps
// its value (no change beyond 1e-5, or a value refused)

// Batten spacing l1: at least 100, at most the bar's length (L in m).
std::optional<double> TypedBattenSpacing(double typed, double current, double lengthM);
// Connector diameter d: its magnitude, at most 20.
std::optional<double> TypedConnectorDiameter(double typed, double current);
// Connector spacing e1: its magnitude, at most 1000. The checks divide by
// it, so 0 is refused.
std::optional<double> TypedConnectorSpacing(double typed, double current);

// ---- the dialog's own controls for the working section

struct SectionControls {
  bool Glued = false;       // "Drewno klejone"
  bool Connectors = false;  // d and e1 of the mechanical connectors
  bool Battens = false;     // l1 of the battens
};
// kind: the section's type; firstShape: its first profile's shape letter;
// singleProfile: a section of one profile.
SectionControls ControlsFor(std::uint8_t kind, char firstShape, bool singleProfile);

// ---- the pages

using PageApplicability = std::array<bool, kPageCount>;

// The pages listed in the page list: 0 and 1 always, 2 to 14 when they apply.
std::vector<int> ListedPages(const PageApplicability& applies);
// The list position shown for the current page: its own, or for a page not
// listed the last listed page before it.
int ListedPosition(const std::vector<int>& listed, int currentPage);
// The listed neighbours of a page (nothing at either end).
std::optional<int> PreviousPage(const PageApplicability& applies, int page);
std::optional<int> NextPage(const PageApplicability& applies, int page);

// What the pages' applicability depends on: the results record's flags
// along the bar, the working section's kind and the bars at each end.
struct PageFacts {
  bool Compression = false, Tension = false;
  bool BendingX = false, BendingY = false;
  bool SingleRect = false, SingleRound = false;
  std::uint8_t SectionKind = 0;
  bool ShearAboutY = false;  // the shear page shows the y axis
  int BarsAtA = 0, BarsAtB = 0;  // bars meeting at each end's node
};
bool PageApplies(int page, const PageFacts& facts);
PageApplicability ApplicablePages(const PageFacts& facts);

// Whether a page has a check of its own (a governing search runs for it).
bool PageHasCheck(int page);

// The name of a page's report block: its index ("8z" for the compression
// page's second block, which that page chooses), the joint kind's template
// name for the joint pages.
std::string PageLabel(int page, bool secondCompressionBlock, std::string_view jointTemplate);

// A result line is blue when it states a relation that holds ('<'), else red.
enum class ResultColour : std::uint8_t { Holds, Fails };
ResultColour ResultLineColour(std::string_view text);

}  // namespace timbdesold
