// The report of the current connection and the preview's render step.
#include "jointdes/dialog/report_text.h"

#include <gtest/gtest.h>

#include <fstream>

#include "designkernel/report_template.h"
#include "framecalc/kernel/kernel_state.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "jointdes/model/connection_base.h"
#include "platform/testing/temp_dir.h"

namespace jointdes {
namespace {

namespace fk = framecalc::kernel;

// A kind that names a template and fills one field, remembering whether the
// picture writers' report flag was set meanwhile.
class StubKind final : public TPolacz0 {
 public:
  explicit StubKind(ConnectionNode& node) : TPolacz0(node, 1, 1) {}
  void TemplateName(std::string& text, std::int32_t /*language*/) override { text = name; }
  void WriteReport(std::string& text) {
    flagWhileWriting = fk::Kernel().ReportPicture;
    designkernel::ReplaceAllFields(text, "$Nosnosc$", "123,4");
  }
  std::string name = "stub.rtf";
  int flagWhileWriting = -1;
};

// The writer the main dialog hands over, here the stub's own.
void WriteStub(std::string& text, TPolacz0& connection) {
  if (auto* stub = dynamic_cast<StubKind*>(&connection)) stub->WriteReport(text);
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class ReportTextTest : public ::testing::Test {
 protected:
  void TearDown() override { fk::ResetParametry2D(); }
  std::string Folder() const { return dir_.Path().string() + "/"; }
  platform::testing::TempDir dir_;
  fk::testing::MessageBoxRecorder boxes_;
  ConnectionNode node_;
};

TEST_F(ReportTextTest, TemplatesOfAnyLengthAreReadWhole) {
  // The old fixed buffer held 262143 bytes with its terminator: a template
  // of that size or more lost its end.
  for (const std::size_t size : {std::size_t{262142}, std::size_t{262143}, std::size_t{300000}}) {
    std::string bytes(size, 'a');
    bytes.back() = '}';
    bytes[1000] = '\0';  // a zero byte inside does not end the text either
    WriteFile(dir_.Path() / "big.rtf", bytes);
    const std::optional<std::string> read = ReadTemplateFile(dir_.Path() / "big.rtf");
    ASSERT_TRUE(read) << size;
    EXPECT_EQ(read->size(), size);
    EXPECT_EQ(*read, bytes);
  }
  EXPECT_FALSE(ReadTemplateFile(dir_.Path() / "missing.rtf"));
}

TEST_F(ReportTextTest, KindZeroGivesAnEmptyReportAndAStubKindItsFilledTemplate) {
  TPolacz0 none(node_, 0, 1);
  EXPECT_EQ(BuildReportText(none, Folder(), WriteStub), "");
  EXPECT_TRUE(boxes_.Boxes().empty());

  std::string big = "{\\rtf1 Nośność $Nosnosc$ kN";
  big.append(270000, ' ');
  big += "koniec}";
  WriteFile(dir_.Path() / "stub.rtf", big);
  StubKind stub(node_);
  const std::string text = BuildReportText(stub, Folder(), WriteStub);
  EXPECT_EQ(text.rfind("{\\rtf1 Nośność 123,4 kN koniec", 0), std::string::npos);
  EXPECT_EQ(text.rfind("{\\rtf1 Nośność 123,4 kN ", 0), 0u);
  EXPECT_EQ(text.substr(text.size() - 7), "koniec}");
  EXPECT_EQ(stub.flagWhileWriting, 1);
  EXPECT_EQ(fk::Kernel().ReportPicture, 0);
}

TEST_F(ReportTextTest, AMissingTemplateIsReportedWithItsPath) {
  StubKind stub(node_);
  stub.name = "brak.rtf";
  EXPECT_EQ(BuildReportText(stub, Folder(), WriteStub), "");
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Błąd w zbiorze: " + Folder() + "brak.rtf");
}

TEST_F(ReportTextTest, TheCallbackSetsTheLanguageAndScalesTheText) {
  const ReportPreviewRender render = MakeReportPreviewRender([] {
    return std::string(
        "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f3\\froman{\\*\\panose 05050102010706020507}Symbol;}}\\fs20 a\\par}");
  });
  std::string rtf;
  render(50, 1, 3, rtf);
  EXPECT_EQ(fk::Parametry2D().JezykWydrukow, 3);
  EXPECT_NE(rtf.find("\\fs10"), std::string::npos) << rtf;
  EXPECT_EQ(fk::Kernel().SymbolFontTag, "f3");
  render(100, 0, 0, rtf);  // the zoom is applied afresh each time
  EXPECT_NE(rtf.find("\\fs20"), std::string::npos) << rtf;

  MakeReportPreviewRender({})(100, 0, 1, rtf);
  EXPECT_EQ(rtf, "");
}

}  // namespace
}  // namespace jointdes
