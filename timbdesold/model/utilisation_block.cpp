/*
 * Writes the governing check of a bar as a fixed 45-byte block, label included.
 */
#include "timbdesold/model/utilisation_block.h"

#include "framecalc/kernel/resource_text.h"

namespace timbdesold {

std::string CheckLabel(std::int32_t panel, double utilisation) {
  // Tested before the panel, so a failed check shows the error text whatever the panel is.
  if (utilisation < 0) return framecalc::kernel::ResText(kTextError);
  if (panel < 0) return "?";
  return framecalc::kernel::ResText(static_cast<std::uint16_t>(kTextCheckLabelBase + panel));
}

platform::Bytes BuildWykorzystanieBlock(const WykorzystanieData& data) {
  platform::BufferWriter out;
  // The write order is the layout: 2 + 4 + 4 + 8 + 8 + 3 + 3 + 11 + 1 + 1 = 45 bytes, the label
  // taking a length byte and ten characters.
  out.U16(kWykorzystanieSize);
  out.I32(data.Panel);
  out.I32(data.Side);
  out.F64(data.Utilisation);
  out.F64(data.X);
  out.WriteBytes(data.Groups);
  out.WriteBytes(data.SecondGroups);
  out.ShortString(CheckLabel(data.Panel, data.Utilisation), kCheckLabelCapacity);
  out.U8(data.NotChecked ? kWykorzystanieNotChecked : 0);
  out.U8(0);
  return out.Take();
}

}  // namespace timbdesold
