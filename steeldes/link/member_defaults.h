#pragma once
// The defaults of a member without stored design data, the test that the
// member's section can be designed here, the lengths brought to the bar
// and the buckling-length coefficients from the restraint values.
#include <array>
#include <cstdint>
#include <filesystem>

#include "steeldes/checks/member_record.h"
#include "steeldes/link/member_messages.h"

namespace framecalc::analysis {
struct TBucklingRec;
}
namespace framecalc::sections {
class TPrzekroj;
class TProfil;
}  // namespace framecalc::sections

namespace steeldes {

// The bar type that never shows the buckling messages (a cable).
inline constexpr std::int32_t kCableBarType = 22;

// What the defaults read of the current bar.
struct MemberBar {
  int Number = 0;         // framecalc's bar number, quoted in messages
  std::int32_t Type = 0;  // the bar's type code
  double Length = 0;      // L, m
  const framecalc::sections::TPrzekroj* StartSection = nullptr;
};

// The options the defaults read.
struct MemberOptions {
  std::filesystem::path ProfileFolder;  // the profile catalogues
  std::uint8_t DeflFromChord = 1;       // deflections from the chord
};
// The options as the options form holds them now (FolderProfili,
// UgieciaOdCieciwy).
MemberOptions CurrentMemberOptions();

// The six values of a lacing profile the member keeps: area [cm²], least
// radius of gyration [cm], thickness [mm], then height, width and root
// radius [mm].
std::array<double, 6> ConnectorProfileValues(const framecalc::sections::TProfil& profile);

// Fills `record` with the defaults for the bar. The restraints of the
// frame's plane come from `buckling` (the reply of "PNDlugoscWyb"); without
// one the buckling lengths are the user's (mode 2, sway restraint none) and,
// unless the bar is a cable, text 338 + bar says so. The lacing profile is
// the first of the angle catalogue "L.kat"; when that cannot be read, text
// 2 with the file's full name is shown and false returned (the command
// gives up; the program goes on).
[[nodiscard]] bool InitMemberRecord(MemberRecord& record, const MemberBar& bar, const MemberOptions& options,
                                    const framecalc::analysis::TBucklingRec* buckling, MemberNotifier& notifier);

// Whether a member of this section can be designed: a steel start section;
// a section of one kind-0 profile set whose thin-walled analysis gave no
// other code than 0, 14 or 15, unless the working section holds one
// profile; no round tube among several profiles; no profile with web
// openings first; no welded I above 500 mm with a web of 3 mm or less.
bool MemberSectionAccepted(const framecalc::sections::TPrzekroj& startSection,
                           const framecalc::sections::TPrzekroj& workingSection);

// Distances 0 or beyond the bar become the bar's length (mm), lengths 0
// become L, and the active extra points of the length scan turn from
// fractions of L into metres.
void NormaliseMemberLengths(MemberRecord& record, double length);

// μ of one plane from its restraint values (end a, end b, sway) for the bar
// type; all four are stored back as the record's reals hold them, μ also
// when no solution was found.
void UpdateBucklingCoefficients(std::int32_t barType, double& mu, double& restraintA, double& restraintB,
                                double& restraintSway);

}  // namespace steeldes
