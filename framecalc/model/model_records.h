#pragma once
// Byte layouts of the model records, as the task files and the design
// programs see them: packed, little-endian, every field at its fixed offset.
// A pointer field of a record is 4 bytes on the wire and means only "none"
// (0) or "there is one" (kWirePointer); readers report it through the Links
// out-parameters, since the lists themselves are not in the record.
#include <array>
#include <cstddef>
#include <cstdint>

#include "framecalc/model/model_tables.h"
#include "platform/core/binary_stream.h"

namespace framecalc::model {

inline constexpr std::size_t kPretRecSize = 285;
inline constexpr std::size_t kWezelRecSize = 69;
inline constexpr std::size_t kPodporaRecSize = 75;
inline constexpr std::size_t kObcPretaRecSize = 255;
inline constexpr std::size_t kGrupaObcRecSize = 65;
inline constexpr std::size_t kPrzedzialRecSize = 100;
inline constexpr std::size_t kObcPrzedzialRecSize = 80;
inline constexpr std::size_t kZestawSize = TZestaw::kSize;  // 176
inline constexpr std::size_t kRelationTableSize = kMaxGroups * kMaxGroups;  // 625

// The value written for a pointer field that is not empty.
inline constexpr std::uint32_t kWirePointer = 1;

// Which pointer fields of a bar record are not empty.
struct TPretRecLinks {
  bool Loads = false;
  bool Segments = false;
  std::array<bool, kLoadIntervalSlots> LoadIntervals{};
};

// Bar: Loads is set when the list has a load, Segments when there is a
// segment, slot k when LoadIntervals has k entries or more.
void WritePretRec(platform::BinaryWriter& w, const TPretRec& bar);
// The lists stay empty; `links` receives the pointer fields.
TPretRec ReadPretRec(platform::BinaryReader& r, TPretRecLinks* links = nullptr);

// Node: Support is set when the node has a support record.
void WriteWezelRec(platform::BinaryWriter& w, const TWezelRec& node);
// Support stays empty; `hasSupport` receives the pointer field.
TWezelRec ReadWezelRec(platform::BinaryReader& r, bool* hasSupport = nullptr);

void WritePodporaRec(platform::BinaryWriter& w, const TPodporaRec& support);
TPodporaRec ReadPodporaRec(platform::BinaryReader& r);

// Bar load; `hasNext` is the Next field.
void WriteObcPretaRec(platform::BinaryWriter& w, const TObcPretaRec& load, bool hasNext);
TObcPretaRec ReadObcPretaRec(platform::BinaryReader& r, bool* hasNext = nullptr);

// Result segment; `hasNext` is the Next field.
void WritePrzedzialRec(platform::BinaryWriter& w, const TPrzedzialRec& segment, bool hasNext);
TPrzedzialRec ReadPrzedzialRec(platform::BinaryReader& r, bool* hasNext = nullptr);

void WriteObcPrzedzialRec(platform::BinaryWriter& w, const TObcPrzedzialRec& interval);
TObcPrzedzialRec ReadObcPrzedzialRec(platform::BinaryReader& r);

// Load group; the name is cut to 26 characters (cp1250 on the wire).
void WriteGrupaObcRec(platform::BinaryWriter& w, const TGrupaObcRec& group);
TGrupaObcRec ReadGrupaObcRec(platform::BinaryReader& r);

// The 25 × 25 relation bytes, row-major.
void WriteRelationTable(platform::BinaryWriter& w, const TRelationTable& table);
TRelationTable ReadRelationTable(platform::BinaryReader& r);

}  // namespace framecalc::model
