// Every property of every kind as computed when the formulas were brought
// to one place, bit for bit: a change to a formula, or to the order in
// which it works, shows here first.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "designmodule/kernel/tests/profile_test_support.h"

namespace designmodule {
namespace {

// Adds nothing to ProfileTest. It exists to run the table under the shared profile setup and to
// give the test a suite name of its own.
class KernelProfilePropertiesGolden : public testing::ProfileTest {};

// Dimensions in mm; a second flange of 0 takes the first.
struct Dimensions {
  double h = 0, s = 0, g = 0, t = 0, s2 = 0, t2 = 0, vx = 0, vy = 0, c = 0;
};

// Values a catalogue gives and no formula computes.
struct Preset {
  // Only the K rows fill this in. Their Area, InertiaX, InertiaY and CentroidX come back unchanged
  // in the expected values (10.5, 150.2, 30.1 and 12 in the first K row), while MassArea and
  // MinRadius stay 0. The other kinds start from zeros here and work out their own figures. The
  // units are those of the results, so the area is in cm² although the dimensions are in mm.
  double area = 0, jx = 0, jy = 0, ex = 0;
};

// One row of the table: the inputs from which Computed builds a profile, then the results it must
// give. It is an aggregate filled by position, so a new member has to go into every row at the
// same place.
struct Case {
  char letter;
  // This affects the results as well as the choice of kinds: the cold-formed U, L and Z rows
  // expect zero for ShearCentre, Warping, Torsion, Monosymmetry and ParamBy, yet a non-zero
  // PolarRadius.
  std::uint8_t production;
  // Matters to the kinds with a product of inertia. The two Z rows of 160 x 60 differ only in this
  // flag, and only InertiaXY changes, from about -198.8 to +198.8. MinRadius stays the same
  // because it belongs to the principal axis: about 1.49, less than the 2.30 that InertiaY alone
  // would give.
  bool mirrored;
  Dimensions d;
  Preset preset;
  // Zero for a plain section. The last row repeats the first one with a value here and in c, and
  // its expected results differ in Torsion alone, about 36.7 instead of 37.6.
  double castellation;
  // The position is the only link between a number here, the list that Computed returns and the
  // names in the test, so all three must change together. Write out all 21 values in a new row:
  // aggregate initialisation fills a short list with zeros without complaint, and zero is a
  // legitimate result in many places.
  std::array<double, 21> expected;  // as Computed lists them
};

// Hexadecimal literals hold each double exactly. For B with h = 200 and s = 100 the third value,
// 0x1.9p+7, is 1.5625 x 128 = 200 cm², which is 20 x 10, and InertiaX is 10 x 20³ / 12, about
// 6666.67. Rows run letter by letter, and most letters end with an extreme shape: a web as wide as
// the flange, a solid bar or a zero dimension. After an intended change of formula, take the new
// values from the failure messages, but check them by hand first, since the table only repeats
// what the code gave.
const Case kCases[] = {
    // clang-format off
    // I: tapered and parallel rolled flanges, unequal flanges with fillets, thin, a web as wide as the
    // flanges, nothing at all
    {'I', kProductionRolled, false, {.h = 300, .s = 150, .g = 7.1, .t = 10.7, .vx = 47, .vy = 6.5}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.cfecbfb15b573p+5, 0x1.cfecbfb15b573p+5, 0x1.1de1323f2229cp+13,
      0x1.3c6236fa4f02bp+9, 0x0p+0, 0x1.a6d1564fdcfe1p+1, 0x0p+0, 0x0p+0,
      0x1.5666666666666p+3, 0x1.78p+5, 0x1.ap+2, 0x1.c3913748d7431p+3, 0x1.c3913748d7431p+3,
      0x0p+0, 0x1.f90dbc2b4c22cp+16, 0x1.2ce4d70154f5dp+5, 0x0p+0, 0x1.9f9607531c39ap+3,
      0x0p+0}},
    {'I', kProductionRolled, false, {.h = 400, .s = 180, .g = 8.6, .t = 13.5, .vx = 13.7, .vy = 13.7}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.51ba29c779a6bp+6, 0x1.51ba29c779a6bp+6, 0x1.693d74a8dea2ap+14,
      0x1.496141de43338p+10, 0x0p+0, 0x1.f9a212c7fd7e7p+1, 0x0p+0, 0x0p+0,
      0x1.bp+3, 0x1.b666666666666p+3, 0x1.b666666666666p+3, 0x1.bp+3, 0x1.bp+3,
      -0x1.2a73a3b5ae45bp-48, 0x1.e080c7d84b6c5p+18, 0x1.675ad7111e606p+5, -0x1.1d483e5d06421p-47, 0x1.10337afb7f76dp+4,
      -0x1.a56cab150074p-53}},
    {'I', kProductionUserDefined, false, {.h = 400, .s = 200, .g = 8, .t = 12, .s2 = 150, .t2 = 10, .vx = 5, .vy = 5}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.16f5c28f5c28fp+6, 0x1.16f5c28f5c28fp+6, 0x1.1ad9d3e786ed2p+14,
      0x1.0ec1f06f69447p+10, 0x0p+0, 0x1.f86aa10f8b928p+1, 0x0p+0, 0x1.861468d65f963p+4,
      0x1.8p+3, 0x1.4p+2, 0x1.4p+2, 0x1.8p+3, 0x1.4p+3,
      0x1.b543ab2a5c488p+2, 0x1.3381e852ddf71p+18, 0x1.6f8a0902de00dp+4, -0x1.c1da6b65ca9ep+1, 0x1.1f02f7c23c099p+4,
      0x1.12dd2301e778p+3}},
    {'I', kProductionUserDefined, false, {.h = 200, .s = 100, .g = 1, .t = 1.5}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.3e147ae147ae2p+2, 0x1.3e147ae147ae2p+2, 0x1.673be399df815p+8,
      0x1.9006b9698a4efp+4, 0x0p+0, 0x1.1f16b26f0e2f4p+1, 0x0p+0, 0x0p+0,
      0x1.8p+0, 0x0p+0, 0x0p+0, 0x1.8p+0, 0x1.8p+0,
      0x0p+0, 0x1.33d9acc19519ap+11, 0x1.dc3a6faf2c19cp-6, 0x0p+0, 0x1.195d85f15d543p+3,
      0x0p+0}},
    {'I', kProductionUserDefined, false, {.h = 20, .s = 10, .g = 10, .t = 10}, {}, 0,
     {0x1p+0, 0x0p+0, 0x1p+1, 0x1p+1, 0x1.5555555555554p-1,
      0x1.5555555555555p-3, 0x0p+0, 0x1.279a74590331cp-2, 0x0p+0, 0x0p+0,
      0x1.4p+3, 0x0p+0, 0x0p+0, 0x1.4p+3, 0x1.4p+3,
      0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0,
      0x0p+0}},
    {'I', kProductionUserDefined, false, {.h = 0, .s = 0, .g = 0, .t = 0}, {}, 0,
     {0x0p+0, 0x1p+0, 0x0p+0, 0x0p+0, 0x0p+0,
      0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0,
      0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0,
      0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0,
      0x0p+0}},
    // S
    {'S', kProductionRolled, false, {.h = 750, .s = 250, .g = 10, .t = 15}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.26p+7, 0x1.26p+7, 0x1.029d2p+17,
      0x1.e908p+11, 0x0p+0, 0x1.4a2aef79b743dp+2, 0x0p+0, 0x0p+0,
      0x1.ep+3, 0x0p+0, 0x0p+0, 0x1.ep+3, 0x1.ep+3,
      0x0p+0, 0x1.427e689p+22, 0x1.41p+6, 0x0p+0, 0x1.e73e0ed933813p+4,
      0x0p+0}},
    {'S', kProductionRolled, false, {.h = 600, .s = 300, .g = 8, .t = 20, .s2 = 200, .t2 = 12}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.02e147ae147aep+7, 0x1.02e147ae147aep+7, 0x1.26d12f7373e38p+16,
      0x1.4b66c684fbc48p+12, 0x0p+0, 0x1.999f25ea04bf4p+2, 0x0p+0, 0x1.3a097e4273d13p+6,
      0x1.4p+4, 0x0p+0, 0x0p+0, 0x1.4p+4, 0x1.8p+3,
      0x1.8a81c5bcce89dp+3, 0x1.1ac9f656f1827p+21, 0x1.94daffdd0c26cp+6, -0x1.93f1bdf19d924p+3, 0x1.bdb757996d0eap+4,
      0x1.2a3d525acea98p+4}},
    {'S', kProductionRolled, false, {.h = 300, .s = 120, .g = 1.2, .t = 2.5}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.3147ae147ae14p+3, 0x1.3147ae147ae14p+3, 0x1.8c1651eb851ecp+10,
      0x1.20045996744b3p+6, 0x0p+0, 0x1.5fa7465692de3p+1, 0x0p+0, 0x0p+0,
      0x1.4p+1, 0x0p+0, 0x0p+0, 0x1.4p+1, 0x1.4p+1,
      0x0p+0, 0x1.f1e084fd5cb7ap+13, 0x1.22ccb3a2595bcp-3, 0x0p+0, 0x1.a5a66f034c29ap+3,
      0x0p+0}},
    {'S', kProductionRolled, false, {.h = 30, .s = 10, .g = 10, .t = 15}, {}, 0,
     {0x1p+0, 0x0p+0, 0x1.8p+1, 0x1.8p+1, 0x1.2p+1,
      0x1p-2, 0x0p+0, 0x1.279a74590331cp-2, 0x0p+0, 0x0p+0,
      0x1.ep+3, 0x0p+0, 0x0p+0, 0x1.ep+3, 0x1.ep+3,
      0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0,
      0x0p+0}},
    // U
    {'U', kProductionRolled, false, {.h = 200, .s = 75, .g = 8.5, .t = 8.5, .vx = 66.5, .vy = 5.3}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.fd45a1cac082fp+4, 0x1.fd45a1cac082fp+4, 0x1.d7e96907f8638p+10,
      0x1.2dda64c773139p+7, 0x0p+0, 0x1.16b9ec07e6c6bp+1, 0x1.47e80585d38d7p+4, 0x0p+0,
      0x1.1p+3, 0x1.0ap+6, 0x1.5333333333333p+2, 0x1.6fa39be8e6fa3p+3, 0x1.6fa39be8e6fa3p+3,
      0x1.12ce4482b7345p+2, 0x1.23ea84aa9f3a7p+13, 0x1.88b20dce9ebfbp+3, -0x1.0058fc35fe375p+4, 0x1.22a032ca7de93p+3,
      0x1.89c01e7759d18p+3}},
    {'U', kProductionRolled, false, {.h = 320, .s = 100, .g = 14, .t = 15.4, .vx = 86, .vy = 4.3}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.2bf1a9fbe76c7p+6, 0x1.2bf1a9fbe76c7p+6, 0x1.4f5123a68b19bp+13,
      0x1.32177af211f26p+9, 0x0p+0, 0x1.6dbae59bfc826p+1, 0x1.a6bbfdce530f4p+4, 0x0p+0,
      0x1.ecccccccccccdp+3, 0x1.58p+6, 0x1.1333333333333p+2, 0x1.18ccccccccccdp+4, 0x1.18ccccccccccdp+4,
      0x1.4c9b7bfa482bcp+2, 0x1.66c529f7a137ap+16, 0x1.10aac96ea7055p+6, -0x1.a78206dc964c1p+4, 0x1.ab4124f5fa5cp+3,
      0x1.26e7e26cdd31p+4}},
    {'U', kProductionUserDefined, false, {.h = 200, .s = 80, .g = 8, .t = 12, .vx = 10, .vy = 10}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.123d70a3d70a2p+5, 0x1.123d70a3d70a2p+5, 0x1.0ac03f59f9b8p+11,
      0x1.a477e0e8aa456p+7, 0x0p+0, 0x1.3cfc9f22dcd14p+1, 0x1.86095c1aaf725p+4, 0x0p+0,
      0x1.8p+3, 0x1.4p+3, 0x1.4p+3, 0x1.8p+3, 0x1.8p+3,
      0x1.40fa8509dda46p+2, 0x1.8f38febf4c581p+13, 0x1.7ed6e749976a5p+3, -0x1.6f33a7995b398p+3, 0x1.357d1303cce03p+3,
      0x1.581716519c6efp+3}},
    {'U', kProductionColdFormed, false, {.h = 150, .s = 50, .g = 2, .t = 2}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.3ae147ae147bp+2, 0x1.3ae147ae147bp+2, 0x1.42ca8c154c988p+7,
      0x1.606e5f497550dp+3, 0x0p+0, 0x1.7f04b18b0a2d5p+0, 0x1.5831f3831f381p+3, 0x0p+0,
      0x1p+1, 0x0p+0, 0x0p+0, 0x1p+1, 0x1p+1,
      0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x1.7adbe023d51a9p+2,
      0x0p+0}},
    {'U', kProductionUserDefined, false, {.h = 100, .s = 10, .g = 10, .t = 10}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.4p+3, 0x1.4p+3, 0x1.4d55555555555p+6,
      0x1.aaaaaaaaaaaacp-1, 0x0p+0, 0x1.279a74590331dp-2, 0x1.4p+2, 0x0p+0,
      0x1.4p+3, 0x0p+0, 0x0p+0, 0x1.4p+3, 0x1.4p+3,
      0x1.ff794a755823dp-5, 0x1.5f00059b6bb96p+0, 0x1.aaaaaaaaaaaabp+1, -0x1.9a66666666665p+2, 0x1.736ede87d6984p+1,
      0x1.a2644b903bc6ep+1}},
    // T
    {'T', kProductionRolled, false, {.h = 100, .s = 100, .g = 6, .t = 7.2, .vx = 47, .vy = 6.5}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.fa5604189374bp+3, 0x1.fa5604189374bp+3, 0x1.f4b6e9e9861aep+6,
      0x1.2a3ea66825caep+6, 0x0p+0, 0x1.15db7db1399b7p+1, 0x0p+0, 0x1.64edb164d5bf8p+4,
      0x1.ccccccccccccdp+2, 0x1.78p+5, 0x1.ap+2, 0x1.5509cde3ad356p+3, 0x1.ccccccccccccdp+2,
      0x1.b2ab964643e9ep+0, 0x0p+0, 0x1.67497f20b5c53p+2, -0x1.76c077bdde094p+1, 0x1.f80a2e1fa1465p+1,
      0x1.94b6070210f99p+1}},
    {'T', kProductionUserDefined, false, {.h = 100, .s = 100, .g = 10, .t = 10, .vx = 5, .vy = 5}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.34p+4, 0x1.34p+4, 0x1.6971e4a9ed87ap+7,
      0x1.50caaaaaaaaabp+6, 0x0p+0, 0x1.0bb2b62652da5p+1, 0x0p+0, 0x1.c7694808dda52p+4,
      0x1.4p+3, 0x1.4p+2, 0x1.4p+2, 0x1.4p+3, 0x1.4p+3,
      0x1.2c5439a0b150ep+1, 0x0p+0, 0x1.9555555555555p+2, -0x1.c5e37b9ebf1e7p+0, 0x1.18ecd50e6524bp+2,
      0x1.9dcd188861188p+1}},
    {'T', kProductionUserDefined, false, {.h = 150, .s = 120, .g = 1, .t = 1.5}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.a47ae147ae148p+1, 0x1.a47ae147ae148p+1, 0x1.24411bb9478b9p+6,
      0x1.599eab367a0f8p+4, 0x0p+0, 0x1.483b8603a50a7p+1, 0x0p+0, 0x1.153b9dcee773bp+5,
      0x1.8p+0, 0x0p+0, 0x0p+0, 0x1.8p+0, 0x1.8p+0,
      0x1.b1f8fc7e3f1f8p+1, 0x0p+0, 0x1.2e48e8a71de6ap-6, -0x1.03253b8b8890fp+2, 0x1.965916f5db028p+2,
      0x1.5a8f1c04e3d84p+2}},
    {'T', kProductionUserDefined, false, {.h = 10, .s = 100, .g = 10, .t = 10}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.4p+3, 0x1.4p+3, 0x1.aaaaaaaaaaaacp-1,
      0x1.4d55555555555p+6, 0x0p+0, 0x1.279a74590331dp-2, 0x0p+0, 0x1.4p+2,
      0x1.4p+3, 0x0p+0, 0x0p+0, 0x1.4p+3, 0x1.4p+3,
      0x0p+0, 0x0p+0, 0x1.aaaaaaaaaaaabp+1, -0x1.3333333333332p-6, 0x1.7358db5e3a9ebp+1,
      0x1.3333333333332p-7}},
    // L
    {'L', kProductionRolled, false, {.h = 80, .s = 80, .g = 8, .t = 8, .vx = 6.6, .vy = 6.6}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.8c16f0068db8cp+3, 0x1.8c16f0068db8cp+3, 0x1.2854bda8aeff7p+6,
      0x1.2854bda8aeff7p+6, -0x1.5a7a3bfd1f038p+5, 0x1.93a616a0f318bp+0, 0x1.6b91ad1e0bd78p+4, 0x1.6b91ad1e0bd78p+4,
      0x1p+3, 0x1.a666666666666p+2, 0x1.a666666666666p+2, 0x1p+3, 0x1p+3,
      0x1.52ec76d4e0ef3p+1, 0x0p+0, 0x1.4c0c8fa210a85p+1, 0x0p+0, 0x1.16d51879f2aabp+2,
      0x1.52ec76d4e0ef3p+1}},
    {'L', kProductionRolled, true, {.h = 100, .s = 50, .g = 6, .t = 8, .vx = 5.2, .vy = 5.2}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.34f765fd8adabp+3, 0x1.34f765fd8adabp+3, 0x1.876a930e9d9afp+6,
      0x1.3c0eddfd8e801p+4, 0x1.95fafdfc5c2ffp+4, 0x1.202ab9480842dp+0, 0x1.85c6fb23c7df4p+3, 0x1.0553cb7826adap+5,
      0x1p+3, 0x1.4cccccccccccdp+2, 0x1.4cccccccccccdp+2, 0x1p+3, 0x1p+3,
      0x1.81480fd8f4fe4p+1, 0x0p+0, 0x1.7e4b17e4b17e5p+0, 0x0p+0, 0x1.26f664fbd39eap+2,
      0x1.81480fd8f4fe4p+1}},
    {'L', kProductionColdFormed, false, {.h = 60, .s = 40, .g = 2, .t = 2}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.f5c28f5c28f5cp+0, 0x1.f5c28f5c28f5cp+0, 0x1.e1022d19bfc32p+2,
      0x1.63cf1ab691f5p+1, -0x1.597179d5c93f6p+1, 0x1.c864ac3629247p-1, 0x1.1829cbc14e5ep+3, 0x1.2c14e5e0a72f1p+4,
      0x1p+1, 0x0p+0, 0x0p+0, 0x1p+1, 0x1p+1,
      0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x1.255d0a38d13a1p+1,
      0x0p+0}},
    {'L', kProductionUserDefined, true, {.h = 10, .s = 10, .g = 10, .t = 10}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1p+0, 0x1p+0, 0x1.5555555555554p-4,
      0x1.5555555555554p-4, -0x0p+0, 0x1.279a74590331cp-2, 0x1.4p+2, 0x1.4p+2,
      0x1.4p+3, 0x0p+0, 0x0p+0, 0x1.4p+3, 0x1.4p+3,
      0x0p+0, 0x0p+0, 0x1.5555555555555p-2, 0x0p+0, 0x1.a20bd700c2c3dp-2,
      0x0p+0}},
    // Z
    {'Z', kProductionRolled, false, {.h = 160, .s = 60, .g = 6, .t = 8, .vx = 7, .vy = 7}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.2bae147ae147bp+4, 0x1.2bae147ae147bp+4, 0x1.6c0d1bfd44f3p+9,
      0x1.8cc89e60f04c7p+6, -0x1.8da37a32847p+7, 0x1.7d95fa935bafbp+0, 0x0p+0, 0x0p+0,
      0x1p+3, 0x1.cp+2, 0x1.cp+2, 0x1p+3, 0x1p+3,
      0x0p+0, 0x1.c4b19e76d71b7p+11, 0x1.851eb851eb853p+1, 0x0p+0, 0x1.a95887114a635p+2,
      0x0p+0}},
    {'Z', kProductionRolled, true, {.h = 160, .s = 60, .g = 6, .t = 8, .vx = 7, .vy = 7}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.2bae147ae147bp+4, 0x1.2bae147ae147bp+4, 0x1.6c0d1bfd44f3p+9,
      0x1.8cc89e60f04c7p+6, 0x1.8da37a32847p+7, 0x1.7d95fa935bafbp+0, 0x0p+0, 0x0p+0,
      0x1p+3, 0x1.cp+2, 0x1.cp+2, 0x1p+3, 0x1p+3,
      0x0p+0, 0x1.c4b19e76d71b7p+11, 0x1.851eb851eb853p+1, 0x0p+0, 0x1.a95887114a635p+2,
      0x0p+0}},
    {'Z', kProductionColdFormed, false, {.h = 200, .s = 70, .g = 2.5, .t = 2.5}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.0cp+3, 0x1.0cp+3, 0x1.efccaaaaaaaaap+8,
      0x1.b179555555555p+5, -0x1.d298p+6, 0x1.bca665c916506p+0, 0x0p+0, 0x0p+0,
      0x1.4p+1, 0x0p+0, 0x0p+0, 0x1.4p+1, 0x1.4p+1,
      0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x1.035161a083203p+3,
      0x0p+0}},
    {'Z', kProductionUserDefined, false, {.h = 20, .s = 10, .g = 10, .t = 10}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1p+1, 0x1p+1, 0x1.5555555555555p-1,
      0x1.5555555555555p-3, -0x0p+0, 0x1.279a74590331cp-2, 0x0p+0, 0x0p+0,
      0x1.4p+3, 0x0p+0, 0x0p+0, 0x1.4p+3, 0x1.4p+3,
      0x0p+0, 0x1.aaaaaaaaaaaaap-7, 0x1.5555555555555p-1, 0x0p+0, 0x1.4a7e9cb8a3491p-1,
      0x0p+0}},
    // H
    {'H', kProductionRolled, false, {.h = 200, .s = 100, .g = 6, .t = 6, .vx = 4.9, .vy = 4.9}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.18525460aa649p+5, 0x1.18525460aa649p+5, 0x1.cab8787c5dc93p+10,
      0x1.2fd39196e496bp+9, 0x0p+0, 0x1.0a8448060afe8p+2, 0x0p+0, 0x0p+0,
      0x1.8p+2, 0x1.399999999999ap+2, 0x1.399999999999ap+2, 0x1.8p+2, 0x1.8p+2,
      0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x1.0b2b6dab53931p+3,
      0x0p+0}},
    {'H', kProductionRolled, false, {.h = 400, .s = 400, .g = 16, .t = 16, .vx = 10, .vy = 10}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.ef851eb851ecp+7, 0x1.ef851eb851ecp+7, 0x1.ddc782a9930c6p+15,
      0x1.ddc782a9930c6p+15, 0x0p+0, 0x1.f6c04990605e6p+3, 0x0p+0, 0x0p+0,
      0x1p+4, 0x1.4p+3, 0x1.4p+3, 0x1p+4, 0x1p+4,
      0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x1.637faca2d33cbp+4,
      0x0p+0}},
    {'H', kProductionUserDefined, false, {.h = 100, .s = 100, .g = 2, .t = 2}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.f5c28f5c28f6p+2, 0x1.f5c28f5c28f6p+2, 0x1.f62d9a2568ffp+6,
      0x1.f62d9a2568ffp+6, 0x0p+0, 0x1.001b4d0d08efdp+2, 0x0p+0, 0x0p+0,
      0x1p+1, 0x0p+0, 0x0p+0, 0x1p+1, 0x1p+1,
      0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x1.6a30826aaa24fp+2,
      0x0p+0}},
    {'H', kProductionUserDefined, false, {.h = 100, .s = 60, .g = 30, .t = 50}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.ep+5, 0x1.ep+5, 0x1.f4p+8,
      0x1.68p+7, 0x0p+0, 0x1.bb67ae8584caap+0, 0x0p+0, 0x0p+0,
      0x1.9p+5, 0x0p+0, 0x0p+0, 0x1.9p+5, 0x1.9p+5,
      0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x1.aee986a4025f9p+1,
      0x0p+0}},
    // R
    {'R', kProductionRolled, false, {.h = 100, .g = 5}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.dd85a7410f58cp+3, 0x1.dd85a7410f58cp+3, 0x1.519f7f40ffd9cp+7,
      0x1.519f7f40ffd9cp+7, 0x0p+0, 0x1.ae841693db8b4p+1, 0x0p+0, 0x0p+0,
      0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0,
      0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x1.306bb705ae7c3p+2,
      0x0p+0}},
    {'R', kProductionUserDefined, false, {.h = 508, .g = 1.2}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.31b1ce8f7d287p+4, 0x1.31b1ce8f7d287p+4, 0x1.7f622c2c3c5e8p+12,
      0x1.7f622c2c3c5e8p+12, 0x0p+0, 0x1.1eb0af70f327bp+4, 0x0p+0, 0x0p+0,
      0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0,
      0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x1.9570ee530a79ep+4,
      0x0p+0}},
    {'R', kProductionUserDefined, false, {.h = 100, .g = 50}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.3a28c59d5433bp+6, 0x1.3a28c59d5433bp+6, 0x1.eadfb4c5d390cp+8,
      0x1.eadfb4c5d390cp+8, 0x0p+0, 0x1.4p+1, 0x0p+0, 0x0p+0,
      0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0,
      0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x1.c48c6001f0acp+1,
      0x0p+0}},
    {'R', kProductionUserDefined, false, {.h = 0, .g = 0}, {}, 0,
     {0x0p+0, 0x1p+0, 0x0p+0, 0x0p+0, 0x0p+0,
      0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0,
      0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0,
      0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0,
      0x0p+0}},
    // B
    {'B', kProductionUserDefined, false, {.h = 200, .s = 100}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.9p+7, 0x1.9p+7, 0x1.a0aaaaaaaaaabp+12,
      0x1.a0aaaaaaaaaabp+10, 0x0p+0, 0x1.7181116f43fe4p+1, 0x0p+0, 0x0p+0,
      0x0p+0, 0x0p+0, 0x0p+0, 0x1.9p+6, 0x1.9p+7,
      0x0p+0, 0x0p+0, 0x1.a0aaaaaaaaaabp+12, 0x0p+0, 0x1.9d1e43e6cc1b6p+2,
      0x0p+0}},
    {'B', kProductionUserDefined, false, {.h = 30, .s = 240}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.2p+6, 0x1.2p+6, 0x1.bp+5,
      0x1.bp+11, 0x0p+0, 0x1.bb67ae8584caap-1, 0x0p+0, 0x0p+0,
      0x0p+0, 0x0p+0, 0x0p+0, 0x1.ep+7, 0x1.ep+4,
      0x0p+0, 0x0p+0, 0x1.bp+7, 0x0p+0, 0x1.bedb0defaf661p+2,
      0x0p+0}},
    {'B', kProductionUserDefined, false, {.h = 0, .s = 100}, {}, 0,
     {0x0p+0, 0x1p+0, 0x0p+0, 0x0p+0, 0x0p+0,
      0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0,
      0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0,
      0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0,
      0x0p+0}},
    // D
    {'D', kProductionUserDefined, false, {.h = 120, .s = 100}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.ep+5, 0x1.ep+5, 0x1.ep+8,
      0x1.4d55555555555p+8, -0x1.9p+7, 0x1.cbe7d3dbd0a16p+0, 0x1.0aaaaaaaaaaabp+5, 0x1.4p+5,
      0x0p+0, 0x0p+0, 0x0p+0, 0x1.9p+6, 0x1.ep+6,
      0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x1.d744cbee38db5p+1,
      0x0p+0}},
    {'D', kProductionUserDefined, true, {.h = 33.3, .s = 71.7}, {}, 0,
     {0x1p+0, 0x1p+0, 0x1.7e04816f0068dp+3, 0x1.7e04816f0068dp+3, 0x1.d6af1315b16cep+2,
      0x1.10c3ed6dac2aep+5, 0x1.faba2cc32c8fcp+2, 0x1.51753fa6a0bf3p-1, 0x1.7e66666666667p+4, 0x1.6333333333332p+3,
      0x0p+0, 0x0p+0, 0x0p+0, 0x1.1eccccccccccdp+6, 0x1.0a66666666666p+5,
      0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x1.dd04f9fb9e9ccp+0,
      0x0p+0}},
    {'D', kProductionUserDefined, false, {.h = 100, .s = 0}, {}, 0,
     {0x0p+0, 0x1p+0, 0x0p+0, 0x0p+0, 0x0p+0,
      0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0,
      0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0,
      0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0,
      0x0p+0}},
    // K: its plane properties come from the catalogue
    {'K', kProductionColdFormed, false, {.h = 100, .s = 50, .g = 3, .t = 3, .c = 20},
     {.area = 10.5, .jx = 150.2, .jy = 30.1, .ex = 12}, 0,
     {0x1p+0, 0x1p+0, 0x1.5p+3, 0x0p+0, 0x1.2c66666666666p+7,
      0x1.e19999999999ap+4, 0x0p+0, 0x0p+0, 0x1.8p+3, 0x0p+0,
      0x1.8p+1, 0x0p+0, 0x0p+0, 0x1.8p+1, 0x1.8p+1,
      0x1.6f24f3ad26535p+1, 0x1.d59ec5be2997cp+7, 0x1.6594af4f0d844p-3, -0x1.a15aefb18d813p+1, 0x1.428a9503dd2d5p+2,
      0x1.1fe935c2f689fp+2}},
    {'K', kProductionColdFormed, false, {.h = 100, .s = 50, .g = 50, .t = 3, .c = 20},
     {.area = 10.5, .jx = 150.2, .jy = 0, .ex = 12}, 0,
     {0x1p+0, 0x0p+0, 0x1.5p+3, 0x0p+0, 0x1.2c66666666666p+7,
      0x0p+0, 0x0p+0, 0x0p+0, 0x1.8p+3, 0x0p+0,
      0x1.8p+1, 0x0p+0, 0x0p+0, 0x1.8p+1, 0x1.8p+1,
      0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0,
      0x0p+0}},
    // a castellated I
    {'I', kProductionRolled, false, {.h = 300, .s = 150, .g = 7.1, .t = 10.7, .vx = 47, .vy = 6.5, .c = 40}, {}, 60,
     {0x1p+0, 0x1p+0, 0x1.cfecbfb15b573p+5, 0x1.cfecbfb15b573p+5, 0x1.1de1323f2229cp+13,
      0x1.3c6236fa4f02bp+9, 0x0p+0, 0x1.a6d1564fdcfe1p+1, 0x0p+0, 0x0p+0,
      0x1.5666666666666p+3, 0x1.78p+5, 0x1.ap+2, 0x1.c3913748d7431p+3, 0x1.c3913748d7431p+3,
      0x0p+0, 0x1.f90dbc2b4c22cp+16, 0x1.25422b28ace1ep+5, 0x0p+0, 0x1.9f9607531c39ap+3,
      0x0p+0}},
    // clang-format on
};

