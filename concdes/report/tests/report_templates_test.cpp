// The five report templates as the build writes them: every chapter tag,
// block key and field of the chapter writers stands in its chapter, every
// block keeps its braces balanced in both of its parts, and the chapters
// cut out the way the design dialog's report builder cuts them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "designpages/cut_rtf_block.h"
#include "platform/testing/test_paths.h"

namespace concdes::report {
namespace {

// Reads one language's template whole. Binary mode keeps the bytes as they are on disk, line ends
// included. A file that can't be opened gives an empty string, which both tests stop on before
// they search it.
std::string ReadTemplate(const char* letter) {
  std::ifstream in(platform::testing::TestPath("REPORT_SHEETS") + "/zb02_" + letter + ".rtf", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What one chapter of the template has to contain. A name may stand in both lists, as "Zr1" does
// in chapter 2: as a key it opens a block, as a field it is replaced by a value, and the two are
// looked up in different spellings.
struct ChapterVocabulary {
  std::vector<const char*> Keys;    // without "(*" and the blank
  std::vector<const char*> Fields;  // without the "$"
};

// The map's key is the chapter number, from which the test builds the tag "<n>". The entries are
// checked in ascending order, 0 to 10. A name listed here must stand in that chapter in all five
// languages, so a field added to or renamed in a chapter needs the same change here and in each
// template.
const std::map<int, ChapterVocabulary>& Vocabulary() {
  static const std::map<int, ChapterVocabulary> v{
      {0,
       {{"Zba", "Zbo", "Zb", "dco", "dc", "wh", "wb", "wbw", "wbef", "whf", "whfp", "skosy", "Sytuacja"},
        {"NrPr", "Zadanie", "0.2", "Odpocz", "Odkon", "Wym_dc", "Wym_dco", "Wym_h", "Wym_b", "Wym_bw", "Wym_bef",
         "Wym_hf", "Wym_hfp", "Wym_skosy", "klbet", "a_cc", "fck", "Gamac", "fcd", "Fbet", "Ibx", "Iby", "znstal",
         "klstal", "fyk", "Gamas", "fyd", "Est", "Ksigr", "Fa+Fac", "Ia_x", "Ia_y", "W_mi", "F_odg", "W_mio",
         "Przek"}}},
      {1,
       {{"Mskr", "Mimosrody", "USU", "USP", "SMUK"},
        {"NrPr", "Zadanie", "Odpocz", "Odkon", "obc", "MomX", "MomY", "PopX", "PopY", "Osiowa", "Tsd", "Wex", "Wey",
         "FMoU", "FMoP"}}},
      {2,
       {{"Warunki", "WykBet", "Zr1", "Zr2", "UwzglWkl", "Symetria", "Dolne", "Suma", "Komb", "Wzmoc", "Wa1", "Wa2",
         "Wac", "Wzc", "Fc", "Fs1", "Fs2", "Mc", "Ms1", "Ms2", "Acc", "es1>0", "ec1<0", "Mina", "Minac", "minAs1>0",
         "As1=0", "minAs2>0", "As2=0", "e_c", "es2", "es1", "As<>0", "Rozciag"},
        {"NrPr", "Zadanie", "Odpocz", "Odkon", "Komb", "Wksigr", "Zr1", "Zr2", "N_o", "Mou", "Mop", "M_o", "fcd",
         "afcd", "fyd", "ftd", "Wx_", "Wksi_", "Acc", "Wh_", "Wd_", "Wa1", "Wa2", "Wac", "Wzc", "e_c", "es2", "es1",
         "ec1", "As1", "As2", "As_", "Ac_", "ros", "mFa", "mFac", "npa", "npac", "ds", "Fda", "Fdac", "Fc", "Fs1",
         "Fs2", "Mc", "Ms1", "Ms2", "F_", "M_", "Przek"}}},
      {3,
       {{"kapAU>0", "kapBU>0", "kapAP>0", "kapBP>0", "kapWU>0", "kapWP>0", "PNpU", "PNpP", "T11U", "T11P", "T00U",
         "T00P", "wgPN"},
        {"NrPr", "Zadanie", "LoU", "LoP", "kapWU", "kapWP", "kappAU", "kappBU", "kappAP", "kappBP", "kapVU", "kapVP",
         "kapAU", "kapBU", "kapAP", "kapBP", "WbetaU", "WbetaP", "LwU", "LwP"}}},
      {4,
       {{"UklPU", "UklPP", "peU=2", "peU=1", "peP=2", "peP=1", "LwPN", "DefFZ", "SPU", "MU=0", "MP=0", "eoU=0",
         "eoP=0"},
        {"NrPr", "Zadanie", "h_U", "h_P", "kond", "L_U", "F_enU", "enU", "en_U", "M1U", "M2U", "MmaxU", "NNU",
         "es_U", "WeoU", "F_enP", "enP", "en_P", "M1P", "M2P", "MmaxP", "NNP", "es_P", "WeoP", "LwU", "LwP",
         "Ebetonu", "Ib_U", "Ia_U", "Ib_P", "Ia_P", "Feo_hU", "eo_hU", "Feo_hP", "eo_hP", "FWkd", "WZ4NkrU",
         "WZ4NkrP", "WZ4etaU", "WZ4etaP"}}},
      {5,
       {{"ObwNosn", "Rozciag", "es1>0", "Zr1>0", "Zr2>0", "Wzmoc", "Wa1", "Wa2", "Wac", "Wzc", "Fc", "Fs1", "Fs2",
         "Mc", "Ms1", "Ms2", "Acc", "ec1<0", "e_c", "es2", "es1", "WSN<1", "WSN>1", "osiowa"},
        {"NrPr", "Zadanie", "Komb", "Wksigr", "Zr1", "Zr2", "Zr_", "Odpocz", "Odkon", "NSD", "Mou", "Mop", "MSD",
         "fcd", "fyd", "ftd", "Wx_", "Wksi_", "Acc", "Wh_", "Wd_", "Wa1", "Wa2", "Wac", "Wzc", "e_c", "es2", "es1",
         "ec1", "Ac_", "ros", "Fc", "Fs1", "Fs2", "Mc", "Ms1", "Ms2", "NRD", "MRD", "Przek"}}},
      {6,
       {{"Prostopadle", "15d"},
        {"NrPr", "Zadanie", "fi", "Stal_Strzem", "fywd", "fyk", "|/fck", "row_min", "Rysunek", "nr", "xa", "xb", "s",
         "LCiec", "alfa_s", "bw", "Asw", "sin_alfa", "row", "WarRow", "d", "wsp", "ogr", "s0_", "s0", "fic", "s1",
         "wspS", "bmin", "hmin", "s0s_", "s0s", "s1s"}}},
      {7,
       {{"alfaC1", "alfaC2", "alfaC3", "PiOB", "PiOB_", "Plyta", "Sciskanie", "Ukosne", "Odgiete", "ZmiennyPrzek",
         "ROI"},
        {"NrPr", "Zadanie", "nr", "xa", "xb", "Vd_", "|Vd_|", "Vd", "Vd_b", "Vd_b_", "xV", "xV_b", "Fc", "znFs1",
         "znFs2", "|Fs1|", "|Fs2|", "Fs1", "Fs2", "Fc_b", "znFs1_b", "znFs2_b", "|Fs1_b|", "|Fs2_b|", "Fs1_b",
         "Fs2_b", "sinC", "sinT", "Nd", "-Nd", "theta", "fctk", "gamma_c", "tau_Rd", "k", "bw1", "bw2", "bw3", "d",
         "z", "VRd1", "W51", "ro_L_", "ro_L", "Ac1", "sig_cp_", "sig_cp", "War48", "War1", "fck", "fctd", "ni", "fcd",
         "alfaC", "VRd2", "As2", "sig_s2", "Ac2", "VRd2_red_", "VRd2_red", "War2", "cot", "WdVRu", "dVRd", "WdVR1",
         "dVRd1", "WdVR2", "dVRd2", "W57", "W581", "W582", "War3", "VRd3", "VRd32", "cota", "Rysunek"}}},
      {8,
       {{"ROII"},
        {"NrPr", "Zadanie", "x_d", "VRd3", "VRd32", "cota", "cot", "V_d", "dFtd", "Ftdm", "Ftd_", "Ftd", "Ftdmax",
         "Frr", "fyd", "War79", "Rysunek"}}},
      {9,
       {{"e1e2", "Mimosrodowe", "Rozciaganie", "Zginanie", "SilaOsiowa", "RysaP", "RysaU", "Zbrojenie", "SciskanieT",
         "SciskanieC", "BezZbr", "OsN"},
        {"NrPr", "Zadanie", "x", "Md", "Nd", "Vd", "e", "bw", "h", "a1", "d", "Ac", "Wc", "kc", "k", "fct_eff", "Act",
         "fyk", "sig_s_lim", "As_min", "WarAs", "fctm", "Mcr", "Ncr", "W98", "W98c", "WarNcr", "WarMcr", "Wc1", "Wc2",
         "Ecm", "e1", "e2", "e_max", "k2", "As", "Act,eff", "ro_r", "k1", "fi", "srm", "sig_s", "Es", "beta1",
         "beta2", "MNcr", "MN", "esm", "beta", "wkp", "WarP", "Wro_w1", "ro_w1", "Wro_w2s", "Wro_w2o", "ro_w2", "ro_w",
         "W104", "lambda", "W100", "tau", "W99", "wku", "WarU"}}},
      {10,
       {{"Rysa", "RysaD", "TylkoObcDlug", "WszystkieObc", "OdCieciwy", "BezZbr"},
        {"NrPr", "Zadanie", "x", "M", "Md", "|M|", "|Md|", "fctm", "Mcr", "Wc", "WarRysa", "WarRysaD", "fitt",
         "WEc,eff", "Ec,eff", "Ecm", "xI", "xId", "xII", "xIId", "Ji", "Jid", "Jii", "Jiid", "WBIIo", "WBIIod",
         "WBIIdd", "Bo", "Bod", "Bdd", "WSGU", "ao", "aod", "add", "a", "MomentyKD", "MomentyD", "Ugiecia"}}},
  };
  return v;
}

// Counts the depth of RTF groups and wants it back at zero without ever falling below. "}{" fails
// although its braces are equal in number, because the first one closes a group that the text
// never opened.
bool Balanced(std::string_view text) {
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash takes the next character with it, so "{\}}" is balanced: the middle brace is
    // text. In a control word such as \par only its first letter is skipped, which does no harm. A
    // backslash at the very end just ends the loop.
    if (text[i] == '\\') {
      ++i;  // an escaped brace or backslash
      continue;
    }
    if (text[i] == '{') ++depth;
    // The depth is lowered only when the character is a closing brace, since the right side of &&
    // is not evaluated otherwise.
    if (text[i] == '}' && --depth < 0) return false;
  }
  return depth == 0;
}

// The parameter is the letter that ends the template's file name.
class ReportTemplates : public ::testing::TestWithParam<const char*> {};

TEST_P(ReportTemplates, EveryChapterHoldsItsTagsKeysAndFields) {
  // Not const, because cutting a chapter takes it out of this text. The checks on the whole file
  // therefore come before the loop, and the last two expectations look at what the loop has left.
  std::string text = ReadTemplate(GetParam());
  ASSERT_FALSE(text.empty());
  ASSERT_TRUE(text.starts_with("{\\rtf1"));
  EXPECT_EQ(text.find("Symbol"), std::string::npos);  // Greek letters are \u escapes
  EXPECT_TRUE(Balanced(text));
  // The builder's library runs from the first "<0>" to the second "<10>".
  const std::size_t first = text.find("<0>");
  // The tag is sought twice because it both opens and closes its chapter. If it is missing
  // altogether, npos + 1 wraps to 0 and the second search fails again, so the single assertion on
  // last covers no tag as well as only one.
  std::size_t last = text.find("<10>");
  last = text.find("<10>", last + 1);
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(last, std::string::npos);
  for (const auto& [index, words] : Vocabulary()) {
    // The closing bracket belongs to the tag, so "<1>" does not match "<10>".
    const std::string tag = "<" + std::to_string(index) + ">";
    const std::string chapter = designpages::CutRtfBlock(text, tag).Block;
    // Stops at the first chapter that can't be cut, since every key and field of an empty chapter
    // would be reported as well.
    ASSERT_FALSE(chapter.empty()) << tag;
    EXPECT_TRUE(Balanced(chapter)) << tag;
    for (const char* key : words.Keys) {
      // The blank after the key is part of the search, as it is when the writers resolve a block:
      // without it "(*Zba " would pass for the key "Zb".
      EXPECT_NE(chapter.find("(*" + std::string(key) + " "), std::string::npos) << tag << " key " << key;
    }
    for (const char* field : words.Fields) {
      // Both dollar signs are needed to tell "$s0$" from "$s0s$" and "$s0_$".
      EXPECT_NE(chapter.find("$" + std::string(field) + "$"), std::string::npos) << tag << " field " << field;
    }
    // Both parts of every block keep their braces balanced, so a dropped
    // part never breaks the document.
    for (std::size_t at = chapter.find("(*"); at != std::string::npos; at = chapter.find("(*", at + 2)) {
      // This is the nearest end mark, which for a block with another inside it is the inner one's.
      const std::size_t close = chapter.find("*)", at);
      ASSERT_NE(close, std::string::npos) << tag;
      // Runs from the opening "(*" up to, but without, the closing "*)".
      const std::string block = chapter.substr(at, close - at);
      // The search starts at 2 to pass the block's own "(*". In "(*A a (*B b*) c*)" the cut piece
      // is "(*A a (*B b", so A is passed over and the next round of the loop reaches B.
      if (block.find("(*", 2) != std::string::npos) continue;  // holds a nested block: checked there
      const std::size_t sep = block.find("*|*");
      // For a block with no alternative sep is npos, and substr then takes the whole block.
      EXPECT_TRUE(Balanced(block.substr(0, sep))) << tag << ": " << block;
      if (sep != std::string::npos) {
        // The 3 steps over the separator "*|*" itself.
        EXPECT_TRUE(Balanced(block.substr(sep + 3))) << tag << ": " << block;
      }
    }
  }
  // Both marks of a chapter must go with the cut. One left behind would show up as text in the
  // report.
  EXPECT_EQ(text.find("<0>"), std::string::npos);
  EXPECT_EQ(text.find("<10>"), std::string::npos);
}

// A formula picture states its value: the field of the value follows it,
// after " = ", in the same paragraph.
TEST_P(ReportTemplates, EveryFormulaPictureIsFollowedByItsValue) {
  // Nothing is cut here: the pictures are sought through the whole file, whatever chapter they
  // stand in.
  const std::string text = ReadTemplate(GetParam());
  ASSERT_FALSE(text.empty());
  for (const char* picture : {"W51", "WdVRu", "WdVR1", "WdVR2", "W57", "W98", "W98c", "Wro_w1", "W104", "W100", "W99",
                              "WEc,eff", "WBIIo", "WBIIod", "WBIIdd"}) {
    const std::string field = "$" + std::string(picture) + "$";
    std::size_t at = text.find(field);
    // A picture missing from the template fails here. Otherwise the loop below would run zero
    // times and the test would pass without having checked it.
    ASSERT_NE(at, std::string::npos) << picture;
    for (; at != std::string::npos; at = text.find(field, at + 1)) {
      // "\par" also matches the start of "\pard", which ends the stretch just as well. With
      // neither behind the field, end is npos and substr takes the rest of the file.
      const std::size_t end = text.find("\\par", at);
      const std::string rest = text.substr(at + field.size(), end - at - field.size());
      // For "$W57$ = $VRd2$\par" the rest is " = $VRd2$". The dollar sign in the pattern demands a
      // field after the equals sign, so a number typed into the template would not do.
      const std::size_t equals = rest.find(" = $");
      EXPECT_NE(equals, std::string::npos) << picture << ": " << rest;
    }
  }
}

// Each letter completes a name of the form zb02_p.rtf, and both tests run once for each. A further
// language needs its letter here and its file beside the others.
INSTANTIATE_TEST_SUITE_P(Languages, ReportTemplates, ::testing::Values("p", "e", "f", "g", "r"));

}  // namespace
}  // namespace concdes::report
