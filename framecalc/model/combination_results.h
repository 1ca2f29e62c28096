#pragma once
// The combination results: for every bar, result segment, node and
// supported node the extremes over all load combinations, each with the
// combination that produced it. The combination engine fills the four
// arrays; they are saved beside the task as "<task>.kvk", and a design
// program reads them from "Temp<handle>.kvk" in the working folder. Every
// design program reads that file, so its layout is fixed to the byte
// (little-endian, packed, IEEE doubles, 32-bit signed counts):
//
//   version word, cable-bending byte, SecondOrder, Imperfections,
//   DesignLoads, LongTermPart, then R TKombReak (754 bytes each),
//   P TKombPrzemWz (42), B TKombPr (130) and S TKombPrzedz (4028), each
//   array preceded by its count. Nothing follows the last record.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "framecalc/model/load_groups.h"
#include "platform/core/binary_stream.h"

namespace framecalc::model {

struct TModelTables;

inline constexpr const char* kCombinationFileExtension = ".kvk";

// Samples along a result segment: x = XFrom + k (XTo - XFrom) / 16, k = 0..16.
inline constexpr int kSegmentSamples = 17;

inline constexpr double kPlusInfinity = std::numeric_limits<double>::infinity();
inline constexpr double kMinusInfinity = -std::numeric_limits<double>::infinity();

// The combination that set a value: its groups and those of them taken at
// their lower factor, three bytes of each letter set ("X" in bit 0). All
// zero: no combination has set the value.
struct TKombTag {
  GroupTag Groups{};
  GroupTag MinFactorGroups{};
  bool operator==(const TKombTag&) const = default;
};

// A value with its tag (14 bytes).
struct TKombExtreme {
  double Value = 0;
  TKombTag Tag;
  bool operator==(const TKombExtreme&) const = default;
};

// Three values of one combination with its tag (30 bytes): M, T, N in a
// segment record, ReactX, ReactY, ReactM in a reaction record.
struct TKombForce {
  std::array<double, 3> Values{};
  TKombTag Tag;
  bool operator==(const TKombForce&) const = default;
};

// One user bar (130 bytes).
struct TKombPrRec {
  TKombExtreme MaxStress;  // stress ratio of BarForceExtremes
  TKombExtreme MaxAbsM;
  TKombExtreme MinM{kPlusInfinity};
  TKombExtreme MaxM{kMinusInfinity};
  TKombExtreme MaxAbsT;
  TKombExtreme MaxAbsN;
  TKombExtreme MinN{kPlusInfinity};
  TKombExtreme MaxN{kMinusInfinity};
  TKombExtreme MaxRelDeflection;  // largest deflection from the chord / length
  std::int32_t SegmentCount = 0;  // TKombPrzedz records of this bar
  bool operator==(const TKombPrRec&) const = default;
};

// Rows of the force extremes of a segment record, in file order; the key of
// row r is force r % 3 (M, T, N), the largest for rows 0-2.
enum TKombPrzedzForceRow { kRowMaxM, kRowMaxT, kRowMaxN, kRowMinM, kRowMinT, kRowMinN };
// Rows of the stress extremes, in file order.
enum TKombPrzedzStressRow { kRowMaxStress1, kRowMinStress1, kRowMaxStress2, kRowMinStress2 };

// One result segment (4028 bytes).
struct TKombPrzedzRec {
  std::array<std::array<TKombForce, kSegmentSamples>, 6> Forces{};
  std::array<std::array<TKombExtreme, kSegmentSamples>, 4> Stresses{};
  double XFrom = 0;
  double XTo = 0;
  bool operator==(const TKombPrzedzRec&) const = default;
};

// One user node (42 bytes).
struct TKombPrzemWzRec {
  TKombExtreme MaxAbsUx;
  TKombExtreme MaxAbsUy;
  TKombExtreme MaxTotal;  // sqrt(Ux² + Uy²)
  bool operator==(const TKombPrzemWzRec&) const = default;
};

// Blocks of a reaction record, in file order; the key of block b is
// reaction b / 2 (ReactX, ReactY, ReactM), the largest for even b.
enum TKombReakBlock {
  kBlockMaxReactX,
  kBlockMinReactX,
  kBlockMaxReactY,
  kBlockMinReactY,
  kBlockMaxReactM,
  kBlockMinReactM
};

// One supported node (754 bytes).
struct TKombReakRec {
  std::array<std::array<TKombForce, 4>, 6> Blocks{};
  TKombForce MaxResultant;  // H, V, M of the combination with the largest resultant
  std::int32_t Node = 0;
  bool operator==(const TKombReakRec&) const = default;
};

inline constexpr std::size_t kKombTagSize = 6;
inline constexpr std::size_t kKombExtremeSize = 14;
inline constexpr std::size_t kKombForceSize = 30;
inline constexpr std::size_t kKombPrSize = 130;
inline constexpr std::size_t kKombPrzedzSize = 4028;
inline constexpr std::size_t kKombPrzemWzSize = 42;
inline constexpr std::size_t kKombReakSize = 754;
inline constexpr std::size_t kCombinationFileHeadSize = 7;

using TKombPr = std::vector<TKombPrRec>;
using TKombPrzedz = std::vector<TKombPrzedzRec>;
using TKombPrzemWz = std::vector<TKombPrzemWzRec>;
using TKombReak = std::vector<TKombReakRec>;

// The four process-wide arrays. CombinationResultsValid (model_tables.h)
// says whether they hold results.
struct TCombinationArrays {
  TKombReak Reak;
  TKombPrzemWz PrzemWz;
  TKombPr Pr;         // bars 1..BarCount
  TKombPrzedz Przedz;  // bar 1's segments, then bar 2's, ...
  bool operator==(const TCombinationArrays&) const = default;
};
TCombinationArrays& CombinationArrays();
// Empties the four arrays (a task closed or a new one started).
void EmptyCombinationArrays();

// --- records

void WriteKombTag(platform::BinaryWriter& out, const TKombTag& tag);
TKombTag ReadKombTag(platform::BinaryReader& in);
void WriteKombPr(platform::BinaryWriter& out, const TKombPrRec& rec);
TKombPrRec ReadKombPr(platform::BinaryReader& in);
void WriteKombPrzedz(platform::BinaryWriter& out, const TKombPrzedzRec& rec);
TKombPrzedzRec ReadKombPrzedz(platform::BinaryReader& in);
void WriteKombPrzemWz(platform::BinaryWriter& out, const TKombPrzemWzRec& rec);
TKombPrzemWzRec ReadKombPrzemWz(platform::BinaryReader& in);
void WriteKombReak(platform::BinaryWriter& out, const TKombReakRec& rec);
TKombReakRec ReadKombReak(platform::BinaryReader& in);

// --- the side file

// The head of a ".kvk".
struct TCombinationFileHead {
  std::uint16_t Version = 0;  // not used by any reader
  std::uint8_t CableBending = 0;  // the options' ZginanieCiegien
  std::uint8_t SecondOrder = 0;
  std::uint8_t Imperfections = 0;
  std::uint8_t DesignLoads = 0;
  std::uint8_t LongTermPart = 0;
  bool operator==(const TCombinationFileHead&) const = default;
};

struct TCombinationFile {
  TCombinationFileHead Head;
  TCombinationArrays Arrays;
};

// task + ".kvk".
std::filesystem::path CombinationFilePath(const std::string& task);

void WriteCombinationData(platform::BinaryWriter& out, const TCombinationFileHead& head,
                          const TCombinationArrays& arrays);
platform::Bytes EncodeCombinationFile(const TCombinationFileHead& head, const TCombinationArrays& arrays);
// Throws platform::StreamError unless the bytes are exactly what the counts
// announce: a count below 0, above the model's capacity (1000 supported
// nodes, 1000 nodes, 156 bars) or larger than what is left of the data is
// refused before anything is allocated, as is a file cut short, one with
// bytes after the last record, or one whose bars' segment counts do not add
// up to S.
TCombinationFile DecodeCombinationFile(std::span<const std::uint8_t> bytes);

// The program's version and the options as WriteCombinationFile writes them.
TCombinationFileHead CurrentCombinationFileHead();

// With CombinationResultsValid set: writes "<task>.kvk" (replacing it);
// otherwise deletes it when it exists. False, with no message, when the
// file could not be written or deleted; the caller reports.
[[nodiscard]] bool WriteCombinationFile(const std::string& task);

// Outcome of ReadCombinationFile.
enum class TCombinationRead {
  Missing,  // no file: results not valid, nothing else changed
  Read,     // options and arrays replaced, results valid
  Refused,  // unreadable or malformed: reported, results not valid, nothing else changed
};
// Reads "<task>.kvk": the cable byte sets the options' ZginanieCiegien, the
// four option bytes replace SecondOrder, Imperfections, DesignLoads and
// LongTermPart, the arrays are replaced, and CombinationResultsValid
// becomes 1. A file that cannot be read whole, or whose size is not what its
// counts announce, changes nothing but CombinationResultsValid (0) and is
// reported: error box, text 4 + the file name.
[[nodiscard]] TCombinationRead ReadCombinationFile(const std::string& task);
// The same into the given tables (the options and the flag) and arrays, as
// a design run keeps its own; the process model and arrays are not touched.
[[nodiscard]] TCombinationRead ReadCombinationFile(const std::string& task, TModelTables& m,
                                                   TCombinationArrays& arrays);

// Deletes "<task>.kvk" and clears CombinationResultsValid.
void DeleteCombinationFile(const std::string& task);

// Copies "<source>.kvk" to "<target>.kvk", replacing the target. True when
// copied or when there is no source; false when the copy failed.
[[nodiscard]] bool CopyCombinationFile(const std::string& source, const std::string& target);

// --- preparing a combination run

// Text 1, "Za mało dostępnej pamięci.".
inline constexpr std::uint16_t kTextOutOfMemory = 1;

// Prepares the four arrays before the combination engine runs: TKombPr for
// bars 1..BarCount with their start values, one TKombPrzedz per result
// segment of the bars cut at the loads of `groups` (XFrom, XTo and the key
// start values), TKombPrzemWz for nodes 1..NodeCount, one TKombReak per
// supported node in node order. The bars' segments are freed afterwards and
// ActiveGroups is kept. When the bars cannot be cut: error box with text 1,
// false, the arrays left as they were.
[[nodiscard]] bool InitCombinationResults(std::uint32_t groups);

}  // namespace framecalc::model
