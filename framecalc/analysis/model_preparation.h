#pragma once
// Preparation of the model before every analysis: bars of varying section
// are cut into sub-bars (appended behind the user's bars and nodes, with
// their loads), the nodes are put into an equation order of a small half
// band, and every bar gets EI and EA from its section.
//
// The extended counts are the model's: BarRecordCount (LiczbaPretowObl),
// NodeRecordCount (LiczbaWezlowObl), SubBarsPerTaperedBar (LiczbaOdcinkow).
// Each step shows its own message box on failure and sets `failed`.
#include <array>
#include <cstdint>
#include <string>

#include "framecalc/analysis/band_matrix.h"
#include "framecalc/model/model_tables.h"

namespace framecalc::analysis {

// Caption of the analysis messages.
inline constexpr std::uint16_t kTextCalcCaption = 256;           // "OBLICZENIA"
inline constexpr std::uint16_t kTextTooManyTaperedBars = 257;    // "Za dużo prętów o zmiennym przekroju."
inline constexpr std::uint16_t kTextHalfBandExceeded = 258;      // "Przekroczona szerokość półpasma macierzy. "
inline constexpr std::uint16_t kTextNoImperfections = 259;       // "Imperfekcje nie zdefiniowane."
inline constexpr std::uint16_t kTextMissingSection = 260;        // "Brak przekroju pręta nr: "
inline constexpr std::uint16_t kTextIncompatibleSections = 261;  // "Niedopuszczalny układ przekrojów pręta nr: "
inline constexpr std::uint16_t kTextBadNumbering = 263;          // "Zła numeracja węzłów. "

// An error box under caption 256 with the text `text` and `tail` after it.
void ShowCalcFailure(std::uint16_t text, const std::string& tail = {});

// Node n (1..1000) → its position in the equation order; index 0 unused.
using TNodeNumbering = std::array<std::int32_t, model::kMaxNodes + 1>;

// The equation order of the last NumberNodes (process-wide).
TNodeNumbering& NumeracjaWezlow();
// Half band in equations, the diagonal included.
int& SzerokoscPolpasma();
// Clears both (tests).
void ResetEquationNumbering();

// Drops the sub-bars and intermediate nodes of the previous run, then cuts
// every user bar of varying section into SubBarsPerTaperedBar (3..6)
// sub-bars; text 257 and false when fewer than 3 fit.
[[nodiscard]] bool SubdivideVaryingBars();
// Copies the loads of bar `parent` onto its n sub-bars of rounded length h
// (all but the last).
void DistributeSubBarLoads(int parent, double h, int n);
// -1, 0 or 1; |d| <= model::kLoadCutTolerance gives 0.
int LoadPositionSign(double d);

// Sets NumeracjaWezlow() and SzerokoscPolpasma(); texts 263, 258, 259 and
// false on a fault. A user node that ends no bar is placed after the
// numbered ones.
[[nodiscard]] bool NumberNodes();

// EI and EA of every user bar and every sub-bar; texts 260 and 261 and
// false on a fault.
[[nodiscard]] bool ComputeBarStiffness();
// EI = E0·JBend·1e-8 and EA = E0·Area·1e-4 of the section interpolated at
// relative position x between the two sections (EA × 1e6 when bar shortening
// is ignored and the bar is not a cable).
void InterpolatedBarStiffness(double& ei, double& ea, int startSection, int barType, int endSection, double x);

// Frees the load lists of the sub-bars (after a successful solution).
void FreeSubBarLoads();

}  // namespace framecalc::analysis
