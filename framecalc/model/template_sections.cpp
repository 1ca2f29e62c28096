/*
 * Reads the section file of a template, joins its sections to the shared table and renumbers the
 * template's bars to match. The sections gather in a local list, and the table is touched after
 * reading has ended. The length of that list drives both the renumbering and the reported count,
 * and the properties are computed last, over the whole table.
 */
#include "framecalc/model/template_sections.h"

#include <memory>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/structure_template.h"
#include "framecalc/model/task_file.h"
#include "framecalc/sections/profile_records.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"
#include "platform/core/binary_stream.h"
#include "platform/core/file_stream.h"

namespace framecalc::model {
namespace {

// A template section s (1-based) becomes s + base; one that was not placed
// takes the last one placed; 0 (no section) stays.
void MoveSection(std::int32_t& s, int base, int placed) {
  if (s <= 0) return;
  // With base 5 and 3 placed, section 2 becomes 7, and section 4, which was not placed, becomes 8.
  // With none placed, a section becomes base itself.
  s = s > placed ? placed + base : s + base;
}

}  // namespace

bool LoadTemplateSections(const std::string& baseName) {
  TTemplateTables& t = TemplateTables();
  // Reset before the file is opened, so a failure there does not leave the count of an earlier
  // template.
  t.TemplateSectionCount = 0;
  sections::TSectionTable& table = sections::SectionTable();
  // Without bars the present sections are going to be replaced, so the numbering starts from 0 and
  // the whole table counts as free.
  const int base = Model().BarCount > 0 ? table.SectionCount() : 0;
  const std::string fileName = baseName + sections::kSectionsFileExtension;

  platform::Bytes bytes;
  try {
    bytes = platform::ReadFileBytes(sections::SectionsFilePath(baseName));
  } catch (const std::exception&) {
    kernel::AppMessageBox(kernel::ResText(kTextNoFile) + fileName, kernel::kMbOk | kernel::kMbIconError);
    return false;
  }

  // Every section that fits and reads; the first refusal ends the reading.
  std::vector<std::unique_ptr<sections::TPrzekroj>> read;
  bool tooMany = false;
  bool damaged = false;
  std::string detail;  // which material could not be bound
  try {
    platform::BufferReader in{std::span<const std::uint8_t>(bytes)};
    const sections::StreamVersionScope version(in.U16());
    const int count = in.U8();
    for (int i = 1; i <= count; ++i) {
      // base + i is the number this section would get, so the room is checked before it is read.
      if (base + i > sections::kMaxSections) {
        tooMany = true;
        break;
      }
      read.push_back(sections::CreateSectionFromFile(in));
    }
  } catch (const sections::MaterialNotChosenError& e) {
    damaged = true;
    detail = std::string("\n") + e.what();
  } catch (const std::exception&) {
    damaged = true;
  }
  if (tooMany) {
    kernel::AppMessageBox(kernel::ResText(kTextTooManySections), kernel::kMbOk | kernel::kMbIconError);
  } else if (damaged) {
    kernel::AppMessageBox(kernel::ResText(sections::kTextFileError) + fileName + detail,
                          kernel::kMbOk | kernel::kMbIconError);
  }

  const int placed = static_cast<int>(read.size());
  t.TemplateSectionCount = static_cast<std::uint8_t>(placed);
  for (int i = 1; i <= t.TemplateBarCount && t.TemplateBarTable; ++i) {
    TPretRec& bar = t.Bar(i);
    MoveSection(bar.SectionA, base, placed);
    MoveSection(bar.SectionB, base, placed);
  }

  // Clearing waits until the file has been opened and read, which keeps the old sections if it
  // cannot be opened.
  if (base == 0) table.Clear();
  // The reading stopped at the table's room, so every section finds a place.
  for (auto& section : read) static_cast<void>(table.Append(std::move(section)));
  sections::AfterSectionsChanged1();
  sections::AfterSectionsChanged2();
  for (int i = 1; i <= table.SectionCount(); ++i) table.At(i).CalcProperties(true);
  return true;
}

}  // namespace framecalc::model
