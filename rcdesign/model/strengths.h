#pragma once
// Design strengths of the concrete and the reinforcing steel of the bar
// under design, computed on demand from the materials the record selects,
// the design situation and the member's own data. MPa unless said.
#include "rcdesign/model/design_context.h"
#include "rcdesign/model/zelbet_record.h"

namespace framecalc::sections {
class TProfil;
}  // namespace framecalc::sections

namespace rcdesign {

// The concrete and steels of the record; std::out_of_range for an index
// outside the lists.
const framecalc::sections::TBetonMat& DesignConcrete(const ZelbetRecord& record, const DesignContext& context);
const framecalc::sections::TStalZbrMat& MainSteel(const ZelbetRecord& record, const DesignContext& context);
const framecalc::sections::TStalZbrMat& StirrupSteel(const ZelbetRecord& record, const DesignContext& context);

double ConcreteFck(const ZelbetRecord& record, const DesignContext& context);
double ConcreteFctk(const ZelbetRecord& record, const DesignContext& context);
double MainSteelFyk(const ZelbetRecord& record, const DesignContext& context);
// The tabulated fyd when γs > 1, else fyk.
double MainSteelFyd(const ZelbetRecord& record, const DesignContext& context);
double StirrupSteelFyd(const ZelbetRecord& record, const DesignContext& context);

// No bar groups and both initial reinforcement ratios exactly 0.
bool IsPlainConcrete(const ZelbetRecord& record, const DesignContext& context);
// 1.5 (1.8 plain) persistent, 1.3 (1.6 plain) accidental, 0 for any other situation.
double ConcreteGammaC(const ZelbetRecord& record, const DesignContext& context);
// 1.15 persistent, 1.0 accidental, 0 otherwise.
double SteelGammaS(const ZelbetRecord& record);

// 0.3 fck^(2/3) rounded to 0.1 MPa.
double FctmFromFck(double fck);
double Fctm(const framecalc::sections::TBetonMat& concrete);

// Least dimension of a profile, mm.
double SmallestProfileDimension(const framecalc::sections::TProfil& profile);
// 0.85 for a member of special importance, else 1.0; a wholly compressed
// member of small section gets the small-section factor instead.
double ConcreteStrengthFactor(const ZelbetRecord& record, const DesignContext& context);
// (fck / γc rounded to 0.1 MPa) × the strength factor. A design situation
// without a partial factor gives 0.
double ConcreteFcd(const ZelbetRecord& record, const DesignContext& context);
// f*cd with γ 1.8, 1.6 or 1.0 by the design situation.
double PlainConcreteFcd(const ZelbetRecord& record, const DesignContext& context);
double ConcreteFctdFactor(const ZelbetRecord& record);
// (fctk / γc rounded to 0.1 MPa) × the fctd factor; 0 without a partial factor.
double ConcreteFctd(const ZelbetRecord& record, const DesignContext& context);

// |d| rounded to whole mm (halves to even), at least 10: the least cover of a bar.
double RoundDiameterUp(double d);
// Bond strength fbd of a concrete class number for smooth or ribbed bars.
double BondStrength(double classNumber, bool smooth);
// Smooth bars: steel "A-0" or "A-I", in any case.
bool IsSmoothSteel(const framecalc::sections::TStalZbrMat& steel);
// Basic anchorage length (m) of a main bar of diameter d (mm).
double AnchorageLength(const ZelbetRecord& record, const DesignContext& context, double d);

}  // namespace rcdesign
