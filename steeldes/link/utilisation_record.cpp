/*
 * Turns the result of a utilisation check into what is poked back to framecalc: a short label, a
 * packed record and a pair of active group sets. The order of writes in the two pack functions is
 * the byte layout itself, so a field moved here breaks the reader.
 */
#include "steeldes/link/utilisation_record.h"

#include "designprotocol/design_items.h"
#include "framecalc/kernel/resource_text.h"
#include "platform/core/cp1250.h"

namespace steeldes {

namespace fm = framecalc::model;

// A negative utilisation is tested first, so it reads as the error text even when k is -1.
std::string UtilisationLabel(int k, double utilisation, const CheckData& data) {
  if (utilisation < 0) return framecalc::kernel::LoadResText(kTextError);
  if (k < 0) return "?";
  return CheckLabel(k, data);
}

UtilisationRecord NotCheckedRecord() {
  UtilisationRecord r;
  r.Label = "?";
  r.NotChecked = true;
  return r;
}

// 0x01020304 gives {0x04, 0x03, 0x02}: lowest byte first, top byte dropped.
fm::GroupTag LowSetBytes(std::uint32_t set) {
  return {static_cast<std::uint8_t>(set & 0xFF), static_cast<std::uint8_t>((set >> 8) & 0xFF),
          static_cast<std::uint8_t>((set >> 16) & 0xFF)};
}

platform::Bytes PackUtilisationRecord(const UtilisationRecord& record) {
  platform::BufferWriter out;
  out.U16(kUtilisationRecordSize);
  out.I32(record.K);
  out.I32(record.Side);
  out.F64(record.Utilisation);
  out.F64(record.X);
  out.WriteBytes(record.FirstSet);
  out.WriteBytes(record.SecondSet);
  // Cut after conversion, when each character is one byte; cutting the UTF-8 text could split a
  // letter.
  std::string label = platform::Utf8ToCp1250(record.Label);
  if (label.size() > kUtilisationLabelLength) label.resize(kUtilisationLabelLength);
  out.U8(static_cast<std::uint8_t>(label.size()));
  // Zeros fill the unused places, so the record keeps its size: a label of 4 characters is
  // followed by 6 zero bytes.
  for (std::size_t i = 0; i < kUtilisationLabelLength; ++i)
    out.U8(i < label.size() ? static_cast<std::uint8_t>(label[i]) : 0);
  out.U8(static_cast<std::uint8_t>(record.SlendernessWarningBar |
                                   (record.LtbUnchecked ? designprotocol::kUtilisationLtbUnchecked : 0) |
                                   (record.NotChecked ? kUtilisationNotChecked : 0)));
  out.U8(record.SlendernessWarningWall);
  return out.Take();
}

platform::Bytes PackAktywneObc(const fm::GroupTag& first, const fm::GroupTag& second) {
  platform::BufferWriter out;
  out.U32(fm::TagToGroupSet(first));
  out.U32(fm::TagToGroupSet(second));
  return out.Take();
}

}  // namespace steeldes
