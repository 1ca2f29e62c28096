#pragma once
// Sections in bytes: the section file record (six-byte reals, in section-set
// files "<name>.kvs"), the section memory record (doubles, in the DDE blocks
// and on the clipboard), their weld records, the section-set file and the two
// DDE blocks. Profiles inside are written and read by profile_records.h.
//
// Readers follow StreamVersion() and throw platform::StreamError on anything
// they cannot take (short data, bad counts, weld indices outside the profile
// list, values that are not numbers); the whole-file and whole-block routines
// read everything first and change the section table only when all of it was
// read, and give the stream version back afterwards.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/stream_version.h"
#include "framecalc/sections/weld.h"
#include "platform/core/binary_stream.h"

namespace framecalc::sections {

inline constexpr std::int16_t kSectionFileRecordId = 3000;
inline constexpr std::int16_t kWeldFileRecordId = 3100;
// Versions from which a section file record holds its Kind byte and its weld part.
inline constexpr std::uint16_t kStreamHasSectionKind = 200;
inline constexpr std::uint16_t kStreamHasWelds = 350;
// Marker word of the profile part and of a present weld part.
inline constexpr std::int16_t kSectionPartMarker = 50;

inline constexpr std::size_t kSectionFileHeadSize = 79;  // up to the first profile, from version 200
inline constexpr std::size_t kSectionMemHeadSize = 91;
inline constexpr std::size_t kWeldFileRecordSize = 24;
inline constexpr std::size_t kWeldMemRecordSize = 26;
// A DDE block's length word is 16 bits.
inline constexpr std::size_t kMaxSectionsBlockSize = 65535;

inline constexpr const char* kSectionsFileExtension = ".kvs";

// String-table entries: "Błąd w zbiorze: ", the default set's name "nowe",
// and the refusal of a block that its length word cannot describe.
inline constexpr std::uint16_t kTextFileError = 4;
inline constexpr std::uint16_t kTextDefaultSectionsName = 10;
inline constexpr std::uint16_t kTextSectionsBlockTooLarge = 9010;

// Sets StreamVersion for the life of the object and puts the previous value back.
class StreamVersionScope {
 public:
  explicit StreamVersionScope(std::uint16_t version) : previous_(StreamVersion()) { SetStreamVersion(version); }
  ~StreamVersionScope() { SetStreamVersion(previous_); }
  StreamVersionScope(const StreamVersionScope&) = delete;
  StreamVersionScope& operator=(const StreamVersionScope&) = delete;

 private:
  std::uint16_t previous_;
};

// --- weld records (TSpaw.WriteToFile, TSpaw.CreateFromFile, TSpaw.WriteToMemStream)

void WriteWeldToFile(const TSpaw& weld, platform::BinaryWriter& out);
std::unique_ptr<TSpaw> CreateWeldFromFile(platform::BinaryReader& in);
void WriteWeldToMemStream(const TSpaw& weld, platform::BinaryWriter& out);
std::unique_ptr<TSpaw> CreateWeldFromMemStream(platform::BinaryReader& in);

// --- section records (TPrzekroj.WriteToFile, .CreateFromFile, .WriteToMemStream, .CreateFromMemStream)

// Always the full layout. Throws StreamError when the profile or weld count
// does not fit 16 bits, platform::Real48Overflow for a value a six-byte real
// cannot hold.
void WriteSectionToFile(const TPrzekroj& section, platform::BinaryWriter& out);
// In the layout of StreamVersion(). The material is bound by its second
// number and name (MaterialNotChosenError when nothing is bound); properties
// stay 0 until CalcProperties.
std::unique_ptr<TPrzekroj> CreateSectionFromFile(platform::BinaryReader& in);
void WriteSectionToMemStream(const TPrzekroj& section, platform::BinaryWriter& out);
// The material is bound by its number alone.
std::unique_ptr<TPrzekroj> CreateSectionFromMemStream(platform::BinaryReader& in);

// --- the section-set file

// name + ".kvs".
std::filesystem::path SectionsFilePath(const std::string& name);
// "nowe.kvs" of the working folder, without the extension, as LoadSectionsFile takes it.
std::string DefaultSectionsName();

struct SectionSet {
  std::uint16_t Version = 0;  // the writer's stream version
  std::vector<std::unique_ptr<TPrzekroj>> Sections;
};

// The file's bytes for sections 1..SectionCount of the table, written at the
// program's version.
platform::Bytes EncodeSectionsFile(const TSectionTable& table);
// Reads a whole file's bytes in the layout of its version word (StreamVersion
// is given back afterwards). Throws StreamError for a count above 60 or any
// record that cannot be read.
SectionSet DecodeSectionsFile(std::span<const std::uint8_t> bytes);

// Writes sections 1..SectionCount to name + ".kvs" (replacing the file only
// once all of it is written). On failure: error box, text 4 + name + ".kvs".
[[nodiscard]] bool SaveSectionsFile(const std::string& name);
// Replaces the task's sections by those of name + ".kvs", then runs the two
// change hooks and computes every section. The old sections go in any case:
// of a file that cannot be read in full (or is missing) only the sections
// read in full are kept; error box, text 4 + name + ".kvs", false.
[[nodiscard]] bool LoadSectionsFile(const std::string& name);

// --- DDE blocks

// BarSectionsBlock of a bar with these start and end sections (each
// 1..SectionCount): the start section's record, then the end section's when
// the numbers differ. False, with no block, for a number outside the table
// or a block above 65535 bytes (the latter with an error box).
[[nodiscard]] bool PackBarSections(int startSection, int endSection, platform::Bytes& block);
// SectionsBlock of sections 1..SectionCount; false (error box) above 65535 bytes.
[[nodiscard]] bool PackAllSections(platform::Bytes& block);
// Stores the records of a BarSectionsBlock as the bar's start and end
// sections. The block must be what PackBarSections builds for these numbers:
// its length word at most the data's size and no byte left over; every
// section 1..SectionCount stays present (a number may reach one behind the
// table, or two for two new sections). A refused block changes nothing:
// false, with the reason in `error`. On success the hooks run and both
// sections are computed.
[[nodiscard]] bool UnpackBarSections(int startSection, int endSection, std::span<const std::uint8_t> block,
                       std::string* error = nullptr);

// --- clipboard ("KV-Przekroj", "KV-Profil")

// The payload: the program's version as 16 bits, then the memory record.
platform::Bytes SectionClipboardPayload(const TPrzekroj& section);
platform::Bytes ProfileClipboardPayload(const TProfil& profile);
// Read in the layout of the payload's version word, which holds only for the
// read. Nothing is left behind in the payload; every value is finite; a
// user-defined profile's properties are worked out from its dimensions and
// every profile's must fit its outline. nullptr (reason in `error`, and in
// `materialError` when a material could not be bound) for a payload that
// cannot be read.
std::unique_ptr<TPrzekroj> ReadSectionClipboardPayload(std::span<const std::uint8_t> payload,
                                                       std::string* error = nullptr,
                                                       std::string* materialError = nullptr);
std::unique_ptr<TProfil> ReadProfileClipboardPayload(std::span<const std::uint8_t> payload,
                                                     std::string* error = nullptr);
// The clipboard block: the payload's size as 64 bits, then the payload.
platform::Bytes ClipboardBlock(std::span<const std::uint8_t> payload);
// The payload of a clipboard block; nullopt when its size word promises
// more than the block holds.
[[nodiscard]] std::optional<std::span<const std::uint8_t>> ClipboardBlockPayload(std::span<const std::uint8_t> block);

}  // namespace framecalc::sections
