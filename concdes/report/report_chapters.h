#pragma once
// The chapters of the design report by panel: what a panel's FillText
// hands over, and the label rule that keeps a failed section out.
//
// The dialog calls, per panel of index i (0 to 10):
//   PageLabel: ChapterLabel(i, state.Lambda)        ("*" = no chapter, 803)
//   FillText:  WriteChapter(i, block, ChapterInputsOf(...))
#include <optional>
#include <string>

#include "concdes/report/bending_chapters.h"
#include "concdes/report/general_chapters.h"
#include "concdes/report/shear_crack_chapters.h"
#include "concdes/report/slenderness_chapters.h"
#include "concdes/report/stirrup_deflection_chapters.h"

namespace concdes::report {

// Everything the eleven chapters print.
struct ChapterInputs {
  ReportContext Context;
  SectionFacts Section;
  MaterialFacts Materials;
  ReinforcementFacts Bars;
  ForceFacts Forces;
  BendingFacts Bending;  // the state of the design (chapter 2) or of the check (chapter 5)
  BendingOptions Options;
  SlendernessFacts Slenderness;
  StirrupFacts Stirrups;
  ShearFacts Shear;
  std::optional<ShearSegmentFacts> Segment;
  TensionFacts Tension;
  CrackFacts Crack;
  CrackSectionFacts CrackSection;
  DeflectionFacts Deflection;
};

// The finished chapter of panel `index` from its template block; the
// drawing-sheet panel and any other index leave the block as it is.
std::string WriteChapter(int index, std::string block, const ChapterInputs& inputs);

// The chapter tag of a panel: the index, except that the main-reinforcement
// panel answers "*" when its design failed (Lambda -2) or no reinforcement
// state is left (Lambda above 0), and the capacity panel when its check
// found no capacity state (Lambda 0 or below). "*" keeps the chapter out
// with message 803.
std::string ChapterLabel(int index, double lambda);

}  // namespace concdes::report
