// The shipped material library: its text source, the generator's reading of
// it and the library file the build writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "framecalc/kernel/string_routines.h"
#include "framecalc/sections/material_csv.h"
#include "framecalc/sections/tests/material_test_support.h"
#include "platform/core/file_stream.h"
#include "platform/testing/test_paths.h"

namespace framecalc::sections::testing {
namespace {

using ::testing::HasSubstr;

// Puts the CSV sources of the materials and colours through the same path as the shipped data:
// parsed into a list, saved as a binary library in a temporary folder, then loaded back. The
// fixture does this before each of its tests, so they examine the process-wide MaterialList() as
// it came out of the file, not the parsed list. They check the round trip, numbering, value
// ranges, selected table values and positions, and compare the result with the library of the
// build. The last test needs no fixture and feeds small inline texts to the CSV reader to see
// which faults it reports.
std::string SourceText(const std::string& name) {
  std::ifstream in(std::filesystem::path(platform::testing::SourceDir()) / "data" / "src" / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ShippedLibraryTest : public MaterialTest {
 protected:
  // The base set-up has to run first: it points the working folder at the temporary directory and
  // starts recording message boxes in shown_, which the last assertion reads. A fatal failure here
  // keeps the test body from running on a half-loaded library.
  void SetUp() override {
    MaterialTest::SetUp();
    TMaterialList source = MaterialListFromCsv(SourceText("materials.csv"));
    MaterialColors() = MaterialColorsFromCsv(SourceText("material_colors.csv"));
    colors_ = MaterialColors();
    ASSERT_TRUE(source.SaveToFile(Path("Mater32.lib")));
    bytes_ = platform::ReadFileBytes(Path("Mater32.lib"));
    // Overwrites the colours after saving, so the values found after the load must have come from
    // the file and not from the assignment above.
    MaterialColors().fill(kDefaultMaterialColor);
    ASSERT_TRUE(LoadMaterialLibrary());
    ASSERT_TRUE(shown_.empty());
  }

  // The materials of a kind, in library order.
  template <class T>
  std::vector<const T*> OfKind(std::uint8_t kind) const {
    // The pointers are borrowed from the global list and hold only while it keeps its materials.
    // The kind byte and the C++ class must agree: a mismatch is reported and the material left
    // out, so the kind's count falls short too.
    std::vector<const T*> out;
    for (const auto& m : MaterialList().Items()) {
      if (m->FRodzaj != kind) continue;
      const T* t = dynamic_cast<const T*>(m.get());
      EXPECT_NE(t, nullptr) << m->FNazwa;
      if (t) out.push_back(t);
    }
    return out;
  }
  // Returns the first material of that name; if it is of another class than T, the reference cast
  // throws std::bad_cast. An unknown name records a failure and yields a default-constructed T, so
  // the caller can go on comparing without a null check.
  template <class T>
  const T& Named(const std::string& name) const {
    for (const auto& m : MaterialList().Items()) {
      if (m->FNazwa == name) return dynamic_cast<const T&>(*m);
    }
    ADD_FAILURE() << "no material " << name;
    static const T none;
    return none;
  }

  platform::Bytes bytes_;
  MaterialColorTable colors_{};
};

TEST_F(ShippedLibraryTest, LoadsAndRoundTripsByteForByte) {
  EXPECT_EQ(MaterialFileVersion(), 103);
  EXPECT_EQ(MaterialColors(), colors_);
  // Guards the comparison above: if the source gave steel the default colour, that entry would
  // match even when the load restored nothing.
  EXPECT_NE(colors_[kRodzajStal], kDefaultMaterialColor);
  // Saves what was loaded and compares it with the first file, so a field dropped, reordered or
  // rounded while reading shows up as a byte difference.
  ASSERT_TRUE(MaterialList().SaveToFile(Path("again.lib")));
  EXPECT_EQ(platform::ReadFileBytes(Path("again.lib")), bytes_);
}

TEST_F(ShippedLibraryTest, HoldsEveryKindNumberedOnce) {
  std::set<std::uint16_t> numbers;
  std::set<std::uint16_t> legacy;
  int highest = 0;
  for (const auto& m : MaterialList().Items()) {
    EXPECT_NE(m->FNumer, 0) << m->FNazwa;
    // insert().second is false for a number already seen. The set spans all kinds, so a concrete
    // and a steel may not share a number.
    EXPECT_TRUE(numbers.insert(m->FNumer).second) << m->FNazwa;
    EXPECT_TRUE(legacy.insert(m->FIDMater16).second) << m->FNazwa;
    highest = std::max<int>(highest, m->FNumer);
  }
  // The next number to hand out must lie above those in use, or a new material would collide with
  // an existing one.
  EXPECT_GT(MaterialList().NextNumber, highest);
  EXPECT_EQ(OfKind<TStalMat>(kRodzajStal).size(), 11u);
  EXPECT_EQ(OfKind<TBetonMat>(kRodzajBeton).size(), 9u);
  EXPECT_EQ(OfKind<TStalZbrMat>(kRodzajStalZbr).size(), 14u);
  EXPECT_EQ(OfKind<TDrewnoMat>(kRodzajDrewno).size(), 23u);
  EXPECT_EQ(OfKind<TBeton84Mat>(kRodzajBeton84).size(), 11u);
  EXPECT_EQ(OfKind<TStalZbr84Mat>(kRodzajStalZbr84).size(), 5u);
  EXPECT_EQ(OfKind<TDrewno81Mat>(kRodzajDrewno81).size(), 16u);
}

// Values in the units the fields hold (MPa, kg/m³, 1/K), in the relations
// the codes' tables keep.
TEST_F(ShippedLibraryTest, ValuesAreInTheFieldsUnitsAndConsistent) {
  // The bounds are wide on purpose and catch a wrong unit rather than a wrong digit: a steel
  // modulus entered as 205 instead of 205000 falls below 5000, and a density of 7.85 instead of
  // 7850 falls below 300.
  for (const auto& m : MaterialList().Items()) {
    SCOPED_TRACE(m->FNazwa);
    EXPECT_GT(m->FE, 5000);
    EXPECT_LT(m->FE, 250000);
    EXPECT_GT(m->FG, 0.02 * m->FE);
    EXPECT_LT(m->FG, 0.5 * m->FE);
    EXPECT_GT(m->FRo, 5);
    EXPECT_LT(m->FRo, 500);
    EXPECT_GE(m->FAlfaT, 1e-6);
    EXPECT_LE(m->FAlfaT, 2e-5);
    EXPECT_GE(m->FGestosc, 300);
    EXPECT_LE(m->FGestosc, 7850);
    EXPECT_GE(m->FNi, 0.1);
    EXPECT_LE(m->FNi, 0.5);
  }
  for (const TStalMat* s : OfKind<TStalMat>(kRodzajStal)) {
    SCOPED_TRACE(s->FNazwa);
    EXPECT_EQ(s->FE, 205000);
    EXPECT_EQ(s->FG, 80000);
    EXPECT_EQ(s->FGestosc, 7850);
    EXPECT_EQ(s->FAlfaT, 12e-6);
    EXPECT_EQ(s->FRo, s->FFd[0]);
    for (int i = 0; i < 4; ++i) {
      EXPECT_LT(s->FFd[i], s->FRe[i]);
      EXPECT_LT(s->FRe[i], s->FRm);
      if (i > 0) {
        // Equal neighbours are allowed, since St3S runs 215, 205, 205, 195.
        EXPECT_LE(s->FFd[i], s->FFd[i - 1]);
      }
    }
  }
  for (const TBetonMat* b : OfKind<TBetonMat>(kRodzajBeton)) {
    SCOPED_TRACE(b->FNazwa);
    EXPECT_EQ(b->FKlasa, b->FNazwa);
    // Drops the leading letter and reads the rest as the cube strength: "B25" gives 25.
    EXPECT_EQ(b->FFcCube, std::stod(b->FKlasa.substr(1)));
    EXPECT_LT(b->FFck, b->FFcCube);
    EXPECT_LT(b->FFctk, b->FFctm);
    // The tolerance leaves room for rounded table values: for B25, 20 / 1.5 = 13.33 against the
    // stored 13.3.
    EXPECT_NEAR(b->FRo, b->FFck / 1.5, 0.07);
  }
  for (const TStalZbrMat* z : OfKind<TStalZbrMat>(kRodzajStalZbr)) {
    SCOPED_TRACE(z->FNazwa);
    EXPECT_EQ(z->FE, 200000);
    EXPECT_LT(z->FFyd, z->FFyk);
    EXPECT_LT(z->FFyk, z->FFtk);
    EXPECT_EQ(z->FRo, z->FFyd);
    EXPECT_GE(z->FFiMin, 5);
    EXPECT_LE(z->FFiMax, 40);
    EXPECT_LT(z->FFiMin, z->FFiMax);
  }
  for (const TDrewnoMat* d : OfKind<TDrewnoMat>(kRodzajDrewno)) {
    SCOPED_TRACE(d->FNazwa);
    EXPECT_LT(d->FFt90k, d->FFt0k);
    EXPECT_LT(d->FFc90k, d->FFc0k);
    EXPECT_LT(d->FE005, d->FE);
    EXPECT_LT(d->FE90Mean, d->FE005);
    EXPECT_LT(d->FRoK, d->FGestosc);
    // For C24 this is 0.8 * 24 / 1.3 = 14.77, so a value rounded to one decimal, 14.8, still
    // passes.
    EXPECT_NEAR(d->FRo, 0.8 * d->FFmk / 1.3, 0.05);
  }
  for (const TBeton84Mat* b : OfKind<TBeton84Mat>(kRodzajBeton84)) {
    SCOPED_TRACE(b->FNazwa);
    EXPECT_LT(b->FRb, b->FRbk);
    EXPECT_LT(b->FRbz, b->FRbzk);
    EXPECT_LT(b->FRbb, b->FRb);
    EXPECT_LT(b->FRbbz, b->FRbz);
    EXPECT_EQ(b->FRo, b->FRb);
  }
  for (const TStalZbr84Mat* z : OfKind<TStalZbr84Mat>(kRodzajStalZbr84)) {
    SCOPED_TRACE(z->FNazwa);
    EXPECT_EQ(z->FE, 210000);
    EXPECT_LT(z->FRa, z->FRak);
    EXPECT_LT(z->FDMin, z->FDMax);
  }
  for (const TDrewno81Mat* d : OfKind<TDrewno81Mat>(kRodzajDrewno81)) {
    SCOPED_TRACE(d->FNazwa);
    EXPECT_LT(d->FRdm, d->FRkm);
    EXPECT_LT(d->FRdc, d->FRkc);
    EXPECT_LT(d->FEk, d->FEm);
    EXPECT_EQ(d->FE, d->FEm);
    EXPECT_EQ(d->FRo, d->FRdm);
    EXPECT_EQ(d->FReserved81, 0);
  }
}

TEST_F(ShippedLibraryTest, HoldsTheCodesTableValues) {
  // Exact equality on doubles is fair here: a decimal in the source and the same literal convert
  // to the same double, so a loss of precision on the way would fail.
  const auto& st3s = Named<TStalMat>("St3S");
  EXPECT_EQ(st3s.FFd, (std::array<double, 4>{215, 205, 205, 195}));
  EXPECT_EQ(st3s.FRe, (std::array<double, 4>{235, 225, 225, 215}));
  const auto& s18g2a = Named<TStalMat>("18G2A");
  EXPECT_EQ(s18g2a.FFd, (std::array<double, 4>{305, 295, 285, 285}));
  EXPECT_EQ(s18g2a.FRm, 490);
  const auto& b25 = Named<TBetonMat>("B25");
  EXPECT_EQ(b25.FFck, 20);
  EXPECT_EQ(b25.FFctk, 1.5);
  EXPECT_EQ(b25.FFctm, 2.2);
  EXPECT_EQ(b25.FE, 30000);
  EXPECT_EQ(b25.FRo, 13.3);
  const auto& rb500w = Named<TStalZbrMat>("A-IIIN RB500W");
  EXPECT_EQ(rb500w.FFyk, 500);
  EXPECT_EQ(rb500w.FFyd, 420);
  const auto& c24 = Named<TDrewnoMat>("C24");
  EXPECT_EQ(c24.FFmk, 24);
  EXPECT_EQ(c24.FFc90k, 5.3);
  EXPECT_EQ(c24.FE005, 7400);
  EXPECT_EQ(c24.FRoK, 350);
  EXPECT_EQ(c24.FE, 11000);
  EXPECT_EQ(c24.FG, 690);
  const auto& b20 = Named<TBeton84Mat>("B20 PN-84");
  EXPECT_EQ(b20.FRb, 11.5);
  EXPECT_EQ(b20.FRbz, 0.9);
  const auto& k27 = Named<TDrewno81Mat>("Sosna K27");
  EXPECT_EQ(k27.FRdm, 13);
  EXPECT_EQ(k27.FRdc, 11.5);
  EXPECT_EQ(k27.FGatunek, "Sosna");
}

// The design programs pick materials by their place in the library.
TEST_F(ShippedLibraryTest, KeepsTheOrderTheProgramsRelyOn) {
  // Indices count from 0, so this is the second material of the whole library. The indices further
  // down count within one kind instead.
  EXPECT_EQ(MaterialList().GetMaterial(1)->FRodzaj, kRodzajStal);  // default plate steel

  const auto rebars = OfKind<TStalZbrMat>(kRodzajStalZbr);
  for (std::size_t i = 0; i < rebars.size(); ++i) {
    const bool smooth = rebars[i]->FKlasa == "A-0" || rebars[i]->FKlasa == "A-I";
    // Checks both directions: the first five bars must be of class A-0 or A-I, and none after them
    // may be.
    EXPECT_EQ(smooth, i < 5) << rebars[i]->FNazwa;
  }
  EXPECT_EQ(rebars[10]->FGatunek, "RB500");
  EXPECT_EQ(OfKind<TBetonMat>(kRodzajBeton)[1]->FKlasa, "B20");
  EXPECT_EQ(OfKind<TBeton84Mat>(kRodzajBeton84)[5]->FKlasa, "B25");

  // Searches the whole list in library order, case aside, and stops at the first hit. A pine name
  // of another kind placed earlier would be found instead and fail the kind check.
  const TMaterial* firstPine = nullptr;
  for (const auto& m : MaterialList().Items()) {
    if (kernel::UpperStr(m->FNazwa).find("SOSNA") != std::string::npos) {
      firstPine = m.get();
      break;
    }
  }
  ASSERT_NE(firstPine, nullptr);
  EXPECT_EQ(firstPine->FRodzaj, kRodzajDrewno81);
  for (const TDrewnoMat* d : OfKind<TDrewnoMat>(kRodzajDrewno)) EXPECT_EQ(d->FKlasa, d->FNazwa);
}

// The library the build writes into the default working folder is the one of the source.
TEST_F(ShippedLibraryTest, BuildWroteTheSameLibrary) {
  // Resolves the running test binary and goes up two levels, so for /out/tests/prog the library is
  // looked for in /out. The test is skipped when no such file exists.
  const auto built = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
                     kMaterialLibraryName;
  if (!std::filesystem::exists(built)) GTEST_SKIP() << built << " not built";
  EXPECT_EQ(platform::ReadFileBytes(built), bytes_);
}

TEST(MaterialCsv, RefusesMalformedSources) {
  // Has the common fields and FRm but none of FFd or FRe. The last case strips the trailing
  // semicolon and pairs it with a row of 11 cells, so the missing field is the fault and not the
  // cell count.
  const std::string header = "FRodzaj;FNumer;FIDMater16;FNazwa;FE;FG;FNi;FAlfaT;FGestosc;FRo;FRm;";
  const std::string steel =
      "FRodzaj;FNumer;FIDMater16;FNazwa;FE;FG;FNi;FAlfaT;FGestosc;FRo;FFd[0];FFd[1];FFd[2];FFd[3];"
      "FRe[0];FRe[1];FRe[2];FRe[3];FRm\n";
  const std::string row = "1;1;1;St3S;205000;80000;0.3;1.2e-5;7850;215;215;205;205;195;235;225;225;215;375\n";
  struct Case {
    std::string text;
    const char* fault;
  };
  const std::vector<Case> cases = {
      {row, "before the first header"},
      {steel + "# a comment\n" + row + row, "line 4: number 1 twice"},
      {steel + "2" + row.substr(1), "kind 2 has no field FFd[0]"},
      {steel + "1;1;1;St3S;205000;80000;0.3;1.2e-5;7850;215;215;205;205;195;235;225;225;215\n", "18 cells"},
      {steel + "1;1;1;St3S;205,5;80000;0.3;1.2e-5;7850;215;215;205;205;195;235;225;225;215;375\n",
       "not a number: \"205,5\""},
      {steel + "1;0;1;St3S;205000;80000;0.3;1.2e-5;7850;215;215;205;205;195;235;225;225;215;375\n", "outside 1..65535"},
      {steel + "1;1;1;Stal konstrukcyjna niestopowa St3S;205000;80000;0.3;1.2e-5;7850;215;215;205;205;195;235;"
               "225;225;215;375\n",
       "longer than 30"},
      {header.substr(0, header.size() - 1) + "\n1;1;1;x;1;1;1;1;1;1;1\n", "the field FFd[0] is missing"},
  };
  for (const Case& c : cases) {
    try {
      MaterialListFromCsv(c.text);
      ADD_FAILURE() << "accepted: " << c.fault;
    } catch (const std::runtime_error& e) {
      // Matches a fragment of the message, so its wording around the fault may change. An
      // exception not derived from std::runtime_error is not caught here and fails the test.
      EXPECT_THAT(e.what(), HasSubstr(c.fault));
    }
  }
  // The unaltered header and row must be accepted, which shows that the refusals above come from
  // the changes made. With number 1 in use, the next number is 2.
  const TMaterialList one = MaterialListFromCsv(steel + row);
  ASSERT_EQ(one.Count(), 1);
  EXPECT_EQ(one.NextNumber, 2);
  EXPECT_EQ(dynamic_cast<const TStalMat&>(*one.GetMaterial(0)).FRe[3], 215);
}

}  // namespace
}  // namespace framecalc::sections::testing
