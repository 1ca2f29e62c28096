// The structure templates the suite ships (data/Szablony) and their section
// sets (written at build time into the build's template folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/testing/program_texts.h"
#include "framecalc/model/formula.h"
#include "framecalc/model/generator_text.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/structure_template.h"
#include "framecalc/model/task_file.h"
#include "framecalc/model/template_sections.h"
#include "framecalc/model/testing/process_state.h"
#include "framecalc/model/tests/task_file_texts.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "platform/core/binary_stream.h"
#include "platform/core/file_stream.h"
#include "platform/core/resources.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"

namespace framecalc::model {
namespace {

namespace fs = std::filesystem;

// TemplateNodes are not involved here: the folder is read by TemplateNames while the tests are
// being registered, before any test body runs.
const fs::path kTemplateFolder = fs::path(platform::testing::SourceDir()) / "data" / "Szablony";
const fs::path kSectionTables = fs::path(platform::testing::SourceDir()) / "data" / "src" / "szablony";

std::vector<std::string> TemplateNames() {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error code a folder that cannot be opened gives an empty list instead of an exception
  // during test registration.
  for (const fs::directory_entry& e : fs::directory_iterator(kTemplateFolder, ec)) {
    if (e.path().extension() == kTemplateFileExtension) names.push_back(e.path().stem().string());
  }
  // Directory order is unspecified; sorting keeps the order of the test instances stable.
  std::sort(names.begin(), names.end());
  return names;
}

// Runs each TEST_P below once per template, the parameter being the file name without its
// extension. Message boxes are collected in boxes_ instead of being shown, and most tests end by
// requiring that there were none.
class ShippedTemplate : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    testing::ExpectTaskFileTexts();
    kernel::testing::ExpectProgramTexts(std::map<int, std::string>{{2202, "WYMIARY:"}, {2203, "FORMULY:"}});
    oldPresenter_ = kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
      boxes_.push_back(text);
      return kernel::kIdOk;
    });
  }
  void TearDown() override {
    // The presenter installed in SetUp holds this fixture's address, so it must not stay behind.
    kernel::SetMessageBoxPresenter(oldPresenter_);
  }

  std::string Base() const { return (kTemplateFolder / GetParam()).string(); }

  // Reads and parses the template; false (with failures) when it cannot.
  void ReadAndParse() {
    // The file is read first because the parser works on TemplateNodeTable. An ASSERT leaves only
    // this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    std::string error;
    ASSERT_TRUE(ReadTemplateFile(Base() + kTemplateFileExtension, &error)) << error;
    ASSERT_TRUE(ParseTemplateText(*TemplateTables().TemplateNodeTable, &error)) << error;
    ASSERT_FALSE(TemplateTables().TemplateDimensions.empty());
  }

  // The range's smallest and largest value as the generator takes them.
  static std::pair<double, double> Range(const TWymiar& d) {
    // The range is text of the form "low,high", either side of which may be empty: ",12" gives
    // -100 and 12, and "3," gives 3 and 100. Without a comma a failure is recorded, the whole text
    // is taken as the low bound and the high bound is 100.
    const std::size_t comma = d.Range.find(',');
    EXPECT_NE(comma, std::string::npos) << d.Name;
    const std::string low = d.Range.substr(0, comma);
    const std::string high = comma == std::string::npos ? "" : d.Range.substr(comma + 1);
    // Bounds are formulas evaluated with the dimensions fetched at this call, so call Range again
    // after changing a dimension.
    const std::vector<FormulaDimension> dims = TemplateFormulaDimensions();
    return {low.empty() ? -100 : EvaluateFormula(low, dims), high.empty() ? 100 : EvaluateFormula(high, dims)};
  }

  std::vector<std::string> boxes_;
  kernel::MessageBoxPresenter oldPresenter_;
};

// Reports a missing or empty template folder, for which the parameterised tests below would have
// no instance to run.
TEST(ShippedTemplates, FolderHoldsTemplatesEachWithASectionTable) {
  const std::vector<std::string> names = TemplateNames();
  EXPECT_FALSE(names.empty()) << kTemplateFolder;
  for (const std::string& name : names) {
    EXPECT_TRUE(fs::exists(kSectionTables / (name + ".csv"))) << name << " has no section set";
  }
}

