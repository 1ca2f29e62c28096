// The five templates "zb84": every block key, block, row template, list
// marker and field the writers act on stands in its panel's block in every
// language, and a block filled by its writer from a fixture design keeps no
// field behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "concdesold/checks/deflection84.h"
#include "concdesold/checks/testing/bending_fixture84.h"
#include "concdesold/checks/testing/service_fixture84.h"
#include "concdesold/report/capacity_shear_sections84.h"
#include "concdesold/report/crack_deflection_sections84.h"
#include "concdesold/report/report_sections84.h"
#include "concdesold/report/testing/report_files84.h"
#include "framecalc/kernel/world_mapping.h"

namespace concdesold::report {
namespace {

// What one block must contain, by the three ways a writer addresses it. The space after a block or
// row name belongs to the search, so "Zb" is not satisfied by "(*Zba ".
struct Vocabulary {
  const char* Key;
  std::vector<const char*> Blocks;  // "(*Name "
  std::vector<const char*> Rows;    // "<*Name "
  std::vector<const char*> Fields;  // "$Name$"
};

// Built on first use and shared by reference. The check runs from this list to the templates, so a
// field or block newly used by a writer is covered only once its name is added here. Keys 5r and
// 9z have no entry because they are held to the lists of 5g and 9.
const std::vector<Vocabulary>& Keys() {
  static const std::vector<Vocabulary> keys{
      {"0", {"Zb", "Zba", "Zbo"}, {},
       {"Przek", "0.1", "0.01", "0.2", "Odpocz", "Odkon", "wym_przek", "klbet", "rbk", "mb1", "mb2", "mb3", "mb4",
        "Wrbk", "rbo", "gb1", "gb2", "gb3", "Wrbo", "Fbet", "Ibx", "Iby", "znstal", "klstal", "rak", "rao", "ma1",
        "ma2", "ma3", "Wrao", "KsiGr", "Fa+Fac", "Ia_x", "Ia_y", "W_mi", "F_odg", "W_mio"}},
      {"1", {"Ms", "USU", "USP"}, {},
       {"obc", "Odpocz", "Odkon", "MomX", "MomY", "PopX", "PopY", "Osiowa", "Wex", "Wey", "FMoU", "FMoP"}},
      {"2", {"W_a", "W_ac", "Fbc_", "Mina", "Minac", "Fac<>0"}, {},
       {"Przek", "Odpocz", "Odkon", "N_o", "M_o", "R_b", "R_a", "W_ksiGr", "Wx_", "W_ksi", "F_bc", "W_h", "Who",
        "Wa_", "Wac", "F_a", "F_ac", "Fbet", "mina", "minac", "mFa", "mFac", "npa", "ds", "Fda", "npac", "Fdac"}},
      {"20", {"Wymac", "Wyma"}, {},
       {"Odpocz", "Odkon", "min_mac", "Fbet", "minFac", "Npac", "Dpr", "F_ac", "min_ma", "minFa", "Npa", "F_a"}},
      {"3", {"PNpU", "PNpP", "T11U", "T11P", "T00U", "T00P", "wgPN"}, {},
       {"LoU", "LoP", "Psiou", "Psiop", "kapWU", "kapWP", "kappAU", "kappAP", "kappBU", "kappBP", "kapVU", "kapVP",
        "kapAU", "kapAP", "kapBU", "kapBP", "WpsiU", "WpsiP", "LwU", "LwP"}},
      {"4", {"LwPN", "DefFZ", "SPU", "eoU=0", "eoP=0"}, {},
       {"h_U", "h_P", "L_U", "F_enU", "en_U", "F_enP", "en_P", "MmaxU", "NN_", "es_U", "WeoU", "MmaxP", "es_P",
        "WeoP", "LwU", "LwP", "Ebetonu", "Ib_U", "Ia_U", "Ib_P", "Ia_P", "EadoEb", "Feo_hU", "eo_hU", "Feo_hP",
        "eo_hP", "FWkd", "WZ4NkrU", "WZ4NkrP", "WZ4etaU", "WZ4etaP"}},
      {"5g", {"eb<0", "ea<0", "eac<0", "M_m", "No<0", "WN>", "USO", "SCISK", "W_a", "W_ac", "W_ea", "W_eac", "N_a",
              "N_ac", "FZa", "FZac"}, {},
       {"Przek", "Odpocz", "Odkon", "N_o", "M_o", "We_", "R_b", "R_a", "W_ksiGr", "Wx_", "W_ksi", "F_bc", "W_h",
        "Who", "Wa_", "Wac", "Web_", "Wea_", "Weac_", "FZ_a", "mi_a", "FZ_ac", "mi_ac", "WNb_", "Na_", "Nac_", "WMb_",
        "WMa_", "WMac_", "SUMN", "WSGN", "SUMM", "WSGM"}},
      {"5b", {"eb<0", "ea<0", "WN>", "USO", "F_bz"}, {},
       {"Przek", "Odpocz", "Odkon", "N_o", "M_o", "We_", "R_bb", "R_bz", "F_bc", "F_bz", "W_h", "Webc_", "Webz_",
        "WNbc_", "Nbz_", "WMbc_", "WMbz_", "SUMN", "WSGN", "SUMM", "WSGM"}},
      {"6", {}, {"Strefa"},
       {"Rysunek", "d", "Stal_Strzem", "Ras", "h", "s1_", "s1", "s2_", "s2", "nr", "xa", "xb", "s", "LCiec", "fs",
        "Fs", "qs"}},
      {"7", {"SciskUkos", "RozciagUkos", "SilaSkup", "iBetaS=0", "iBetaS=1", "iBetaS=2", "ODG", "Rozciag", "W41",
             "W42", "Sprawdzenie"}, {},
       {"Rysunek", "x", "Q", "b", "h", "a", "h0", "BetaS", "ds", "Stal_Strzem", "LCiec", "Fs", "Rao", "Ras", "RasFs",
        "s_mm", "Rb", "Rbz", "Rb_", "Rbz_", "Q41", "Q42", "s", "qs", "cs", "N", "k", "kS", "M", "SUMs", "SUMo", "tgv",
        "z", "Qsb", "Qo", "W45", "W45u", "W47", "War47", "War48"}},
      {"7o", {"Rozciag", "W41", "W42"}, {},
       {"x", "Q", "b", "h", "a", "h0", "Rb", "Rbz", "Rb_", "Rbz_", "Q41", "Q42", "N", "k", "kS", "War41", "War42"}},
      {"8", {"lh20", "Rozciag", "War82", "Sciskanie", "Teowy", "Zginanie_MimosrodoweRozciag", "Mimosrodowe",
             "RozciagOsiowe", "Zginanie", "ObcCalkowite", "RysaProstopadla", "RysaUkosna"}, {},
       {"x", "Rbk", "Rbzk", "n", "signM", "signM~", "Mk", "|Mk|", "Nk", "|Nk|", "Qk", "|Qk|", "|Qd|", "es", "|es|",
        "b", "bb", "h", "a", "a_", "ho", "bt", "bt_", "t", "t_", "Fb", "Fa", "Fac", "d1", "d2", "Fp", "Wfp", "e", "Ma",
        "|Ma|", "Mc", "ea", "|ea|", "l0", "|Nf|", "Nf", "Mfp", "La", "L", "gb", "ga", "G", "ni", "z_f", "zf", "M_f",
        "etaf", "k1", "ua", "lf", "psi_a", "psi_a1", "psi_a2", "sigma", "Ea", "asr", "kf", "afp", "alfa_f", "afu_",
        "afu", "Fs", "Fo", "s", "so", "mi_s", "mi_o", "mi_p", "tau", "War_t_ho", "War_afp", "War_afu", "War80",
        "War81", "Wlh", "War82", "War83", "WZ5-24_", "WZ5-9_", "WZ5-24", "WZ5-13", "WZ5-9", "WZ4-14n", "WZ4-14m",
        "WZ5-27", "WZ4-21", "WZ4-15"}},
      {"9", {"TylkoObcDlug", "PrzekStaly", "Zginanie", "SilaOsiowa", "PrzekZmienny", "Bkd_d", "Balfa_d", "Bkd_k",
             "Bd_k", "Bd_d", "DzialDlug", "Faza_Ia", "Faza_Ia_II", "Faza_I", "UgNieSpr"}, {"Strefa", "Sztywnosc"},
       {"Strefy", "Strefy_kd_k", "Strefy_d_k", "Strefy_d_d", "Sztywnosc_kd_k", "Sztywnosc_d_k", "Sztywnosc_d_d",
        "Sztywnosc_kd_d", "Sztywnosc_alfa_d", "MomentyKD", "MomentyD", "Ugiecia", "x", "fkd_k", "fd_k", "fd_d", "f",
        "WSGU", "Bd", "Bkd", "Bsr", "xa", "xb", "a", "a_", "Fac", "Fa", "Nf", "Mmax", "Mkd", "Nm", "e", "mi_a", "alfa_",
        "alfa_a", "faza", "ho", "h", "L", "gb", "ga", "G", "ksi_f", "zf", "Fbc", "df", "|M|", "psi_a1", "psi_a2",
        "psi_a", "Ea", "Eb", "Ip", "kapa", "BI", "BIa", "BII", "M_f", "|M_f|", "Ma", "Mc", "|Mc|", "ni", "Z5-2", "Z5-3",
        "Z5-23", "b", "bb", "bt", "bt_", "t", "t_", "Fb", "d1", "d2", "Fp", "Wfp", "|Nf|", "Mfp", "nid", "n", "Rbzk"}},
  };
  return keys;
}

TEST(Templates84, EveryBlockHoldsItsVocabularyInEveryLanguage) {
  for (const char* language : testing::kLanguages) {
    const std::string text = testing::SheetTemplate84(language);
    ASSERT_FALSE(text.empty()) << language;
    // The split separates the frame, which stays in the report, from the library of blocks. Both
    // must name the standard, the frame here and each block below.
    testing::SplitTemplate split = testing::Split(text);
    ASSERT_FALSE(split.Library.empty()) << language;
    EXPECT_NE(split.Frame.find("PN-84/B-03264"), std::string::npos) << language;
    // With the two twins added this is fifteen keys, taken in list order with 9z last; the final
    // check on the library relies on that order.
    std::vector<std::string> keys;
    for (const Vocabulary& v : Keys()) keys.push_back(v.Key);
    keys.insert(keys.end(), {"5r", "9z"});  // twins of 5g and 9
    for (const std::string& key : keys) {
      // An assertion here, because with an empty block every name below would be reported missing
      // and hide the one real cause.
      const std::string block = testing::Block(split, key);
      ASSERT_FALSE(block.empty()) << language << " " << key;
      EXPECT_NE(block.find("PN-84/B-03264"), std::string::npos) << language << " " << key;
      // 5r is measured against the vocabulary of 5g and 9z against that of 9; any other key stands
      // for itself.
      const std::string vocabularyKey = key == "5r" ? "5g" : key == "9z" ? "9" : key;
      for (const Vocabulary& v : Keys()) {
        if (vocabularyKey != v.Key) continue;
        for (const char* b : v.Blocks)
          EXPECT_NE(block.find("(*" + std::string(b) + " "), std::string::npos) << language << " " << key << " " << b;
        for (const char* r : v.Rows)
          EXPECT_NE(block.find("<*" + std::string(r) + " "), std::string::npos) << language << " " << key << " " << r;
        for (const char* f : v.Fields)
          EXPECT_NE(block.find("$" + std::string(f) + "$"), std::string::npos) << language << " " << key << " " << f;
      }
    }
    // By now each key's block has been asked for. The first "<" left may only be the one of
    // "<9z>", the last key; if neither is found, both searches give npos and are equal too.
    EXPECT_EQ(split.Library.find("<"), split.Library.find("<9z>")) << language << ": the library is used up";
  }
}

struct Filled {
  std::string Key;
  std::function<void(std::string&)> Fill;
};

// Searches for a leftover '$' instead of comparing texts, so a field that a template uses and its
// writer does not fill is caught in any language. The records are set with non-zero values so that
// many conditional parts are kept and their fields really have to be filled.
TEST(Templates84, FilledBlocksKeepNoField) {
  for (const char* language : testing::kLanguages) {
    const testing::SplitTemplate split = testing::Split(testing::SheetTemplate84(language));
    // A failed assertion in here leaves only the lambda, so the remaining keys are still checked.
    auto check = [&](const std::string& key, const std::function<void(std::string&)>& fill) {
      // Each call works on its own copy of the split. Keys 9 and 9z are asked for twice, and
      // taking a block for one key must not change what a later call finds.
      testing::SplitTemplate fresh = split;
      std::string block = testing::Block(fresh, key);
      ASSERT_FALSE(block.empty()) << language << " " << key;
      fill(block);
      const std::size_t at = block.find('$');
      // substr would throw if it started at npos, so a filled block is streamed from 0. On failure
      // the message shows the forty characters from the first leftover field.
      EXPECT_EQ(at, std::string::npos) << language << " " << key << ": " << block.substr(at == std::string::npos ? 0 : at, 40);
      // Pictures are drawn through the global world mapping, so it is reset before the next writer
      // starts.
      framecalc::kernel::ResetWorldMapping();
    };
    {
      concdesold::testing::BendingFixture84 f(rcdesign::testing::ConcreteSection('B', {.h = 500, .s = 300}));
      const ReportContext84 rc{f.Context(), {nullptr, 2}, "Hala"};
      auto& section = *f.member.bar.rc.section;
      // A working copy of the fixture's state. Blocks 0 and 1 are filled from it directly, and
      // later blocks copy it again to add what they need.
      SectionStateRec84 s = f.rec;
      s.Fa = 9.42;
      s.N = -100;
      s.Mx = 20;
      s.slender1 = s.slender2 = s.compressed = 1;
      check("0", [&](std::string& t) { RaportMaterialy(t, rc, section, f.member.record, 1, s, 2, 1); });
      check("1", [&](std::string& t) { RaportSilyPrzekrojowe(t, rc, f.member.record, s, 2, 1); });
      SectionStateRec84 d = s;
      // Selects the designed reinforcement for block 2; block 20 is filled from s, where these two
      // are not set.
      d.FaDes = d.FacDes = 1;
      d.FaReq = 4;
      d.FacReq = 1;
      d.a = d.ac = 40;
      d.Fbc = 100;
      check("2", [&](std::string& t) { RaportZbrojenieGlowne(t, rc, section, d, 2, 1, 16); });
      d.muMin = d.muMinC = 0.002;
      check("20", [&](std::string& t) { RaportZbrojenieGlowne(t, rc, section, s, 2, 1, 16); });
      check("3", [&](std::string& t) { RaportDlugosciWyboczeniowe(t, rc, f.member.record); });
      // Set only after blocks 0, 1 and 3 are filled, so that the slenderness block also writes its
      // out-of-plane part.
      f.member.record.SlendernessOutOfPlane = 1;
      check("4", [&](std::string& t) { RaportSmuklosc(t, rc, f.member.record, s); });
      // One writer serves three keys, and the state in the record decides which: 0 goes with 5g, 2
      // with 5r and 3 with 5b. A block paired with the wrong state would be filled by the wrong
      // branch.
      for (const auto& [key, state] : {std::pair{"5g", 0}, std::pair{"5r", 2}, std::pair{"5b", 3}}) {
        // A new copy for each state, so nothing set for one key carries over into the next.
        SectionStateRec84 c = s;
        c.state = static_cast<std::uint8_t>(state);
        c.Na = c.Nac = 1000;
        c.Fac = 1;
        c.ea = c.eac = 10;
        c.h = 500;
        check(key, [&](std::string& t) { RaportNosnosc(t, rc, section, f.member.record, 1, 2, c); });
      }
    }
    {
      // The second fixture covers the chapters on stirrups, shear, cracks and deflection, which
      // need bars, stirrup zones and a load along the member. They have to be in place before the
      // contexts and checks below use them.
      concdesold::testing::ServiceFixture84 f(6, 500, 300);
      f.BottomBars();
      f.Zones({{0, 0.5}, {0.5, 1}}, 0.15);
      f.SameSpanLoad(10);
      const ReportContext84 rc{f.context(), {nullptr, 2}, "Hala"};
      check("6", [&](std::string& t) { RaportStrzemiona(t, rc, f.record(), f.rec()); });
      TPrzekUkos u(0.5, 0.9, 100, 120);
      // Heights and widths are in metres here, 0.5 and 0.3, the same 500 × 300 mm section given to
      // the fixture.
      u.hA = u.hB = 0.5;
      u.bA = u.bB = 0.3;
      u.mN = 1;
      // A plain pointer into a zone the fixture owns. It is valid while f lives and its zones are
      // not replaced, so Zones has to be called first.
      u.zone = f.zones()[0].get();
      check("7", [&](std::string& t) { RaportScinanie(t, rc, f.record(), f.rec(), u); });
      check("7o", [&](std::string& t) { RaportScinanieWarunki(1, t, rc, f.record(), 1, f.rec()); });
      CrackRecord crack;
      // A copy, so the crack computations work on their own state and the deflection check below
      // starts from the fixture's.
      SectionStateRec84 cs = f.rec();
      // The order matters: the forces at the section come first, then the width of the
      // perpendicular crack, both passing the same cs and crack on. The writer is then given the
      // same position, 3, as the computations.
      ComputeCrackForces(f.context(), 1, f.record(), cs, crack, 3);
      ComputePerpendicularCrackWidth(f.context(), 1, f.record(), cs, crack, 3);
      check("8", [&](std::string& t) { RaportRysy(t, rc, f.record(), cs, 3, crack); });
      // The deflection writer reports results that the check has left in the fixture's context, so
      // the check has to run before any filling of 9 or 9z.
      CheckDeflection(f.context(), f.record(), f.rec());
      // The first pass uses the check made above. For the second the flag changes what is
      // computed, so the check is repeated; otherwise the writer would combine a long-term record
      // with results from the other case.
      for (std::uint8_t longTerm : {std::uint8_t{0}, std::uint8_t{1}}) {
        f.record().LongTermOnly = longTerm;
        if (longTerm != 0) CheckDeflection(f.context(), f.record(), f.rec());
        check("9", [&](std::string& t) { RaportUgiecia(t, rc, f.record(), f.rec(), 3); });
        check("9z", [&](std::string& t) { RaportUgiecia(t, rc, f.record(), f.rec(), 3); });
      }
    }
  }
}

// A section without axial force (0,004 kN shows as 0,00) has no
// eccentricity: the forces block prints none, nor the magnified design
// moments formed from one; with N = −100 kN both stand (ey = 20/−100).
TEST(Templates84, ForcesWithoutAxialForcePrintNoEccentricity) {
  for (const char* language : testing::kLanguages) {
    // 0,004 is small enough to print as 0,00 with two decimals but is not zero, so a plain test
    // for N = 0 would not catch it.
    for (const double n : {0.004, -100.0}) {
      concdesold::testing::BendingFixture84 f(rcdesign::testing::ConcreteSection('B', {.h = 500, .s = 300}));
      const ReportContext84 rc{f.Context(), {nullptr, 2}, "Hala"};
      SectionStateRec84 s = f.rec;
      s.N = n;
      s.Mx = 20;
      s.My = 5;
      s.slender1 = s.slender2 = s.compressed = 1;
      testing::SplitTemplate split = testing::Split(testing::SheetTemplate84(language));
      std::string block = testing::Block(split, "1");
      RaportSilyPrzekrojowe(block, rc, f.member.record, s, 2, 1);
      // An exact comparison works here because n is the same literal, never a computed value.
      const bool axial = n != 0.004;
      // The value 100 stands in for an eccentricity that cannot be formed, so it must not be
      // printed in either case; with N = -100 the real ones are -0,200 and 0,050.
      EXPECT_EQ(block.find("100,000") != std::string::npos, false) << language << " " << n << ": " << block;
      // The search includes the "ey = " label and the unit, so the number alone elsewhere in the
      // block does not count as a match.
      EXPECT_EQ(block.find("ey = -0,200 m") != std::string::npos, axial) << language << " " << n << ": " << block;
      EXPECT_EQ(block.find("M = ") != std::string::npos, axial) << language << " " << n << ": " << block;
    }
  }
}

// The out-of-plane design moment reads -ex after the accidental
// eccentricity: with N = -100 kN, ex = My/100 (m). A negative term after a
// minus stands in brackets, and an ex shown as zero carries no minus of its own.
TEST(Templates84, OutOfPlaneMomentWritesNoDoubleMinus) {
  struct Case {
    double My;
    const char* Term;
  };
  for (const char* language : testing::kLanguages) {
    // The last two cases give ex = ±0,0000001 m, which prints as 0,000. The sign must then come
    // from the rounded value: -1e-5 reads "-0,000" after the operator, without brackets, and
    // leaves the accidental 0,020 positive.
    for (const Case& c : {Case{10, "(0,020 +-0,100)"}, Case{-10, "(-0,020 -(-0,100))"}, Case{0, "(0,020 -0,000)"},
                          Case{-1e-5, "(0,020 -0,000)"}, Case{1e-5, "(0,020 +0,000)"}}) {
      concdesold::testing::BendingFixture84 f(rcdesign::testing::ConcreteSection('B', {.h = 500, .s = 300}));
      const ReportContext84 rc{f.Context(), {nullptr, 2}, "Hala"};
      // In metres; this is the 0,020 in the expected terms, which turns negative together with ex
      // for My = -10.
      f.member.record.AddEccentricityX = 0.02;
      f.member.record.SlendernessOutOfPlane = 1;  // the factor 1,007 counts
      SectionStateRec84 s = f.rec;
      s.N = -100;
      s.Mx = 20;
      s.My = c.My;
      s.eta2 = 1.007;
      // In N: -13559 prints as (-13,56) kN. A negative axial force always stands in brackets in
      // the expected text, as it follows the multiplication sign.
      s.NDes = -13559;
      s.slender1 = s.slender2 = s.compressed = 1;
      testing::SplitTemplate split = testing::Split(testing::SheetTemplate84(language));
      std::string block = testing::Block(split, "1");
      RaportSilyPrzekrojowe(block, rc, f.member.record, s, 2, 1);
      // The expected text ends before the resulting moment, since only the signs of the terms are
      // tested. Byte D7 is the multiplication sign of code page 1250.
      const std::string expected = std::string("M = -1,007\xD7") + c.Term + "\xD7(-13,56) = ";
      EXPECT_NE(block.find(expected), std::string::npos) << language << " " << c.My << ": " << block;
      // Searched over the whole block, so the in-plane moment and the other values are covered
      // too.
      EXPECT_EQ(block.find("--"), std::string::npos) << language << " " << c.My;
      for (const char* negativeZero : {"(-0,000)", "+-0,000"})
        EXPECT_EQ(block.find(negativeZero), std::string::npos) << language << " " << c.My;
    }
  }
}

// A deflection worked out over a zone without a stiffness (a span with no
// tension bars) is no check: the chapter says so and prints no comparison.
TEST(Templates84, ADeflectionOverAZoneWithoutStiffnessIsNotChecked) {
  for (const char* language : testing::kLanguages) {
    for (const bool bars : {false, true}) {
      // A new fixture for each pass, because the check leaves its results in the context and the
      // run without bars must not see those of another run.
      concdesold::testing::ServiceFixture84 f(6, 500, 300);
      if (bars) f.BottomBars();
      f.SameSpanLoad(10);
      const ReportContext84 rc{f.context(), {nullptr, 2}, "Hala"};
      CheckDeflection(f.context(), f.record(), f.rec());
      // The rest means something only if the fixture really produces the state described, so this
      // stops the test instead of just reporting.
      ASSERT_EQ(f.context().Service.StiffnessIncomplete, !bars);
      testing::SplitTemplate split = testing::Split(testing::SheetTemplate84(language));
      std::string block = testing::Block(split, "9");
      RaportUgiecia(block, rc, f.record(), f.rec(), 3);
      // The comparison is recognised by "|f| = ", the same in all languages, so it must be there
      // with bars and gone without them.
      EXPECT_EQ(block.find("|f| = ") != std::string::npos, bars) << language << ": " << block;
      // The sentence that replaces the comparison is checked in Polish and English only; for the
      // other languages the missing comparison is the test.
      if (std::string(language) == "p") {
        EXPECT_EQ(block.find("nie sprawdzono") != std::string::npos, !bars) << block;
      } else if (std::string(language) == "e") {
        EXPECT_EQ(block.find("Deflection not checked") != std::string::npos, !bars) << block;
      }
      framecalc::kernel::ResetWorldMapping();
    }
  }
}

}  // namespace
}  // namespace concdesold::report
