/*
 * Supplies the steps the report writers share: number and sign formatting, resolving template
 * blocks, filling the head and weld group fields, and reading steel values. A writer first
 * resolves its blocks, then places the drawing, then replaces the fields, all in the same text.
 * The context carries the node, the task name and the number of decimals. Null materials and
 * unsuitable material types come back as zero or an empty name, so a report can be written for a
 * connection that is only partly defined.
 */
#include "jointdes/report/report_frame.h"

#include <cmath>

#include "designkernel/property_functions.h"
#include "designkernel/report_template.h"
#include "designkernel/rtf_text.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "jointdes/model/connection_base.h"
#include "platform/core/cp1250.h"

namespace jointdes::report {

namespace fk = framecalc::kernel;

namespace {

}  // namespace

// Turns UTF-8 formula text into Windows-1250 bytes, with RTF escapes for characters that have no
// byte there. DecodeUtf8 moves pos forward, which is what ends the loop. Braces and backslashes
// get no treatment of their own, so users' text goes through RtfUserText instead.
std::string RtfSignText(std::string_view utf8) {
  std::string out;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t cp = platform::DecodeUtf8(utf8, pos);
    unsigned char byte = 0;
    // × does have a Windows-1250 byte, so it is named here to force the escape.
    if (cp == U'×' || cp == U'²' || cp == U'³' || !platform::UnicodeToCp1250(cp, byte)) {
      designkernel::AppendRtfUnicodeEscape(out, cp);
    } else {
      out += static_cast<char>(byte);
    }
  }
  return out;
}

std::string FormI(double x) { return fk::FloatToText(8, 0, x); }
std::string FormD(int decimals, double x) { return fk::FloatToText(8, decimals, x); }
// Returns a shared empty node when the context has none, so callers may read its header and
// drawing without a test.
const ConnectionNode& ReportNode(const ReportContext& context) {
  static const ConnectionNode kEmpty{};
  return context.Node != nullptr ? *context.Node : kEmpty;
}

// Forces, moments and stresses take their decimals from the context, the same Digits by which
// WeldGroupMarkers decides whether a term is zero.
std::string FormP(const ReportContext& context, double x) {
  return fk::FloatToText(12, context.Pictures.Digits, x);
}

// The second sign is chosen when a is below b. Equality, as FloatSign sees it, takes the first
// sign together with greater values: Rel(0.8, 1) picks entry 1, Rel(1, 1) entry 0.
std::string_view Rel(double a, double b) { return RelationSigns[fk::FloatSign(a - b) < 0 ? 1 : 0]; }

// Class indices count from 1; others give an empty text. An entry of 10 and 9 reads "10.9".
std::string BoltClassText(int classIndex) {
  if (classIndex < 1 || classIndex > static_cast<int>(BoltClassTable.size())) return {};
  const auto& c = BoltClassTable[static_cast<std::size_t>(classIndex - 1)];
  return FormI(c[0]) + "." + FormI(c[1]);
}

// Each sweep handles the first block of every marker, and sweeps repeat until one resolves
// nothing. That covers repeated blocks and blocks uncovered by resolving an outer one. Only a
// successful resolution asks for another sweep, so a marker that cannot be resolved does not loop
// forever.
void ResolveBlockGroup(std::string& text, std::span<const BlockMarker> group) {
  bool resolved = true;
  while (resolved) {
    resolved = false;
    for (const BlockMarker& m : group) {
      const std::size_t pos = text.find(m.Marker);
      if (pos == std::string::npos) continue;
      if (designkernel::ResolveTemplateBlock(text, pos, m.Keep)) resolved = true;
    }
  }
}

void ResolveSingleBlock(std::string& text, const BlockMarker& marker) {
  (void)designkernel::ResolveTemplateBlock(text, text.find(marker.Marker), marker.Keep);
}

void Put(std::string& text, std::string_view field, std::string_view value) {
  designkernel::ReplaceAllFields(text, field, value);
}

// Replaces the first "$Rysunek$" alone. Without a picture the text is left unchanged.
void PutDrawing(std::string& text, const designkernel::DrawingList& drawing, const ReportContext& context) {
  if (const std::optional<std::string> picture = DrawingRtfPicture(drawing, context.Pictures)) {
    (void)designkernel::ReplaceField(text, text.find("$Rysunek$"), *picture);
  }
}

