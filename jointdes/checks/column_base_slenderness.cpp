#include "jointdes/checks/column_base_slenderness.h"

#include "designkernel/property_functions.h"
#include "designkernel/section_routines.h"
#include "framecalc/sections/section.h"
#include "jointdes/checks/column_base.h"
#include "jointdes/checks/column_base_1985.h"

namespace jointdes::kinds {

namespace dk = designkernel;

namespace {

ColumnSlenderness Evaluate(const framecalc::sections::TPrzekroj& section, const dk::TorsionData& torsion,
                           const ColumnRecordSettings& record, double psi, double n) {
  dk::ColumnBucklingInputs in = record.Buckling;
  in.Psi = psi;
  in.N = n;
  in.Fd = dk::SteelFd(section.Material, 0);
  in.I0 = torsion.I0;
  char curveX = ' ', curveY = ' ';
  const dk::ColumnBuckling b = dk::ColumnBucklingData(section, record.HollowOption, record.Annealed, curveX, curveY, in);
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

ColumnSlenderness ColumnSlendernessPS(const TPolaczPS& base, framecalc::sections::TPrzekroj& section,
                                      const ColumnRecordSettings& record) {
  const dk::TorsionData torsion = dk::SectionTorsionData(section);
  // Forces in MN and MNm as the wall routines take them.
  const dk::ColumnWallProperties walls = dk::ColumnWallSectionProperties(
      section, record.Walls, kColumnModelBar, base.N1 / 1000, base.M1 / 1000, base.SecondMoment() / 1000);
  // No slenderness warning from the connection's refresh.
  ColumnSlenderness s = Evaluate(section, torsion, record, walls.PsiN, 0);
  s.SectionClass = walls.SectionClass;
  return s;
}

ColumnSlenderness ColumnSlendernessPSo(const TPolaczPSo& base, framecalc::sections::TPrzekroj& section,
                                       const ColumnRecordSettings& record) {
  const dk::TorsionData torsion = dk::SectionTorsionData(section);
  return Evaluate(section, torsion, record, 1.0, base.N1);
}

}  // namespace jointdes::kinds
