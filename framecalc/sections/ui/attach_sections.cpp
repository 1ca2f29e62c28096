/*
 * Reads a section set file in two ways: once as text lines for a list, once to append chosen
 * sections to a table. Both passes load the whole file into memory, take a 16-bit version and a
 * one-byte count, then read the sections one after another. The zero-based position of a line from
 * the first pass is the index that the second pass expects. An append ends with the change hooks
 * and a new calculation of the whole table.
 */
#include "framecalc/sections/ui/attach_sections.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <memory>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/section_records.h"
#include "platform/core/binary_stream.h"

namespace framecalc::sections {

namespace {

platform::Bytes AttachReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw platform::StreamError("cannot open " + file.string());
  return platform::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::vector<std::string> ListSectionSetLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  try {
    const platform::Bytes bytes = AttachReadFile(file);
    platform::BufferReader in(std::span<const std::uint8_t>(bytes.data(), bytes.size()));
    const std::uint16_t version = in.U16();
    // Has to stay alive for the whole loop, so that each section is read under the version given
    // by this file.
    StreamVersionScope scope(version);
    const int count = in.U8();
    for (int i = 1; i <= count; ++i) {
      const std::unique_ptr<TPrzekroj> section = CreateSectionFromFile(in);
      const TMaterial* m = section->Material;
      // A section without a material still gets its line, with number 0 and an empty material
      // name.
      lines.push_back(kernel::FloatToText(3, 0, i) + "\t" + kernel::PadRightStr(section->Name, 20) + "\t" +
                      std::to_string(m ? m->FNumer : 0) + "\t" + (m ? m->FNazwa : std::string()));
    }
  } catch (const std::exception&) {
    // The list shows what could be read.
  }
  return lines;
}

AttachResult AttachSections(const std::filesystem::path& file, std::span<const int> selected, TSectionTable& table,
                            int& appended, std::string* error) {
  appended = 0;
  if (selected.empty()) return AttachResult::NothingSelected;
  // The table has 60 slots; appending past them would write beyond it.
  if (static_cast<int>(selected.size()) > kMaxSections - table.SectionCount()) return AttachResult::TooMany;
  AttachResult result = AttachResult::Attached;
  try {
    const platform::Bytes bytes = AttachReadFile(file);
    platform::BufferReader in(std::span<const std::uint8_t>(bytes.data(), bytes.size()));
    const std::uint16_t version = in.U16();
    StreamVersionScope scope(version);
    const int count = in.U8();
    std::size_t next = 0;
    // Sections that were not chosen are read as well, since that is what moves the reader on to
    // the next one. For the selection {0, 2}, section 1 is appended, 2 is read and dropped, 3 is
    // appended and the loop stops. An index out of ascending order would never match, because i
    // only grows.
    for (int i = 1; i <= count && next < selected.size(); ++i) {
      std::unique_ptr<TPrzekroj> section = CreateSectionFromFile(in);
      if (i == selected[next] + 1) {
        static_cast<void>(table.Append(std::move(section)));  // room was checked above
        ++appended;
        ++next;
      }
    }
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    result = AttachResult::ReadError;
  }
  // These steps run after a read error too, because sections appended before it stay in the table.
  AfterSectionsChanged1();
  AfterSectionsChanged2();
  for (int n = 1; n <= table.SectionCount(); ++n) table.At(n).CalcProperties(true);
  return result;
}

}  // namespace framecalc::sections
