// The fillers of check pages 5 to 9: buckling lengths, compression, lateral
// torsional buckling, bending, compression with bending.
#include <cmath>
#include <limits>

#include "designkernel/property_functions.h"
#include "designkernel/section_routines.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "steeldes/checks/member_check.h"
#include "steeldes/report/page_filler_support.h"
#include "steeldes/report/page_fillers.h"

namespace steeldes::report {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;
using fk::FloatSign;

namespace {


// The working section's symmetry and thin-walled status as the pages test
// them; a missing section is none and not computed.
struct Symmetry {
  bool X = false, Y = false, Point = false;
  // Just status 0 counts as computed. The default -1 therefore switches off the symmetry parts of
  // the pages when there is no section.
  std::int16_t Status = -1;
  bool Computed() const { return Status == 0; }
};
Symmetry SymmetryOf(const PageFillInput& in) {
  if (in.Section == nullptr) return {};
  const fs::TPrzekroj& s = *in.Section;
  // The values are matched to the members by position, so the order X, Y, Point, Status must stay
  // as the struct declares it.
  return {s.SymX != 0, s.SymY != 0, s.SymC != 0, s.ThinWalledError};
}

const fs::TProfil* FirstProfile(const PageFillInput& in) {
  // The pointer is borrowed from the section, which keeps ownership. A non-null result also proves
  // that in.Section is set, and later conditions rely on that.
  return in.Section != nullptr && !in.Section->Profiles.empty() ? in.Section->Profiles.front().get() : nullptr;
}
int ProfileCount(const PageFillInput& in) { return in.Section != nullptr ? in.Section->ProfileCount() : 0; }

// E of the section's material in the pictures' unit (GPa: kN/m² · 10⁻⁶).
double ModulusForPictures(const PageFillInput& in) {
  const fs::TMaterial* m = in.Section != nullptr ? in.Section->Material : nullptr;
  // A stored modulus of 205000 becomes 205 for the pictures. Without a section or material it is
  // 0.
  return m != nullptr ? m->FE * 0.001 : 0;
}

designkernel::TorsionData Torsion(const PageFillInput& in) {
  return in.Section != nullptr ? designkernel::StoredTorsionData(*in.Section) : designkernel::TorsionData{};
}

// Runs from 1 at no restraint towards 0 as the restraint grows: a restraint of 4 with divisor 4
// gives 1 / (1 + 1) = 0.5. Page 5 uses divisor 4 for the A and B restraints and 1 for V.
double Kappa(double restraint, double divisor) { return 1 / (1 + restraint / divisor); }

// The slenderness of flexural-torsional buckling on curve c.
double TorsionalSlenderness(double nrc, double ncr) { return ncr > 0 ? 1.15 * std::sqrt(nrc / ncr) : 0; }

// A rolled channel alone in a section of kind 0.
bool RolledChannel(const PageFillInput& in) {
  // p may be null here. The test for exactly one profile has to stand before p is read, as it
  // rules the null out.
  const fs::TProfil* p = FirstProfile(in);
  return in.Section != nullptr && in.Section->Kind == 0 && ProfileCount(in) == 1 && p->FKsztalt == 'U' &&
         p->FRodzaj == fs::kRolled && in.Section->SymX != 0;
}

}  // namespace

PageTables CheckPageTables5(const PageFillInput& in) {
  const CheckData& d = in.Data;
  const MemberRecord& r = Record(in);
  const Symmetry sym = SymmetryOf(in);
  // True for a factor strictly between 0 and 1. The ends belong to (*PrzesX at 1 and (*NPrzesX at
  // 0, so of the three parts for an axis one stays.
  const auto notPinned = [](double v) {
    const double k = Kappa(v, 1);
    return FloatSign(k) > 0 && FloatSign(k - 1) < 0;
  };
  PageTables t;
  // BucklingMode keeps one of the first three parts. The symmetry parts at the end all need a
  // computed section; then either (*Skret or (*Niesym stays, and one (*Monosym part may join
  // (*Skret.
  t.Markers = {{"(*Zad ", r.BucklingMode == 2},
               {"(*Mech ", r.BucklingMode == 1},
               {"(*PN ", r.BucklingMode == 0},
               {"(*nPNx ", notPinned(r.RestraintV1)},
               {"(*nPNy ", notPinned(r.RestraintV2)},
               {"(*PrzesX ", FloatSign(Kappa(r.RestraintV1, 1) - 1) == 0},
               {"(*NPrzesX ", FloatSign(Kappa(r.RestraintV1, 1)) == 0},
               {"(*PrzesY ", FloatSign(Kappa(r.RestraintV2, 1) - 1) == 0},
               {"(*NPrzesY ", FloatSign(Kappa(r.RestraintV2, 1)) == 0},
               {"(*MonosymX ", sym.X && !sym.Y && sym.Computed()},
               {"(*MonosymY ", sym.Y && !sym.X && sym.Computed()},
               {"(*Skret ", (sym.Point || sym.X || sym.Y) && sym.Computed()},
               {"(*Niesym ", !sym.Point && !sym.X && !sym.Y && sym.Computed()}};
  AddPointFields(t, in);
  Field(t, "$5.1$", [&r] { return Num(8, 3, Kappa(r.RestraintA1, 4)); });
  Field(t, "$5.2$", [&r] { return Num(8, 3, Kappa(r.RestraintB1, 4)); });
  Field(t, "$5.3$", [&r] { return Num(8, 3, Kappa(r.RestraintV1, 1)); });
  Field(t, "$5.4$", [&r] { return Num(8, 3, r.Mu1); });
  Field(t, "$5.5$", [&r] { return Num(8, 3, r.BucklingLength1); });
  // Effective length as factor times length: 0.7 · 6 = 4.2. The same product is formed for the
  // second axis and for twisting.
  Field(t, "$5.6$", [&r] { return Num(8, 3, r.Mu1 * r.BucklingLength1); });
  Field(t, "$5.11$", [&r] { return Num(8, 3, Kappa(r.RestraintA2, 4)); });
  Field(t, "$5.12$", [&r] { return Num(8, 3, Kappa(r.RestraintB2, 4)); });
  Field(t, "$5.13$", [&r] { return Num(8, 3, Kappa(r.RestraintV2, 1)); });
  Field(t, "$5.14$", [&r] { return Num(8, 3, r.Mu2); });
  Field(t, "$5.15$", [&r] { return Num(8, 3, r.BucklingLength2); });
  Field(t, "$5.16$", [&r] { return Num(8, 3, r.Mu2 * r.BucklingLength2); });
  Field(t, "$5.20$", [&r] { return Num(8, 3, r.MuOmega); });
  Field(t, "$5.21$", [&r] { return Num(8, 3, r.BucklingLengthOmega); });
  Field(t, "$5.22$", [&r] { return Num(8, 3, r.MuOmega * r.BucklingLengthOmega); });
  const auto& b = d.Buckling;
  // The force ncr comes ready from the check, and the picture shows it beside the numbers of its
  // formula. Only e is fetched here, in the pictures' unit.
  const auto euler = [&in, &b](double ncr, double lw, double inertia) {
    const double e = ModulusForPictures(in);
    return Picture(in, "EulerForcePicture", {e, inertia, lw, ncr},
                   [&] { return EulerForcePicture(e, inertia, lw, ncr, in.Pictures); });
  };
  // The engine's critical forces are about the principal axes (J1, J2).
  Field(t, "$WZ1-4x$", [&in, &b, euler] { return euler(b.Nx, b.Lx, in.Section != nullptr ? in.Section->J1 : 0); });
  Field(t, "$WZ1-4y$", [&in, &b, euler] { return euler(b.Ny, b.Ly, in.Section != nullptr ? in.Section->J2 : 0); });
  Field(t, "$WZ1-5$", [&in, &r, &b] {
    const double is = Torsion(in).I0, e = ModulusForPictures(in);
    const double jw = in.Section != nullptr ? in.Section->Jw : 0, jt = in.Section != nullptr ? in.Section->Jt : 0;
    // This is the product printed in $5.22$, so the picture and that field agree.
    const double muL = r.MuOmega * r.BucklingLengthOmega;
    return Picture(in, "TorsionalForcePicture", {is, e, jw, muL, jt, b.Nz},
                   [&] { return TorsionalForcePicture(is, e, jw, muL, jt, b.Nz, in.Pictures); });
  });
  const auto flexural = [&in, &b](double n1) {
    const designkernel::TorsionData td = Torsion(in);
    // The offset enters the picture by magnitude, as its sign depends on the side of the centroid
    // it lies on.
    const double e = std::abs(td.E);
    return Picture(in, "FlexuralTorsionalForcePicture", {n1, b.Nz, b.Nyz, b.Mu, e, td.I0},
                   [&] { return FlexuralTorsionalForcePicture(n1, b.Nz, b.Nyz, b.Mu, e, td.I0, in.Pictures); });
  };
  // Both variants share Nz, Nyz and Mu; the flexural force, about x or about y, is what differs.
  Field(t, "$WZ1-6x$", [&b, flexural] { return flexural(b.Nx); });
  Field(t, "$WZ1-6y$", [&b, flexural] { return flexural(b.Ny); });
  Field(t, "$6.0$", [&b] { return Num(8, 2, b.Nyz); });
  return t;
}

PageTables CheckPageTables6(const PageFillInput& in) {
  const CheckData& d = in.Data;
  const MemberRecord& r = Record(in);
  const Symmetry sym = SymmetryOf(in);
  const auto& b = d.Buckling;
  const fs::TProfil* first = FirstProfile(in);
  const int count = ProfileCount(in);
  const bool weldedShape =
      first != nullptr && (first->FKsztalt == 'S' ||
                           ((first->FKsztalt == 'H' || first->FKsztalt == 'I') && first->FRodzaj == 2 && count == 1) ||
                           (count > 1 && in.Section->Kind >= 11));
  // A Nyz of 1e20 is the mark for no flexural-torsional force. Both (*Monosym parts are dropped
  // then.
  const bool flexuralTorsional = FloatSign(b.Nyz - 1e20) != 0;
  PageTables t;
  // (*Kl4 stays here for classes above 2, while page 10 keeps its marker of that name for class 4.
  // (*MonosymX and (*MonosymY split on sym.X, so they do not appear together.
  t.Markers = {{"(*Kl4 ", d.SectionClass > 2},
               {"(*Wyzarz ", r.Annealed != 0 && weldedShape},
               {"(*Skret ", (sym.Point || (sym.X && sym.Y)) && sym.Computed()},
               {"(*MonosymX ", sym.X && flexuralTorsional && sym.Computed()},
               {"(*MonosymY ", !sym.X && flexuralTorsional && sym.Computed()},
               {"(*X ", d.BuiltUp.LambdaVX != 0},
               {"(*Y ", d.BuiltUp.LambdaVY != 0}};
  AddPointFields(t, in);
  Field(t, "$6.1$", [&d] { return Num(8, 3, d.EffRatio1); });
  Field(t, "$6.2$", [&in] { return Num(8, 1, SectionArea(in)); });
  Field(t, "$0.6$", [&d] { return Num(8, 0, d.Fd); });
  Field(t, "$6.3$", [&b] { return NumSet(b.NRc); });
  // An unset curve is a zero character and prints as empty text. Without the test a null character
  // would be put into the document.
  Field(t, "$kx$", [&r] { return r.BucklingCurveX != 0 ? DocumentUserText(std::string(1, r.BucklingCurveX)) : ""; });
  Field(t, "$ky$", [&r] { return r.BucklingCurveY != 0 ? DocumentUserText(std::string(1, r.BucklingCurveY)) : ""; });
  Field(t, "$6.4.1$", [&b] { return Num(8, 3, b.PhiX); });
  Field(t, "$6.4.2$", [&b] { return Num(8, 3, b.PhiY); });
  Field(t, "$6.4.3$",
        [&b] { return Num(8, 3, designkernel::BucklingCoefficient('c', TorsionalSlenderness(b.NRc, b.Nz))); });
  Field(t, "$6.4.4$",
        [&b] { return Num(8, 3, designkernel::BucklingCoefficient('c', TorsionalSlenderness(b.NRc, b.Nyz))); });
  Field(t, "$6.7.1$", [&b] { return Num(8, 3, b.LambdaBarX); });
  Field(t, "$6.7.2$", [&b] { return Num(8, 3, b.LambdaBarY); });
  Field(t, "$6.5$", [&b] { return Num(8, 3, b.Phi); });
  Field(t, "$2.9$", [&d] { return Num(8, 2, ReferenceSlenderness(d.Fd)); });
  AddPrincipalBucklingFields(t, in);
  Field(t, "$W38$", [&in, &d] {
    return Picture(in, "ReferenceSlendernessPicture", {d.Fd},
                   [&] { return ReferenceSlendernessPicture(d.Fd, in.Pictures); });
  });
  // The parameter order is the reverse of the picture's: slenderness first here, resistance first
  // there. All three are doubles, so a swap would compile.
  const auto relative = [&in](double lambda, double ncr, double nr) {
    return Picture(in, "RelativeSlendernessPicture", {nr, ncr, lambda},
                   [&] { return RelativeSlendernessPicture(nr, ncr, lambda, in.Pictures); });
  };
  Field(t, "$W34x$", [&b, relative] { return relative(b.LambdaBarX, b.Nx, b.NRc); });
  Field(t, "$W34y$", [&b, relative] { return relative(b.LambdaBarY, b.Ny, b.NRc); });
  // The slenderness for twisting is worked out by the same function as in $6.4.3$, so the picture
  // shows the value that field's factor was read at. For x and y it comes ready from the check.
  Field(t, "$W34z$", [&b, relative] { return relative(TorsionalSlenderness(b.NRc, b.Nz), b.Nz, b.NRc); });
  Field(t, "$W34yz$", [&b, relative] { return relative(TorsionalSlenderness(b.NRc, b.Nyz), b.Nyz, b.NRc); });
  Field(t, "$W39$", [&in, &d, &b] {
    return Picture(in, "AxialConditionPicture", {d.N, b.Phi, b.NRc, d.CompressionValue},
                   [&] { return AxialConditionPicture(d.N, b.Phi, b.NRc, d.CompressionValue, in.Pictures); });
  });
  return t;
}

namespace {

// The red note of pages 7, 8 and 9: φL = 1 without a lateral buckling check.
TemplateMarker LtbUncheckedMarker(const PageFillInput& in) {
  // Both pointers are tested before they are dereferenced. Without a section or record the note is
  // dropped.
  return {"(*ZwNieSpr ", in.Section != nullptr && in.Record != nullptr &&
                             LateralBucklingUnchecked(*in.Section, *in.Record, in.Data, in.Length)};
}

// Page 7's markers by their three passes.
struct Page7Passes {
  // The passes are resolved in this order, each on the text the one before it left.
  std::vector<TemplateMarker> First, Second, Third;
};
Page7Passes Page7Markers(const PageFillInput& in) {
  const CheckData& d = in.Data;
  const MemberRecord& r = Record(in);
  const fs::TProfil* first = FirstProfile(in);
  const std::int16_t status = in.Section != nullptr ? in.Section->ThinWalledError : -1;
  // The length is kept in m and L1Max in mm: 3.5 m is 3500, so an L1Max of 3000 counts as not
  // secured. Equal lengths count as secured.
  const bool notSecured = FloatSign(d.Ltb.L1Max - 1000 * r.BucklingLengthOmega) < 0;
  Page7Passes p;
  p.First = {{"(*CeowWalc ", RolledChannel(in)}, LtbUncheckedMarker(in)};
  // An infinite LtbValue stands for a member that cannot buckle sideways, and the (*Mcr part is
  // dropped for it.
  p.Second = {{"(*Mcr ", !std::isinf(d.LtbValue)}, {"(*NZabezp ", notSecured}};
  // The single-profile test guards the reads through first. The status test looks at the low byte
  // alone; the -1 of a missing section becomes 255 there and does not match 14.
  p.Third = {{"(*Iwalc ", ProfileCount(in) == 1 && first->FKsztalt == 'I' && first->FRodzaj == fs::kRolled},
             {"(*Rura ", (status & 0xFF) == 14 && FloatSign(d.Ltb.WebSpacing) > 0},
             {"(*NZabezp0 ", notSecured && status == 0}};
  return p;
}

}  // namespace

PageTables CheckPageTables7(const PageFillInput& in) {
  const CheckData& d = in.Data;
  const MemberRecord& r = Record(in);
  const bool channel = RolledChannel(in);
  const Page7Passes passes = Page7Markers(in);
  PageTables t;
  // Joins the three passes in their order for users of the tables. FillCheckPageReport7 resolves
  // them one by one and does not read this list.
  for (const auto* pass : {&passes.First, &passes.Second, &passes.Third})
    t.Markers.insert(t.Markers.end(), pass->begin(), pass->end());
  AddPointFields(t, in);
  const auto& l2 = d.Ltb;
  // A rolled channel leaves out the By term. With CoefA1 = 0.5, By = 4, CoefA2 = 1 and As = 10 the
  // sum is 2 + 10 = 12, and 10 for a channel.
  const double p = channel ? r.CoefA2 * l2.As : r.CoefA1 * l2.By + r.CoefA2 * l2.As;
  // Mcr as the picture gets it (0 for a member that cannot buckle), and as
  // λ̄L is worked out from (infinite then, so λ̄L is 0).
  const double mcrPicture = std::isinf(d.LtbValue) ? 0 : d.LtbValue;
  const double mcr = FloatSign(mcrPicture) == 0 ? kUnboundedValue : mcrPicture;
  // With MRx = 100 and Mcr = 400 this root is 0.5. The factors 1.15 and 1.4375 are applied where
  // it is printed, giving 0.575 and 0.719.
  const double lambdaL = mcr > 0 ? std::sqrt(d.Bending.MRx / mcr) : 0;
  Field(t, "$Ny_U$", [&d] { return NumSet(d.LtbStandIn.Ny1); });
  Field(t, "$Nz_U$", [&d] { return NumSet(d.LtbStandIn.Nz1); });
  Field(t, "$7.1$", [&r] { return Num(8, 0, r.BucklingLengthOmega * 1000); });
  // Kept in mm and printed in cm, to match As and By in the neighbouring fields.
  Field(t, "$7.2$", [&r] { return Num(8, 2, r.LoadPointAo / 10); });
  Field(t, "$7.3$", [&l2] { return SignedOperand(l2.As, Num(8, 2, l2.As)); });
  Field(t, "$7.11$", [&r] { return Num(8, 3, r.CoefA1); });
  Field(t, "$7.12$", [&r] { return Num(8, 3, r.CoefA2); });
  Field(t, "$7.13$", [&r] { return Num(8, 3, r.CoefB); });
  // A channel prints 0, in line with p, which leaves By out for it.
  Field(t, "$7.14$", [&l2, channel] { return channel ? Num(8, 2, 0) : SignedOperand(l2.By, Num(8, 2, l2.By)); });
  Field(t, "$7.15$", [p] { return Num(8, 3, p); });
  Field(t, "$W40$", [&in, &r, &d] {
    const fs::TProfil* first = FirstProfile(in);
    const double i = first != nullptr ? first->Fi1 : 0;
    return Picture(in, "BracingLimit35Picture", {i, r.BetaX2, d.Fd, d.Ltb.L1Max, r.BucklingLengthOmega}, [&] {
      return BracingLimit35Picture(i, r.BetaX2, d.Fd, d.Ltb.L1Max, r.BucklingLengthOmega, in.Pictures);
    });
  });
  Field(t, "$W41$", [&in, &r, &d] {
    return Picture(in, "BracingLimit100Picture", {d.Ltb.WebSpacing, d.Fd, d.Ltb.L1Max, r.BucklingLengthOmega}, [&] {
      return BracingLimit100Picture(d.Ltb.WebSpacing, d.Fd, d.Ltb.L1Max, r.BucklingLengthOmega, in.Pictures);
    });
  });
  Field(t, "$WZ1-9$", [&in, &r, &d, p, channel, mcrPicture] {
    const double is = Torsion(in).I0;
    // For a channel the forces are Ny1 and Nz1, the two printed in $Ny_U$ and $Nz_U$. Other
    // sections take them from the buckling results. p has to switch on the same flag.
    const double ny = channel ? d.LtbStandIn.Ny1 : d.Buckling.Ny;
    const double nz = channel ? d.LtbStandIn.Nz1 : d.Buckling.Nz;
    return Picture(in, "CriticalMomentPicture", {d.Ltb.SignFactor, p, ny, r.CoefB, is, nz, mcrPicture}, [&] {
      return CriticalMomentPicture(d.Ltb.SignFactor, p, ny, r.CoefB, is, nz, mcrPicture, in.Pictures);
    });
  });
  Field(t, "$W50$", [&in, &d, mcr, lambdaL] {
    // This picture gets mcr, not mcrPicture, because it divides by it: the unbounded value gives
    // slenderness 0, where a 0 would be a division by zero.
    const double l = 1.15 * lambdaL;
    return Picture(in, "RelativeSlendernessPicture", {d.Bending.MRx, mcr, l},
                   [&] { return RelativeSlendernessPicture(d.Bending.MRx, mcr, l, in.Pictures); });
  });
  Field(t, "$LambL1$", [lambdaL] { return Num(8, 3, 1.15 * lambdaL); });
  Field(t, "$LambL$", [lambdaL] { return Num(8, 3, 1.4375 * lambdaL); });
  return t;
}

PageTables CheckPageTables8(const PageFillInput& in) {
  const CheckData& d = in.Data;
  const MemberRecord& r = Record(in);
  const auto& e = d.EffSection;
  const auto& b1 = d.Bending;
  const bool slender = d.SectionClass > 2;
  // Above class 2 the effective modulus and its ratio are used, otherwise the plain modulus with
  // the plastic factor. In kNm, 200 cm³ with factor 1 at 215 MPa gives 200 · 215 · 0.001 = 43.
  const double mx = slender ? e.Wcx * d.EffRatio2 * d.Fd * 0.001 : b1.Wx * d.AlphaPX * d.Fd * 0.001;
  const double my = slender ? e.Wcy * d.EffRatio3 * d.Fd * 0.001 : b1.Wy * d.AlphaPY * d.Fd * 0.001;
  const fs::TProfil* first = FirstProfile(in);
  // Unlike RolledChannel, this does not ask for symmetry about x, so a channel turned on its side
  // qualifies as well. channelX then tells which axis is the stronger one.
  const bool channel = first != nullptr && ProfileCount(in) == 1 && first->FKsztalt == 'U' &&
                       first->FRodzaj == fs::kRolled && in.Section->Kind == 0;
  const bool channelX = channel && first->FJx >= first->FJy;
  PageTables t;
  t.Markers = {{"(*Mx ", d.BendsX != 0},
               {"(*Wx ", d.BendsX != 0 && slender && FloatSign(b1.Wx - e.Wcx) < 0},
               {"(*My ", d.BendsY != 0},
               {"(*Wy ", d.BendsY != 0 && slender && FloatSign(b1.Wy - e.Wcy) < 0},
               {"(*MxMy ", d.BendsX != 0 && d.BendsY != 0},
               {"(*Scisk ", FloatSign(d.N) < 0},
               {"(*Rozciag ", FloatSign(d.N) > 0},
               {"(*SpawZmech ", r.MechanisedWelding != 0},
               {"(*CeowX ", channel && ((channelX && d.BendsX != 0) || (first->FJx <= first->FJy && d.BendsY != 0))},
               LtbUncheckedMarker(in)};
  AddPointFields(t, in);
  Field(t, "$7.1.1$", [&d] { return Num(8, 3, d.AlphaPX); });
  Field(t, "$7.1.2$", [&d] { return Num(8, 3, d.AlphaPY); });
  Field(t, "$7.2.1$", [&d] { return Num(8, 3, d.EffRatio2); });
  Field(t, "$7.2.2$", [&d] { return Num(8, 3, d.EffRatio3); });
  Field(t, "$7.3.1$", [&e] { return Num(8, 1, e.Wcx); });
  Field(t, "$7.3.2$", [&e] { return Num(8, 1, e.Wcy); });
  Field(t, "$7.4.1$", [&b1] { return Num(8, 1, b1.Wx); });
  Field(t, "$7.4.2$", [&b1] { return Num(8, 1, b1.Wy); });
  Field(t, "$0.6$", [&d] { return Num(8, 0, d.Fd); });
  Field(t, "$7.5.1$", [mx] { return NumSet(mx); });
  Field(t, "$7.5.2$", [my] { return NumSet(my); });
  Field(t, "$7.6.1$", [&b1] { return NumSet(b1.MRx); });
  Field(t, "$7.6.2$", [&b1] { return NumSet(b1.MRy); });
  Field(t, "$7.10$", [&r] { return Num(8, 3, r.LambdaLGiven); });
  Field(t, "$7.11$", [&d] { return Num(8, 3, d.BendingData2); });
  Field(t, "$W54$", [&in, &d] {
    return Picture(in, "BendingConditionPicture", {static_cast<double>(d.BendsX), static_cast<double>(d.BendsY)},
                   [&] { return BendingConditionPicture(d, d.BendsX != 0, d.BendsY != 0, in.Pictures); });
  });
  // The channel's resistance under shear out of its shear centre: the set
  // of the axis the channel bends about (x when Jx ≥ Jy), the shear-centre
  // offset s and the channel's height and width (cm) as the lengths of the
  // ratio V·s·h / (VR·b·h).
  Field(t, "$W44$", [&in, &d, first, channelX] {
    // Profile sizes are in mm and the picture works in cm, hence the division by 10. first is
    // captured as a copied pointer, because the variable itself is local.
    const double h = first != nullptr ? first->Fh / 10 : 0, w = first != nullptr ? first->Fs / 10 : 0;
    const double s = in.Section != nullptr ? std::abs(channelX ? in.Section->Xs : in.Section->Ys) : 0;
    const double wx = channelX ? d.Bending.Wx : d.Bending.Wy;
    const double v = channelX ? d.Vy : d.Vx, vr = channelX ? d.VRy : d.VRx;
    const double m = channelX ? d.Bending.MRx : d.Bending.MRy;
    // p3 repeats p1 so that it cancels in the ratio. For bending about x with V = 10, s = 3, h =
    // 20, VR = 200 and b = 7.5 that is 10 · 3 · 20 / (200 · 7.5 · 20) = 0.02. For the other axis h
    // and w change places.
    const double p1 = channelX ? h : w, p2 = channelX ? w : h, p3 = p1;
    return Picture(in, "MomentResistancePicture", {wx, d.Fd, v, s, p1, vr, p2, p3, m},
                   [&] { return MomentResistancePicture(wx, d.Fd, v, s, p1, vr, p2, p3, m, in.Pictures); });
  });
  return t;
}

PageTables CheckPageTables9(const PageFillInput& in) {
  const CheckData& d = in.Data;  // N: the filler puts the member's smallest in
  const MemberRecord& r = Record(in);
  const auto& b = d.Buckling;
  const auto& id = d.Interaction;
  PageTables t;
  // (*L1 stays when the factor from the bending check and the one from the interaction check
  // differ.
  t.Markers = {{"(*L1 ", FloatSign(d.BendingData2 - id.PhiL) != 0}, LtbUncheckedMarker(in)};
  AddPointFields(t, in);
  // The eccentric force adds a moment, with 0.001 turning kN·mm into kNm. Compression is negative,
  // so the signs matter: N = -100 with both eccentricities 20 turns 50 into 48 about x and 30 into
  // 32 about y.
  const double mx = d.MaxAbsMx + d.N * d.EccY * 0.001;
  const double my = d.MaxAbsMy - d.N * d.EccX * 0.001;
  Field(t, "$8.1$", [&r] { return Num(8, 1, r.BracingL1); });
  Field(t, "$8.2$", [&id] { return Num(8, 3, id.LambdaL); });
  Field(t, "$8.3$", [&id] { return Num(8, 3, id.PhiL); });
  Field(t, "$8.1.1$", [mx] { return NumSet(mx); });
  Field(t, "$8.1.2$", [my] { return NumSet(my); });
  Field(t, "$8.2.1$", [&r] { return Num(8, 3, r.BetaX); });
  Field(t, "$8.2.2$", [&r] { return Num(8, 3, r.BetaY); });
  Field(t, "$8.3.1$", [&id] { return Num(8, 3, id.DeltaX); });
  Field(t, "$8.3.2$", [&id] { return Num(8, 3, id.DeltaY); });
  const auto delta = [&in, &d, &b](double phi, double lambda, double beta, double m, double mr) {
    // Magnitudes are taken, so the sign of compression does not carry over. With φ = 0.8, λ̄ = 1,
    // β = 1, M / MR = 0.5 and N / NRc = 0.2 it is 1.25 · 0.8 · 0.5 · 0.2 = 0.1. A zero resistance
    // gives 0.
    const double value = mr != 0 && b.NRc != 0
                             ? 1.25 * phi * lambda * lambda * std::abs(beta) * std::abs(m) / mr * std::abs(d.N) / b.NRc
                             : 0;
    return Picture(in, "DeltaTermPicture", {phi, lambda, beta, m, mr, d.N, b.NRc, value},
                   [&] { return DeltaTermPicture(phi, lambda, beta, m, mr, d.N, b.NRc, value, in.Pictures); });
  };
  Field(t, "$W57x$", [&r, &b, &d, mx, delta] { return delta(b.PhiX, b.LambdaBarX, r.BetaX, mx, d.Bending.MRx); });
  Field(t, "$W57y$", [&r, &b, &d, my, delta] { return delta(b.PhiY, b.LambdaBarY, r.BetaY, my, d.Bending.MRy); });
  // The picture takes these three in the opposite order: factor, term, utilisation. Being all
  // doubles, they would compile in either order.
  const auto condition = [&in, &d, &r](double u, double dlt, double phi) {
    return Picture(in, "CompressionBendingConditionPicture", {u, dlt, phi},
                   [&] { return CompressionBendingConditionPicture(d, r.BetaX, r.BetaY, phi, dlt, u, in.Pictures); });
  };
  Field(t, "$W58x$", [&d, &id, &b, condition] { return condition(d.InteractionSides.X, id.DeltaX, b.PhiX); });
  Field(t, "$W58y$", [&d, &id, &b, condition] { return condition(d.InteractionSides.Y, id.DeltaY, b.PhiY); });
  return t;
}

void FillCheckPageReport5(std::string& text, const PageFillInput& in) { Fill(text, CheckPageTables5(in)); }
void FillCheckPageReport6(std::string& text, const PageFillInput& in) { Fill(text, CheckPageTables6(in)); }

void FillCheckPageReport7(std::string& text, const PageFillInput& in) {
  // The passes are taken before the text changes and resolved first, second, third. Page 7's
  // tables are used for their fields alone, as their joined marker list would merge the steps.
  const Page7Passes passes = Page7Markers(in);
  designkernel::ResolveTemplateSections(text, passes.First);
  designkernel::ResolveTemplateSections(text, passes.Second);
  PageTables t = CheckPageTables7(in);
  FillPageText(text, passes.Third, t.Fields);
}

void FillCheckPageReport8(std::string& text, const PageFillInput& in) { Fill(text, CheckPageTables8(in)); }

void FillCheckPageReport9(std::string& text, const PageFillInput& in) {
  // The input is const, so N is replaced in a copy. The tables refer into that copy, which
  // therefore has to live until Fill is done. Calling CheckPageTables9 directly uses the N of the
  // given input, not the member's smallest.
  PageFillInput own = in;
  own.Data.N = in.MemberMinN;
  Fill(text, CheckPageTables9(own));
}

}  // namespace steeldes::report
