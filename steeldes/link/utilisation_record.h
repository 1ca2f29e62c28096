#pragma once
// What "Wykorzystanie" and "WykorzKomb" poke back: the 45-byte utilisation
// record (item "Wykorzystanie") and, for each combination tried, the
// 8-byte active load-group sets (item "AktywneObc").
#include <cstdint>
#include <string>

#include "designprotocol/design_items.h"
#include "framecalc/model/load_groups.h"
#include "platform/core/binary_stream.h"
#include "steeldes/checks/check_data.h"

namespace steeldes {

inline constexpr std::uint16_t kUtilisationRecordSize = 45;
inline constexpr std::size_t kUtilisationLabelLength = 10;
inline constexpr std::uint16_t kTextError = 14;  // "BŁĄD"
// A third bit of the bar warning byte: nothing of the bar was checked, so
// the utilisation is no verdict (framecalc draws the bar as not checked).
using designprotocol::kUtilisationNotChecked;

struct UtilisationRecord {
  std::int32_t K = -1;   // the governing check, -1 none
  std::int32_t Side = 1;  // at a jump: which limit
  double Utilisation = 0;
  double X = 0;  // m from the bar's start
  framecalc::model::GroupTag FirstSet{};
  framecalc::model::GroupTag SecondSet{};
  std::string Label;  // UTF-8; stored as at most 10 cp1250 characters
  std::uint8_t SlendernessWarningBar = 0;
  std::uint8_t SlendernessWarningWall = 0;
  // Lateral-torsional buckling left out on the defaults' assumption: a
  // second bit of the bar warning byte, so the record keeps its 45 bytes
  // and a reader of the slenderness bit or of the value is not disturbed.
  bool LtbUnchecked = false;
  // No check covered the bar (a refused section, no combination to try).
  bool NotChecked = false;
};

// The record of a bar of which nothing was checked: k -1, utilisation 0,
// label "?", and the not-checked bit.
UtilisationRecord NotCheckedRecord();

// The short label of check k: "?" for k < 0; the check's label text (its
// variants for checks 3 and 4 in this state); "BŁĄD" for a negative
// utilisation.
std::string UtilisationLabel(int k, double utilisation, const CheckData& data);

// The low 24 bits of a 32-bit group set.
framecalc::model::GroupTag LowSetBytes(std::uint32_t set);

// The 45 bytes, little-endian; the label cut to 10 characters.
platform::Bytes PackUtilisationRecord(const UtilisationRecord& record);

// "AktywneObc": both sets as 32 bits, bit 24 ("X") set exactly when bit 0 is.
platform::Bytes PackAktywneObc(const framecalc::model::GroupTag& first, const framecalc::model::GroupTag& second);

}  // namespace steeldes
