// The filled steel-connection reports as the print preview reads them: each
// kind in its five languages, with its formula pictures.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <functional>

#include "jointdes/dialog/verdict_text.h"
#include "jointdes/report/steel_connection_report.h"
#include "jointdes/report/testing/report_files.h"
#include "jointdes/report/testing/steel_connection_cases.h"
#include "platform/qt/rtf_reader.h"

namespace jointdes::report {
namespace {

int Pictures(const QTextDocument& document) {
  int pictures = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) pictures += it.fragment().charFormat().isImageFormat();
  }
  return pictures;
}

using Cases = testing::SteelConnectionCases;
using Writer = std::function<void(Cases&, std::string&, const ReportContext&)>;

// One row of the table: how to fill a kind's sheet and what must be found in it afterwards. The
// headings are matched to the languages by position alone, so their order has to be that of the
// languages array in the test.
struct Kind {
  const char* prefix;
  Writer write;
  int pictures;        // at least
  const char* figure;  // a value of the case, as printed
  QString headings[5];
};

TEST(SteelConnectionPreview, EveryKindReadsInEveryLanguage) {
  // The lambdas bring writers with different parameters to the one Writer signature: the cleats
  // take no kind context, the gusset bar takes a pair of flags instead, and the others get the
  // context held by the cases.
  const Kind kinds[] = {
      {"sp-dsp", [](Cases& k, std::string& t, const ReportContext& r) { FillReportDSpaw(t, k.WeldedEnd(), k.context, r); },
       3, "Fs = 16,00 cm²",
       {"POŁĄCZENIE DOCZOŁOWE SPAWANE W WĘŹLE NR 5", "WELDED END CONNECTION AT NODE 5",
        "ASSEMBLAGE SOUDÉ EN BOUT AU NŒUD 5", "GESCHWEISSTER STIRNANSCHLUSS IM KNOTEN 5",
        "СВАРНОЕ ТОРЦЕВОЕ СОЕДИНЕНИЕ В УЗЛЕ 5"}},
      {"sp-ds", [](Cases& k, std::string& t, const ReportContext& r) { FillReportDSrub(t, k.BoltedEnd(), k.context, r); },
       5, "(2×0,90×280²)/280",
       {"POŁĄCZENIE DOCZOŁOWE ŚRUBOWE W WĘŹLE NR 5", "BOLTED END-PLATE CONNECTION AT NODE 5",
        "ASSEMBLAGE BOULONNÉ PAR PLATINE AU NŒUD 5", "GESCHRAUBTER STIRNPLATTENANSCHLUSS IM KNOTEN 5",
        "БОЛТОВОЕ ФЛАНЦЕВОЕ СОЕДИНЕНИЕ В УЗЛЕ 5"}},
      {"sp-nk", [](Cases& k, std::string& t, const ReportContext& r) { FillReportNKat(t, k.Cleats(), r); }, 4,
       "SRb = 97,60 kN",
       {"POŁĄCZENIE NA KĄTOWNIKI W WĘŹLE NR 5", "ANGLE-CLEAT CONNECTION AT NODE 5",
        "ASSEMBLAGE PAR CORNIÈRES AU NŒUD 5", "WINKELANSCHLUSS IM KNOTEN 5", "СОЕДИНЕНИЕ НА УГОЛКАХ В УЗЛЕ 5"}},
      {"sp-nz",
       [](Cases& k, std::string& t, const ReportContext& r) { FillReportNZeb(t, k.StiffenerPlate(), k.context, r); },
       3, "SRv = 45,24 kN",
       {"POŁĄCZENIE DO ŻEBRA PODCIĄGU W WĘŹLE NR 5", "CONNECTION TO A STIFFENER PLATE AT NODE 5",
        "ASSEMBLAGE SUR RAIDISSEUR AU NŒUD 5", "ANSCHLUSS AN EINE STEIFE IM KNOTEN 5",
        "СОЕДИНЕНИЕ С РЕБРОМ ГЛАВНОЙ БАЛКИ В УЗЛЕ 5"}},
      {"sp-bw",
       [](Cases& k, std::string& t, const ReportContext& r) { FillReportBlWz(t, k.GussetBar(), {true, true}, r); },
       3, "N = 70,71 kN",
       {"POŁĄCZENIE PRĘTA Z BLACHĄ WĘZŁOWĄ W WĘŹLE NR 5", "BAR TO GUSSET PLATE CONNECTION AT NODE 5",
        "ASSEMBLAGE DE BARRE SUR GOUSSET AU NŒUD 5", "ANSCHLUSS EINES STABES AN DAS KNOTENBLECH IM KNOTEN 5",
        "ПРИКРЕПЛЕНИЕ СТЕРЖНЯ К ФАСОНКЕ В УЗЛЕ 5"}},
  };
  // Same order as Kind::headings. The letter is used twice: in the file name, as in sp-nk_g.rtf,
  // and as the language given to VerdictText.
  const char* const languages[] = {"p", "e", "f", "g", "r"};
  ReportContext report;
  report.NodeNumber = 5;
  report.Pictures.Digits = 2;
  // Braces open and close groups in RTF. The name survives in the plain text only if they are
  // escaped when it is filled in.
  report.TaskName = "Hala {A}";
  for (const Kind& kind : kinds) {
    for (int i = 0; i < 5; ++i) {
      const std::string name = std::string(kind.prefix) + "_" + languages[i] + ".rtf";
      // Built anew for each kind and language, since the writers get the cases by non-const
      // reference and one pass must not colour the next.
      Cases cases;
      std::string text = testing::SheetTemplate(name);
      ReportContext ofNode = report;
      // The pointer leads into this pass's cases. It is set on a copy, so the shared report never
      // keeps a pointer to cases that are gone.
      ofNode.Node = &cases.context.Node;
      kind.write(cases, text, ofNode);
      // What the preview adds: the verdict in the template's language, a
      // failing one for the odd languages.
      const std::int32_t status = i % 2 == 0 ? 870 : 881;
      // The language comes from the file name here and from the languages array in the check
      // below, so the two ways have to agree.
      FillVerdict(text, status, TemplateLanguage(name));
      QTextDocument document;
      // Leaves both loops at the first report that cannot be read; the later kinds are then not
      // tried.
      ASSERT_TRUE(platform::ReadRtf(text, document)) << name;
      // The fixtures draw nothing: "$Rysunek$" stays, every other field is filled.
      const QString plain = document.toPlainText().remove(QStringLiteral("$Rysunek$"));
      EXPECT_TRUE(plain.contains(kind.headings[i])) << name;
      EXPECT_TRUE(plain.contains(QString::fromUtf8(kind.figure))) << name << " " << plain.toStdString();
      EXPECT_TRUE(plain.contains(QStringLiteral("Hala {A}"))) << name;
      // Field names stand between dollar signs, so one dollar left over means a field that no
      // writer filled. The whole text is printed to show which one.
      EXPECT_FALSE(plain.contains(QLatin1Char('$'))) << name << " " << plain.toStdString();
      EXPECT_TRUE(plain.contains(QString::fromStdString(VerdictText(status, languages[i][0])))) << name;
      EXPECT_GE(Pictures(document), kind.pictures) << name;
    }
  }
}

}  // namespace
}  // namespace jointdes::report
