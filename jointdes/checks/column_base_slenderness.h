#pragma once
// The slenderness and buckling coefficients of a column base's column from
// its section, the settings of its steel design record and the base's
// forces, by the design kernel's routines. The 1998 base lowers the
// column's slenderness for local buckling of class-4 walls; the 1985 base
// takes the section whole and warns of a compressed column too slender.
#include <cstdint>

#include "designkernel/column_buckling.h"
#include "jointdes/checks/column_base_buckling.h"

namespace framecalc::model {
struct TModelTables;
}
namespace framecalc::sections {
class TPrzekroj;
}

namespace jointdes::checks {

class TPolaczPSo;

// The column's settings of its steel design record, in the kernel's terms.
// Psi, N, Fd and I0 of Buckling are set here.
struct ColumnRecordSettings {
  designkernel::ColumnBucklingInputs Buckling;
  std::uint8_t HollowOption = 0;
  std::uint8_t Annealed = 0;
  designkernel::ColumnWallSettings Walls;
};

// The column's bar in the run's bar data while a connection is designed.
inline constexpr int kColumnModelBar = 1;

// The 1998 base: the worst class of the section's walls along the column's
// bar of `barData` (the run's first result set), and for class 4 the
// effective section's ψ, enter the slenderness.
ColumnSlenderness ColumnSlendernessPS(const framecalc::model::TModelTables& barData, const TPolaczPS& base,
                                      framecalc::sections::TPrzekroj& section, const ColumnRecordSettings& record,
                                      designkernel::DesignWarningGate& warnings);
// The 1985 base: ψ = 1 and the base's axial force, so a compressed column
// too slender is told (once per designed element, through the run's gate).
ColumnSlenderness ColumnSlendernessPSo(const TPolaczPSo& base, framecalc::sections::TPrzekroj& section,
                                       const ColumnRecordSettings& record, designkernel::DesignWarningGate& warnings);

}  // namespace jointdes::checks
