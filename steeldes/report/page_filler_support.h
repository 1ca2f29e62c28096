#pragma once
// What every page filler uses: the number forms, the point fields that open
// each page's table and the member record or the working section's area
// when the input has none.
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "framecalc/sections/section.h"
#include "steeldes/report/page_fillers.h"

namespace steeldes::report {

inline std::string Num(int width, int decimals, double x) { return FieldNumber(width, decimals, x); }
inline std::string NumSet(double x) { return FieldNumberSet(12, x); }

inline void Field(PageTables& t, std::string name, std::function<std::string()> value) {
  t.Fields.push_back({std::move(name), std::move(value)});
}

// "$xa$" and "$xb$": the point and the rest of the member.
inline void AddPointFields(PageTables& t, const PageFillInput& in) {
  Field(t, "$xa$", [&in] { return Num(8, 3, in.Data.X); });
  Field(t, "$xb$", [&in] { return Num(8, 3, in.Length - in.Data.X); });
}

inline double SectionArea(const PageFillInput& in) { return in.Section != nullptr ? in.Section->Area : 0; }

inline const MemberRecord& Record(const PageFillInput& in) {
  static const MemberRecord kNone{};
  return in.Record != nullptr ? *in.Record : kNone;
}

// A picture field: the echo when the input asks for it, else the picture.
inline std::string Picture(const PageFillInput& in, std::string_view routine, std::initializer_list<double> args,
                           const std::function<std::string()>& draw) {
  return in.Echo ? in.Echo(routine, args) : draw();
}

inline void Fill(std::string& text, const PageTables& t) { FillPageText(text, t.Markers, t.Fields); }

// λp = 84 √(215 / fd).
inline double ReferenceSlenderness(double fd) { return fd > 0 ? 84 * std::sqrt(215 / fd) : 0; }

inline constexpr double kUnboundedValue = std::numeric_limits<double>::infinity();

// Pages 6 and 15: the buckling lengths about the section's principal axes
// (mm), the radii of gyration (mm) and the slenderness of both axes. The
// engine buckles about the principal axes: J1 and J2 give the radii, which
// are Jx and Jy unless the section is turned (Jy above Jx turns it by 90°).
inline void AddPrincipalBucklingFields(PageTables& t, const PageFillInput& in) {
  const MemberRecord& r = Record(in);
  const double theta = in.Section != nullptr ? in.Section->Alfa * 3.14159265358979323846 / 180 : 0;
  const double c2 = std::cos(theta) * std::cos(theta), s2 = std::sin(theta) * std::sin(theta);
  const double lx = c2 * r.Mu1 * r.BucklingLength1 + s2 * r.Mu2 * r.BucklingLength2;
  const double ly = s2 * r.Mu1 * r.BucklingLength1 + c2 * r.Mu2 * r.BucklingLength2;
  const auto radius = [&in](bool x) {
    const double a = SectionArea(in);
    if (in.Section == nullptr || a <= 0) return 0.0;
    return std::sqrt((x ? in.Section->J1 : in.Section->J2) / a) * 10;
  };
  const auto& b = in.Data.Buckling;
  Field(t, "$2.11.1$", [lx] { return Num(8, 1, lx * 1000); });
  Field(t, "$2.11.2$", [ly] { return Num(8, 1, ly * 1000); });
  Field(t, "$2.12.1$", [radius] { return Num(8, 1, radius(true)); });
  Field(t, "$2.12.2$", [radius] { return Num(8, 1, radius(false)); });
  Field(t, "$2.13.1$", [&b] { return Num(8, 2, b.LambdaX); });
  Field(t, "$2.13.2$", [&b] { return Num(8, 2, b.LambdaY); });
}

}  // namespace steeldes::report
