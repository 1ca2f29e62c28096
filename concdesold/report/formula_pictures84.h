#pragma once
// The formula pictures of the 1984-code report: each draws one formula of
// the code with the case's numbers into a metafile in twips (Times New
// Roman, ANSI character set: 240 for the text, 160 for exponents, 600 thin
// for the big brackets), records it again behind its window extent (the
// width reached, the formula's fixed height) and returns its picture text.
// p1, p2, ... are the numbers in the order they are drawn, r the value
// after "=". W.n numbers take the decimals of forces.
#include <string>

#include "concdesold/report/report_text84.h"

namespace concdesold::report {

// x = mantissa × 10^exponent, 1 ≤ |mantissa| < 10, the mantissa rounded as
// the exponent form of `digits` + 7 characters writes it; 0 gives 0 and 0.
struct MantissaExponent {
  double Mantissa = 0;
  int Exponent = 0;
};
MantissaExponent SplitMantissaExponent(int digits, double x);

// The critical force: 6,4 × Eb·10³/l0² × [I/kl × (0,11/(0,1 + e0/h) + 0,1) + n × Is] = r kN.
std::string FormulaPictureNkr(double p1, double p2, double p3, double p4, double p5, double p6, double p7, double r,
                              const PictureContext& context = {});
// The magnification factor 1 / (1 − |N|/Nkr) = r.
std::string FormulaPictureEta(double p1, double p2, double r, const PictureContext& context = {});
std::string FormulaPictureW45(double p1, double p2, double p3, double p4, double p5,
                              const PictureContext& context = {});
std::string FormulaPictureW45u(double p1, double p2, double p3, double p4, double p5, double p6,
                               const PictureContext& context = {});
std::string FormulaPictureW47(double p1, double p2, double p3, double p4, double p5, double p6, double p7, double r,
                              const PictureContext& context = {});
// p1 > p2 (p1 not smaller) or p1 < p2, then the quotient.
std::string FormulaPictureWar83(double p1, double p2, double p3, double p4, double p5, double p6, double p7,
                                double p8, const PictureContext& context = {});
// Only the sign of p9 counts: below 0 "+" between the fractions, "- 5" unless above 0.
std::string FormulaPictureZ5_24(double p1, double p2, double p3, double p4, double p5, double p6, double p7,
                                double p8, double p9, double r, const PictureContext& context = {});
std::string FormulaPictureZ5_13(double p1, double p2, double p3, double p4, double r,
                                const PictureContext& context = {});
// A negative p6 is written in parentheses.
std::string FormulaPictureZ5_9(double p1, double p2, double p3, double p4, double p5, double p6, double r,
                               const PictureContext& context = {});
std::string FormulaPictureZ4_14(double p1, double p2, double p3, double p4, double p5, double r,
                                const PictureContext& context = {});
// r = 1,3 − 0,8 q − (1 − q)/(6 − 4,5 q), q = p1/p2; 0 for p2 of 0.
double Z5_27Value(double p1, double p2);
std::string FormulaPictureZ5_27(double p1, double p2, const PictureContext& context = {});
std::string FormulaPictureZ4_21(double p1, double p2, double p3, double p4, double p5, double p6, double r,
                                const PictureContext& context = {});
std::string FormulaPictureZ4_15(double p1, double p2, double p3, double p4, double p5, double r,
                                const PictureContext& context = {});

}  // namespace concdesold::report
