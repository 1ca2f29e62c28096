/*
 * Checks the text format of a task file in both directions: the columns that are written, what is
 * read from the present and older layouts, and how damaged or oversized input is told to the user.
 * The usual path fills the process-wide model, takes a Snapshot, encodes or writes the task, reads
 * it back and compares the model with the snapshot exactly, doubles included. Because those tables
 * are shared, tests that must prove a value came from the file reset or overwrite them before
 * reading. The file uses code page 1250 and CR LF line ends while the strings in the tests are
 * UTF-8, so text is converted before it is compared or shown. The fixture records message boxes
 * instead of showing them.
 */
#include "framecalc/model/task_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/model/generator_text.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/structure_template.h"
#include "framecalc/model/testing/process_state.h"
#include "framecalc/model/tests/task_file_texts.h"
#include "framecalc/model/text_columns.h"
#include "platform/core/cp1250.h"
#include "platform/testing/bytes.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"

namespace framecalc::model {
namespace {


std::string DataFile(const std::string& name) { return platform::testing::TestDataDir() + "/" + name; }

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  // Binary mode keeps the CR LF pairs as given; text mode could translate line ends on some
  // platforms and spoil the byte comparisons.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Splits at CR LF pairs alone; a lone CR or LF stays inside its line. There is one item more than
// there are pairs: "a\r\n" gives "a" and an empty item, and empty input gives one empty item, so
// index 0 exists.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = bytes.find("\r\n", start)) != std::string::npos; start = at + 2) {
    lines.push_back(bytes.substr(start, at - start));
  }
  lines.push_back(bytes.substr(start));
  return lines;
}

// Points at the first line where two files part, for a readable failure.
void ExpectSameBytes(const std::string& expected, const std::string& actual) {
  // Nearly all comparisons end here; the files are split into lines only to describe a difference.
  if (expected == actual) return;
  const auto a = Lines(expected);
  const auto b = Lines(actual);
  // Runs to the longer of the two, so that extra or missing lines at the end are reported as well.
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::string x = i < a.size() ? a[i] : "<none>";
    const std::string y = i < b.size() ? b[i] : "<none>";
    if (x != y) {
      // Lines are numbered from 1 here, as in the program's own messages, while tests that index
      // the result of Lines count from 0.
      ADD_FAILURE() << "line " << i + 1 << "\n expected: [" << platform::Cp1250ToUtf8(x) << "]\n   actual: ["
                    << platform::Cp1250ToUtf8(y) << "]";
      return;
    }
  }
  ADD_FAILURE() << "files differ";
}

double Deg(double degrees) { return degrees * kernel::kPi / 180.0; }

// The length and direction are worked out from the nodes, which must already exist and lie apart,
// or the division would be by zero. From (0, 0) to (0, 4) this gives length 4, cosine 0 and sine
// 1.
void AddBar(int a, int b, std::int32_t release, int sectionA, int sectionB, double bow, double sway, double ej) {
  TModelTables& m = Model();
  TPretRec bar;
  bar.NodeA = a;
  bar.NodeB = b;
  bar.Release = release;
  bar.SectionA = sectionA;
  bar.SectionB = sectionB;
  bar.BowImperfection = bow;
  bar.SwayImperfection = sway;
  bar.EJReduction = ej;
  const double dx = m.Node(b).X - m.Node(a).X;
  const double dy = m.Node(b).Y - m.Node(a).Y;
  bar.Length = std::sqrt(dx * dx + dy * dy);
  bar.CosA = dx / bar.Length;
  bar.SinA = dy / bar.Length;
  // Zero means the bar was not taken. A fatal assertion leaves this helper only, so the calling
  // test goes on.
  ASSERT_NE(model::AddBar(bar), 0);
}

// Nodes are numbered from 1 in the order they are added; bars and supports refer to them by that
// number.
void AddNode(double x, double y) {
  TWezelRec node;
  node.X = x;
  node.Y = y;
  ASSERT_NE(model::AddNode(node), 0);
}

// Fields not passed here, such as the design-value option and the schedule link, keep their
// defaults; callers that need them set them on the result.
TObcPretaRec Load(std::uint8_t kind, char group, double angle, double ao, double bo, double p1, double p2) {
  TObcPretaRec load;
  load.Kind = kind;
  load.Group = group;
  load.Angle = angle;
  load.Ao = ao;
  load.Bo = bo;
  load.P1 = p1;
  load.P2 = p2;
  return load;
}