TEST_P(ShippedTemplate, ReadsWithDimensionsFormulasAndASoundStructure) {
  ASSERT_NO_FATAL_FAILURE(ReadAndParse());
  TTemplateTables& t = TemplateTables();
  const int nodes = t.TemplateNodeCount;
  EXPECT_FALSE(t.TemplateHeader.Position.empty());
  EXPECT_FALSE(t.TemplateHeader.Comment.empty());

  // Every node has one formula, and the formulas give the nodes as drawn.
  std::vector<int> formulasOf(static_cast<std::size_t>(nodes + 1), 0);
  const std::vector<FormulaDimension> dims = TemplateFormulaDimensions();
  for (const TWxy& f : t.TemplateFormulas) {
    // These stop the test instead of only recording a failure, because the number then indexes
    // formulasOf and the node table. Nodes count from 1, hence the vector's nodes + 1 slots with
    // slot 0 unused.
    ASSERT_GE(f.Node, 1);
    ASSERT_LE(f.Node, nodes);
    ++formulasOf[f.Node];
    // The tolerance is half a unit in the third decimal place.
    EXPECT_NEAR(EvaluateFormula(f.FormulaX, dims), t.Node(f.Node).X, 5e-4) << "node " << int(f.Node);
    EXPECT_NEAR(EvaluateFormula(f.FormulaY, dims), t.Node(f.Node).Y, 5e-4) << "node " << int(f.Node);
  }
  // Exactly one: 0 means a node without a formula, 2 a node given twice.
  for (int n = 1; n <= nodes; ++n) EXPECT_EQ(formulasOf[static_cast<std::size_t>(n)], 1) << "node " << n;

  for (const TWymiar& d : t.TemplateDimensions) {
    SCOPED_TRACE(d.Name);
    EXPECT_LE(d.Node1, nodes);
    EXPECT_LE(d.Node2, nodes);
    EXPECT_LE(d.RefNode, nodes);
    // The value may be negative, so its size is tested. A limit of 0.0999 lets 0.1 pass whatever
    // its binary rounding.
    EXPECT_GT(std::abs(d.Value), 0.0999);
    const auto [low, high] = Range(d);
    EXPECT_LE(low, d.Value);
    EXPECT_GE(high, d.Value);
  }

  // Without bars the loop below would pass with nothing checked.
  ASSERT_GT(t.TemplateBarCount, 0);
  for (int i = 1; i <= t.TemplateBarCount; ++i) {
    const TPretRec& b = t.Bar(i);
    EXPECT_LE(b.NodeA, nodes) << "bar " << i;
    EXPECT_LE(b.NodeB, nodes) << "bar " << i;
    EXPECT_GT(b.Length, 0.0999) << "bar " << i;
    EXPECT_GE(b.SectionA, 1) << "bar " << i;
    EXPECT_GE(b.SectionB, 1) << "bar " << i;
  }
  int supports = 0;
  for (int n = 1; n <= nodes; ++n) supports += t.Node(n).Support ? 1 : 0;
  EXPECT_GE(supports, 1);
  // The streamed part is evaluated only when the expectation fails, so front() is not called on an
  // empty vector.
  EXPECT_TRUE(boxes_.empty()) << boxes_.front();
}