// Positional: the order must match the members of HeadValues, or forces would swap places without
// a compile error.
HeadValues HeadOf(const TPolacz0& c) { return {c.Offset, c.M1, c.V1, c.N1, c.M2, c.V2, c.N2}; }

void FillHeadName(std::string& text, const ReportContext& context) {
  Put(text, "$NrWz$", FormI(context.NodeNumber));
  Put(text, "$Nazwa$", RtfUserText(context.TaskName));
}

void FillHeadForces(std::string& text, const ReportContext& context, const HeadValues& head) {
  Put(text, "$lo$", FormI(head.Distance));
  Put(text, "$MMu$", FormP(context, head.M));
  Put(text, "$TTu$", FormP(context, head.V));
  Put(text, "$NN$", FormP(context, head.N));
  Put(text, "$MMuk$", FormP(context, head.M2));
  Put(text, "$TTuk$", FormP(context, head.V2));
  Put(text, "$NNk$", FormP(context, head.N2));
  Put(text, "$|MMu|$", FormP(context, std::fabs(head.M)));
  Put(text, "$|TTu|$", FormP(context, std::fabs(head.V)));
  Put(text, "$|NN|$", FormP(context, std::fabs(head.N)));
}

void FillHeadSecondMagnitudes(std::string& text, const ReportContext& context, const HeadValues& head) {
  Put(text, "$|MMuk|$", FormP(context, std::fabs(head.M2)));
  Put(text, "$|TTuk|$", FormP(context, std::fabs(head.V2)));
  Put(text, "$|NNk|$", FormP(context, std::fabs(head.N2)));
}

void FillHead(std::string& text, const ReportContext& context, const HeadValues& head) {
  FillHeadName(text, context);
  FillHeadForces(text, context, head);
  FillHeadSecondMagnitudes(text, context, head);
}

// The sign is the opposite of N's, and a zero N gets "+".
void FillSignOfN(std::string& text, const HeadValues& head) { Put(text, "$~znN$", fk::FloatSign(head.N) < 1 ? "+" : "-"); }

std::array<BlockMarker, 6> WeldGroupMarkers(const ReportContext& context, const WeldGroup& weld) {
  const int n = context.Pictures.Digits;
  // Tests the value as it will be printed: with two decimals a moment of 0.004 rounds to 0, and
  // its term is dropped instead of appearing as 0.00.
  const bool mx = designkernel::RoundToDigits(n, weld.Mx) != 0;
  const bool my = designkernel::RoundToDigits(n, weld.My) != 0;
  const bool nn = designkernel::RoundToDigits(n, weld.AxialForce) != 0;
  return {{{"(*StalaGr ", weld.ConstantThroat},
           {"(*Mx ", mx},
           {"(*My ", my},
           {"(*NN ", nn},
           {"(*MxMyNN ", mx && (my || nn)},
           {"(*MyNN ", my && nn}}};
}