// Gives a double in the notation of the table, so that a failure message can be compared with a
// row, or copied into it, without going through decimal digits. A decimal print of the usual six
// digits would show two values that differ in the last bit as equal.
std::string Hex(double v) {
  char text[40];
  // The longest finite double takes 24 characters in this form: a sign, "0x1.", 13 hexadecimal
  // digits and an exponent such as "p-1022". With the closing zero it fits in 40, and snprintf
  // would cut the text rather than run past the end.
  std::snprintf(text, sizeof text, "%a", v);
  return text;
}

// CalcProperties, then the stability values when it succeeds: the flags,
// then the values in a fixed order.
std::vector<double> Computed(const Case& c) {
  // ProfileWith takes no second flange, lip or catalogue value, so those are set one by one
  // afterwards. All of them must be in place before CalcProperties, which reads the fields as they
  // stand.
  auto p = testing::ProfileWith(c.letter, c.production, c.d.h, c.d.s, c.d.g, c.d.t, c.d.vx, c.d.vy);
  // Skipping zero keeps the second flange equal to the first, which symmetric sections need. The
  // row with s2 = 150 and t2 = 10 overrides both, and its MeanFlange of 12 and MeanFlange2 of 10
  // show that the flanges are then treated separately. A section whose second flange really is 0
  // cannot be written in this table.
  if (c.d.s2 != 0) p->Width2 = c.d.s2;
  if (c.d.t2 != 0) p->Flange2 = c.d.t2;
  p->Lip = c.d.c;
  // Assigned in every row, zero included, so that no row depends on what ProfileWith leaves in the
  // field.
  p->Castellation = c.castellation;
  p->Mirrored = c.mirrored;
  // For K these are inputs that CalcProperties must find already set; assigned after the call,
  // they would miss the radii and the thin-walled values worked out from them. For the other
  // letters they are zeros that the calculation replaces, so a formula that fails to write its
  // result shows as 0 in the comparison.
  p->Area = c.preset.area;
  p->InertiaX = c.preset.jx;
  p->InertiaY = c.preset.jy;
  p->CentroidX = c.preset.ex;
  // Fails for a section without area, such as B with h = 0 or D with s = 0. The result is kept as
  // the first value of the list, so a row can expect the failure itself.
  const bool ok = p->CalcProperties();
  if (ok) p->CalcThinWalledProperties();
  // The flags become 1.0 and 0.0 so that they fit in the same list and go through the same
  // comparison as the numbers. Flange, FilletX and FilletY are mostly inputs read back, which
  // guards against a calculation that alters them. MeanFlange equals the flange when both fillet
  // values are the same, and exceeds it for tapered flanges: 10.7 becomes about 14.1 in the first
  // row.
  return {ok ? 1.0 : 0.0,  p->ThinWalledComputable ? 1.0 : 0.0,
          p->Area,         p->MassArea,
          p->InertiaX,     p->InertiaY,
          p->InertiaXY,    p->MinRadius,
          p->CentroidX,    p->CentroidY,
          p->Flange,       p->FilletX,
          p->FilletY,      p->MeanFlange,
          p->MeanFlange2,  p->ShearCentre,
          p->Warping,      p->Torsion,
          p->Monosymmetry, p->PolarRadius,
          p->ParamBy};
}