// A template whose bar ends on a node it does not give would put a bar on a
// node past the model's count; such a template is refused as unreadable.
TEST_P(ShippedTemplate, IsRefusedWithABarEndOrANodeNumberPastItsNodeCount) {
  // Works on the raw lines of a shipped file: one number is replaced at a time, the result is
  // written to a temporary folder, and the reader must refuse it.
  const platform::Bytes bytes = platform::ReadFileBytes(Base() + kTemplateFileExtension);
  const std::string text(bytes.begin(), bytes.end());
  std::vector<std::string> lines;
  // Splits at '\n' and leaves any '\r' at the end of its line; a last line without '\n' is kept
  // too.
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  // Gives the index of the first line holding the key, or lines.size() when there is none.
  const auto after = [&](const std::string& key) {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(key) != std::string::npos) return i;
    return lines.size();
  };
  const std::size_t nodeCountLine = after("nw=");
  const std::size_t barCountLine = after("np=");
  ASSERT_LT(barCountLine, lines.size());
  // stoi skips leading blanks and stops at the first character that is not a digit, so the rest of
  // the line does no harm.
  const int nw = std::stoi(lines[nodeCountLine].substr(lines[nodeCountLine].find("nw=") + 3));
  // Returns the whole file with one word of one line replaced, words being counted from 0. That
  // line is put together again with two blanks before each word, so its column positions are not
  // kept.
  const auto withWord = [&](std::size_t line, std::size_t word, int value) {
    std::vector<std::string> words;
    std::string w;
    // The added blank closes the last word, which would otherwise not be pushed.
    for (char c : lines[line] + " ") {
      if (c == ' ' || c == '\r') {
        if (!w.empty()) words.push_back(w);
        w.clear();
      } else {
        w += c;
      }
    }
    words[word] = std::to_string(value);
    std::vector<std::string> changed = lines;
    changed[line].clear();
    for (const std::string& x : words) changed[line] += "  " + x;
    changed[line] += "\r";
    std::string out;
    for (const std::string& l : changed) out += l + "\n";
    return out;
  };
  // One line lies between each key line and the rows next to it. With "np=" at index 10, the first
  // bar is at 12 and the last node at 8.
  const std::size_t firstBar = barCountLine + 2, lastBar = after("PODPORY:") - 2, lastNode = barCountLine - 2;
  // Word 0 of a row is its own number, and words 1 and 2 of a bar are its nodes A and B. With nw =
  // 5 the cases give node A = 6, node B = 10, a node row numbered 6, and a second row for node 1.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"first bar's node A past nw", withWord(firstBar, 1, nw + 1)},
      {"last bar's node B past nw", withWord(lastBar, 2, nw + 5)},
      {"last node's line numbered past nw", withWord(lastNode, 0, nw + 1)},
      {"last node's line numbered as node 1", withWord(lastNode, 0, 1)},
  };
  const platform::testing::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = dir.Path() / (GetParam() + kTemplateFileExtension);
    platform::WriteFileBytes(file, platform::Bytes(c.text.begin(), c.text.end()));
    std::string error;
    EXPECT_FALSE(ReadTemplateFile(file.string(), &error));
    // A refused file must leave neither bars nor nodes counted in the shared tables.
    EXPECT_EQ(TemplateTables().TemplateBarCount, 0);
    EXPECT_EQ(TemplateTables().TemplateNodeCount, 0);
  }
  // The unchanged words still read (the rewriting itself breaks nothing).
  const fs::path same = dir.Path() / "same.rsz";
  // Bar 1's own number is written over itself, so only the spacing of the row changes. That ties
  // the refusals above to the numbers and not to the new spacing.
  const std::string unchanged = withWord(firstBar, 0, 1);
  platform::WriteFileBytes(same, platform::Bytes(unchanged.begin(), unchanged.end()));
  std::string error;
  EXPECT_TRUE(ReadTemplateFile(same.string(), &error)) << error;
}

// Follows the way from dimensions through formulas to nodes and back, then through text and back,
// with all dimensions scaled by 1.2.
TEST_P(ShippedTemplate, BuildsItsStructureAtOtherDimensions) {
  ASSERT_NO_FATAL_FAILURE(ReadAndParse());
  TTemplateTables& t = TemplateTables();
  std::vector<double> lengths;
  // The drawn lengths are taken before the nodes move; bar i is at index i - 1.
  for (int i = 1; i <= t.TemplateBarCount; ++i) lengths.push_back(t.Bar(i).Length);

  // Every dimension a fifth larger, still within its range.
  for (TWymiar& d : t.TemplateDimensions) d.Value *= 1.2;
  // A second loop, because a bound may depend on other dimensions and all of them must be scaled
  // before any is checked.
  for (const TWymiar& d : t.TemplateDimensions) {
    const auto [low, high] = Range(d);
    EXPECT_LE(low, d.Value) << d.Name;
    EXPECT_GE(high, d.Value) << d.Name;
  }
  // A copy, since remeasuring and parsing both work on t.TemplateDimensions itself.
  const std::vector<TWymiar> wanted = t.TemplateDimensions;
  const std::vector<FormulaDimension> dims = TemplateFormulaDimensions();
  for (const TWxy& f : t.TemplateFormulas) {
    t.Node(f.Node).X = EvaluateFormula(f.FormulaX, dims);
    t.Node(f.Node).Y = EvaluateFormula(f.FormulaY, dims);
  }

  // The nodes follow the dimensions, and the structure grows alike.
  RemeasureDimensions();
  // The values measured from the moved nodes must equal those the nodes were calculated from.
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    EXPECT_NEAR(t.TemplateDimensions[i].Value, wanted[i].Value, 1e-9) << wanted[i].Name;
  }
  for (int i = 1; i <= t.TemplateBarCount; ++i) {
    const TPretRec& b = t.Bar(i);
    // With every dimension scaled alike the whole shape scales too: a bar drawn 5 long must now
    // measure 6.
    EXPECT_NEAR(TemplateNodeDistance(b.NodeA, b.NodeB), 1.2 * lengths[static_cast<std::size_t>(i - 1)], 1e-6)
        << "bar " << i;
  }

  // Built back into text, the dimensions and formulas read the same.
  const std::vector<TWxy> formulas = t.TemplateFormulas;
  EXPECT_FALSE(BuildTemplateText(GetParam()));
  ASSERT_TRUE(ParseTemplateText(*t.TemplateNodeTable));
  EXPECT_EQ(t.TemplateDimensions, wanted);
  EXPECT_EQ(t.TemplateFormulas, formulas);
  EXPECT_TRUE(boxes_.empty()) << boxes_.front();
}