void FillWeldGroupFields(std::string& text, const ReportContext& context, const WeldGroup& weld) {
  auto p = [&context](double x) { return FormP(context, x); };
  Put(text, "$a_st$", FormI(weld.WeldA));
  Put(text, "$a_pro$", FormD(2, weld.WeldRatio));
  Put(text, "$F_sp$", FormD(2, weld.Area * 0.01));
  Put(text, "$Fv_sp$", FormD(2, weld.ShearArea * 0.01));
  Put(text, "$Jx_sp$", FormD(1, weld.Ix * 0.0001));
  Put(text, "$Jy_sp$", FormD(1, weld.Iy * 0.0001));
  const double tauPar = weld.TauPar1 + weld.TauPar2;
  Put(text, "$Tau_ll$", p(weld.TwoPartTauPar ? std::fabs(weld.TauPar1) + weld.TauPar2 : std::fabs(weld.TauPar1)));
  // A group without shear area prints 0 instead of dividing by zero.
  Put(text, "$Tau_ll_$", p(fk::FloatSign(weld.ShearArea) == 0 ? 0.0 : std::fabs(weld.V) / weld.ShearArea * 1000));
  using S = WeldGroup::Signs;
  const bool signedSigma = weld.StressSigns == S::AllSigned;
  // Three sign rules meet here and below. AllMagnitudes strips the sign everywhere, AllSigned
  // keeps it everywhere, and any other setting keeps it for this component but prints the two
  // resultants as magnitudes.
  Put(text, "$Sig_p$", p(weld.StressSigns == S::AllMagnitudes ? std::fabs(weld.SigmaPerp) : weld.SigmaPerp));
  const std::optional<std::string> sigma = StressSumPicture(context.Pictures, weld.PointA.x, weld.PointA.y, weld.Mx,
                                                            weld.My, weld.AxialForce, weld.Ix, weld.Iy, weld.Area);
  designkernel::ReplaceAllFields(text, "$WSigma$", sigma ? std::optional<std::string_view>(*sigma) : std::nullopt);
  // The component is the resultant divided by sqrt(2), so multiplying restores it: 70.7 gives 100.
  Put(text, "$Sigma$", p(std::sqrt(2.0) * (signedSigma ? weld.SigmaPerp : std::fabs(weld.SigmaPerp))));
  const std::optional<std::string> sigmaMax = StressSumPicture(
      context.Pictures, weld.PointB.x, weld.PointB.y, weld.Mx, weld.My, weld.AxialForce, weld.Ix, weld.Iy, weld.Area);
  designkernel::ReplaceAllFields(text, "$WSigmaMax$",
                                 sigmaMax ? std::optional<std::string_view>(*sigmaMax) : std::nullopt);
  Put(text, "$SigmaMax$", p(std::sqrt(2.0) * (signedSigma ? weld.SigmaMax : std::fabs(weld.SigmaMax))));
  Put(text, "$Re_sp$", FormI(weld.ReSp));
  Put(text, "$kp$", FormD(2, weld.Kappa));
  Put(text, "$W93$",
      WeldStressPicture(context.Pictures, weld.Kappa, weld.SigmaPerp, weld.TauPerp,
                        weld.TwoPartTauPar ? tauPar : weld.TauPar1));
  if (fk::FloatSign(weld.Area) > 0) {
    // The stress is recovered from the utilisation, and the sign comes from comparing that with 1:
    // FdA = 215 and a ratio of 0.8 print 172 against 215. FdA therefore has to be the strength the
    // ratio was formed with.
    Put(text, "$War93a$", p(weld.FdA * weld.RatioA) + " " + std::string(Rel(weld.RatioA, 1)) + FormI(weld.FdA));
    Put(text, "$War93b$", p(weld.FdB * weld.RatioB) + " " + std::string(Rel(weld.RatioB, 1)) + FormI(weld.FdB));
  } else {
    // No weld group, no comparison: the values alone, never a pass.
    Put(text, "$War93a$", p(0));
    Put(text, "$War93b$", p(0));
  }
}

// Zero stands for no steel or a material type the strength tables reject. Other exceptions pass
// through to the caller.
double SteelFdOrZero(const framecalc::sections::TMaterial* steel, double t) {
  try {
    return steel != nullptr ? designkernel::SteelFd(steel, t) : 0;
  } catch (const designkernel::InvalidMaterialType&) {
    return 0;
  }
}

double SteelReOrZero(const framecalc::sections::TMaterial* steel, double t) {
  try {
    return steel != nullptr ? designkernel::SteelYieldPoint(steel, t) : 0;
  } catch (const designkernel::InvalidMaterialType&) {
    return 0;
  }
}

double SteelRmOrZero(const framecalc::sections::TMaterial* steel) {
  try {
    return steel != nullptr ? designkernel::SteelTensileStrength(steel) : 0;
  } catch (const designkernel::InvalidMaterialType&) {
    return 0;
  }
}

std::string MaterialName(const framecalc::sections::TMaterial* material) {
  return material != nullptr ? RtfUserText(material->FNazwa) : "";
}

const framecalc::sections::TMaterial* SectionSteel(std::int32_t sectionIndex) {
  const framecalc::sections::TPrzekroj* s = framecalc::sections::SectionTable().Get(sectionIndex);
  if (s == nullptr) return nullptr;
  // A section without a material of its own takes that of its first profile. The result may still
  // be null, which the OrZero readers and MaterialName accept.
  if (s->Material == nullptr && !s->Profiles.empty()) return s->Profiles.front()->FMaterial;
  return s->Material;
}

}  // namespace jointdes::report
