/*
 * Tests structure templates from the file to the tables and back. Reading a file fills the
 * template tables and moves the dimension and formula tail into the shared generator text; a
 * separate parse turns that text into dimension and formula lists, measuring the dimensions on the
 * node table. Building goes the other way, from lists to text, and saving writes a complete file
 * that also reads as a task file. The first fixture works through files and records message boxes,
 * the second starts from four nodes in memory. Tables, generator text and model are process-wide,
 * so the order of read, parse and reset matters.
 */
#include "framecalc/model/structure_template.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "framecalc/model/generator_text.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/task_file.h"
#include "framecalc/model/testing/process_state.h"
#include "framecalc/model/tests/task_file_texts.h"
#include "platform/core/binary_stream.h"
#include "platform/core/cp1250.h"
#include "platform/core/file_stream.h"
#include "platform/core/resources.h"
#include "platform/testing/temp_dir.h"

namespace framecalc::model {
namespace {

void AddTemplateTexts() {
  testing::ExpectTaskFileTexts();
  static const std::pair<std::uint16_t, const char*> kTexts[] = {{2202, "WYMIARY:"}, {2203, "FORMULY:"}};
  auto& resources = platform::ResourceSet::Program();
  for (const auto& [id, text] : kTexts) {
    // The resource set belongs to the whole program and this runs before each test, so an id that
    // already has a text is left alone.
    if (resources.String(id)) continue;
    resources.AddScript("structure-template-test-" + std::to_string(id),
                        "STRINGTABLE\nBEGIN\n  " + std::to_string(id) + ", \"" + text + "\"\nEND\n");
  }
}

// Takes text with bare line feeds. A text that already has CR LF would end up with two carriage
// returns per line.
std::string Crlf(const std::string& lf) {
  std::string out;
  for (char c : lf) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Replaces the first occurrence of each key, in the sorted order of the map rather than the order
// written, and a later key searches the text already changed. A key that is not found fails the
// test, so a change to the portal text cannot quietly turn a case into the unchanged template.
std::string Replace(std::string s, const std::map<std::string, std::string>& changes) {
  for (const auto& [from, to] : changes) {
    const std::size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) s.replace(at, from.size(), to);
  }
  return s;
}

// A portal frame as the task writer lays it out, with every support kind,
// a bar without its EJ column, a comment with a line break and a tail with
// blank lines and leading blanks.
const char* const kPortal = R"(Wersja: 2569
Data utworzenia: 2024-03-01 12:00
Pos: Rama testowa
Komentarz: 12
Wiersz 1
W2

Skala schematu wydruku: 1.000
Skala schematu: 1.0
Skala rysunku:  1.000

WĘZŁY:     nw=4
nr:     X:        Y:         
  1     0.000     0.000      
  2     0.000     4.000      
  3     6.000     4.000      
  4     6.000     0.000      

PRĘTY:     np=3
nr:    A:    B: Rodz.:    Przekrój:    Wo/L:       Fo/L:   Redukcja EJ
  1     1     2     0      1  1      0.000000    0.000000      0.800
  2     2     3    11      2  2      0.002000    0.000000
  3     4     3     0      1  1      0.000000    0.000000      1.000

PODPORY:           Osiadania - NIEuwzględnione
Rodz.: Węzeł:      Kąt:    Dx(Do):     Dy:        DFi:       Wx(Wo):     Wy:        FI:
B           1      30    1.0E-0004                            0.0100
F           2       0    1.0E-0004  2.0E-0004             0.0100     0.0200
E           3       0    1.0E-0004  2.0E-0004  3.0E-0004     0.0100     0.0200    45.0000
G           4      15    1.0E-0004             3.0E-0004     0.0100                90.0000

OBCIĄŻENIA:         Ciężar wł. - NIEuwzględniony    Aktywne: 
Rodz.: Pręt:     Kąt:        ao:          bo:          P1:          P2:       Grupa:

TABELA RELACJI GRUP OBCIĄŻEŃ. Mnożnik ciężaru własnego:  1.10
   
KRYTERIA KOMBINATORYKI:
*


WYMIARY:
X  1  4  1 -2  1   L   4,24

   Y  1  2  1 -2  1   H   2,8

FORMULY:
 1 0,0 
 2 0,H 
 3 L,H 
 4 L,0 
)";

class StructureTemplate : public ::testing::Test {
 protected:
  void SetUp() override {
    AddTemplateTexts();
    // The lambda holds this fixture's address, so TearDown has to put the former presenter back
    // before the fixture is destroyed. Answering OK at once keeps a message from waiting for a
    // user.
    oldPresenter_ = kernel::SetMessageBoxPresenter([this](const std::string& caption, const std::string& text, unsigned) {
      boxes_.push_back(caption + "|" + text);
      return kernel::kIdOk;
    });
  }
  void TearDown() override {
    kernel::SetMessageBoxPresenter(oldPresenter_);
  }

