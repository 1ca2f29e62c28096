/*
 * Turns a stored byte block into a member record or gives nullptr. The version is judged before
 * anything is unpacked, since it decides where the record starts and how long it is; the hole list
 * follows the record, and the connector material is looked up last.
 */
#include "steeldes/shell/stal_block.h"

#include <exception>

#include "designkernel/wall_elements.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/sections/material_list.h"
#include "platform/core/binary_stream.h"
#include "steeldes/shell/member_record_bytes.h"

namespace steeldes {

namespace fs = framecalc::sections;

std::unique_ptr<MemberRecord> ReadStalBlock(std::span<const std::uint8_t> block, int bar, MemberNotifier& notifier) {
  if (block.size() < kStalRecordOffset) return nullptr;
  // The low byte comes first: 0x90 followed by 0x01 gives 400.
  const int version = block[kStalVersionOffset] | block[kStalVersionOffset + 1] << 8;
  if (version < kOldestStalVersion) {
    notifier.Notify(BarMessageText(kTextOlderDesignData, bar), framecalc::kernel::kMbIconWarning);
    return nullptr;
  }
  if (version > kOwnVersion) {
    notifier.Notify(BarMessageText(kTextNewerDesignData, bar), framecalc::kernel::kMbIconWarning);
    return nullptr;
  }
  auto record = std::make_unique<MemberRecord>();
  std::uint32_t material = 0;
  try {
    // A block that ends inside what it announces is refused whole.
    platform::BufferReader in(block);
    in.Skip(version >= 400 ? kStalRecordOffset : kStalOldRecordOffset);
    // Older images are shorter, and reading the full size would run into the hole list.
    const platform::Bytes image = in.ReadBytes(kMemberRecordSize - MissingRecordBytes(version));
    material = UnpackMemberRecord(image, version, *record);
    record->WallHoles.clear();
    // A block that ends with its record has no hole list.
    if (!in.AtEnd() && in.U16() != 0) {
      // The count is signed; zero or a negative number adds no holes.
      const std::int16_t count = in.I16();
      in.Skip(4);
      for (int i = 0; i < count; ++i) record->WallHoles.push_back(designkernel::TOtwor::CreateFromStream(in));
    }
  } catch (const std::exception&) {
    return nullptr;
  }
  record->ConnectorMaterial = fs::MaterialList().FindMaterial(static_cast<std::int32_t>(material), "", 0, false);
  return record;
}

}  // namespace steeldes
