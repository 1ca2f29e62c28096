#pragma once
// What the connection report writers share: user texts made safe for RTF,
// the number forms, the relation signs, the passes over block markers, the
// head fields and the weld-group block. The template text is a growable
// string of cp1250 bytes; values are put in as cp1250 bytes too.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "designkernel/plane_geometry.h"
#include "jointdes/report/report_pictures.h"

namespace jointdes::report {

// What a writer reads besides its connection.
struct ReportContext {
  PictureContext Pictures;
  std::int32_t NodeNumber = 0;
  std::string TaskName;  // UTF-8, as it came with the design command
};

// A user's text (UTF-8) as RTF text in cp1250: backslash and braces
// escaped, characters outside cp1250 as \uN? — whole, never cut.
std::string RtfUserText(std::string_view utf8);
// A writer's own text (UTF-8) as RTF: ×, ² and ³ as \u215?, \u178? and
// \u179?, so they show as signs in cp1250 documents; the rest as cp1250.
std::string RtfSignText(std::string_view utf8);

// Number forms.
std::string FormI(double x);
std::string FormD(int decimals, double x);
std::string FormP(const ReportContext& context, double x);

// " > " at index 0, " < " at index 1.
inline constexpr std::array<std::string_view, 2> RelationSigns{" > ", " < "};
// " < " when a lies more than 1e-5 below b, else " > ".
std::string_view Rel(double a, double b);

// The ten bolt property classes by class index 1..10 (first and second number).
inline constexpr std::array<std::array<std::uint8_t, 2>, 10> BoltClassTable{
    {{3, 6}, {4, 6}, {4, 8}, {5, 6}, {5, 8}, {6, 6}, {6, 8}, {8, 8}, {10, 9}, {12, 9}}};
// "8.8" for class index 8.
std::string BoltClassText(int classIndex);

struct BlockMarker {
  std::string_view Marker;  // "(*Name " (a marker without blank matches every name it begins)
  bool Keep = false;        // the block's first part stays
};
// One group: passes over all markers, repeated while a pass resolved a block.
void ResolveBlockGroup(std::string& text, std::span<const BlockMarker> group);
// A single marker, tried once.
void ResolveSingleBlock(std::string& text, const BlockMarker& marker);

// Every occurrence of the field; a missing field costs nothing.
void Put(std::string& text, std::string_view field, std::string_view value);

// The drawing's picture in place of the first "$Rysunek$"; further ones,
// and the field when there is no picture, stay as written.
void PutDrawing(std::string& text, const designkernel::DrawingList& drawing, const ReportContext& context);

// The head fields of every writer.
struct HeadValues {
  double Distance = 0, M = 0, V = 0, N = 0, M2 = 0, V2 = 0, N2 = 0;
};
// "$NrWz$" and "$Nazwa$".
void FillHeadName(std::string& text, const ReportContext& context);
// "$lo$", the forces, the first three magnitudes.
void FillHeadForces(std::string& text, const ReportContext& context, const HeadValues& head);
// "$|MMuk|$", "$|TTuk|$", "$|NNk|$".
void FillHeadSecondMagnitudes(std::string& text, const ReportContext& context, const HeadValues& head);
// "$~znN$": "+" unless N is tension.
void FillSignOfN(std::string& text, const HeadValues& head);

// The weld-group quantities as a kind maps them.
struct WeldGroup {
  double Mx = 0, My = 0, Ix = 0, Iy = 0, Area = 0, ShearArea = 0;
  double SigmaPerp = 0, TauPar1 = 0, TauPar2 = 0, TauPerp = 0, SigmaMax = 0;
  double Kappa = 0, RatioA = 0, RatioB = 0;
  designkernel::Point2 PointA{}, PointB{};
  double WeldA = 0, WeldRatio = 0;
  double AxialForce = 0, V = 0;
  bool ConstantThroat = false;
  bool TwoPartTauPar = false;  // the column base of kind 7
  // Strengths the writer takes from the steels: the larger yield point of
  // plate and section wall, and the smaller design strengths at A and B.
  double ReSp = 0, FdA = 0, FdB = 0;
};
// The markers "(*StalaGr " .. "(*MyNN " with their conditions, in order.
std::array<BlockMarker, 6> WeldGroupMarkers(const ReportContext& context, const WeldGroup& weld);
// "$a_st$" .. "$War93b$" in the column bases' order.
void FillWeldGroupFields(std::string& text, const ReportContext& context, const WeldGroup& weld);

}  // namespace jointdes::report
