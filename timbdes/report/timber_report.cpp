/*
 * Takes the template apart by tag and puts back what the member needs. The general chapter is cut,
 * filled and reinserted; of the three member chapters just the one matching the section kind
 * returns. The three joint chapters are cut last, and filled copies go in for the joints at ends A
 * and B.
 */
#include "timbdes/report/timber_report.h"

#include "designpages/cut_rtf_block.h"
#include "timbdes/model/joint_stream.h"

namespace timbdes {

namespace {

bool Jointed(std::uint8_t kind) { return kind >= 15 && kind <= 18; }
bool Spaced(std::uint8_t kind) { return kind >= 21 && kind <= 24; }

// Cuts the chapter; when `fill` applies, fills it and puts it back.
void Chapter(std::string& text, std::string_view tag, bool applies, const std::function<void(std::string&)>& fill,
             const std::function<void(std::string&)>& deflection) {
  // The cut comes before the test, so a chapter that does not apply disappears with its tags.
  designpages::RtfBlockCut cut = designpages::CutRtfBlock(text, tag);
  if (!applies || cut.Position == std::string::npos) return;
  if (fill) fill(cut.Block);
  if (deflection) deflection(cut.Block);
  text.insert(cut.Position, cut.Block);
}

}  // namespace

std::string AssembleTimberReport(std::string text, std::uint8_t kind, const TPolacz0* jointA, const TPolacz0* jointB,
                                 const TTimberReportWriters& w) {
  Chapter(text, "<0>", true, w.General, nullptr);
  Chapter(text, "<1z>", Jointed(kind), w.Jointed, w.Deflection);
  Chapter(text, "<1zs>", Spaced(kind), w.Spaced, w.Deflection);
  Chapter(text, "<1>", !Jointed(kind) && !Spaced(kind), w.Solid, w.Deflection);
  designpages::RtfBlockCut pk = designpages::CutRtfBlock(text, "<pk>");
  designpages::RtfBlockCut tr = designpages::CutRtfBlock(text, "<tr>");
  designpages::RtfBlockCut wr = designpages::CutRtfBlock(text, "<wr>");
  // Each cut reports where its chapter stood in the text as the earlier
  // cuts left it; the first of them is where the joints go.
  std::size_t at = std::string::npos;
  // The smallest position stays valid, because the later cuts removed text behind it. In "x <tr>T
  // <tr> y <wr>W <wr> z" the positions are 2 and 5, so the joints start at 2.
  for (const std::size_t p : {pk.Position, tr.Position, wr.Position})
    if (p != std::string::npos && (at == std::string::npos || p < at)) at = p;
  if (at == std::string::npos) return text;
  for (const TPolacz0* joint : {jointA, jointB}) {
    if (!joint || joint->Kind == kJointKindBase) continue;
    const designpages::RtfBlockCut& source = joint->Kind == 4 ? pk : joint->Kind == 5 ? wr : tr;
    if (source.Position == std::string::npos) continue;
    // A copy, since both ends may use the same source chapter.
    std::string chapter = source.Block;
    if (w.Joint) w.Joint(chapter, *joint);
    text.insert(at, chapter);
    at += chapter.size();
  }
  return text;
}

}  // namespace timbdes