// A single test walks the whole table, so one run lists every difference in every row. A change in
// a shared step therefore shows as a pattern across letters, where stopping at the first failure
// would hide how far it reaches.
TEST_F(KernelProfilePropertiesGolden, EveryKindBitForBit) {
  // Labels for the failure message only, matched to the values by index. A name in the wrong place
  // would not fail the test but would blame the wrong property, so keep the order of Computed.
  static const char* const kNames[] = {"computed",     "ThinWalledComputable",
                                       "Area",         "MassArea",
                                       "InertiaX",     "InertiaY",
                                       "InertiaXY",    "MinRadius",
                                       "CentroidX",    "CentroidY",
                                       "Flange",       "FilletX",
                                       "FilletY",      "MeanFlange",
                                       "MeanFlange2",  "ShearCentre",
                                       "Warping",      "Torsion",
                                       "Monosymmetry", "PolarRadius",
                                       "ParamBy"};
  for (const Case& c : kCases) {
    const auto values = Computed(c);
    // Stops the test before the loop, which indexes expected and kNames by the length of values. A
    // property added to Computed alone would otherwise read past the end of both.
    ASSERT_EQ(values.size(), c.expected.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(values[i]), std::bit_cast<std::uint64_t>(c.expected[i]))
          << c.letter << " h=" << c.d.h << " s=" << c.d.s << " " << kNames[i] << ": " << Hex(values[i])
          << " != " << Hex(c.expected[i]);
    }
  }
}

}  // namespace
}  // namespace designmodule
