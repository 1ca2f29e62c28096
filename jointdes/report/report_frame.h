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
#include "designkernel/rtf_text.h"
#include "jointdes/report/report_pictures.h"

namespace framecalc::sections {
class TMaterial;
}
namespace jointdes {
class TPolacz0;
struct ConnectionNode;
}

namespace jointdes::report {

// What a writer reads besides its connection.
struct ReportContext {
  PictureContext Pictures;
  std::int32_t NodeNumber = 0;
  std::string TaskName;  // UTF-8, as it came with the design command
  // The node the report is of (its bars, plate and drawing); not owned.
  const ConnectionNode* Node = nullptr;
};

// The context's node; a context without one reads as a node with nothing in it.
const ConnectionNode& ReportNode(const ReportContext& context);

// A user's text (UTF-8) as RTF text in cp1250: backslash and braces
// escaped, characters outside cp1250 as \uN? — whole, never cut.
using designkernel::RtfUserText;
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
// Distance and both force sets of a connection.
HeadValues HeadOf(const TPolacz0& connection);
// "$NrWz$" and "$Nazwa$".
void FillHeadName(std::string& text, const ReportContext& context);
// "$lo$", the forces, the first three magnitudes.
void FillHeadForces(std::string& text, const ReportContext& context, const HeadValues& head);
// "$|MMuk|$", "$|TTuk|$", "$|NNk|$".
void FillHeadSecondMagnitudes(std::string& text, const ReportContext& context, const HeadValues& head);
// All three above in their order, for the writers with nothing in between.
void FillHead(std::string& text, const ReportContext& context, const HeadValues& head);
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
  // How "$Sigma$", "$SigmaMax$" and "$Sig_p$" carry the sign: the welded end
  // prints all three signed, the bolted end plate all three as magnitudes,
  // the column bases "$Sig_p$" signed and the other two as magnitudes.
  enum class Signs { ColumnBase, AllSigned, AllMagnitudes };
  Signs StressSigns = Signs::ColumnBase;
  // Strengths the writer takes from the steels: the larger yield point of
  // plate and section wall, and the smaller design strengths at A and B.
  double ReSp = 0, FdA = 0, FdB = 0;
};
// The markers "(*StalaGr " .. "(*MyNN " with their conditions, in order.
std::array<BlockMarker, 6> WeldGroupMarkers(const ReportContext& context, const WeldGroup& weld);
// "$a_st$" .. "$War93b$" in the column bases' order.
void FillWeldGroupFields(std::string& text, const ReportContext& context, const WeldGroup& weld);

// A steel's strengths and name, 0 (empty) where there is no steel yet.
double SteelFdOrZero(const framecalc::sections::TMaterial* steel, double t);
double SteelReOrZero(const framecalc::sections::TMaterial* steel, double t);
double SteelRmOrZero(const framecalc::sections::TMaterial* steel);
// The name as RTF text.
std::string MaterialName(const framecalc::sections::TMaterial* material);
// The steel of a section of the table: its own, else its first profile's;
// none for an index outside the table.
const framecalc::sections::TMaterial* SectionSteel(std::int32_t sectionIndex);

// A writer's field puts: numbers in their forms, relation texts, pictures.
class Fields {
 public:
  Fields(std::string& text, const ReportContext& context) : text_(text), context_(context) {}

  void I(std::string_view field, double x) { Put(text_, field, FormI(x)); }
  void D(std::string_view field, int decimals, double x) { Put(text_, field, FormD(decimals, x)); }
  void P(std::string_view field, double x) { Put(text_, field, FormP(context_, x)); }
  void T(std::string_view field, std::string_view value) { Put(text_, field, value); }
  // A writer's own text with signs (×, ², ³).
  void Signs(std::string_view field, std::string_view utf8) { Put(text_, field, RtfSignText(utf8)); }
  // "a rel b" in the form given by the two texts.
  void Relation(std::string_view field, const std::string& a, double av, double bv, const std::string& b) {
    Put(text_, field, a + std::string(Rel(av, bv)) + b);
  }
  void RelOnly(std::string_view field, double a, double b) { Put(text_, field, Rel(a, b)); }

  std::string p(double x) const { return FormP(context_, x); }
  const PictureContext& Pictures() const { return context_.Pictures; }
  const ReportContext& Context() const { return context_; }
  std::string& Text() { return text_; }

 private:
  std::string& text_;
  const ReportContext& context_;
};

}  // namespace jointdes::report