// A small frame with every support and load kind, four load groups with
// relations of every code, criteria, a comment with line breaks and a
// generator tail. Values are those the columns hold exactly, and the model
// is already in the state a read leaves it in (joints, group table).
void BuildFixtureModel() {
  TModelTables& m = Model();
  AddNode(0, 0);
  AddNode(0, 4);
  AddNode(6, 5.2);
  AddNode(12, 4);
  AddNode(12, 0);
  AddNode(18, 0);
  AddNode(18, 4);
  // The six bars vary release, sections, imperfections and stiffness factor, so that a column read
  // into the wrong field shows up in the comparison.
  AddBar(1, 2, kReleaseRigidRigid, 2, 2, 0.003333, 0.005, 1.0);
  AddBar(2, 3, kReleaseRigidHinge, 1, 1, 0, 0, 0.8);
  AddBar(3, 4, kReleaseHingeRigid, 1, 1, 0, 0.0025, 1.0);
  AddBar(4, 5, kReleaseRigidRigid, 2, 3, 0.002, 0, 1.0);
  AddBar(4, 7, kReleaseRigidRigid, 4, 4, 0, 0, 1.25);
  AddBar(5, 6, kReleaseCable, 5, 5, 0, 0, 1.0);

  auto fixed = std::make_shared<TPodporaRec>();
  fixed->Kind = kSupportFixed;
  fixed->Dx = 0;
  fixed->Dy = 1.5e-5;
  fixed->DFi = 0.00025;
  fixed->Wx = 0.001;
  fixed->Wy = -0.002;
  // Rotations are held in radians but stand in the file in degrees.
  fixed->FI = Deg(0.5);
  m.Node(1).Support = fixed;
  auto roller = std::make_shared<TPodporaRec>();
  roller->Kind = kSupportRoller;
  roller->Angle = 22.4;  // written so that it reads back as it is
  roller->Do = 1.234567e-5;
  m.Node(5).Support = roller;
  auto pin = std::make_shared<TPodporaRec>();
  pin->Kind = kSupportPin;
  pin->Dx = 0.00025;
  pin->Wy = -0.005;
  m.Node(6).Support = pin;
  auto clamp = std::make_shared<TPodporaRec>();
  clamp->Kind = kSupportSlidingClamp;
  clamp->Angle = -90;
  clamp->DFi = 1e-6;
  clamp->Wo = 0.01;
  clamp->FI = Deg(90);
  m.Node(7).Support = clamp;

  auto& bar1 = m.Bar(1);
  // A single force has one position, yet Bo is set to the bar's length, because that is what a
  // read leaves there and the snapshot compares the whole load.
  bar1.Loads.push_back(Load(kLoadForce, 'A', -90, 2, bar1.Length, 15.5, 0));
  auto& bar2 = m.Bar(2);
  TObcPretaRec design = Load(kLoadDistributed, 'A', -90, 0.5, 5.5, 3.25, 4.75);
  design.Option = 1;
  bar2.Loads.push_back(design);
  bar2.Loads.push_back(Load(kLoadDistributedX, 'B', 0, 0, 6, 1.2, 1.2));
  auto& bar3 = m.Bar(3);
  TObcPretaRec linked = Load(kLoadDistributedY, 'B', 0, 1, 4.5, -0.8, -1.6);
  // All three identifiers and four factors differ, so an exchange of two of them would be noticed.
  linked.ScheduleEntry.SetId(0, 3);
  linked.ScheduleEntry.SetId(1, 7);
  linked.ScheduleEntry.SetId(2, 9);
  linked.ScheduleFactors = {1.35, 1.5, 0.9, 1.0};
  bar3.Loads.push_back(linked);
  bar3.Loads.push_back(Load(kLoadTrapezoid, 'C', 45.5, 1, 3, -2.5, 0));
  auto& bar4 = m.Bar(4);
  bar4.Loads.push_back(Load(kLoadMoment, 'B', 0, 2, bar4.Length, 12.5, 0));
  auto& bar5 = m.Bar(5);
  bar5.Loads.push_back(Load(kLoadTemperature, 'C', 0, 0, bar5.Length, 20, -10));
  auto& bar6 = m.Bar(6);
  bar6.Loads.push_back(Load(kLoadDistributed, 'D', -90, 0, 6, 0.35, 0.35));

  m.GroupCount = 4;
  m.Group(1) = TGrupaObcRec{'A', "Ciężar własny", kGroupPermanent, 1.0, 1, 1.35, 1.0, 0};
  m.Group(2) = TGrupaObcRec{'B', "Śnieg", kGroupVariable, 0.5, 1, 1.5, 0, 0};
  m.Group(3) = TGrupaObcRec{'C', "Wyjątkowe – pożar", kGroupAccidental, 0, 2, 1.0, 1.0, 0};
  m.Group(4) = TGrupaObcRec{'D', "Wiatr", kGroupVariable, 0, 2, 1.5, 0, 0};
  m.Relation(1, 1) = 1;  // "D"
  m.Relation(2, 2) = 0;  // "A"
  m.Relation(3, 3) = 4;
  m.Relation(4, 4) = 4;
  m.Relation(1, 2) = 2;
  m.Relation(1, 3) = 3;
  m.Relation(1, 4) = 4;
  m.Relation(2, 3) = 0;
  m.Relation(2, 4) = 1;
  m.Relation(3, 4) = 4;
  // These lower-triangle values are there to be lost: after reading, both cells must hold
  // kRelationNone.
  m.Relation(2, 1) = 0;  // the lower triangle is not stored
  m.Relation(4, 3) = 2;
  // Group C is left out, so the set of active groups differs from the set of defined ones.
  m.ActiveGroups = GroupLetterBit('A') | GroupLetterBit('B') | GroupLetterBit('D');
  m.MinFactorGroups = GroupLetterBit('A');
  m.SelfWeight = 1;
  m.Settlements = 1;
  m.SelfWeightFactor = 1.1;
  m.CombinationCriteria[0] = {"A", "B+C+D"};
  m.CombinationCriteria[1] = {"A+B", "D"};
  // Rows 2 to 7 stay empty between used ones, and this row has an empty first part and letters
  // outside ASCII; position and encoding must both survive.
  m.CombinationCriteria[8] = {"", "ąę"};

  // Called once the bars, loads and groups are in place, so that a snapshot taken afterwards can
  // equal the model read back.
  UpdateNodeJoints();
  NormalizeLoadGroups();

  TTaskState& task = TaskState();
  task.Metryka.CreationDate = "17.12.2024 09:30";
  task.Metryka.Position = "Hala A, oś 3";
  task.Metryka.Comment = "Rama portalowa\r\nDruga linia: żółć – próba\r\n";
  task.PrintSchemeScale = 1.25;
  task.TaskSchemeScale = 50;
  kernel::Parametry2D().SkalaSchematu = 0.75;
  // False means that the whole text fitted and nothing was cut.
  ASSERT_FALSE(
      SetGeneratorText("WYMIARY: \r\nX  1  5  1 -2  1  L   4,24 \r\nY  1  2  1  2  1  H   2,8 \r\n \r\nFORMULY: \r\n 1 "
                       "0,0 \r\n 2 0,H \r\n"));
}

// What the fixture holds, kept apart from the process-wide model.
struct Snapshot {
  std::vector<std::pair<double, double>> Nodes;
  // Holds copies of the support records, not the pointers of the model, so later changes to the
  // model cannot alter the snapshot.
  std::vector<std::shared_ptr<TPodporaRec>> Supports;
  std::vector<TPretRec> Bars;
  std::vector<std::vector<TObcPretaRec>> Loads;
  std::vector<TGrupaObcRec> Groups;
  // Relations on and above the diagonal, row by row: four groups give 4 + 3 + 2 + 1 = 10 entries.
  std::vector<std::uint8_t> UpperRelations;
  std::uint32_t Active = 0, MinFactor = 0, Used = 0;
  std::uint8_t SelfWeight = 0, Settlements = 0;
  double SelfWeightFactor = 0;
  LogKombType Criteria;
  TMetryka Metryka;
  double PrintScale = 0, TaskScale = 0, DrawingScale = 0;
  std::string Generator;

  static Snapshot Take() {
    const TModelTables& m = Model();
    Snapshot s;
    for (int k = 1; k <= m.NodeCount; ++k) {
      s.Nodes.emplace_back(m.Node(k).X, m.Node(k).Y);
      s.Supports.push_back(m.Node(k).Support ? std::make_shared<TPodporaRec>(*m.Node(k).Support) : nullptr);
    }
    for (int i = 1; i <= m.BarCount; ++i) {
      s.Bars.push_back(m.Bar(i));
      s.Loads.emplace_back(m.Bar(i).Loads.begin(), m.Bar(i).Loads.end());
    }
    for (int i = 1; i <= m.GroupCount; ++i) {
      s.Groups.push_back(m.Group(i));
      for (int j = i; j <= m.GroupCount; ++j) s.UpperRelations.push_back(m.Relation(i, j));
    }
    s.Active = m.ActiveGroups;
    s.MinFactor = m.MinFactorGroups;
    s.Used = m.UsedGroups;
    s.SelfWeight = m.SelfWeight;
    s.Settlements = m.Settlements;
    s.SelfWeightFactor = m.SelfWeightFactor;
    s.Criteria = m.CombinationCriteria;
    s.Metryka = TaskState().Metryka;
    s.PrintScale = TaskState().PrintSchemeScale;
    s.TaskScale = TaskState().TaskSchemeScale;
    s.DrawingScale = kernel::Parametry2D().SkalaSchematu;
    s.Generator = GeneratorText();
    return s;
  }

