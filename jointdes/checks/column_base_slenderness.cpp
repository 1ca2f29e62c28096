/*
 * Gathers what the design kernel needs to find the slenderness and buckling coefficients of a
 * column standing on a base. Both public functions take the section's torsion data and settle a ψ
 * and a wall strength, then hand these to Evaluate, which makes the kernel call and copies out the
 * result. They differ in where ψ and the strength come from: the wall properties under load, or a
 * fixed 1.0 and the walls as built.
 */
#include "jointdes/checks/column_base_slenderness.h"

#include "designkernel/property_functions.h"
#include "designkernel/section_routines.h"
#include "designkernel/section_walls.h"
#include "framecalc/sections/section.h"
#include "jointdes/checks/column_base.h"
#include "jointdes/checks/column_base_1985.h"

namespace jointdes::checks {

namespace dk = designkernel;

namespace {

// fd is that of the section's walls, as building them gave it.
ColumnSlenderness Evaluate(const framecalc::sections::TPrzekroj& section, const dk::TorsionData& torsion,
                           const ColumnRecordSettings& record, double psi, double n, double fd,
                           dk::DesignWarningGate& warnings) {
  // Works on a copy, so the caller's record stays as it was and its own values of these four
  // fields have no effect.
  dk::ColumnBucklingInputs in = record.Buckling;
  in.Psi = psi;
  in.N = n;
  in.Fd = fd;
  in.I0 = torsion.I0;
  char curveX = ' ', curveY = ' ';
  const dk::ColumnBuckling b = dk::ColumnBucklingData(section, record.HollowOption, record.Annealed, curveX, curveY, in,
                                                        warnings);
  ColumnSlenderness s;
  s.Lambda1 = b.RelSlendernessX;
  s.Lambda2 = b.RelSlendernessY;
  s.Phi1 = b.PhiX;
  s.Phi2 = b.PhiY;
  s.AxisAngle = section.Alfa;
  s.Psi = psi;
  return s;
}

}  // namespace

ColumnSlenderness ColumnSlendernessPS(const framecalc::model::TModelTables& barData, const TPolaczPS& base,
                                      framecalc::sections::TPrzekroj& section, const ColumnRecordSettings& record,
                                      dk::DesignWarningGate& warnings) {
  const dk::TorsionData torsion = dk::SectionTorsionData(section);
  // Forces in MN and MNm as the wall routines take them.
  const dk::ColumnWallProperties walls =
      dk::ColumnWallSectionProperties(barData, section, record.Walls, kColumnModelBar, base.N1 / 1000, base.M1 / 1000,
                                      base.SecondMoment() / 1000, warnings);
  // N1 goes in undivided here, unlike in the wall call: 500 kN is 0.5 there and 500 here.
  ColumnSlenderness s = Evaluate(section, torsion, record, walls.PsiN, base.N1, walls.Fd, warnings);
  s.SectionClass = walls.SectionClass;
  return s;
}

ColumnSlenderness ColumnSlendernessPSo(const TPolaczPSo& base, framecalc::sections::TPrzekroj& section,
                                       const ColumnRecordSettings& record, dk::DesignWarningGate& warnings) {
  const dk::TorsionData torsion = dk::SectionTorsionData(section);
  // The section's walls, turned by the base's moments, give the strength.
  dk::TSciankaList walls;
  dk::TOtworList holes;
  dk::TSrodnikList internalWalls;
  // Starts as the strength at zero thickness; Evaluate gets the value left after the walls are
  // built.
  double fd = dk::SteelFd(section.Material, 0), thickness = 0;
  dk::BuildSectionWalls(section, walls, holes, internalWalls, base.KindReserve[0], base.M1, fd, thickness);
  return Evaluate(section, torsion, record, 1.0, base.N1, fd, warnings);
}

}  // namespace jointdes::checks
