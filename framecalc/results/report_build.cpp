/*
 * Builds the report as one RTF string in the shared report state. BuildReportText reads the texts
 * and the template and secures the results first, since up to then a failure can return with the
 * old buffer untouched. After that the filled template becomes the buffer, and the chapters and
 * pictures append to it in print order. The hooks supply what the window side and the steel
 * chapters contribute, and an unset hook is skipped or replaced by a default.
 */
#include "framecalc/results/report_build.h"

#include <fstream>
#include <iterator>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/message_journal.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/task_file.h"
#include "framecalc/results/print_choices.h"
#include "framecalc/results/report_chapters.h"
#include "framecalc/results/report_pictures.h"
#include "framecalc/results/report_text.h"
#include "framecalc/sections/section_table.h"

namespace framecalc::results {
namespace {

// Binary mode keeps the bytes as they are on disk, line ends included. An empty file counts as
// read and gives empty bytes.
bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

void ReportReadError(const std::string& path) {
  kernel::AppMessageBoxLogged("Błąd podczas czytania pliku " + path, kernel::kMbIconError);
}

// Calling an empty std::function throws, so an unset hook is answered here with an empty text.
std::string HookText(const std::function<std::string()>& hook) { return hook ? hook() : std::string{}; }

// Closes the progress dialog and puts the options' colours back however
// the chapters end.
class ChapterScope {
 public:
  // The members are initialised in the order of their declaration, so both colours are saved
  // before the body below overwrites them.
  ChapterScope() : options_(kernel::Parametry2D()), tla_(options_.KolorTla), tekst_(options_.KolorTekst) {
    if (ReportHooks().OpenProgress) ReportHooks().OpenProgress();
    options_.KolorTla = 0xFFFFFF;
    options_.KolorTekst = 0x000000;
  }
  ~ChapterScope() {
    if (ReportHooks().CloseProgress) ReportHooks().CloseProgress();
    options_.KolorTla = tla_;
    options_.KolorTekst = tekst_;
  }
  ChapterScope(const ChapterScope&) = delete;
  ChapterScope& operator=(const ChapterScope&) = delete;

