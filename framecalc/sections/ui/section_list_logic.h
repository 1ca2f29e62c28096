#pragma once
// What the section list does to the section table and to the bars' section
// numbers, without widgets: the rows it shows, inserting and deleting
// sections with the bars following their sections, deleting the sections no
// bar uses, and a section as the bytes of the clipboard.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section_table.h"
#include "platform/core/binary_stream.h"

namespace framecalc::sections {

// The clipboard format of one section.
inline constexpr const char* kSectionClipboardFormat = "KV-Przekroj";

// Flag of the model-changed message: the section table changed.

// String-table entries of the section list.
inline constexpr std::uint16_t kTextSectionListCaption = 128;  // "Lista Przekrojów"
inline constexpr std::uint16_t kTextDeleteSection = 130;       // "Usunąć przekrój ?"
inline constexpr std::uint16_t kTextSaveDefaultSet = 144;      // "Zapisać zestaw przekrojów ..."
inline constexpr std::uint16_t kTextSectionOnBar = 149;        // "Przekrój przydzielony do pręta ! Usunąć ?"

// Row text: number, tab, name padded or cut to 20, tab, material number,
// tab, trimmed material name, and " …" when the profiles use other materials.
std::string SectionListRow(int number, const TPrzekroj& section);
// The rows of sections 1..SectionCount and the blank last row " ".
std::vector<std::string> SectionListRows(const TSectionTable& table);
// The tab stops 16, 92, 108 dialog units scaled by 1 - (ppi - 96) / 384.
std::vector<int> SectionListTabStops(int pixelsPerInch);

// Whether a start or end of bars 1..BarCount has section n.
bool SectionUsedByBars(const model::TModelTables& model, int n);

// Puts the section at number a (1..SectionCount+1), the later sections one
// up, and every bar section number of a or above one up. False (nothing
// changes) when the table is full or a is outside.
bool InsertSection(TSectionTable& table, model::TModelTables& model, int a, std::unique_ptr<TPrzekroj> section);

// Deletes section p (1..SectionCount): the later sections come one down; a
// bar end on p gets the old count (no section) and the bar loses its design
// data; bar section numbers above p come one down. False when p is outside.
bool DeleteSection(TSectionTable& table, model::TModelTables& model, int p);
// The bars after section `removed` left a table of `oldCount` sections: an
// end on it gets `oldCount` (no section) and loses the bar's design data,
// ends above it come one down.
void RenumberBarsAfterSectionRemoval(model::TModelTables& model, int removed, int oldCount);

// Deletes, from the last section down, every section no bar uses while more
// than one section is left; bar section numbers above it come one down.
// Returns how many were deleted.
int DeleteRedundantSections(TSectionTable& table, model::TModelTables& model);

// The clipboard data of a section: the stream version word (the program's
// version) and the section's memory record.
platform::Bytes SectionClipboardData(const TPrzekroj& section);
// The section of clipboard data, read in the layout of the data's version
// word (the process's stream version is given back afterwards); nothing
// when the data cannot be read. `materialError` receives the text naming a
// material that neither the library nor the user could bind.
std::unique_ptr<TPrzekroj> SectionFromClipboardData(const platform::Bytes& data, std::string* materialError = nullptr);

}  // namespace framecalc::sections
