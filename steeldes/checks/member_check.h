#pragma once
// The evaluation of the current member (bar 1 of the model tables) at a
// point, the check functions that any page, report chapter or evaluation
// for framecalc can hand to the length scan, the governing check over all
// of them and the scan along the member. Every routine writes into the
// CheckData it is given and allocates nothing of its own per point, so one
// record serves a whole scan. x m from the start; side -1 or +1 picks a
// limit where a result jumps.
#include <cstdint>
#include <optional>

#include "steeldes/checks/check_data.h"
#include "steeldes/checks/member_record.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace steeldes {

// The string of the message shown once per scan when condition (58) is
// switched off for a member analysed to first order.
inline constexpr std::uint16_t kTextCheck58Off = 735;

// Every step of the evaluation at a point, in its fixed order. member
// 1..156 (std::out_of_range outside).
void CheckUtilisation(int member, int side, framecalc::sections::TPrzekroj& section, double x, MemberRecord& record,
                      CheckData& data);

// One check at a point: its utilisation (a stress in kPa for
// SectionStressCheck). The force-independent values are recomputed only for
// the run's working section (the one `data` is bound to); any other section
// uses what the record holds.
using CheckFunction = double (*)(int member, int side, framecalc::sections::TPrzekroj& section, double x,
                                 MemberRecord& record, CheckData& data);

double NoCheck(int member, int side, framecalc::sections::TPrzekroj& section, double x, MemberRecord& record,
               CheckData& data);
double SectionStressCheck(int member, int side, framecalc::sections::TPrzekroj& section, double x,
                          MemberRecord& record, CheckData& data);
double LocalStabilityCheck(int member, int side, framecalc::sections::TPrzekroj& section, double x,
                           MemberRecord& record, CheckData& data);
double HoleCheck(int member, int side, framecalc::sections::TPrzekroj& section, double x, MemberRecord& record,
                 CheckData& data);
// |N / NRt|; 0 when the resistance is 0.
double TensionCheck(int member, int side, framecalc::sections::TPrzekroj& section, double x, MemberRecord& record,
                    CheckData& data);
double CompressionCheck(int member, int side, framecalc::sections::TPrzekroj& section, double x,
                        MemberRecord& record, CheckData& data);
double BendingCheck(int member, int side, framecalc::sections::TPrzekroj& section, double x, MemberRecord& record,
                    CheckData& data);
double BendingCheckForShearPage(int member, int side, framecalc::sections::TPrzekroj& section, double x,
                                MemberRecord& record, CheckData& data);
double CompressionBendingCheck(int member, int side, framecalc::sections::TPrzekroj& section, double x,
                               MemberRecord& record, CheckData& data);
double ShearCheck(int member, int side, framecalc::sections::TPrzekroj& section, double x, MemberRecord& record,
                  CheckData& data);
double WebCheck(int member, int side, framecalc::sections::TPrzekroj& section, double x, MemberRecord& record,
                CheckData& data);
double WebComplexStressCheck(int member, int side, framecalc::sections::TPrzekroj& section, double x,
                             MemberRecord& record, CheckData& data);
double ConnectorCheck(int member, int side, framecalc::sections::TPrzekroj& section, double x, MemberRecord& record,
                      CheckData& data);
double BendingShearCheck(int member, int side, framecalc::sections::TPrzekroj& section, double x,
                         MemberRecord& record, CheckData& data);
double ShearAxialCheck(int member, int side, framecalc::sections::TPrzekroj& section, double x, MemberRecord& record,
                       CheckData& data);
double DeflectionCheckAt(int member, int side, framecalc::sections::TPrzekroj& section, double x,
                         MemberRecord& record, CheckData& data);
// The serviceability check of the member with the record's limits: the
// deflections and the out-of-plane flag go into `data`, the spans and the
// chord setting the check settles into `record`.
double MemberDeflection(const framecalc::sections::TPrzekroj& section, MemberRecord& record, CheckData& data);
// The largest utilisation of all checks; the run's GoverningCheckIndex
// (EngineState) names the check (-1 none). Among equal values the check met first wins.
double GoverningCheck(int member, int side, framecalc::sections::TPrzekroj& section, double x, MemberRecord& record,
                      CheckData& data);

// Lateral-torsional buckling left out on the defaults' assumption: the
// member bends about x, its section is one that can buckle laterally (open,
// symmetric about y with J1 > J2, or a single rolled channel), its lateral
// restraints do not secure it (Lo above L1max, or no L1max), and λ̄L was
// neither worked out from chosen coefficients nor given, so φL = 1 entered
// conditions (54) and (58) without a check. lengthM is the member's length.
bool LateralBucklingUnchecked(const framecalc::sections::TPrzekroj& section, const MemberRecord& record,
                              const CheckData& data, double lengthM);

// The largest |check| along the member: 16 points per result interval (8
// with more than one interval) and the member's points 1 to 5, evaluated on
// a copy of `data`. sectionIndex 1..60 names a section of the table, 0 the
// working section `data` is bound to (nothing is evaluated without one),
// which a tapered member interpolates at every point. The run's
// GoverningCheckIndex is left at the worst point's value, which the scan
// also returns (-1 when no point gave a value above 0). std::logic_error
// when `data` is bound to no run.
struct LengthScan {
  double Max = 0;           // the largest |check|
  double X = 0;             // m, where it was found
  std::optional<int> Side;  // the side there; none when no point gave a value above 0
  int Governing = -1;       // GoverningCheckIndex at the worst point
  int Points = 0;           // the points evaluated
};
LengthScan ScanMemberLength(CheckFunction check, int member, int sectionIndex, MemberRecord& record,
                            const CheckData& data);

}  // namespace steeldes