  // Expects the model to hold exactly what was captured. Counts are checked with fatal assertions,
  // because the loops after them index the captured vectors by the model's numbers.
  void ExpectMatchesModel() const {
    const TModelTables& m = Model();
    ASSERT_EQ(m.NodeCount, static_cast<int>(Nodes.size()));
    EXPECT_EQ(m.NodeRecordCount, m.NodeCount);
    for (int k = 1; k <= m.NodeCount; ++k) {
      SCOPED_TRACE("node " + std::to_string(k));
      EXPECT_EQ(m.Node(k).X, Nodes[k - 1].first);
      EXPECT_EQ(m.Node(k).Y, Nodes[k - 1].second);
      // Either both sides have a support or neither has, which makes the dereference below valid.
      ASSERT_EQ(m.Node(k).Support != nullptr, Supports[k - 1] != nullptr);
      if (Supports[k - 1]) {
        EXPECT_EQ(*m.Node(k).Support, *Supports[k - 1]);
      }
    }
    ASSERT_EQ(m.BarCount, static_cast<int>(Bars.size()));
    EXPECT_EQ(m.BarRecordCount, m.BarCount);
    for (int i = 1; i <= m.BarCount; ++i) {
      SCOPED_TRACE("bar " + std::to_string(i));
      const TPretRec& a = m.Bar(i);
      const TPretRec& b = Bars[i - 1];
      // Bars are compared field by field rather than as whole records, so a new field of TPretRec
      // that belongs in the file must be added here by hand.
      EXPECT_EQ(a.NodeA, b.NodeA);
      EXPECT_EQ(a.NodeB, b.NodeB);
      EXPECT_EQ(a.Release, b.Release);
      EXPECT_EQ(a.SectionA, b.SectionA);
      EXPECT_EQ(a.SectionB, b.SectionB);
      EXPECT_EQ(a.BowImperfection, b.BowImperfection);
      EXPECT_EQ(a.SwayImperfection, b.SwayImperfection);
      EXPECT_EQ(a.EJReduction, b.EJReduction);
      EXPECT_EQ(a.Length, b.Length);
      EXPECT_EQ(a.CosA, b.CosA);
      EXPECT_EQ(a.SinA, b.SinA);
      EXPECT_EQ(std::vector<TObcPretaRec>(a.Loads.begin(), a.Loads.end()), Loads[i - 1]);
    }
    ASSERT_EQ(m.GroupCount, Groups.size());
    // Walks the flat list in the same order in which Take filled it; the two loops must stay
    // alike.
    std::size_t r = 0;
    for (int i = 1; i <= m.GroupCount; ++i) {
      EXPECT_EQ(m.Group(i), Groups[i - 1]) << "group " << i;
      for (int j = i; j <= m.GroupCount; ++j) EXPECT_EQ(m.Relation(i, j), UpperRelations[r++]) << i << "," << j;
    }
    EXPECT_EQ(m.ActiveGroups, Active);
    EXPECT_EQ(m.MinFactorGroups, MinFactor);
    EXPECT_EQ(m.UsedGroups, Used);
    EXPECT_EQ(m.SelfWeight, SelfWeight);
    EXPECT_EQ(m.Settlements, Settlements);
    EXPECT_EQ(m.SelfWeightFactor, SelfWeightFactor);
    EXPECT_EQ(m.CombinationCriteria, Criteria);
    TMetryka header = TaskState().Metryka;
    // Reading stamps the header anew, so the stamp is taken from the snapshot and drops out of the
    // comparison.
    header.TimeStamp = Metryka.TimeStamp;
    EXPECT_EQ(header, Metryka);
    EXPECT_EQ(TaskState().PrintSchemeScale, PrintScale);
    EXPECT_EQ(TaskState().TaskSchemeScale, TaskScale);
    EXPECT_EQ(kernel::Parametry2D().SkalaSchematu, DrawingScale);
    EXPECT_EQ(GeneratorText(), Generator);
  }
};

class TaskFileTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::ExpectTaskFileTexts(); }

  void SetUp() override {
    // The presenter records "caption | text" and answers OK. Expected strings must use the same
    // separator.
    old_ = kernel::SetMessageBoxPresenter([this](const std::string& caption, const std::string& text, unsigned) {
      shown_.push_back(caption + " | " + text);
      return kernel::kIdOk;
    });
  }
  void TearDown() override {
    // The recording presenter points at this object, so the former one is put back before the
    // object goes.
    kernel::SetMessageBoxPresenter(old_);
  }

  // Gives the name without an extension; writing and reading a task append ".kvt" themselves.
  std::string Name(const std::string& base) const { return (dir_ / base).string(); }

  // Reads a fixture's bytes as the task file "<dir>/<base>.kvt".
  bool ReadFixture(const std::string& bytes, const std::string& base = "zadanie") {
    // Writes the bytes untouched, so a test can feed in damaged or older content that the encoder
    // would not produce.
    WriteBytes(dir_ / (base + ".kvt"), bytes);
    return ReadTaskFile(Name(base));
  }

  platform::testing::TempDir dir_;
  std::vector<std::string> shown_;
  kernel::MessageBoxPresenter old_;
};

// ---------------------------------------------------------------- number columns