 private:
  kernel::Parametry2DModel& options_;
  kernel::TColor tla_;
  kernel::TColor tekst_;
};

}  // namespace

ReportBuildHooks& ReportHooks() {
  static ReportBuildHooks hooks;
  return hooks;
}

void SetReportBuildHooks(ReportBuildHooks hooks) { ReportHooks() = std::move(hooks); }

bool BuildReportText() {
  TReportState& r = Report();
  TPrintChoices& c = PrintChoices();
  model::TTaskState& task = model::TaskState();
  // The lower limit is written back into the task itself, so the task keeps the raised value after
  // the report.
  if (task.PrintSchemeScale < 0.01) task.PrintSchemeScale = 0.01;

  const kernel::Parametry2DModel& options = kernel::Parametry2D();
  const int language = options.JezykWydrukow;
  const std::string textsPath = ReportTextsPath(options.FolderArkuszy, language);
  std::string bytes;
  std::vector<std::string> texts;
  // The texts are parsed into a local vector, so a failed read leaves the report's present texts
  // in place.
  if (!ReadWholeFile(textsPath, bytes) || !ParseReportTexts(bytes, texts)) {
    ReportReadError(textsPath);
    return false;
  }
  // A flag left from an earlier aborted run would make the chapters write nothing.
  r.Abort = false;

  bool anyResult = false;
  // One chosen chapter from 8 to 16 is enough to need results. The start-up choices have 8 to 12
  // on, so they do.
  for (int i = 8; i <= 16; ++i) anyResult = anyResult || c.Chapters[static_cast<std::size_t>(i)];
  if (anyResult) {
    if (ReportHooks().EnsureResults && !ReportHooks().EnsureResults()) return false;
    model::ComputeGroupFactors();
  }

  const std::string templatePath = ReportTemplatePath(options.FolderArkuszy, language);
  std::string templateBytes;
  if (!ReadWholeFile(templatePath, templateBytes)) {
    ReportReadError(templatePath);
    return false;
  }
  // The old text is moved out here, after the last early return, and kept so that a missing text
  // can bring it back.
  const std::string previous = std::move(r.Buffer);
  TemplateValues values;
  values.Project = HookText(ReportHooks().ProjectName);
  values.Position = task.Metryka.Position;
  values.Date = ReportHooks().Date ? ReportHooks().Date() : TodayText();
  values.Version = kernel::Program().ProgramVersion;
  values.TaskName = HookText(ReportHooks().TaskName);
  r.Texts = std::move(texts);
  // Cleared before the first text is looked up, because the check after the chapters must see this
  // run only.
  r.MissingText = false;
  r.Buffer = PrepareTemplate(templateBytes, values, r.BodyFont);

  {
    // The inner block ends the scope before the check for missing texts, so the progress dialog is
    // closed and the colours are back before an error box can appear.
    ChapterScope scope;
    const model::TModelTables& m = model::Model();
    RtfAddLine(Mark(kMarkSmallEnd), false);
    RtfAddLine(GetReportString(415) + RtfUserText(values.TaskName), false);

    const int sectionCount = sections::SectionCount();
    if (c.Chapters[kChapterSectionProperties]) {
      SelectReportSections(sectionCount);
      // Has to follow SelectReportSections, whose flags decide which outlines count. The one scale
      // then serves all the chosen sections.
      const int scale = ChooseSectionScale(8000, 8000);
      for (int s = 1; s <= sectionCount; ++s) {
        if (c.SectionSelected[static_cast<std::size_t>(s)] != 0) WriteSectionPropertiesChapter(s, scale);
      }
    }
    const bool structure = c.Chapters[kChapterNodes] || c.Chapters[kChapterSupports] || c.Chapters[kChapterBars];
    if (structure && !r.Abort) {
      const int first = c.Chapters[kChapterNodes] ? kChapterNodes : c.Chapters[kChapterSupports] ? kChapterSupports : kChapterBars;
      // Shows the caption; the chapters below check for an abort themselves.
      static_cast<void>(ChapterProgress(first));
    }
    RtfAddLine(Mark(kMarkSmallEnd), false);
    // Picture flags are sums of the bits DrawContent tests: 9 is 8 + 1, dimension lines and node
    // numbers. ReportModelPicture does not look at Abort, so the test stands here.
    if (c.Grafika && structure && !r.Abort) ReportModelPicture(9, 0, GetReportString(606));
    if (c.Chapters[kChapterNodes]) WriteNodesChapter();
    if (c.Chapters[kChapterSupports]) {
      WriteSupportsChapter();
      WriteSupportDisplacementsChapter();
    }
    if (c.Grafika && (c.Chapters[kChapterBars] || c.Chapters[kChapterSectionsList]) && !r.Abort) {
      // 10 is 8 + 2, dimension lines and bar numbers; 14 adds 4, the section labels of the bars.
      ReportModelPicture(10, 0, GetReportString(607));
      if (!r.Abort) ReportModelPicture(14, 0, GetReportString(608));
    }
    if (c.Chapters[kChapterBars]) WriteBarsChapter();
    if (c.Chapters[kChapterSectionsList]) {
      WriteSectionsListChapter();
      WriteMaterialsChapter();
    }
    if (c.Chapters[kChapterImperfections]) WriteImperfectionsChapter();
    if (c.Chapters[kChapterBillOfMaterials]) WriteBillOfMaterialsChapter();
    if (c.Chapters[kChapterLoads] && !r.Abort) {
      // Shows the caption; the load chapters check for an abort themselves.
      static_cast<void>(ChapterProgress(kChapterLoads));
      std::uint32_t all = 0;
      for (int g = 1; g <= m.GroupCount; ++g) all |= model::GroupLetterBit(m.Group(g).Letter);
      if (c.Razem) {
        // 34 is 32 + 2, the loads and the bar numbers, here with the letters of all groups in one
        // mask.
        if (c.Grafika && !r.Abort) ReportModelPicture(34, all, GetReportString(594));
        WriteLoadsChapter(1, m.BarCount, all);
      } else {
        for (int g = 1; g <= m.GroupCount && !r.Abort; ++g) {
          const std::uint32_t one = model::GroupLetterBit(m.Group(g).Letter);
          if (c.Grafika) ReportModelPicture(34, one, GetReportString(594));
          WriteLoadsChapter(1, m.BarCount, one);
        }
      }
    }
    // The steel chapters, written by steeldes, after framecalc's own.
    if (c.Chapters[kChapterSteel] && !r.Abort && ReportHooks().SteelChapters) {
      std::string steel;
      // The steel body is collected apart from the buffer, so whatever a failing hook has written
      // is dropped.
      if (ReportHooks().SteelChapters(steel)) r.Buffer += steel;
    }
  }
  if (r.MissingText) {
    r.Buffer = previous;
    ReportReadError(textsPath);
    return false;
  }
  // Closes two RTF groups, so the template and chapters must leave exactly two open. An aborted
  // report comes through here as well and returns true with what was written so far.
  r.Buffer += "}\r\n\\par }";
  return true;
}

}  // namespace framecalc::results