  // Test texts are written in UTF-8 with line feeds, while the files hold CP1250 with CR LF.
  // Binary mode keeps the line ends as converted, and the stream closes on return, so the file is
  // complete when the reader opens it.
  std::string WriteFile(const std::string& name, const std::string& utf8Lf) {
    const std::string path = (dir_ / name).string();
    std::ofstream out(path, std::ios::binary);
    out << platform::Utf8ToCp1250(Crlf(utf8Lf));
    return path;
  }

  // Reads a text that must be a good template.
  void Read(const std::string& utf8Lf) {
    std::string error;
    // A failed ASSERT leaves only this helper. The calling test runs on, which is why tests assert
    // the counts before they rely on the tables.
    ASSERT_TRUE(ReadTemplateFile(WriteFile("t.rsz", utf8Lf), &error)) << error;
  }

  static TTemplateTables& T() { return TemplateTables(); }

  platform::testing::TempDir dir_;
  // One entry per message box, as "caption|text". An empty list therefore proves that the user was
  // told nothing.
  std::vector<std::string> boxes_;
  kernel::MessageBoxPresenter oldPresenter_;
};

TEST_F(StructureTemplate, ReadsHeaderNodesBarsAndSupports) {
  Read(kPortal);
  const TTemplateTables& t = T();
  EXPECT_EQ(t.TemplateHeader.CreationDate, "2024-03-01 12:00");
  EXPECT_EQ(t.TemplateHeader.Position, "Rama testowa");
  // The 12 in the header is the comment's length with its line break counted as two characters: 8
  // + 2 + 2.
  EXPECT_EQ(t.TemplateHeader.Comment, "Wiersz 1\r\nW2");
  ASSERT_EQ(t.TemplateNodeCount, 4);
  ASSERT_EQ(t.TemplateBarCount, 3);
  // Reading a template also sets this count in the model, although the nodes go to the template
  // tables.
  EXPECT_EQ(Model().NodeRecordCount, 4);
  EXPECT_DOUBLE_EQ(T().Node(3).X, 6.0);
  EXPECT_DOUBLE_EQ(T().Node(3).Y, 4.0);

  const TPretRec& b1 = T().Bar(1);
  EXPECT_EQ(b1.NodeA, 1);
  EXPECT_EQ(b1.NodeB, 2);
  EXPECT_DOUBLE_EQ(b1.EJReduction, 0.8);
  // Length and direction are not in the file; they are worked out from the end nodes. Bar 1 runs
  // from (0, 0) to (0, 4), which gives length 4, cosine 0 and sine 1.
  EXPECT_DOUBLE_EQ(b1.Length, 4.0);
  EXPECT_DOUBLE_EQ(b1.CosA, 0.0);
  EXPECT_DOUBLE_EQ(b1.SinA, 1.0);
  const TPretRec& b2 = T().Bar(2);
  EXPECT_EQ(b2.Release, 11);
  EXPECT_EQ(b2.SectionA, 2);
  EXPECT_DOUBLE_EQ(b2.BowImperfection, 0.002);
  EXPECT_DOUBLE_EQ(b2.EJReduction, 1.0) << "no EJ column";
  EXPECT_DOUBLE_EQ(b2.Length, 6.0);
  EXPECT_DOUBLE_EQ(b2.CosA, 1.0);
  EXPECT_DOUBLE_EQ(T().Bar(3).Length, 4.0);
  EXPECT_TRUE(b1.Loads.empty());

  // Guards the dereferences below: without a support they would crash instead of failing.
  ASSERT_TRUE(T().Node(1).Support && T().Node(2).Support && T().Node(3).Support && T().Node(4).Support);
  const TPodporaRec& b = *T().Node(1).Support;
  EXPECT_EQ(b.Kind, kSupportRoller);
  EXPECT_DOUBLE_EQ(b.Angle, 30);
  EXPECT_DOUBLE_EQ(b.Do, 1e-4);
  EXPECT_DOUBLE_EQ(b.Wo, 0.01);
  const TPodporaRec& f = *T().Node(2).Support;
  EXPECT_EQ(f.Kind, kSupportPin);
  EXPECT_DOUBLE_EQ(f.Dy, 2e-4);
  EXPECT_DOUBLE_EQ(f.Wy, 0.02);
  const TPodporaRec& e = *T().Node(3).Support;
  EXPECT_EQ(e.Kind, kSupportFixed);
  EXPECT_DOUBLE_EQ(e.DFi, 3e-4);
  // The file gives this rotation as 45 degrees, and the record holds it in radians. The support's
  // Angle is not converted, so the two fields of one record use different units.
  EXPECT_DOUBLE_EQ(e.FI, std::numbers::pi / 4);
  const TPodporaRec& g = *T().Node(4).Support;
  EXPECT_EQ(g.Kind, kSupportSlidingClamp);
  EXPECT_DOUBLE_EQ(g.Angle, 15) << "the angle stays in degrees";
  EXPECT_DOUBLE_EQ(g.Do, 1e-4);
  // The Dy column of this row is blank. The value after it must land in DFi and not slip one field
  // to the left.
  EXPECT_DOUBLE_EQ(g.DFi, 3e-4);
  EXPECT_DOUBLE_EQ(g.Wo, 0.01);
  EXPECT_DOUBLE_EQ(g.FI, std::numbers::pi / 2);
  EXPECT_TRUE(boxes_.empty());
}

// Each line loses its leading blanks and gains a blank before CR LF. A trailing blank from the
// file stays, so formula lines end in two blanks while the dimension lines end in one.
TEST_F(StructureTemplate, TailBecomesTheGeneratorTextWithoutBlankLines) {
  Read(kPortal);
  EXPECT_EQ(GeneratorText(),
            "WYMIARY: \r\n"
            "X  1  4  1 -2  1   L   4,24 \r\n"
            "Y  1  2  1 -2  1   H   2,8 \r\n"
            "FORMULY: \r\n"
            "1 0,0  \r\n"
            "2 0,H  \r\n"
            "3 L,H  \r\n"
            "4 L,0  \r\n");
}

TEST_F(StructureTemplate, NodesSharingLinesReadAsOnePerLine) {
  Read(kPortal);
  // Copied out first, because the second Read replaces the tables these values come from.
  std::vector<std::pair<double, double>> onePerLine;
  for (int n = 1; n <= 4; ++n) onePerLine.emplace_back(T().Node(n).X, T().Node(n).Y);

  // Three nodes share the first line and the fourth has its own, so nodes must be read value by
  // value and not by line.
  Read(Replace(kPortal, {{"  1     0.000     0.000      \n  2     0.000     4.000      \n"
                          "  3     6.000     4.000      \n  4     6.000     0.000      \n",
                          "  1     0.000     0.000        2     0.000     4.000        3     6.000     4.000\n"
                          "  4     6.000     0.000      \n"}}));
  ASSERT_EQ(T().TemplateNodeCount, 4);
  for (int n = 1; n <= 4; ++n) {
    EXPECT_DOUBLE_EQ(T().Node(n).X, onePerLine[static_cast<std::size_t>(n - 1)].first) << n;
    EXPECT_DOUBLE_EQ(T().Node(n).Y, onePerLine[static_cast<std::size_t>(n - 1)].second) << n;
  }
  EXPECT_DOUBLE_EQ(T().Bar(2).Length, 6.0);
}

TEST_F(StructureTemplate, OlderHeadersRead) {
  struct Case {
    const char* header;
    const char* date;
    const char* position;
  };
  // The date is kept as plain text, so a word such as "dziś" is accepted. The second header has no
  // print scale line, and the reader must still find the node heading after it.
  const Case cases[] = {
      {"Wersja: 10 9\nData utworzenia: dziś\nPos: P1\nKomentarz: 0\n\nSkala schematu wydruku: 1.000\n"
       "Skala schematu: 1.0\nSkala rysunku:  1.000\n\n",
       "dziś", "P1"},
      {"Wersja: 2566\nData utworzenia: wczoraj\nPos: P2\nKomentarz: 0\n\nSkala schematu: 1.0\n"
       "Skala rysunku:  1.000\n\n",
       "wczoraj", "P2"},
      // No version line: the first line is passed over, no date, no comment, no scales.
      {"Rama bez wersji\nPos: P3\n\n", "", "P3"},
  };
  const std::string portal = kPortal;
  const std::string body = portal.substr(portal.find("WĘZŁY"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    Read(c.header + body);
    EXPECT_EQ(T().TemplateHeader.CreationDate, c.date);
    EXPECT_EQ(T().TemplateHeader.Position, c.position);
    EXPECT_EQ(T().TemplateNodeCount, 4);
    EXPECT_EQ(T().TemplateBarCount, 3);
  }
}

TEST_F(StructureTemplate, RefusedFilesLeaveNoTables) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> changes;
  };
  const std::string portal = kPortal;
  const std::vector<Case> cases = {
      {"more than 1000 nodes", {{"nw=4", "nw=1001"}}},
      {"no nodes", {{"nw=4", "nw=0"}}},
      {"157 bars", {{"np=3", "np=157"}}},
      {"a word for a number", {{"  3     6.000     4.000", "  3     6.000     abc"}}},
      {"a bar end outside the node table", {{"  3     4     3     0", "  3     0     3     0"}}},
      {"the bars run out", {{"np=3", "np=30"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without a good read first, empty tables would prove nothing: they could simply never have
    // been filled.
    Read(kPortal);  // tables from an earlier template are released too
    std::string error;
    const std::string path = WriteFile("bad.rsz", Replace(kPortal, c.changes));
    EXPECT_FALSE(ReadTemplateFile(path, &error));
    EXPECT_EQ(T().TemplateNodeCount, 0);
    EXPECT_EQ(T().TemplateBarCount, 0);
    EXPECT_FALSE(T().HasTables());
    EXPECT_TRUE(T().TemplateDimensions.empty());
    // The message starts with the file's path and a colon, so the user can tell which template was
    // refused.
    EXPECT_EQ(error.rfind(path + ":", 0), 0u) << error;
  }

  // Called without an error string, which is optional.
  EXPECT_FALSE(ReadTemplateFile(WriteFile("short.rsz", portal.substr(0, portal.find("nr:     X:")))))
      << "the file ends right after the node count";
  EXPECT_FALSE(ReadTemplateFile((dir_ / "missing.rsz").string()));
  EXPECT_FALSE(T().HasTables());
}

TEST_F(StructureTemplate, ErrorNamesTheLine) {
  std::string error;
  const std::string path =
      WriteFile("bad.rsz", Replace(kPortal, {{"  3     6.000     4.000", "  3     6.000     abc"}}));
  ASSERT_FALSE(ReadTemplateFile(path, &error));
  // The bad word stands in the sixteenth row of the template, counting from 1 and including the
  // header, both comment rows and the blank rows.
  EXPECT_EQ(error.rfind(path + ":16: ", 0), 0u) << error;
  EXPECT_NE(error.find("abc"), std::string::npos) << error;
}

TEST_F(StructureTemplate, LongTailIsCutAfterItsLastWholeLineAndTheUserTold) {
  std::string formulas;
  // Each of these lines takes 27 characters in the generator text, CR LF included. The 400 of them
  // must overrun the limit for the test to mean anything, so a larger limit would need more lines.
  for (int i = 0; i < 400; ++i) formulas += " " + std::to_string(i % 4 + 1) + " L*1.000000,H*1.000000 \n";
  const std::string path = WriteFile("long.rsz", std::string(kPortal) + formulas);
  ASSERT_TRUE(ReadTemplateFile(path));
  const std::string& text = GeneratorText();
  EXPECT_LE(GeneratorTextChars(text), kGeneratorTextMaxChars);
  // Cutting back to a whole line loses less than one 27-character line, so the rest must come
  // within 40 characters of the limit.
  EXPECT_GT(GeneratorTextChars(text), kGeneratorTextMaxChars - 40);
  EXPECT_EQ(text.substr(text.size() - 3), " \r\n") << "whole lines only";
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("obcięty"), std::string::npos) << boxes_[0];
  EXPECT_NE(boxes_[0].find(path), std::string::npos) << boxes_[0];

  ASSERT_TRUE(ParseTemplateText(*T().TemplateNodeTable));
  for (const TWxy& f : T().TemplateFormulas) {
    // The portal's own formulas are single characters such as "0" or "L". What is longer comes
    // from the added lines and must have come through the cut intact.
    if (f.FormulaX.size() > 1) {
      EXPECT_EQ(f.FormulaX, "L*1.000000");
      EXPECT_EQ(f.FormulaY, "H*1.000000");
    }
  }
}

TEST_F(StructureTemplate, TemplateWithoutDimensionsGivesNoText) {
  const std::string portal = kPortal;
  Read(portal.substr(0, portal.find("WYMIARY:")));
  EXPECT_EQ(GeneratorText(), "");
  // An entry placed by hand makes the difference visible: a parse that cleared the lists first
  // would leave none.
  T().TemplateDimensions.push_back({});
  EXPECT_TRUE(ParseTemplateText(*T().TemplateNodeTable));
  EXPECT_EQ(T().TemplateDimensions.size(), 1u) << "a text that does not begin with W is left alone";
}

// ---------------------------------------------------------------- parsing

class TemplateText : public StructureTemplate {
 protected:
  // GoogleTest calls just the most derived SetUp, so the base one, which installs the texts and
  // the presenter, has to be called here. The tables must be allocated before nodes are written.
  // The nodes form a rectangle 6 wide and 4 high, the source of the 6 and 4 expected as dimension
  // values below.
  void SetUp() override {
    StructureTemplate::SetUp();
    T().AllocateTables();
    const double xy[][2] = {{0, 0}, {0, 4}, {6, 4}, {6, 0}};
    for (int n = 1; n <= 4; ++n) {
      T().Node(n).X = xy[n - 1][0];
      T().Node(n).Y = xy[n - 1][1];
    }
    T().TemplateNodeCount = 4;
  }

  // The parser takes its text from the shared generator text, so that is set first; the node table
  // passed in is what the dimensions are measured on.
  bool Parse(const std::string& text, std::string* error = nullptr) {
    SetGeneratorText(text);
    return ParseTemplateText(*T().TemplateNodeTable, error);
  }
};

TEST_F(TemplateText, DimensionLines) {
  struct Case {
    const char* line;
    char kind;
    int node1, node2, ref, offset;
    const char* name;
    const char* range;
    double value;
  };
  // The value is the distance between the two nodes along the axis, given the sign of the fifth
  // number. Node order does not matter: 3 to 1 with sign 1 gives 6, while 1 to 3 with -1 gives -6.
  // The size of the sign number is ignored, so 2,5 gives 6 and -7 gives -4, and 0.000001 counts as
  // zero. The letter may touch the node number, a name is cut to four characters, and "1.4" is
  // read as node 1.
  const Case cases[] = {
      {"X  1  3  1 -2 -1   L   4,24", 'X', 1, 3, 1, -2, "L", "4,24", -6},
      {"X  3  1  1 -2  1   L   4,24", 'X', 3, 1, 1, -2, "L", "4,24", 6},
      {"Y  1  2  1 -2  1   H   2,8", 'Y', 1, 2, 1, -2, "H", "2,8", 4},
      {"X  1  4  1  3  0   L   4,24", 'X', 1, 4, 1, 3, "L", "4,24", 0},
      {"X  1  4  1  3  0.000001   L   4,24", 'X', 1, 4, 1, 3, "L", "4,24", 0},
      {"X  1  4  1  3  2,5   L   4,24", 'X', 1, 4, 1, 3, "L", "4,24", 6},
      {"X1 4 2 -128 1 Dlugi H,2*H", 'X', 1, 4, 2, -128, "Dlug", "H,2*H", 6},
      {"Y  2  1  4  127  -7   Hą   ,", 'Y', 2, 1, 4, 127, "Hą", ",", -4},
      {"X 1.4 4 1 0 1 L 4,24", 'X', 1, 4, 1, 0, "L", "4,24", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_TRUE(Parse(std::string("WYMIARY: \r\n") + c.line + " \r\n"));
    ASSERT_EQ(T().TemplateDimensions.size(), 1u);
    const TWymiar& d = T().TemplateDimensions[0];
    EXPECT_EQ(d.Kind, c.kind);
    EXPECT_EQ(d.Node1, c.node1);
    EXPECT_EQ(d.Node2, c.node2);
    EXPECT_EQ(d.RefNode, c.ref);
    EXPECT_EQ(d.Offset, c.offset);
    EXPECT_EQ(d.Name, c.name);
    EXPECT_EQ(d.Range, c.range);
    EXPECT_DOUBLE_EQ(d.Value, c.value);
  }
}

TEST_F(TemplateText, SignZeroStaysZeroAfterTheNodesMove) {
  ASSERT_TRUE(Parse("WYMIARY: \r\nX  1  4  1 -2  0   L   4,24 \r\nX  1  4  1 -2 -1   M   4,24 \r\n"));
  T().Node(4).X = 9;
  // Only the distance is measured again; the direction given in the text stays. Node 4 at x = 9
  // therefore gives -9 for the second dimension, and 0 for the first whatever the distance.
  RemeasureDimensions();
  EXPECT_DOUBLE_EQ(T().TemplateDimensions[0].Value, 0);
  EXPECT_DOUBLE_EQ(T().TemplateDimensions[1].Value, -9);
}

TEST_F(TemplateText, BadDimensionLinesArePassedOver) {
  // A node must lie in 1..255 and an offset in -128..127.
  const char* bad[] = {
      "X  0  4  1 -2  1   L   4,24",    // node 0
      "X  1  256  1 -2  1   L   4,24",  // beyond a byte
      "X  1  4  1  128  1   L   4,24",  // offset beyond a signed byte
      "X  1  4  1 -2  1   L",           // no range
      "X  1  a  1 -2  1   L   4,24",    // a word for a node
      "X  1  4  1 -2  s   L   4,24",    // a word for the sign
  };
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    std::string error;
    // A bad line makes the parse return false but does not stop it: the good dimension and the
    // formula behind it are still loaded.
    EXPECT_FALSE(Parse(std::string("WYMIARY: \r\n") + line + " \r\nY  1  2  1 -2  1   H   2,8 \r\nFORMULY: \r\n1 0,H \r\n",
                       &error));
    EXPECT_EQ(error, std::string("line 2: \"") + line + " \"");
    ASSERT_EQ(T().TemplateDimensions.size(), 1u);
    EXPECT_EQ(T().TemplateDimensions[0].Name, "H");
    ASSERT_EQ(T().TemplateFormulas.size(), 1u);
  }
}

TEST_F(TemplateText, FormulaLines) {
  ASSERT_TRUE(Parse("WYMIARY: \r\nX  1  4  1 -2  1   L   4,24 \r\n\r\nFORMULY: \r\n"
                    " 1 0,0 \r\n"
                    "   2   0,H  \r\n"
                    " 3 L+H/2, H \r\n"
                    "-1 5,5 \r\n"
                    "tekst 5,5 \r\n"
                    "4 L  +  1,H*2 \r\n"
                    "4 L,0 \r\n"));
  // The first comma splits a line. The part before it keeps its inner blanks, but the part after
  // it ends at the first blank, so "L+H/2, H" has an empty Y formula. Lines starting with -1 or a
  // word are skipped without making the parse fail. Node 4 appears twice and both entries stay, in
  // the order of the text.
  const std::vector<TWxy> expected = {
      {1, "0", "0"}, {2, "0", "H"}, {3, "L+H/2", ""}, {4, "L  +  1", "H*2"}, {4, "L", "0"}};
  EXPECT_EQ(T().TemplateFormulas, expected);
}

// A missing comma works as an end mark rather than an error: the line for node 3 is not read, yet
// the parse succeeds.
TEST_F(TemplateText, FormulaLineWithoutCommaEndsTheParse) {
  ASSERT_TRUE(Parse("WYMIARY: \r\nFORMULY: \r\n1 0,0 \r\n2 0 \r\n3 L,H \r\n"));
  EXPECT_EQ(T().TemplateFormulas, (std::vector<TWxy>{{1, "0", "0"}}));
}

// Unlike the negative number and the word above, 256 makes the parse return false. Reading still
// goes on, so node 3 gets its formula.
TEST_F(TemplateText, FormulaForANodeAboveAByteIsPassedOver) {
  std::string error;
  EXPECT_FALSE(Parse("WYMIARY: \r\nFORMULY: \r\n256 0,0 \r\n3 L,H \r\n", &error));
  EXPECT_EQ(T().TemplateFormulas, (std::vector<TWxy>{{3, "L", "H"}}));
}

TEST_F(TemplateText, BuildWritesTheColumns) {
  T().TemplateDimensions = {{'X', 1, 4, 1, -2, "L", "4,24", -6.0},
                            {'Y', 1, 2, 12, 100, "Hmax", "2,8", 4.0},
                            {'X', 2, 3, 1, -2, "B", "0,", 0.0}};
  T().TemplateFormulas = {{1, "0", "0"}, {12, "L+H/2", ""}};
  // False means that the text fitted and nothing was cut.
  EXPECT_FALSE(BuildTemplateText());
  // The values are reduced to a sign: -6 is written as -1, 4 as 1 and 0 as 0. Names are set right
  // in two places and longer ones widen the line, as Hmax does. An empty Y formula still gets its
  // comma, without which a later parse would stop at that line.
  EXPECT_EQ(GeneratorText(),
            "WYMIARY: \r\n"
            "X  1  4  1 -2 -1  L   4,24 \r\n"
            "Y  1  2 12 100  1 Hmax   2,8 \r\n"
            "X  2  3  1 -2  0  B   0, \r\n"
            "\r\n"
            "FORMULY: \r\n"
            " 1 0,0 \r\n"
            "12 L+H/2, \r\n");
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(TemplateText, BuildThenParseGivesTheSameListsMeasuredAgain) {
  // Nodes 100 and 200 lie beyond the node count of 4 but inside the table, and a dimension may
  // still refer to them.
  T().Node(100).X = 1;
  T().Node(200).X = 3;
  T().TemplateDimensions = {{'X', 1, 4, 1, -2, "L", "4,24", -1.0},
                            {'Y', 1, 2, 1, -2, "Hmax", "2,H*2", 1.0},
                            {'X', 2, 3, 1, 3, "B", "0,", 0.0},
                            {'X', 100, 200, 255, -128, "Lmax", "1,9", -5.0}};
  T().TemplateFormulas = {{1, "0", "0"}, {2, "0", "Hmax"}, {3, "L", "Hmax"}, {4, "L+B/2", "0"}};
  const std::vector<TWxy> formulas = T().TemplateFormulas;
  BuildTemplateText();
  ASSERT_TRUE(ParseTemplateText(*T().TemplateNodeTable));
  // The sizes put in above were invented and just their signs pass through the text. Nodes 100 and
  // 200 are 2 apart in x, so -5 comes back as -2.
  std::vector<TWymiar> expected = {{'X', 1, 4, 1, -2, "L", "4,24", -6.0},
                                   {'Y', 1, 2, 1, -2, "Hmax", "2,H*2", 4.0},
                                   {'X', 2, 3, 1, 3, "B", "0,", 0.0},
                                   {'X', 100, 200, 255, -128, "Lmax", "1,9", -2.0}};
  EXPECT_EQ(T().TemplateDimensions, expected);
  EXPECT_EQ(T().TemplateFormulas, formulas);
}

TEST_F(TemplateText, TooLongBuiltTextIsCutAndTheUserTold) {
  // Each entry makes a line of 25 characters with CR LF, so cutting at a whole line leaves the
  // text within 30 characters of the limit.
  for (int i = 0; i < 300; ++i) T().TemplateFormulas.push_back({4, "L+1.00000", "H+1.00000"});
  // True reports the cut, and the name passed in is used in the message to the user.
  EXPECT_TRUE(BuildTemplateText("Rama.rsz"));
  const std::string& text = GeneratorText();
  EXPECT_LE(GeneratorTextChars(text), kGeneratorTextMaxChars);
  EXPECT_GT(GeneratorTextChars(text), kGeneratorTextMaxChars - 30);
  const std::string line = " 4 L+1.00000,H+1.00000 \r\n";
  EXPECT_EQ(text.substr(text.size() - line.size()), line) << "whole lines only";
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("Rama.rsz"), std::string::npos) << boxes_[0];
}

TEST_F(TemplateText, FormulaDimensionsFollowTheList) {
  T().TemplateDimensions = {{'X', 1, 4, 1, -2, "L", "", 6.0}, {'Y', 1, 2, 1, -2, "L1", "", -4.0}};
  const std::vector<FormulaDimension> dims = TemplateFormulaDimensions();
  ASSERT_EQ(dims.size(), 2u);
  EXPECT_EQ(dims[1].Name, "L1");
  EXPECT_DOUBLE_EQ(dims[1].Value, -4.0);
  // L1 has to be read as one name and not as L followed by 1: -4 + 6 = 2. The sign of a dimension
  // counts in formulas.
  EXPECT_DOUBLE_EQ(EvaluateFormula("L1+L", dims), 2.0);
}

// ---------------------------------------------------------------- bars, nodes

TEST_F(TemplateText, DeleteBarMovesTheLaterBarsDown) {
  for (int i = 1; i <= 3; ++i) {
    T().Bar(i).NodeA = i;
    T().Bar(i).NodeB = i + 1;
  }
  T().Bar(2).Loads.push_back(TObcPretaRec{});
  T().TemplateBarCount = 3;
  // Bar 3 moves into place 2 and brings its own empty load list, so the load of the deleted bar
  // must not stay behind.
  DeleteTemplateBar(2);
  EXPECT_EQ(T().TemplateBarCount, 2);
  EXPECT_EQ(T().Bar(1).NodeA, 1);
  EXPECT_EQ(T().Bar(2).NodeA, 3);
  EXPECT_TRUE(T().Bar(2).Loads.empty());
  EXPECT_EQ(T().Bar(3).NodeA, 0) << "the freed place is empty";
  // A number past the count changes nothing.
  DeleteTemplateBar(5);
  EXPECT_EQ(T().TemplateBarCount, 2);
}

TEST_F(TemplateText, NodeDistance) {
  EXPECT_DOUBLE_EQ(TemplateNodeDistance(1, 3), std::hypot(6.0, 4.0));
  EXPECT_DOUBLE_EQ(TemplateNodeDistance(2, 2), 0.0);
}

TEST_F(TemplateText, ModelTablesServeAsTemplateTables) {
  Model().NodeCount = 2;
  Model().BarCount = 1;
  Model().Node(2).X = 7;
  // The counts are taken over from the model, but the records are shared: the write to node 2
  // below shows up in the model at once.
  T().UseModelTables();
  EXPECT_TRUE(T().UsesModelTables());
  EXPECT_EQ(T().TemplateNodeCount, 2);
  EXPECT_EQ(T().TemplateBarCount, 1);
  T().Node(2).X = 8;
  EXPECT_DOUBLE_EQ(Model().Node(2).X, 8);
  // For borrowed tables a release just lets go of them; clearing them here would destroy the
  // user's structure.
  T().ReleaseTables();
  EXPECT_DOUBLE_EQ(Model().Node(2).X, 8) << "the model keeps its tables";
  EXPECT_FALSE(T().HasTables());
}

// ---------------------------------------------------------------- writer

TEST_F(StructureTemplate, SavedTemplateReadsBack) {
  Read(kPortal);
  ASSERT_TRUE(ParseTemplateText(*T().TemplateNodeTable));
  // The saved file draws on three places: nodes, bars and the two lists from the template tables,
  // load groups from the model, and date, position and comment from the task state. Each is given
  // a value the portal file does not have, so an old one would be noticed.
  T().Bar(2).Loads.push_back(TObcPretaRec{.Kind = kLoadDistributed, .Ao = 0, .Bo = 6, .Group = 'A', .P1 = 2.5});
  Model().GroupCount = 1;
  Model().Group(1).Letter = 'A';
  Model().Group(1).Name = "Stałe";
  Model().UsedGroups = GroupLetterBit('A');
  TaskState().Metryka.CreationDate = "2024-03-02";
  TaskState().Metryka.Position = "Zapisana";
  TaskState().Metryka.Comment = "Nowy\r\nkomentarz";
  // Copied now, since the tables are reset before the file is read back.
  const std::vector<TWymiar> dims = T().TemplateDimensions;
  const std::vector<TWxy> formulas = T().TemplateFormulas;

  const std::string path = (dir_ / "zapis.rsz").string();
  ASSERT_TRUE(SaveTemplate(path));

  const platform::Bytes bytes = platform::ReadFileBytes(path);
  const std::string file = platform::Cp1250ToUtf8(std::string(bytes.begin(), bytes.end()));
  const std::size_t tail = file.find("\r\n\r\n\r\nWYMIARY:\r\n");
  ASSERT_NE(tail, std::string::npos) << file;
  // The search pattern starts with three line ends, and skipping four characters drops two of
  // them. The tail has no blank at its line ends and no padding before the node numbers of the
  // formulas, unlike the built generator text.
  EXPECT_EQ(file.substr(tail + 4),
            "\r\nWYMIARY:\r\n"
            "X  1  4  1 -2  1   L  4,24\r\n"
            "Y  1  2  1 -2  1   H  2,8\r\n"
            "\r\n"
            "FORMULY:\r\n"
            "1 0,0\r\n"
            "2 0,H\r\n"
            "3 L,H\r\n"
            "4 L,0\r\n");
  // The template is a task file as well, loads and groups included.
  const TaskFileContent task = DecodeTaskFile(std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(task.Tables->NodeCount, 4);
  EXPECT_EQ(task.Tables->Bar(2).Loads.size(), 1u);
  EXPECT_EQ(task.Tables->GroupCount, 1);

  // With the tables and the generator text emptied, whatever is found afterwards must come from
  // the file.
  ResetTemplateTables();
  ClearGeneratorText();
  ASSERT_TRUE(ReadTemplateFile(path));
  EXPECT_EQ(T().TemplateHeader.Position, "Zapisana");
  EXPECT_EQ(T().TemplateHeader.Comment, "Nowy\r\nkomentarz");
  EXPECT_EQ(T().TemplateNodeCount, 4);
  EXPECT_EQ(T().TemplateBarCount, 3);
  EXPECT_DOUBLE_EQ(T().Bar(1).EJReduction, 0.8);
  ASSERT_TRUE(T().Node(4).Support);
  // The angle is held in radians but read from degrees, so a right result needs the writer to
  // convert it back.
  EXPECT_DOUBLE_EQ(T().Node(4).Support->FI, std::numbers::pi / 2);
  ASSERT_TRUE(ParseTemplateText(*T().TemplateNodeTable));
  EXPECT_EQ(T().TemplateDimensions, dims);
  EXPECT_EQ(T().TemplateFormulas, formulas);
}

TEST_F(StructureTemplate, SaveIntoAMissingFolderFails) {
  Read(kPortal);
  // The writer does not create the missing folder. It returns false and tells the user in one
  // message box.
  EXPECT_FALSE(SaveTemplate((dir_ / "brak" / "zapis.rsz").string()));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "Zapis danych|Zła droga dostępu do katalogu danych.");
}

}  // namespace
}  // namespace framecalc::model