TEST(TextColumnsTest, PascalWidthFormats) {
  struct Case {
    std::string actual, expected;
  };
  // The default exponent format is 10 wide with one decimal, and at width 12 it gains two more
  // decimals. 9.96 rounds up to 10.0 and is rescaled to 1.0E+0001. A value too wide for its field,
  // like 1234567.891 in 8 places, widens it rather than being cut, and a negative value that
  // rounds to zero loses its sign.
  const Case cases[] = {
      {ColumnExp(0.00025), " 2.5E-0004"},
      {ColumnExp(0), " 0.0E+0000"},
      {ColumnExp(-1234), "-1.2E+0003"},
      {ColumnExp(1250), " 1.3E+0003"},  // halves away from zero
      {ColumnExp(9.96), " 1.0E+0001"},
      {ColumnExp(1e-12), " 1.0E-0012"},
      {ColumnExp(2.5e-4, 12), " 2.500E-0004"},
      {ColumnFixed(22.4, 8, 0), "      22"},
      {ColumnFixed(2.5, 8, 0), "       3"},
      {ColumnFixed(-2.5, 8, 0), "      -3"},
      {ColumnFixed(0.125, 0, 2), "0.13"},
      {ColumnFixed(2.675, 0, 2), "2.67"},  // 2.67499999... as a double
      {ColumnFixed(-0.0004, 8, 3), "   0.000"},
      {ColumnFixed(1.1, 5, 2), " 1.10"},
      {ColumnFixed(1234567.891, 8, 3), "1234567.891"},
      {ColumnFixed(0.5, 0, 0), "1"},
      {ColumnFixed(999.9996, 8, 3), "1000.000"},
      {ColumnInt(7, 3), "  7"},
      {ColumnInt(1234, 3), "1234"},
      {ColumnInt(-1), "-1"},
      {ColumnBlank(3), "   "},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(TextColumnsTest, ExactFormatsKeepTheColumnWhileTheValueFits) {
  // The width is a minimum: 22.4 keeps to 8 places with the decimal it needs, though none was
  // asked for, while -123.456789 takes 11.
  EXPECT_EQ(ColumnFixedExact(22, 8, 0), "      22");
  EXPECT_EQ(ColumnFixedExact(22.4, 8, 0), "    22.4");
  EXPECT_EQ(ColumnFixedExact(-123.456789, 8, 0), "-123.456789");
  EXPECT_EQ(ColumnExpExact(0.00025), " 2.5E-0004");
  EXPECT_EQ(ColumnExpExact(0), " 0.0E+0000");
  EXPECT_EQ(ColumnExpExact(1.234567e-5), " 1.234567E-0005");
  EXPECT_EQ(ColumnExpExact(-3e10), "-3.0E+0010");
  // None of these has a short exact decimal form or a plain size, so they show whether enough
  // digits are written for the same double to come back.
  for (double v : {1.0 / 3.0, 22.4, -1e-7 / 3.0, 123456.789e-20, 6.02214076e23}) {
    double back = 0;
    std::string text = ColumnExpExact(v);
    // The padding is cut off first, as the parser is given a bare token.
    ASSERT_TRUE(ParseRealToken(text.substr(text.find_first_not_of(' ')), back)) << text;
    EXPECT_EQ(back, v) << text;
    text = ColumnFixedExact(v, 8, 0);
    ASSERT_TRUE(ParseRealToken(text.substr(text.find_first_not_of(' ')), back)) << text;
    EXPECT_EQ(back, v) << text;
  }
}

TEST(TextColumnsTest, NumberTokens) {
  double v = 0;
  EXPECT_TRUE(ParseRealToken("2.5E-0004", v));
  EXPECT_EQ(v, 0.00025);
  EXPECT_TRUE(ParseRealToken("-12", v));
  EXPECT_EQ(v, -12);
  EXPECT_TRUE(ParseRealToken("+.5", v));
  EXPECT_EQ(v, 0.5);
  // A decimal comma, trailing letters, doubled signs and the words for infinity and not-a-number
  // are all refused, so none of them can enter the model as a coordinate.
  for (const char* bad : {"", "1,5", "abc", "1.5x", "inf", "nan", "--1", "+-1"})
    EXPECT_FALSE(ParseRealToken(bad, v)) << bad;
  std::int64_t n = 0;
  EXPECT_TRUE(ParseIntToken("+42", n));
  EXPECT_EQ(n, 42);
  // A real with a zero fraction is not an integer here either.
  for (const char* bad : {"", "4.0", "x", "++4"}) EXPECT_FALSE(ParseIntToken(bad, n)) << bad;
}

// ---------------------------------------------------------------- golden file

TEST_F(TaskFileTest, FixtureModelWritesTheGoldenFileAndReadsBackTheSame) {
  BuildFixtureModel();
  const Snapshot before = Snapshot::Take();
  const std::string golden = platform::testing::FileContents(DataFile("golden.kvt"));
  ASSERT_FALSE(golden.empty());
  // Compared in memory first, because a mismatch is then reported by line; the file on disk is
  // checked right after against the same bytes.
  ExpectSameBytes(golden, EncodeTaskFile());

  ASSERT_TRUE(WriteTaskFile(Name("zadanie")));
  EXPECT_EQ(platform::testing::FileContents(dir_ / "zadanie.kvt"), golden);
  EXPECT_EQ(TaskState().TaskSaved, 1);

  // Every store the file fills is emptied, so whatever matches the snapshot afterwards came from
  // the file.
  ResetModel();
  ResetTaskState();
  kernel::ResetParametry2D();
  ClearGeneratorText();
  TaskState().TaskSaved = 0;
  // Rows of a former template are planted here; reading a task has to remove them.
  TemplateTables().TemplateDimensions.push_back({});
  TemplateTables().TemplateFormulas.push_back({});
  ASSERT_TRUE(ReadTaskFile(Name("zadanie")));
  EXPECT_TRUE(TemplateTables().TemplateDimensions.empty());
  EXPECT_TRUE(TemplateTables().TemplateFormulas.empty());
  EXPECT_TRUE(shown_.empty());
  before.ExpectMatchesModel();
  // The lower triangle is not stored.
  EXPECT_EQ(Model().Relation(2, 1), kRelationNone);
  EXPECT_EQ(Model().Relation(4, 3), kRelationNone);
  // The angle keeps its decimals; clamped rotations come back from degrees.
  EXPECT_EQ(Model().Node(5).Support->Angle, 22.4);
  EXPECT_EQ(Model().Node(7).Support->FI, kernel::kPi / 2);
  EXPECT_EQ(Model().Node(1).Support->DFi, 0.00025);
  EXPECT_EQ(Model().Node(5).Support->Do, 1.234567e-5);
  // The comment comes back byte for byte, and so does the whole file.
  EXPECT_EQ(TaskState().Metryka.Comment, "Rama portalowa\r\nDruga linia: żółć – próba\r\n");
  // The snapshot comparison ignores the stamp, so that it was set at all is checked here.
  EXPECT_NE(TaskState().Metryka.TimeStamp, 0u);
  // Encoding what was read must give the same bytes, so repeated opening and saving does not
  // drift.
  ExpectSameBytes(golden, EncodeTaskFile());

  EXPECT_EQ(TaskState().TaskSaved, 1);
  // A task just read needs no emergency copy until it is changed.
  EXPECT_EQ(TaskState().EmergencyCopyCurrent, 1);
  EXPECT_EQ(Model().ResultsValid, 0);
  EXPECT_EQ(Model().CombinationResultsValid, 0);
}

TEST(TaskCommentTest, AnUntouchedCommentKeepsItsBytesAndAnEditedOneGetsCrLf) {
  struct Case {
    const char* asRead;
    const char* edited;
    const char* stored;
  };
  // The edited text has bare LF line ends. If it equals the text read apart from line ends, the
  // bytes read are kept, even odd ones like "a\nb\rc". Otherwise every LF becomes CR LF: "a\nb\nc"
  // is stored as "a\r\nb\r\nc".
  const Case cases[] = {
      {"Rama portalowa,\r\nsłupy HEB 200.", "Rama portalowa,\nsłupy HEB 200.", "Rama portalowa,\r\nsłupy HEB 200."},
      {"a\nb\rc", "a\nb\nc", "a\nb\rc"},  // odd line ends read stay as they were
      {"jedna linia", "jedna linia", "jedna linia"},
      {"", "", ""},
      {"a\r\nb", "a\nb\nc", "a\r\nb\r\nc"},
      {"a\r\nb", "a b", "a b"},
      {"", "nowy\nkomentarz", "nowy\r\nkomentarz"},
      {"a\r\nb", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CommentAfterEdit(c.asRead, c.edited), c.stored) << c.edited;
}

TEST_F(TaskFileTest, GoldenFileLayout) {
  const auto lines = Lines(platform::testing::FileContents(DataFile("golden.kvt")));
  // Spot checks of the columns, in code page 1250.
  EXPECT_EQ(lines[0], "Wersja: 2569");
  // The length counts characters with line ends: 14 + 2 for the first line and 25 + 2 for the
  // second make 43. UTF-8 bytes would give more.
  EXPECT_EQ(lines[3], "Komentarz: 43");
  EXPECT_EQ(lines[4], "Rama portalowa");
  EXPECT_EQ(platform::Cp1250ToUtf8(lines[5]), "Druga linia: żółć – próba");
  EXPECT_EQ(lines[6], "");  // the comment's own last line end
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(lines[8], "Skala schematu wydruku: 1.250");
  EXPECT_EQ(lines[9], "Skala schematu: 50.0");
  EXPECT_EQ(lines[10], "Skala rysunku:  0.750");
  EXPECT_EQ(lines[14], "  1     0.000     0.000      ");
  EXPECT_EQ(lines[16], "  3     6.000     5.200      ");
  // The row of bar 2, which runs from node 2 to node 3 and has section 1 at both ends, no
  // imperfections and a stiffness factor of 0.8.
  EXPECT_EQ(lines[25], "  2     2     3     1      1  1      0.000000    0.000000      0.800");
}

// ---------------------------------------------------------------- older versions

struct VersionCase {
  // One row per sample: the file, and which parts of the present layout it already has. The three
  // samples with most parts missing show which defaults the reader fills in.
  const char* File;
  std::uint16_t Version;
  const char* CreationDate;
  const char* Comment;
  double PrintScale;
  // False when the file has no task and drawing scales; both then have to read as 1.0.
  bool HasScales;
  bool GroupKinds;  // group rows with kind, rank and three factors
  bool Option;      // loads with the design-value option
  int ScheduleIds;  // identifiers of the schedule link: 0, 1 or 3
};

TEST_F(TaskFileTest, OlderVersionsReadAsTheirLayoutsSay) {
  const VersionCase cases[] = {
      {"v245.kvt", 245, "", "", 1.0, false, false, false, 0},
      {"v250.kvt", 250, "", "", 1.0, false, true, false, 0},
      {"v330.kvt", 330, "01.02.1999", "Stary\r\nkomentarz", 1.0, true, true, false, 0},
      {"v520.kvt", 520, "01.02.2001", "", 1.0, true, true, true, 0},
      {"v701.kvt", 701, "01.02.2003", "", 1.0, true, true, true, 1},
      {"v901.kvt", 901, "01.02.2005", "", 1.0, true, true, true, 3},
      {"v2566.kvt", 2566, "01.02.2009", "x", 1.0, true, true, true, 3},
      {"v2567.kvt", 2567, "01.02.2010", "", 2.5, true, true, true, 3},
  };
  for (const VersionCase& c : cases) {
    SCOPED_TRACE(c.File);
    // Without the resets, a value left by the sample before could pass for a default of the
    // reader.
    ResetModel();
    ResetTaskState();
    kernel::ResetParametry2D();
    const std::string bytes = platform::testing::FileContents(DataFile(c.File));
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(DecodeTaskFile(bytes).Version, c.Version);
    ASSERT_TRUE(ReadFixture(bytes));
    EXPECT_TRUE(shown_.empty()) << shown_.front();
    const TModelTables& m = Model();
    const TTaskState& task = TaskState();
    EXPECT_EQ(task.Metryka.CreationDate, c.CreationDate);
    EXPECT_EQ(task.Metryka.Position, "Stara rama");
    EXPECT_EQ(task.Metryka.Comment, c.Comment);
    EXPECT_EQ(task.PrintSchemeScale, c.PrintScale);
    EXPECT_EQ(task.TaskSchemeScale, c.HasScales ? 20.0 : 1.0);
    EXPECT_EQ(kernel::Parametry2D().SkalaSchematu, c.HasScales ? 0.5 : 1.0);

    ASSERT_EQ(m.NodeCount, 3);
    EXPECT_EQ(m.Node(3).X, 5.0);
    EXPECT_EQ(m.Node(3).Y, 0.0);
    ASSERT_EQ(m.BarCount, 2);
    EXPECT_EQ(m.Bar(1).EJReduction, c.Version == 245 ? 1.0 : 0.9);  // no EJ column in the oldest file
    EXPECT_EQ(m.Bar(2).EJReduction, 1.0);
    EXPECT_EQ(m.Bar(2).Length, std::sqrt(9.0 + 16.0));
    ASSERT_TRUE(m.Node(1).Support);
    EXPECT_EQ(m.Node(1).Support->Kind, kSupportFixed);
    EXPECT_EQ(m.Node(1).Support->Angle, 22);
    ASSERT_TRUE(m.Node(3).Support);
    EXPECT_EQ(m.Node(3).Support->Kind, kSupportRoller);
    EXPECT_EQ(m.Settlements, 0);
    EXPECT_EQ(m.SelfWeight, 1);

    ASSERT_EQ(m.GroupCount, 2);
    const TGrupaObcRec& a = m.Group(1);
    EXPECT_EQ(a.Letter, 'A');
    EXPECT_EQ(a.Name, "Stałe");
    EXPECT_EQ(a.GammaMax, 1.3);
    // Without a kind column the group reads as variable, and its smaller factor takes the value of
    // the larger one, 1.3.
    EXPECT_EQ(a.Kind, c.GroupKinds ? kGroupPermanent : kGroupVariable);
    EXPECT_EQ(a.GammaMin, c.GroupKinds ? 1.0 : 1.3);
    EXPECT_EQ(a.Rank, 1);
    EXPECT_EQ(m.Group(2).LongTermFactor, c.GroupKinds ? 0.5 : 1.0);
    EXPECT_EQ(m.Relation(1, 2), 2);
    EXPECT_EQ(m.ActiveGroups, GroupLetterBit('A') | GroupLetterBit('B'));

    const TObcPretaRec& force = m.Bar(1).Loads[0];
    EXPECT_EQ(force.Kind, kLoadForce);
    EXPECT_EQ(force.P1, 10.0);
    EXPECT_EQ(force.Bo, m.Bar(1).Length);
    EXPECT_EQ(force.Option, c.Option ? 1 : 0);
    // Without a link the identifiers are -1, 0, 0; a file with one identifier gives 4, 0, 0, and
    // one with three gives 4, 5, 6.
    EXPECT_EQ(force.ScheduleEntry.Id(0), c.ScheduleIds > 0 ? 4 : -1);
    EXPECT_EQ(force.ScheduleEntry.Id(1), c.ScheduleIds == 3 ? 5 : 0);
    EXPECT_EQ(force.ScheduleEntry.Id(2), c.ScheduleIds == 3 ? 6 : 0);
    EXPECT_EQ(force.ScheduleFactors[0], c.ScheduleIds > 0 ? 1.2 : 1.0);
    const TObcPretaRec& snow = m.Bar(2).Loads[0];
    EXPECT_EQ(snow.Kind, kLoadDistributedY);
    EXPECT_EQ(snow.Group, 'B');  // the letters Y and Z before it are no groups

    EXPECT_EQ(m.CombinationCriteria[0].Optional, "A+B");
    EXPECT_EQ(GeneratorText(), "");
  }
}

TEST_F(TaskFileTest, VersionLineWithOneOrTwoNumbers) {
  // The empty task's file after its version line.
  const std::string empty = platform::testing::FileContents(DataFile("empty.kvt"));
  // Everything after the first line end, so each case can put its own version line in front of a
  // valid file.
  const std::string body = empty.substr(empty.find("\r\n") + 2);
  // Two numbers combine as first times 256 plus second: 10 * 256 + 9 = 2569, the same as the
  // single number. Blanks and trailing words do not matter.
  for (const char* line : {"Wersja: 10 9", "Wersja: 2569", "Wersja:   10   9  ", "Wersja: 2569 abc"}) {
    EXPECT_EQ(DecodeTaskFile(std::string(line) + "\r\n" + body).Version, 2569) << line;
  }
  EXPECT_EQ(DecodeTaskFile("Wersja: 10 256\r\n" + body).Version, 10) << "minor past 255 is ignored";
}

// ---------------------------------------------------------------- edge cases

TEST_F(TaskFileTest, EmptyModel) {
  // Encoded before the model is filled, so these are the bytes of a task with nothing in it.
  const std::string bytes = EncodeTaskFile();
  ExpectSameBytes(platform::testing::FileContents(DataFile("empty.kvt")), bytes);
  const auto lines = Lines(bytes);
  EXPECT_EQ(platform::Cp1250ToUtf8(lines[9]), "WĘZŁY:     nw=0");
  EXPECT_EQ(lines[10], "nr:     X:        Y:         ");
  EXPECT_EQ(lines[11], "");

  // The model is filled first, so the zeros below show that reading an empty task clears what was
  // there.
  BuildFixtureModel();
  ASSERT_TRUE(ReadFixture(bytes));
  EXPECT_EQ(Model().NodeCount, 0);
  EXPECT_EQ(Model().BarCount, 0);
  EXPECT_EQ(Model().GroupCount, 0);
  EXPECT_EQ(Model().UsedGroups, 0u);
  EXPECT_EQ(GeneratorText(), "");
  EXPECT_EQ(TaskState().Metryka.Comment, "");
}

TEST_F(TaskFileTest, ElevenNodesOnePerLineTwelveInFourColumns) {
  // Node k + 1 lies at (k, 0.5 k), which makes the node in each printed row easy to recognise.
  for (int k = 0; k < 11; ++k) AddNode(k, 0.5 * k);
  auto lines = Lines(EncodeTaskFile());
  EXPECT_EQ(platform::Cp1250ToUtf8(lines[9]), "WĘZŁY:     nw=11");
  EXPECT_EQ(lines[10], "nr:     X:        Y:         ");
  EXPECT_EQ(lines[11], "  1     0.000     0.000      ");
  EXPECT_EQ(lines[21], " 11    10.000     5.000      ");
  EXPECT_EQ(lines[22], "");

  AddNode(11, 5.5);
  lines = Lines(EncodeTaskFile());
  EXPECT_EQ(lines[10], std::string("nr:     X:        Y:         ") + "nr:     X:        Y:         " +
                           "nr:     X:        Y:         " + "nr:     X:        Y:         ");
  // With twelve nodes the numbers run down the columns: 12 / 4 gives 3 rows, the first holding
  // nodes 1, 4, 7 and 10, and the third starting with node 3.
  EXPECT_EQ(lines[11],
            "  1     0.000     0.000        4     3.000     1.500        7     6.000     3.000      "
            " 10     9.000     4.500      ");
  EXPECT_EQ(lines[13].substr(0, 3), "  3");
  EXPECT_EQ(lines[14], "");

  // Read back, in whatever arrangement they stand.
  const Snapshot before = Snapshot::Take();
  // The reader goes by the number in front of each node, so the arrangement must not change the
  // model.
  ASSERT_TRUE(ReadFixture(EncodeTaskFile()));
  before.ExpectMatchesModel();
}

TEST_F(TaskFileTest, LowestNodeAtTheOriginAfterARoundTrip) {
  AddNode(2.5, -1.25);
  AddNode(8.5, 3);
  AddNode(4, 7.5);
  AddBar(1, 2, kReleaseRigidRigid, 1, 1, 0, 0, 1);
  AddBar(2, 3, kReleaseRigidRigid, 1, 1, 0, 0, 1);
  ASSERT_TRUE(WriteTaskFile(Name("zadanie")));
  ASSERT_TRUE(ReadTaskFile(Name("zadanie")));
  const TModelTables& m = Model();
  // All nodes move together by -2.5 and +1.25, so that node 1 lands at the origin: node 2 goes
  // from (8.5, 3) to (6, 4.25) and node 3 from (4, 7.5) to (1.5, 8.75).
  EXPECT_EQ(m.Node(1).X, 0);
  EXPECT_EQ(m.Node(1).Y, 0);
  EXPECT_EQ(m.Node(2).X, 6);
  EXPECT_EQ(m.Node(2).Y, 4.25);
  EXPECT_EQ(m.Node(3).X, 1.5);
  EXPECT_EQ(m.Node(3).Y, 8.75);
}

TEST_F(TaskFileTest, WrongSupportLetterAndLoadCodeAreReportedAndSkipped) {
  std::string bytes = platform::testing::FileContents(DataFile("v901.kvt"));
  const std::size_t support = bytes.find("\r\nB ");
  ASSERT_NE(support, std::string::npos);
  // The offset of 2 steps over the CR LF found, so the new row becomes a line of its own in front
  // of the first support.
  bytes.insert(support + 2, "X           2       0   \r\n");
  const std::size_t load = bytes.find("\r\nk ");
  ASSERT_NE(load, std::string::npos);
  // Two rows with unknown codes go in ahead of a valid one, so the single load left on each bar
  // shows that reading went on past them.
  bytes.insert(load + 2,
               "q          1    0.00      0.00000                   10.0000                        A  1 4  5 6\r\n"
               "vz          2    0.00      0.00000      5.00000      1.0000       1.0000            B  0 -1  0 0\r\n");
  ASSERT_TRUE(ReadFixture(bytes));
  const std::string caption = "Czytanie danych | ";
  // One box for each bad row, in the order of the file. The read still succeeds, as such rows are
  // skipped and not treated as damage.
  EXPECT_EQ(shown_, (std::vector<std::string>{caption + "Zły rodzaj podpory.", caption + "Zły rodzaj obciążenia.",
                                              caption + "Zły rodzaj obciążenia."}));
  EXPECT_FALSE(Model().Node(2).Support);
  EXPECT_EQ(Model().Bar(1).Loads.size(), 1u);
  EXPECT_EQ(Model().Bar(2).Loads.size(), 1u);
}

// ---------------------------------------------------------------- failures

TEST_F(TaskFileTest, MissingFileLeavesTheModel) {
  BuildFixtureModel();
  const Snapshot before = Snapshot::Take();
  EXPECT_FALSE(ReadTaskFile(Name("brak")));
  // The message gives the name as it was passed in, without the extension.
  EXPECT_EQ(shown_, std::vector<std::string>{"Czytanie danych | Brak zbioru: " + Name("brak")});
  before.ExpectMatchesModel();
}

TEST_F(TaskFileTest, MalformedFileLeavesTheModelAndNamesFileAndLine) {
  const std::string golden = platform::testing::FileContents(DataFile("golden.kvt"));
  struct Case {
    const char* What;
    std::string Bytes;
    int Line;
  };
  // Changes the first occurrence in a fresh copy of the golden text, so the cases do not build on
  // each other.
  auto replaced = [&golden](const std::string& from, const std::string& to) {
    std::string bytes = golden;
    const std::size_t at = bytes.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return bytes.replace(at, from.size(), to);
  };
  // Line numbers start at 1: node 3 stands at index 16, hence 17. A file cut short is reported at
  // the line where the missing row should begin, so a cut just before the row of bar 4 gives 28.
  const Case cases[] = {
      {"a word for a coordinate", replaced("    6.000     5.200", "    6.000     5,200"), 17},
      {"a bar on a missing node", replaced("  2     2     3     1", "  2     2    99     1"), 26},
      {"a load on a missing bar", replaced("vx         2", "vx        77"), 43},
      {"file cut inside the bars", golden.substr(0, golden.find("  4     4     5")), 28},
      {"file cut inside the groups", golden.substr(0, golden.find("D    ")), 55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // BuildFixtureModel appends to the tables, so they have to be emptied before each case.
    ResetModel();
    ResetTaskState();
    kernel::ResetParametry2D();
    BuildFixtureModel();
    const Snapshot before = Snapshot::Take();
    shown_.clear();
    EXPECT_FALSE(ReadFixture(c.Bytes));
    const std::string path = (dir_ / "zadanie.kvt").string();
    EXPECT_EQ(shown_, std::vector<std::string>{"Czytanie danych | Błąd danych w pliku " + path + ", wiersz " +
                                               std::to_string(c.Line)});
    before.ExpectMatchesModel();
    // The snapshot holds the upper triangle only. This lower cell was set by hand and any
    // completed read would clear it, so its old value shows that nothing was touched.
    EXPECT_EQ(Model().Relation(2, 1), 0) << "not even the cleared relations";
  }
}

// Node lines numbered past the count or twice leave a node the bars use
// never given: the file opens as read, but the user is told which line.
TEST_F(TaskFileTest, NodeLinesNumberedPastTheCountOrTwiceAreTold) {
  std::ifstream in(std::filesystem::path(platform::testing::SourceDir()) / "examples" / "Przykłady" / "rama_portalowa.kvt",
                   std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  const std::string example = all.str();
  const std::string node5 = "  5    12.000     0.000";
  const std::size_t at = example.find(node5);
  ASSERT_NE(at, std::string::npos);
  // Counts the line ends before the row and adds one, so the expected number follows the example
  // if lines are added to it.
  const int node5Line = static_cast<int>(std::count(example.begin(), example.begin() + static_cast<std::ptrdiff_t>(at), '\n')) + 1;
  const auto numbered = [&](const char* number) {
    std::string bytes = example;
    // Just the three characters of the number column are exchanged, so the coordinates behind it
    // keep their places.
    bytes.replace(at, 3, number);
    return bytes;
  };
  const std::string path = (dir_ / "zadanie.kvt").string();
  const std::string told = "Czytanie danych | Błąd danych w pliku " + path + ", wiersz " + std::to_string(node5Line);
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::string> shown;
  } cases[] = {
      {"as shipped", example, {}},
      {"node 5 numbered 7", numbered("  7"), {told}},
      {"node 5 numbered 2", numbered("  2"), {told}},
      {"node 5 numbered 5 again", numbered("  5"), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    shown_.clear();
    ASSERT_TRUE(ReadFixture(c.bytes));
    EXPECT_EQ(shown_, c.shown);
    EXPECT_EQ(Model().NodeCount, 5);
  }
}

TEST_F(TaskFileTest, TooManyNodesOrBarsLeaveTheModel) {
  BuildFixtureModel();
  const Snapshot before = Snapshot::Take();
  const std::string golden = platform::testing::FileContents(DataFile("golden.kvt"));
  std::string nodes = golden;
  // Only the count in the heading is raised and no rows are added. The answer is the text about
  // too many nodes, not a data error on some later line, so the count itself is refused.
  nodes.replace(nodes.find("nw=7"), 4, "nw=1001");
  EXPECT_FALSE(ReadFixture(nodes));
  std::string bars = golden;
  bars.replace(bars.find("np=6"), 4, "np=157");
  EXPECT_FALSE(ReadFixture(bars));
  EXPECT_EQ(shown_,
            (std::vector<std::string>{"Czytanie danych | Za dużo węzłów", "Czytanie danych | Za dużo prętów."}));
  before.ExpectMatchesModel();
}

TEST_F(TaskFileTest, WriteFailureIsReported) {
  // The folder is missing; the write reports it and must not create it.
  EXPECT_FALSE(WriteTaskFile((dir_ / "brak" / "zadanie").string()));
  EXPECT_EQ(shown_, std::vector<std::string>{"Zapis danych | Zła droga dostępu do katalogu danych."});
  EXPECT_FALSE(std::filesystem::exists(dir_ / "brak"));
}

// ---------------------------------------------------------------- the generator's tail

TEST_F(TaskFileTest, TailLinesGetOneBlankAndStayStable) {
  // Covers trailing blanks, a blank line in the middle and blank lines at the end. Each kept line
  // ends in exactly one blank, so "4,24" followed by three blanks keeps one; the inner empty line
  // becomes a single blank and those at the end go.
  std::string bytes = platform::testing::FileContents(DataFile("empty.kvt")) +
                      "WYMIARY:\r\nX  1  2  1  0  1  L   4,24   \r\n\r\nFORMULY:\r\n 1 0,0\r\n\r\n  \r\n";
  ASSERT_TRUE(ReadFixture(bytes));
  const std::string expected = "WYMIARY: \r\nX  1  2  1  0  1  L   4,24 \r\n \r\nFORMULY: \r\n 1 0,0 \r\n";
  EXPECT_EQ(GeneratorText(), expected);
  // The second pass starts from the program's own output and must leave it as it is, or the tail
  // would grow with every save.
  ASSERT_TRUE(ReadFixture(EncodeTaskFile()));
  EXPECT_EQ(GeneratorText(), expected);
}

TEST_F(TaskFileTest, LongTailIsCutWithAWarning) {
  std::string tail = "WYMIARY:\r\n";
  for (int i = 0; i < 300; ++i) tail += " 1 L+" + std::to_string(i) + ",ż\r\n";  // cp1250: one byte a letter
  ASSERT_TRUE(ReadFixture(platform::testing::FileContents(DataFile("empty.kvt")) + platform::Utf8ToCp1250(tail)));
  // Whole lines only.
  const std::string& text = GeneratorText();
  EXPECT_LE(GeneratorTextChars(text), kGeneratorTextMaxChars);
  // A line with a three-digit number takes 13 characters: 10 of text, one blank and CR LF. Cutting
  // at whole lines therefore leaves less than one line of the bound unused.
  EXPECT_GT(GeneratorTextChars(text), kGeneratorTextMaxChars - 14);
  EXPECT_EQ(text.substr(0, 21), "WYMIARY: \r\n 1 L+0,ż ");
  EXPECT_EQ(text.substr(text.size() - 3), " \r\n");
  // The search starts before the closing CR LF, so it finds the one that ends the line before;
  // what follows is the last line, which must begin like any other.
  const std::size_t last = text.rfind("\r\n", text.size() - 3);
  EXPECT_EQ(text.substr(last + 2, 5), " 1 L+");
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_NE(shown_[0].find((dir_ / "zadanie.kvt").string()), std::string::npos) << shown_[0];
  // A file of that text stays within the bound.
  EXPECT_LE(EncodeTaskFile().size() - platform::testing::FileContents(DataFile("empty.kvt")).size(), kGeneratorTextMaxChars);
}

TEST(GeneratorTextTest, SetAndAppendCutAtTheBound) {
  ClearGeneratorText();
  // The result tells whether something was cut. 2990 characters fit, and nine more reach 2999,
  // which is exactly the bound; the letter after that is dropped.
  EXPECT_FALSE(SetGeneratorText(std::string(2990, 'a')));
  EXPECT_FALSE(AppendGeneratorText("ąąąąąąąąą"));  // 2999 characters, more bytes
  EXPECT_EQ(GeneratorTextChars(GeneratorText()), 2999u);
  EXPECT_TRUE(AppendGeneratorText("b"));
  EXPECT_EQ(GeneratorText().back(), '\x85');  // the last byte of "ą": nothing split
  // Appending nothing to a full text cuts nothing, so it does not count as a cut.
  EXPECT_FALSE(AppendGeneratorText(""));
  EXPECT_TRUE(SetGeneratorText(std::string(3000, 'c')));
  EXPECT_EQ(GeneratorText(), std::string(2999, 'c'));
  std::string own = std::string(2998, 'd');
  // There is room for one character out of two, so the first goes in whole and the second is left
  // out.
  EXPECT_TRUE(AppendBounded(own, "żź"));
  EXPECT_EQ(own, std::string(2998, 'd') + "ż");
  ClearGeneratorText();
  EXPECT_EQ(GeneratorText(), "");
}

// ---------------------------------------------------------------- after the read

TEST_F(TaskFileTest, ObsoleteSideFilesGoAndLinkedLoadsAreRefreshed) {
  // Five of these belong to the obsolete files that reading removes; ".kvs" is there to show that
  // the section set is spared.
  for (const char* ext : {".kxb", ".kxn", ".kxr", ".kxs", ".kxv", ".kvs"})
    WriteBytes(dir_ / ("zadanie" + std::string(ext)), "x");
  std::vector<std::string> folders;
  // Stands in for the refresh from the schedule, noting the folder it is asked about; returning
  // true reports that loads were changed.
  SetLinkedLoadsRefresh([&folders](const std::string& folder) {
    folders.push_back(folder);
    return true;
  });
  BuildFixtureModel();  // bar 3 carries a load bound to the schedule
  ASSERT_TRUE(WriteTaskFile(Name("zadanie")));
  Model().CombinationResultsValid = 1;
  ASSERT_TRUE(ReadTaskFile(Name("zadanie")));
  for (const char* ext : {".kxb", ".kxn", ".kxr", ".kxs", ".kxv"})
    EXPECT_FALSE(std::filesystem::exists(dir_ / ("zadanie" + std::string(ext)))) << ext;
  EXPECT_TRUE(std::filesystem::exists(dir_ / "zadanie.kvs"));
  // Asked once, with a folder that ends in a slash.
  EXPECT_EQ(folders, std::vector<std::string>{dir_.Path().string() + "/"});
  // The refresh reported a change, so the task counts as unsaved although it has only just been
  // read.
  EXPECT_EQ(TaskState().TaskSaved, 0);
  EXPECT_EQ(Model().CombinationResultsValid, 0);

  // Without bound loads the schedule is not asked.
  ASSERT_TRUE(ReadFixture(platform::testing::FileContents(DataFile("v245.kvt"))));
  // The count is still 1 from the first read, as this sample has no schedule link.
  EXPECT_EQ(folders.size(), 1u);
  EXPECT_EQ(TaskState().TaskSaved, 1);
}


// ---------------------------------------------------------------- values past their columns

TEST_F(TaskFileTest, WidenedFieldsStayApartAndReadBackAsWritten) {
  AddNode(0, 0);
  // The fraction .875 is 7/8, exact in binary and in three decimals, so the coordinates can be
  // compared for equality after the round trip.
  AddNode(99999.875, 0);
  AddNode(99999.875, 99999.875);
  AddNode(0, 99999.875);
  AddBar(1, 3, kReleaseRigidRigid, 60, 60, 0.123456, -0.5, 1.0);
  AddBar(2, 4, kReleaseRigidRigid, 1, 1, 0, 0, 1.0);
  TModelTables& m = Model();
  // Taken in order with the kinds below. The second and third have no finite decimal form and need
  // the full number of digits to come back.
  const double angles[] = {123.4567, -1.0 / 3.0, std::atan(2.0 / 3.0) * 180.0 / kernel::kPi, -359.99};
  const std::uint8_t kinds[] = {kSupportRoller, kSupportPin, kSupportFixed, kSupportSlidingClamp};
  for (int k = 1; k <= 4; ++k) {
    auto s = std::make_shared<TPodporaRec>();
    s->Kind = kinds[k - 1];
    s->Angle = angles[k - 1];
    // Only the fields the kind's line holds.
    const bool along = s->Kind == kSupportRoller || s->Kind == kSupportSlidingClamp;
    // Fixed supports and sliding clamps also hold a rotation; rollers and pins do not, so setting
    // one there would break the comparison after reading.
    const bool turns = s->Kind == kSupportFixed || s->Kind == kSupportSlidingClamp;
    (along ? s->Do : s->Dx) = 1.0 / 3000;
    (along ? s->Wo : s->Wx) = 0.0012345678901234;
    if (!along) {
      s->Dy = -2.0 / 3e7;
      s->Wy = -1.0 / 7;
    }
    if (turns) {
      s->DFi = 1.0 / 7e5;
      s->FI = 1.0 / 3;  // radians, written in degrees
    }
    m.Node(k).Support = s;
  }
  auto& bar = m.Bar(1);
  bar.Loads.push_back(Load(kLoadDistributed, 'A', -359.75, 12345.5, 100000.5, -1234567.25, 98765432.5));
  // The bar is the diagonal of the square, about 141421.18 long, so a force at 141421 still lies
  // on it.
  bar.Loads.push_back(Load(kLoadForce, 'A', 180, 141421, bar.Length, 99999999.5, 0));
  m.GroupCount = 1;
  m.Group(1) = TGrupaObcRec{'A', "A", kGroupVariable, 0, 1, 1.5, 0, 0};
  m.ActiveGroups = GroupLetterBit('A');
  UpdateNodeJoints();
  NormalizeLoadGroups();
  const Snapshot before = Snapshot::Take();

  const std::string bytes = EncodeTaskFile();
  const auto lines = Lines(bytes);
  // The first support line is that of node 1, which begins with B, and the other three follow in
  // node order. An empty line does no harm here, since element 0 of an empty string is the null
  // character.
  const auto supports = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l[0] == 'B'; });
  ASSERT_NE(supports, lines.end());
  for (auto line = supports; line != supports + 4; ++line) {
    SCOPED_TRACE(*line);
    // The node number and the angle are two tokens, whatever the angle's width.
    std::istringstream fields(line->substr(1));
    int node = 0;
    std::string angle;
    fields >> node >> angle;
    EXPECT_EQ(node, line - supports + 1);
    double back = 0;
    EXPECT_TRUE(ParseRealToken(angle, back));
    EXPECT_EQ(back, angles[line - supports]);
  }

  ASSERT_TRUE(ReadFixture(bytes)) << (shown_.empty() ? "" : shown_[0]);
  before.ExpectMatchesModel();
  // The widened columns must also be stable, so encoding the model read back gives the same text.
  ExpectSameBytes(bytes, EncodeTaskFile());
}

// ---------------------------------------------------------------- malformed files

TEST_F(TaskFileTest, VersionNumbersMustFitTheirFields) {
  const std::string empty = platform::testing::FileContents(DataFile("empty.kvt"));
  const std::string body = empty.substr(empty.find("\r\n") + 2);
  // The first number is 2 to the power 55, so times 256 it would pass the range of a signed 64-bit
  // integer. 68105 is 65536 + 2569, and 266 * 256 + 9 is 68105 as well: cut down to 16 bits, both
  // would pass for version 2569.
  for (const char* line : {"W:36028797018963968 1", "Wersja: -1", "Wersja: 65536", "Wersja: 68105", "Wersja: 266 9"}) {
    SCOPED_TRACE(line);
    try {
      DecodeTaskFile(std::string(line) + "\r\n" + body);
      // Reached only if no exception was thrown, that is, when the bad version was accepted.
      ADD_FAILURE() << "read";
    } catch (const TaskFileError& e) {
      EXPECT_EQ(e.Line(), 1);
      // Zero marks an ordinary data error, as opposed to a limit that has a text of its own.
      EXPECT_EQ(e.LimitText(), 0);
    }
  }
  EXPECT_EQ(DecodeTaskFile("Wersja: 65535\r\n" + body).Version, 65535);
  // The largest pair gives 255 * 256 + 255 = 65535, the same as the largest single number.
  EXPECT_EQ(DecodeTaskFile("Wersja: 255 255\r\n" + body).Version, 65535);
}

TEST_F(TaskFileTest, NegativeCountIsReportedOnItsOwnLine) {
  const std::string golden = platform::testing::FileContents(DataFile("golden.kvt"));
  const struct {
    const char* From;
    const char* To;
    int Line;
  } cases[] = {{"nw=7", "nw=-7", 13}, {"np=6", "np=-6", 23}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.To);
    std::string bytes = golden;
    bytes.replace(bytes.find(c.From), 4, c.To);
    try {
      DecodeTaskFile(bytes);
      ADD_FAILURE() << "read";
    } catch (const TaskFileError& e) {
      EXPECT_EQ(e.Line(), c.Line);
    }
  }
}

// A CR without its LF is text of its line wherever the reader takes the
// rest of a line, so nothing between it and the line's end is lost.
TEST_F(TaskFileTest, LoneCarriageReturnIsKeptAsText) {
  std::string bytes = platform::testing::FileContents(DataFile("golden.kvt"));
  // Works on the shared text, so the replacements add up; an assertion that fails leaves just the
  // lambda.
  auto replace = [&bytes](const std::string& from, const std::string& to) {
    const std::size_t at = bytes.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    bytes.replace(at, from.size(), to);
  };
  replace("09:30\r\n", "09\r30\r\n");
  replace("Pos: Hala A", "Pos: Hala\rA");
  replace("\r\nB+C+D\r\n", "\r\nB+C\rD\r\n");
  const std::size_t tail = bytes.find("WYMIARY:");
  ASSERT_NE(tail, std::string::npos);
  // The second line already ends in a blank, which must not be doubled, while the first holds a
  // lone CR and has none.
  bytes = bytes.substr(0, tail) + "A\rX\r\nB \r\n";
  ASSERT_TRUE(ReadFixture(bytes)) << (shown_.empty() ? "" : shown_[0]);
  EXPECT_EQ(TaskState().Metryka.CreationDate, "17.12.2024 09\r30");
  EXPECT_EQ(TaskState().Metryka.Position, "Hala\rA, oś 3");
  EXPECT_EQ(Model().CombinationCriteria[0].Optional, "B+C\rD");
  EXPECT_EQ(GeneratorText(), "A\rX \r\nB \r\n");
  const std::string first = GeneratorText();
  // Read once more from the program's own output, to show that the lone CR also survives being
  // written.
  ASSERT_TRUE(ReadFixture(EncodeTaskFile()));
  EXPECT_EQ(GeneratorText(), first);
  EXPECT_EQ(Model().CombinationCriteria[0].Optional, "B+C\rD");
}

TEST_F(TaskFileTest, TailCutAfterABlankLineReadsTheSameNextTime) {
  // Lines of 10 characters as read: the cut falls right after the blank one.
  std::string tail = "WYMIARY:\r\n";
  // The heading counts as 11 characters: 8 of text, the blank added on reading and CR LF. Each row
  // counts as 12 in the same way.
  std::size_t chars = 11;
  // Stops while 3 characters are still free for the blank line. With the bound of 2999 that is 248
  // rows, 11 + 2976 = 2987; the blank line makes 2990 and the next row would need 3002.
  while (chars + 12 <= kGeneratorTextMaxChars - 3) {
    tail += " 1 L,H123\r\n";
    chars += 12;
  }
  tail += "\r\n 2 L,H456\r\n 3 L,H789\r\n";
  ASSERT_TRUE(ReadFixture(platform::testing::FileContents(DataFile("empty.kvt")) + tail));
  const std::string first = GeneratorText();
  // The blank line at the cut must go as well. Left in, it would be the last line of the saved
  // file and be dropped on the next read, so the text would change without an edit.
  EXPECT_TRUE(first.ends_with("H123 \r\n")) << first.substr(first.size() - 20);
  ASSERT_TRUE(ReadFixture(EncodeTaskFile()));
  EXPECT_EQ(GeneratorText(), first);
}

}  // namespace
}  // namespace framecalc::model
