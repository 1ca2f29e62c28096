/*
 * Turns sections, with their profiles and welds, into bytes and back for section-set files, DDE
 * blocks and the clipboard. Two record layouts exist, one with six-byte reals for files and one
 * with doubles for memory, and each whole-file or whole-block routine frames a run of such
 * records. The layout depends on a global stream version, so these routines hold a
 * StreamVersionScope while records are written or read. Readers build new sections, check weld
 * indices against the finished profile list and bind the material last. Sections entering the
 * table still need the two change hooks and then CalcProperties.
 */
#include "framecalc/sections/section_records.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/message_journal.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_records.h"
#include "platform/core/file_stream.h"

namespace framecalc::sections {
namespace {

using platform::StreamError;

// DDE blocks carry no version word, so packing and unpacking both set this version and must agree
// on it.
std::uint16_t ProgramVersionWord() { return kernel::Program().ProgramVersion; }

// The record stores its counts as signed words and the reader refuses negative ones: 32768 would
// wrap to -32768, so 32767 is the last count accepted.
std::int16_t Count16(std::size_t n, const char* what) {
  if (n > 32767) throw StreamError(std::string("too many ") + what + " for a section file record: " + std::to_string(n));
  return static_cast<std::int16_t>(n);
}

std::int32_t Count32(std::size_t n, const char* what) {
  if (n > 0x7FFFFFFF) throw StreamError(std::string("too many ") + what + ": " + std::to_string(n));
  return static_cast<std::int32_t>(n);
}

// Rejects NaN and both infinities. A double read from bytes can be any of these, while a six-byte
// real has no encoding for them, so the check belongs to the memory records.
void RequireFinite(double v, const char* what) {
  if (!std::isfinite(v)) throw StreamError(std::string("not a number: ") + what);
}

// The stored values of a profile that came from another process.
void RequireFiniteProfile(const TProfil& p) {
  // Only the fields listed here are checked; a double added to the stored profile has to be added
  // to this list as well.
  for (double v : {p.Fh, p.Fs, p.Fg, p.Ft, p.Fr, p.Fr1, p.Fc, p.Fvx, p.Fvy, p.Fex, p.Fey, p.FPole, p.FJx, p.FJy,
                   p.FDxy, p.Fi1, p.Fx, p.Fy, p.Ffi, p.Fho, p.Fa, p.Fe, p.FKat116, p.FKat122, p.FKat128, p.FKat134,
                   p.FPole2, p.Fs2, p.Ft2}) {
    RequireFinite(v, "profile value");
  }
}

// The stored properties of a profile that came from another process. A
// user-defined profile's are worked out again from its dimensions; every
// profile's must then fit the box of its outline: the area at most the
// box's (with room for a catalogue's rounding), each second moment at most
// the area times the box's side squared, the product moment at most their
// geometric mean. Finite values far beyond that would overflow the
// section's sums.
void SettleStoredProperties(TProfil& p) {
  if (p.FRodzaj == kUserDefined) {
    // Putting the name back afterwards keeps the one read from the stream, whatever
    // CheckDimensions does to it.
    const std::string name = p.FNazwa;
    if (!p.CheckDimensions()) throw platform::StreamError("profile dimensions do not make a profile");
    p.FNazwa = name;
    // Finite dimensions can still overflow while the properties are worked out, so the results are
    // checked again.
    RequireFiniteProfile(p);
  }
  TOutline outline;
  p.GetOutline(outline);
  // The limits start inverted, so if no point moves them, maxX > minX is false and the width
  // becomes 0, which admits only a zero area.
  double minX = std::numeric_limits<double>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
  p.GetExtents(outline, minX, maxX, maxY, minY);
  const double width = maxX > minX ? (maxX - minX) / 10 : 0;  // cm
  const double height = maxY > minY ? (maxY - minY) / 10 : 0;
  const double area = std::fabs(p.FPole);
  // For an outline of 100 x 200 mm the box is 10 x 20 cm, so the area may reach 1.05 * 200 = 210.
  // With an area of 200, FJx may reach 200 * 20 * 20 = 80000 and FJy 200 * 10 * 10 = 20000. The
  // factor 1.000001 leaves room for rounding in the square root. Each test asks whether a value is
  // within its limit, so a NaN makes the profile fail.
  const bool fits = std::isfinite(width) && std::isfinite(height) && area <= 1.05 * width * height &&
                    std::fabs(p.FJx) <= area * height * height && std::fabs(p.FJy) <= area * width * width &&
                    std::fabs(p.FDxy) <= std::sqrt(std::fabs(p.FJx) * std::fabs(p.FJy)) * 1.000001 &&
                    std::fabs(p.FPole2) <= 1.05 * width * height;
  if (!fits) throw platform::StreamError("profile properties beyond its outline");
}

// Welds name profiles by their place in the list; a record that points
// outside it would send every later user of the weld out of the list.
void RequireJoinedInList(const TPrzekroj& s) {
  for (const auto& weld : s.Welds) {
    for (std::int16_t j : weld->Joined) {
      // With three profiles the indices 0 to 2 and kWeldFree pass, while 3 throws.
      if (j != kWeldFree && (j < 0 || j >= s.ProfileCount())) {
        throw StreamError("weld joins profile " + std::to_string(j) + " of " + std::to_string(s.ProfileCount()));
      }
    }
  }
}

// Throws instead of returning null, so a section that leaves either reader has a material. The
// exception has its own type so that callers can report this case apart from damaged data.
TMaterial* BindSectionMaterial(int number, const std::string& name, bool legacy) {
  TMaterial* m = MaterialList().FindMaterial(number, name, 0, legacy);
  if (!m) throw MaterialNotChosenError(MaterialNotChosenText(number, name));
  return m;
}

// No count is stored: the length of the Joined array is itself part of both weld layouts. The
// indices are taken as they come and checked later by RequireJoinedInList, once the profiles are
// known.
void ReadJoined(TSpaw& weld, platform::BinaryReader& in) {
  for (std::int16_t& j : weld.Joined) j = in.I16();
}

void WriteJoined(const TSpaw& weld, platform::BinaryWriter& out) {
  for (std::int16_t j : weld.Joined) out.I16(j);
}

// The length word of a block, once the whole block is known.
bool FinishBlock(platform::Bytes& data, platform::Bytes& block) {
  if (data.size() > kMaxSectionsBlockSize) {
    kernel::AppMessageBox(kernel::ResText(kTextSectionsBlockTooLarge) + std::to_string(data.size()),
                          kernel::kMbOk | kernel::kMbIconError);
    return false;
  }
  // The caller must have reserved the first two bytes. The length counts those bytes too and goes
  // low byte first: a block of 300 bytes (0x012C) starts with 2C 01. `block` is assigned only
  // here, so a refused block leaves it as it was.
  data[0] = static_cast<std::uint8_t>(data.size() & 0xFF);
  data[1] = static_cast<std::uint8_t>(data.size() >> 8);
  block = std::move(data);
  return true;
}

// Returns false so that a caller can refuse in one return statement; a null `error` simply drops
// the reason.
bool Refuse(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

std::string FileErrorText(const std::string& name) {
  return kernel::ResText(kTextFileError) + name + kSectionsFileExtension;
}

}  // namespace

// ---------------------------------------------------------------- welds

void WriteWeldToFile(const TSpaw& weld, platform::BinaryWriter& out) {
  out.I16(kWeldFileRecordId);
  out.Real48(weld.X);
  out.Real48(weld.Y);
  WriteJoined(weld, out);
}

std::unique_ptr<TSpaw> CreateWeldFromFile(platform::BinaryReader& in) {
  // Only moves the reader past the word; its value is not compared.
  in.I16();  // record id
  auto weld = std::make_unique<TSpaw>();
  weld->X = in.Real48();
  weld->Y = in.Real48();
  ReadJoined(*weld, in);
  return weld;
}

void WriteWeldToMemStream(const TSpaw& weld, platform::BinaryWriter& out) {
  out.F64(weld.X);
  out.F64(weld.Y);
  WriteJoined(weld, out);
}

std::unique_ptr<TSpaw> CreateWeldFromMemStream(platform::BinaryReader& in) {
  auto weld = std::make_unique<TSpaw>(0, 0);
  weld->X = in.F64();
  weld->Y = in.F64();
  RequireFinite(weld->X, "weld x");
  RequireFinite(weld->Y, "weld y");
  ReadJoined(*weld, in);
  return weld;
}

// ---------------------------------------------------------------- section records

void WriteSectionToFile(const TPrzekroj& section, platform::BinaryWriter& out) {
  // Both counts are checked before the first byte goes out, so a list that is too long leaves
  // nothing half written.
  const std::int16_t profiles = Count16(section.Profiles.size(), "profiles");
  const std::int16_t welds = Count16(section.Welds.size(), "welds");
  out.I16(kSectionFileRecordId);
  out.U8(section.Kind);
  out.ShortString(section.Name, kSectionNameCapacity);
  // The file record identifies the material by FIDMater16, the memory record by FNumer. That is
  // why the two readers call BindSectionMaterial with different `legacy` flags. A section without
  // a material stores 0 and an empty name.
  out.U16(section.Material ? section.Material->FIDMater16 : 0);
  out.ShortString(section.Material ? section.Material->FNazwa : std::string(), 20);
  for (double v : {section.MinX, section.MaxX, section.MaxY, section.MinY}) out.Real48(v);
  out.I16(kSectionPartMarker);
  out.I16(profiles);
  // These two words are the four bytes that the reader skips after the count.
  out.I16(2);
  out.I16(2);
  for (const auto& p : section.Profiles) p->WriteToFile(out);
  // An empty weld list is no weld list.
  if (welds == 0) {
    // This zero takes the marker's place, and the reader stops at it without expecting a count.
    out.I16(0);
    return;
  }
  out.I16(kSectionPartMarker);
  out.I16(welds);
  out.I16(2);
  out.I16(2);
  for (const auto& w : section.Welds) WriteWeldToFile(*w, out);
}

std::unique_ptr<TPrzekroj> CreateSectionFromFile(platform::BinaryReader& in) {
  const std::uint16_t version = StreamVersion();
  in.I16();  // record id
  auto s = std::make_unique<TPrzekroj>();
  // Older records have no Kind byte; reading one anyway would shift every field after it.
  s->Kind = version >= kStreamHasSectionKind ? in.U8() : 0;
  s->Name = in.ShortString(kSectionNameCapacity);
  const std::uint16_t materialNumber = in.U16();
  const std::string materialName = in.ShortString(20);
  s->MinX = in.Real48();
  s->MaxX = in.Real48();
  s->MaxY = in.Real48();
  s->MinY = in.Real48();
  // A zero marker means that no count and no profiles follow.
  if (in.I16() != 0) {
    const std::int16_t n = in.I16();
    if (n < 0) throw StreamError("negative profile count " + std::to_string(n));
    in.Skip(4);
    for (int i = 0; i < n; ++i) s->Profiles.push_back(ReadProfilFromFile(in));
  }
  // The version test must come first: in a record older than kStreamHasWelds the next word already
  // belongs to the following section, and the short circuit leaves it unread.
  if (version >= kStreamHasWelds && in.I16() > 0) {
    const std::int16_t m = in.I16();
    if (m < 0) throw StreamError("negative weld count " + std::to_string(m));
    in.Skip(4);
    for (int i = 0; i < m; ++i) s->Welds.push_back(CreateWeldFromFile(in));
  }
  // Indices can be judged only against the complete profile list. The material is bound after
  // this, so a damaged record is reported as such before an unknown material is.
  RequireJoinedInList(*s);
  s->Material = BindSectionMaterial(materialNumber, materialName, true);
  return s;
}

// Unlike the file record, this one has no record ids or part markers: both counts are always
// present, and an empty list is just a count of 0.
void WriteSectionToMemStream(const TPrzekroj& section, platform::BinaryWriter& out) {
  const std::int32_t profiles = Count32(section.Profiles.size(), "profiles");
  const std::int32_t welds = Count32(section.Welds.size(), "welds");
  out.U8(section.Kind);
  out.ShortString(section.Name, kSectionNameCapacity);
  out.U16(section.Material ? section.Material->FNumer : 0);
  out.ShortString(section.Material ? section.Material->FNazwa : std::string(), kNazwaCapacity);
  for (double v : {section.MinX, section.MaxX, section.MaxY, section.MinY}) out.F64(v);
  out.I32(profiles);
  for (const auto& p : section.Profiles) p->WriteToMemStream(out);
  out.I32(welds);
  for (const auto& w : section.Welds) WriteWeldToMemStream(*w, out);
}

std::unique_ptr<TPrzekroj> CreateSectionFromMemStream(platform::BinaryReader& in) {
  auto s = std::make_unique<TPrzekroj>();
  s->Kind = in.U8();
  s->Name = in.ShortString(kSectionNameCapacity);
  const std::uint16_t materialNumber = in.U16();
  in.ShortString(kNazwaCapacity);  // the number alone binds the material
  s->MinX = in.F64();
  s->MaxX = in.F64();
  s->MaxY = in.F64();
  s->MinY = in.F64();
  for (double v : {s->MinX, s->MaxX, s->MaxY, s->MinY}) RequireFinite(v, "section extent");
  const std::int32_t n = in.I32();
  if (n < 0) throw StreamError("negative profile count " + std::to_string(n));
  // Nothing is reserved from the count, so a huge n fails at the first profile the data cannot
  // supply instead of in one large allocation.
  for (std::int32_t i = 0; i < n; ++i) {
    s->Profiles.push_back(CreateProfileFromStream(in));
    RequireFiniteProfile(*s->Profiles.back());
  }
  const std::int32_t m = in.I32();
  if (m < 0) throw StreamError("negative weld count " + std::to_string(m));
  for (std::int32_t i = 0; i < m; ++i) s->Welds.push_back(CreateWeldFromMemStream(in));
  RequireJoinedInList(*s);
  s->Material = BindSectionMaterial(materialNumber, std::string(), false);
  return s;
}

// ---------------------------------------------------------------- section-set file

std::filesystem::path SectionsFilePath(const std::string& name) { return name + kSectionsFileExtension; }

// Plain concatenation: a separator between folder and name has to come from WorkingFolder itself.
std::string DefaultSectionsName() { return kernel::WorkingFolder() + kernel::ResText(kTextDefaultSectionsName); }

platform::Bytes EncodeSectionsFile(const TSectionTable& table) {
  const StreamVersionScope scope(ProgramVersionWord());
  platform::BufferWriter out;
  // The scope above has already set the program's version, so this word states the layout in which
  // the records below are written.
  out.U16(StreamVersion());
  out.U8(table.SectionCount());
  for (int i = 1; i <= table.SectionCount(); ++i) WriteSectionToFile(table.At(i), out);
  return out.Take();
}

namespace {

// Reads records into `set` one by one, so that on a throw it holds exactly
// the sections read in full before the fault.
void DecodeSectionsInto(std::span<const std::uint8_t> bytes, SectionSet& set) {
  platform::BufferReader in(bytes);
  set.Version = in.U16();
  const std::uint8_t count = in.U8();
  // The count is refused before any record is read. The scope then opens with the file's own
  // version, so each record is read in its writer's layout.
  if (count > kMaxSections) throw StreamError("section count " + std::to_string(count) + " above 60");
  const StreamVersionScope scope(set.Version);
  for (int i = 0; i < count; ++i) set.Sections.push_back(CreateSectionFromFile(in));
}

}  // namespace

// On a throw the partly filled set is lost with this call; LoadSectionsFile passes its own set to
// DecodeSectionsInto to keep those sections.
SectionSet DecodeSectionsFile(std::span<const std::uint8_t> bytes) {
  SectionSet set;
  DecodeSectionsInto(bytes, set);
  return set;
}

bool SaveSectionsFile(const std::string& name) {
  const std::filesystem::path path = SectionsFilePath(name);
  // The temporary file lies beside the target, so the rename stays within one folder, and the
  // previous file remains in place until the new one is completely written.
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  try {
    const platform::Bytes bytes = EncodeSectionsFile(SectionTable());
    platform::WriteFileBytes(temporary, bytes);
    std::filesystem::rename(temporary, path);
    return true;
  } catch (const std::exception&) {
    std::error_code ignored;
    // The overload with an error code keeps a failed clean-up from throwing out of the handler,
    // which would skip the error box.
    std::filesystem::remove(temporary, ignored);
    kernel::AppMessageBox(FileErrorText(name), kernel::kMbOk | kernel::kMbIconError);
    return false;
  }
}

bool LoadSectionsFile(const std::string& name) {
  // The old task's sections go first: a task whose set cannot be read must
  // not go on using sections it never had.
  TSectionTable& table = SectionTable();
  table.Clear();
  // Declared outside the try block so that the sections read before a fault survive the exception.
  SectionSet set;
  std::string failure;
  try {
    DecodeSectionsInto(platform::ReadFileBytes(SectionsFilePath(name)), set);
  } catch (const MaterialNotChosenError& e) {
    // This handler comes before the general one so that the exception's own text reaches the user;
    // other failures show only the file's name.
    failure = FileErrorText(name) + "\n" + e.what();
  } catch (const std::exception&) {
    failure = FileErrorText(name);
  }
  // Only sections read in full are kept; the decoder takes at most the
  // table's 60, so none is refused.
  for (auto& section : set.Sections) static_cast<void>(table.Append(std::move(section)));
  // The hooks run even after a failed read, because the table has been cleared in any case. The
  // properties are computed next, since the file records do not hold them, and the error box waits
  // until the table is settled.
  AfterSectionsChanged1();
  AfterSectionsChanged2();
  for (int i = 1; i <= table.SectionCount(); ++i) table.At(i).CalcProperties(true);
  if (failure.empty()) return true;
  kernel::AppMessageBox(failure, kernel::kMbOk | kernel::kMbIconError);
  return false;
}

// ---------------------------------------------------------------- DDE blocks

bool PackBarSections(int startSection, int endSection, platform::Bytes& block) {
  const TSectionTable& table = SectionTable();
  if (!table.IsValidNumber(startSection) || !table.IsValidNumber(endSection)) return false;
  const StreamVersionScope scope(ProgramVersionWord());
  platform::BufferWriter out;
  // Holds the place of the length word until FinishBlock knows the size.
  out.U16(0);
  WriteSectionToMemStream(table.At(startSection), out);
  // The block does not say whether it holds one record or two. The receiver decides by the same
  // comparison, so it must be given the same pair of numbers.
  if (endSection != startSection) WriteSectionToMemStream(table.At(endSection), out);
  platform::Bytes data = out.Take();
  return FinishBlock(data, block);
}

bool PackAllSections(platform::Bytes& block) {
  const TSectionTable& table = SectionTable();
  const StreamVersionScope scope(ProgramVersionWord());
  platform::BufferWriter out;
  out.U16(0);
  // This block states how many records follow, which a bar's block leaves to the section numbers.
  out.I32(table.SectionCount());
  for (int i = 1; i <= table.SectionCount(); ++i) WriteSectionToMemStream(table.At(i), out);
  platform::Bytes data = out.Take();
  return FinishBlock(data, block);
}

// Works in three stages: check the numbers, decode the records into local objects, then store
// them. Every refusal happens in the first two, so the table is untouched until both sections are
// complete.
bool UnpackBarSections(int startSection, int endSection, std::span<const std::uint8_t> block, std::string* error) {
  if (startSection < 1 || startSection > kMaxSections || endSection < 1 || endSection > kMaxSections) {
    return Refuse(error, "section number outside 1..60");
  }
  TSectionTable& table = SectionTable();
  const int count = table.SectionCount();
  // Slots behind the table may be taken only without leaving a gap.
  const int newCount = std::max({count, startSection, endSection});
  // With 5 sections in the table, start 6 and end 7 are accepted. Start 7 and end 3 are refused,
  // because number 6 would stay empty.
  for (int k = count + 1; k <= newCount; ++k) {
    if (k != startSection && k != endSection) return Refuse(error, "section " + std::to_string(k) + " would be empty");
  }
  if (block.size() < 2) return Refuse(error, "block without its length");
  const std::size_t length = block[0] | static_cast<std::size_t>(block[1]) << 8;
  // The length includes its own two bytes, so 2 is the least possible. Data may be longer than the
  // length says; the surplus is cut off below, so a length of 300 gives the reader 298 bytes from
  // offset 2.
  if (length < 2 || length > block.size()) {
    return Refuse(error, "length word " + std::to_string(length) + " for a block of " + std::to_string(block.size()));
  }
  std::unique_ptr<TPrzekroj> start;
  std::unique_ptr<TPrzekroj> end;
  try {
    const StreamVersionScope scope(ProgramVersionWord());
    platform::BufferReader in(block.subspan(2, length - 2));
    start = CreateSectionFromMemStream(in);
    if (endSection != startSection) end = CreateSectionFromMemStream(in);
    // Bytes left over mean that the block does not match the numbers, for instance two records
    // where start and end are the same section.
    if (!in.AtEnd()) throw StreamError(std::to_string(in.Remaining()) + " bytes behind the records");
  } catch (const std::exception& e) {
    return Refuse(error, e.what());
  }
  std::vector<std::pair<int, std::unique_ptr<TPrzekroj>>> slots;
  slots.emplace_back(startSection, std::move(start));
  if (end) slots.emplace_back(endSection, std::move(end));
  // Append can only add behind the last section, so the lower number has to go first. With 5
  // sections, start 7 and end 6, the end section is appended as 6 and then the start section as 7.
  std::sort(slots.begin(), slots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [number, section] : slots) {
    if (table.IsValidNumber(number)) {
      table.Replace(number, std::move(section));
    } else {
      // The numbers behind the table were checked above: no gap, all within 60.
      static_cast<void>(table.Append(std::move(section)));
    }
  }
  AfterSectionsChanged1();
  AfterSectionsChanged2();
  table.At(startSection).CalcProperties(true);
  if (endSection != startSection) table.At(endSection).CalcProperties(true);
  return true;
}

// ---------------------------------------------------------------- clipboard

platform::Bytes SectionClipboardPayload(const TPrzekroj& section) {
  const StreamVersionScope scope(ProgramVersionWord());
  platform::BufferWriter out;
  // The clipboard payload carries its version, unlike a DDE block, so its reader can follow the
  // writer's layout.
  out.U16(StreamVersion());
  WriteSectionToMemStream(section, out);
  return out.Take();
}

platform::Bytes ProfileClipboardPayload(const TProfil& profile) {
  const StreamVersionScope scope(ProgramVersionWord());
  platform::BufferWriter out;
  out.U16(StreamVersion());
  profile.WriteToMemStream(out);
  return out.Take();
}

namespace {

// The shared frame of both clipboard readers: it opens the version scope, runs `read`, insists
// that the payload is used up and turns exceptions into nullptr. `read` must therefore return a
// pointer type that nullptr converts to.
template <typename Read>
auto ReadPayload(std::span<const std::uint8_t> payload, std::string* error, std::string* materialError, Read read)
    -> decltype(read(std::declval<platform::BinaryReader&>())) {
  try {
    platform::BufferReader in(payload);
    // The scope lasts until the try block is left, so the previous version is back after a return
    // as well as after a throw.
    const StreamVersionScope scope(in.U16());
    auto result = read(in);
    if (!in.AtEnd()) throw StreamError(std::to_string(in.Remaining()) + " bytes behind the record");
    return result;
  } catch (const MaterialNotChosenError& e) {
    if (error) *error = e.what();
    // Filled only in this case, which lets the caller tell an unbound material from unreadable
    // data.
    if (materialError) *materialError = e.what();
    return nullptr;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return nullptr;
  }
}

}  // namespace

std::unique_ptr<TPrzekroj> ReadSectionClipboardPayload(std::span<const std::uint8_t> payload, std::string* error,
                                                       std::string* materialError) {
  return ReadPayload(payload, error, materialError, [](platform::BinaryReader& in) {
    auto section = CreateSectionFromMemStream(in);
    // CreateSectionFromMemStream has already checked that each profile's values are finite, so the
    // outline checks can follow directly.
    for (const auto& p : section->Profiles) SettleStoredProperties(*p);
    return section;
  });
}

std::unique_ptr<TProfil> ReadProfileClipboardPayload(std::span<const std::uint8_t> payload, std::string* error) {
  return ReadPayload(payload, error, nullptr, [](platform::BinaryReader& in) {
    auto profile = CreateProfileFromStream(in);
    // Must precede SettleStoredProperties, which calculates with these values; a single profile
    // has not passed through the section reader that does this check.
    RequireFiniteProfile(*profile);
    SettleStoredProperties(*profile);
    return profile;
  });
}

platform::Bytes ClipboardBlock(std::span<const std::uint8_t> payload) {
  platform::BufferWriter out;
  // The size word lets a reader find the payload's end when the clipboard memory is larger than
  // the block: 100 bytes of payload make a block of 108.
  out.U64(payload.size());
  out.WriteBytes(payload);
  return out.Take();
}

std::optional<std::span<const std::uint8_t>> ClipboardBlockPayload(std::span<const std::uint8_t> block) {
  // Also keeps the subtraction below from wrapping round for a block of fewer than 8 bytes.
  if (block.size() < 8) return std::nullopt;
  platform::BufferReader in(block.first(8));
  const std::uint64_t size = in.U64();
  // Comparing with size() - 8 avoids adding 8 to a size word that could overflow. In a block of
  // 128 bytes with size 100, the result covers bytes 8 to 107 and the last 20 are ignored. The
  // span points into `block`, whose memory must outlive it.
  if (size > block.size() - 8) return std::nullopt;
  return block.subspan(8, static_cast<std::size_t>(size));
}

}  // namespace framecalc::sections
