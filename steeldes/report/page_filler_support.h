#pragma once
// What every page filler uses: the number forms, the point fields that open
// each page's table and the member record or the working section's area
// when the input has none.
#include <functional>
#include <string>

#include "framecalc/sections/section.h"
#include "steeldes/report/page_fillers.h"

namespace steeldes::report::filler {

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

}  // namespace steeldes::report::filler
