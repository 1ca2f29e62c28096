// The five check-page document templates against the fillers' tables: every
// page block is there, holds every marker and field its page lists, and no
// marker or field its page does not list.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "designpages/cut_rtf_block.h"
#include "platform/testing/test_paths.h"
#include "steeldes/dialog/design_document.h"
#include "steeldes/report/page_fillers.h"

namespace steeldes::report {
namespace {

// A file that cannot be opened reads as an empty string, so callers must check for that or the
// block search fails with a less clear message.
std::string Template(int language) {
  std::ifstream in(platform::testing::TestPath("SHEETS") + "/" + DocumentTemplateName(language), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The "$name$" fields and "(*name " markers of a block.
std::set<std::string> FieldsOf(const std::string& block) {
  std::set<std::string> out;
  for (std::size_t at = block.find('$'); at != std::string::npos;) {
    const std::size_t end = block.find('$', at + 1);
    if (end == std::string::npos) break;
    out.insert(block.substr(at, end + 1 - at));
    // Goes on behind the closing "$", so "$a$ b $c$" gives "$a$" and "$c$" but not "$ b $". A last
    // "$" without a partner ends the scan.
    at = block.find('$', end + 1);
  }
  return out;
}
std::set<std::string> MarkersOf(const std::string& block) {
  std::set<std::string> out;
  for (std::size_t at = block.find("(*"); at != std::string::npos; at = block.find("(*", at + 2)) {
    const std::size_t blank = block.find(' ', at);
    // The blank is part of the name, as in the fillers' tables, which keeps "(*ab " from matching
    // inside "(*abc ".
    if (blank != std::string::npos) out.insert(block.substr(at, blank + 1 - at));
  }
  return out;
}

TEST(DocumentTemplates, EveryBlockHoldsItsPagesMarkersAndFields) {
  MemberRecord record;
  record.DriftLimit = 1;  // every limit chosen: the limits' fields are listed
  PageFillInput in;
  in.Record = &record;
  in.Data.Stress.AvX = in.Data.Stress.AvY = 1;  // both shear areas: page 3 lists its shear fields
  for (int language = 0; language < 5; ++language) {
    const std::string text = Template(language);
    ASSERT_FALSE(text.empty()) << DocumentTemplateName(language);
    // Keyed by the table maker, because labels can share one; their blocks are joined and checked
    // together further down.
    std::map<PageTablesMaker, std::string> pages;
    for (const std::string_view label : kCheckPageLabels) {
      // A fresh copy for each label, so that cutting one block cannot disturb the search for the
      // next.
      std::string source = text;
      const designpages::RtfBlockCut cut = designpages::CutRtfBlock(source, "<" + std::string(label) + ">");
      ASSERT_NE(cut.Position, std::string::npos) << label << " in " << DocumentTemplateName(language);
      const PageTablesMaker maker = CheckPageTablesOf(label);
      ASSERT_NE(maker, nullptr) << label;
      const PageTables t = maker(in);
      std::set<std::string> listed;
      for (const auto& m : t.Markers) listed.insert(m.Marker);
      for (const auto& f : t.Fields) listed.insert(f.Field);
      // The section picture is put in by FillPageText itself and is in no field table, so page 0
      // has to allow it by hand.
      if (label == "0") listed.insert("$Przek$");
      // First direction: a field or marker in the block that the page does not list would be left
      // standing in the finished document.
      for (const std::string& f : FieldsOf(cut.Block)) EXPECT_TRUE(listed.count(f)) << f << " in " << label;
      for (const std::string& m : MarkersOf(cut.Block)) EXPECT_TRUE(listed.count(m)) << m << " in " << label;
      pages[maker] += cut.Block;
    }
    // Second direction, possible only once all labels are read: a listed name may stand in just
    // one of the blocks that share a maker, so it is looked for in their joined text.
    for (const auto& [maker, blocks] : pages) {
      const PageTables t = maker(in);
      for (const auto& m : t.Markers)
        EXPECT_NE(blocks.find(m.Marker), std::string::npos) << m.Marker << " " << language;
      for (const auto& f : t.Fields) EXPECT_NE(blocks.find(f.Field), std::string::npos) << f.Field << " " << language;
    }
  }
}

TEST(DocumentTemplates, CompressionWithBendingShowsBothBucklingPlanesWhicheverAxisIsBent) {
  // Bent about x only, the condition with buckling about y governs (1,380
  // against 1,118): every language's block shows both, each against 1 - Δ.
  MemberRecord record;
  PageFillInput in;
  in.Record = &record;
  in.MemberMinN = -300;
  // Stands in for the formula pictures: it returns the routine's name and its arguments as plain
  // text, so the test can see which condition was drawn and with which numbers.
  in.Echo = [](std::string_view routine, std::initializer_list<double> args) {
    std::string s = "[" + std::string(routine);
    for (double a : args) s += " " + FieldNumber(8, 3, a);
    return s + "]";
  };
  in.Data.Compressed = in.Data.BendsX = 1;
  in.Data.InteractionSides.X = 1.118;
  in.Data.InteractionSides.Y = 1.380;
  // DeltaY is left at its default, so the two conditions differ in this argument too: 0,039 for x
  // and 0,000 for y.
  in.Data.Interaction.DeltaX = 0.039;
  in.Data.Buckling.PhiX = 0.9;
  in.Data.Buckling.PhiY = 0.5;
  // All three labels are filled from the same data, bent about x alone, since the result must not
  // depend on which block is used.
  for (int language = 0; language < 5; ++language)
    for (const char* label : {"9x", "9y", "9xy"}) {
      std::string text = Template(language);
      const designpages::RtfBlockCut cut = designpages::CutRtfBlock(text, "<" + std::string(label) + ">");
      ASSERT_NE(cut.Position, std::string::npos) << label;
      std::string block = cut.Block;
      FillCheckPageReport9(block, in);
      // The arguments are the condition's left side, its Δ and the buckling factor of the same
      // axis, so a mix-up between x and y changes the text and fails the search.
      EXPECT_NE(block.find("[CompressionBendingConditionPicture 1,118 0,039 0,900]"), std::string::npos)
          << label << " " << language;
      EXPECT_NE(block.find("[CompressionBendingConditionPicture 1,380 0,000 0,500]"), std::string::npos)
          << label << " " << language;
    }
}

}  // namespace
}  // namespace steeldes::report
