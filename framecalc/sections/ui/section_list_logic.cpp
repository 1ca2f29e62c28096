/*
 * Builds the rows of the section list and keeps the bars' section numbers in step with the section
 * table. A bar end without a section holds the number one past the last section, and the insert
 * and delete functions shift that number along with the real ones. The table is changed first and
 * the bars after it. The clipboard functions turn one section into versioned bytes and back.
 */
#include "framecalc/sections/ui/section_list_logic.h"

#include <cmath>
#include <exception>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile_records.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/stream_version.h"

namespace framecalc::sections {

std::string SectionListRow(int number, const TPrzekroj& section) {
  std::string row = kernel::FloatToText(3, 0, number) + "\t" + kernel::PadRightStr(section.Name, 20) + "\t";
  if (section.Material != nullptr)
    row += kernel::FloatToText(3, 0, section.Material->FNumer) + "\t" + kernel::TrimStr(section.Material->FNazwa);
  else
    row += "\t";
  // Without a material the row still gets its second tab, so the mark falls in the last column
  // either way.
  if (section.MultiMaterial) row += " \u2026";
  return row;
}

std::vector<std::string> SectionListRows(const TSectionTable& table) {
  std::vector<std::string> rows;
  for (int i = 1; i <= table.SectionCount(); ++i) rows.push_back(SectionListRow(i, table.At(i)));
  // This row gives New and Paste a place to append.
  rows.emplace_back(" ");
  return rows;
}

std::vector<int> SectionListTabStops(int ppi) {
  std::vector<int> stops;
  // At 144 ppi the scale is 0.875, so 16, 92 and 108 become 14, 80.5 and 94.5, rounded to 14, 80
  // and 94.
  const double scale = 1 - (ppi - 96) / 384.0;
  // Halves to even, as the dialog kit rounds.
  for (const int du : {16, 92, 108}) stops.push_back(static_cast<int>(std::nearbyint(du * scale)));
  return stops;
}

bool SectionUsedByBars(const model::TModelTables& model, int n) {
  for (int b = 1; b <= model.BarCount; ++b) {
    const model::TPretRec& bar = model.Bar(b);
    if (bar.SectionA == n || bar.SectionB == n) return true;
  }
  return false;
}

bool InsertSection(TSectionTable& table, model::TModelTables& model, int a, std::unique_ptr<TPrzekroj> section) {
  if (!table.Insert(a, std::move(section))) return false;
  for (int b = 1; b <= model.BarCount; ++b) {
    model::TPretRec& bar = model.Bar(b);
    // Ends without a section move too: with 3 sections they hold 4, and after an insertion at 4
    // they hold 5, again one past the last.
    if (bar.SectionA >= a) ++bar.SectionA;
    if (bar.SectionB >= a) ++bar.SectionB;
  }
  return true;
}

bool DeleteSection(TSectionTable& table, model::TModelTables& model, int p) {
  // Taken before the removal, because this count is the new number for "no section".
  const int oldCount = table.SectionCount();
  if (!table.Remove(p)) return false;
  RenumberBarsAfterSectionRemoval(model, p, oldCount);
  return true;
}

void RenumberBarsAfterSectionRemoval(model::TModelTables& model, int removed, int oldCount) {
  for (int b = 1; b <= model.BarCount; ++b) {
    model::TPretRec& bar = model.Bar(b);
    // Removing section 2 of 3 turns an end on 2 into 3, now "no section", an end on 3 into 2, and
    // an end that held 4 into 3.
    for (std::int32_t* end : {&bar.SectionA, &bar.SectionB}) {
      if (*end == removed) {
        *end = oldCount;
        model::FreeBarDesignBlob(b);
      } else if (*end > removed) {
        --*end;
      }
    }
  }
}

int DeleteRedundantSections(TSectionTable& table, model::TModelTables& model) {
  int deleted = 0;
  // Going down means a removal shifts only sections already checked. With bars on 1 and 3 of 3,
  // section 2 goes and the bars on 3 change to 2. If no section is used, section 1 remains.
  for (int i = table.SectionCount(); i >= 1; --i) {
    if (table.SectionCount() <= 1 || SectionUsedByBars(model, i)) continue;
    table.Remove(i);
    ++deleted;
    for (int b = 1; b <= model.BarCount; ++b) {
      model::TPretRec& bar = model.Bar(b);
      if (bar.SectionA > i) --bar.SectionA;
      if (bar.SectionB > i) --bar.SectionB;
    }
  }
  return deleted;
}

platform::Bytes SectionClipboardData(const TPrzekroj& section) {
  // The version is set before anything is written, so that the leading word matches the layout of
  // the record after it.
  SetStreamVersion(kernel::Program().ProgramVersion);
  platform::BufferWriter out;
  out.U16(StreamVersion());
  WriteSectionToMemStream(section, out);
  return out.Take();
}

std::unique_ptr<TPrzekroj> SectionFromClipboardData(const platform::Bytes& data, std::string* materialError) {
  // The data come from outside the program: the library's reader refuses
  // what it cannot take, and the data's version holds only for the read.
  return ReadSectionClipboardPayload(data, nullptr, materialError);
}

}  // namespace framecalc::sections