// Passes the same file through two readers, DecodeTaskFile and the template reader, which must
// agree on the node and bar counts. The dimensions heading has to turn up in the task's generator
// text.
TEST_P(ShippedTemplate, IsATaskFileAsWell) {
  const platform::Bytes bytes = platform::ReadFileBytes(Base() + kTemplateFileExtension);
  const TaskFileContent task = DecodeTaskFile(std::string(bytes.begin(), bytes.end()));
  ASSERT_NO_FATAL_FAILURE(ReadAndParse());
  EXPECT_EQ(task.Tables->NodeCount, TemplateTables().TemplateNodeCount);
  EXPECT_EQ(task.Tables->BarCount, TemplateTables().TemplateBarCount);
  EXPECT_NE(task.GeneratorText.find("WYMIARY:"), std::string::npos);
  EXPECT_TRUE(boxes_.empty()) << boxes_.front();
}

TEST_P(ShippedTemplate, SectionSetHoldsEverySectionItsBarsUse) {
  // The sets and the material library come from the build, so the test is skipped, not failed,
  // when their paths are not given or the files are absent.
  const std::string sectionsDir = platform::testing::TestPath("TEMPLATE_SECTIONS_DIR");
  const std::string library = platform::testing::TestPath("TEMPLATE_SECTIONS_LIBRARY");
  if (sectionsDir.empty() || library.empty()) GTEST_SKIP() << "the template section sets are not part of this build";
  const fs::path base = fs::path(sectionsDir) / GetParam();
  if (!fs::exists(base.string() + ".kvs") || !fs::exists(library)) {
    GTEST_SKIP() << "the template section sets are not built";
  }
  ASSERT_NO_FATAL_FAILURE(ReadAndParse());
  // Starts with an empty table, so that the set's section numbers can be compared directly with
  // the table's.
  sections::ResetSectionTable();
  sections::MaterialList() = sections::TMaterialList::CreateFromFile(library);
  TTemplateTables& t = TemplateTables();
  // The numbers are noted before the load, which may renumber the bars' sections in place.
  std::vector<std::pair<int, int>> used;
  for (int i = 1; i <= t.TemplateBarCount; ++i) used.emplace_back(t.Bar(i).SectionA, t.Bar(i).SectionB);

  EXPECT_TRUE(LoadTemplateSections(base.string()));
  EXPECT_TRUE(boxes_.empty()) << boxes_.front();
  EXPECT_EQ(sections::SectionCount(), t.TemplateSectionCount);
  for (int i = 1; i <= t.TemplateBarCount; ++i) {
    // A new task: the bars keep their numbers, each naming a section of the set.
    EXPECT_EQ(t.Bar(i).SectionA, used[static_cast<std::size_t>(i - 1)].first) << "bar " << i;
    EXPECT_EQ(t.Bar(i).SectionB, used[static_cast<std::size_t>(i - 1)].second) << "bar " << i;
    EXPECT_LE(t.Bar(i).SectionA, t.TemplateSectionCount) << "bar " << i;
  }
  for (int s = 1; s <= sections::SectionCount(); ++s) {
    EXPECT_GT(sections::SectionTable().At(s).Area, 0) << "section " << s;
    EXPECT_FALSE(sections::SectionTable().At(s).Name.empty()) << "section " << s;
  }
  // The section table and the materials outlive the test, so they are reset for the tests that
  // follow.
  sections::ResetSectionTable();
  sections::ResetMaterialState();
}

// Names each instance after its template. GoogleTest accepts only ASCII letters, digits and
// underscores here, so the template file names have to keep to these and be unique.
INSTANTIATE_TEST_SUITE_P(Szablony, ShippedTemplate, ::testing::ValuesIn(TemplateNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
// With an empty name list GoogleTest would add a failing test of its own;
// FolderHoldsTemplatesEachWithASectionTable reports that case instead.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ShippedTemplate);

}  // namespace
}  // namespace framecalc::model
