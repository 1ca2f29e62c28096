/*
 * Turns a node's connections into bytes and back: a length-prefixed block for the whole node, and
 * a smaller record for one connection on the clipboard. Both reading paths parse into local
 * objects first, and the node's own list, gusset and profile are replaced only after the parse has
 * succeeded. Reader and writer share a fixed order: preamble, header image, optional gusset,
 * optional profile, connection list. The layout depends on the data version, held partly in
 * arguments and partly in the process-wide stream version, which must be set before each library
 * call that reads or writes by it.
 */
#include "jointdes/model/node_connections_block.h"

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "designkernel/property_functions.h"
#include "designkernel/six_byte_real.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/program.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/profile_records.h"
#include "framecalc/sections/stream_version.h"

namespace jointdes {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;

namespace {

constexpr std::uint16_t kOwnDataVersion = fk::kProgramVersionWord;
// The block's length field has two bytes, so 65535 is the largest size it can state.
constexpr std::size_t kMaxBlockLength = 65535;
constexpr std::uint8_t kGussetKind = 5;

void ReportDamaged(const char* text) { fk::AppMessageBox(text, fk::kMbOk | fk::kMbIconError); }

// Keeps the process-wide stream version of a reader that gives up.
class StreamVersionGuard {
 public:
  // Must be constructed before the first SetStreamVersion of a reader, or the value it restores is
  // already the changed one.
  StreamVersionGuard() : saved_(fs::StreamVersion()) {}
  ~StreamVersionGuard() {
    // Runs on early returns and exceptions alike; only a reader that called Keep leaves its
    // version in force.
    if (!kept_) fs::SetStreamVersion(saved_);
  }
  StreamVersionGuard(const StreamVersionGuard&) = delete;
  StreamVersionGuard& operator=(const StreamVersionGuard&) = delete;
  void Keep() { kept_ = true; }

 private:
  std::uint16_t saved_;
  bool kept_ = false;
};

// The profile kept with the node is stored with the library's second material.
void SetStoredProfileMaterial(fs::TProfil& profile) {
  const fs::TMaterialList& list = fs::MaterialList();
  // Index 1 is the second material, so a library with fewer than two leaves the profile's material
  // as it is.
  if (list.Count() > 1) profile.FMaterial = list.GetMaterial(1);
}

fs::TMaterial* FindSteelByNumber(std::int32_t number) {
  return fs::MaterialList().FindMaterial(number, "", fs::kRodzajStal, false);
}

// One stored connection of a block, checked against its tag: tag 0 is a
// plain record of any kind (the common header only, as a kind whose class
// is not registered writes it); any other tag must be its kind's, and that
// kind's class must be registered to read the kind's part, whose length
// nothing else knows. A mismatch throws platform::StreamError, since every
// record after it would be read from the wrong place.
std::unique_ptr<TPolacz0> ReadStoredConnection(platform::BinaryReader& in, std::span<const std::uint8_t> block,
                                               const ConnectionKindTable& kinds, ConnectionNode& node) {
  // Turns the reader's position into an index, which holds only if `block` is exactly the span the
  // reader was built on. With 300 bytes and 260 remaining, the record starts at 40.
  const std::size_t at = block.size() - in.Remaining();
  if (in.Remaining() < 3) throw platform::StreamError("connection record cut short");
  // Tag and kind are peeked at without moving the reader. The low byte comes first: 42 27 hex is
  // 10050, the tag of kind 5.
  const auto tag = static_cast<std::int16_t>(block[at] | (block[at + 1] << 8));
  const std::uint8_t kind = block[at + 2];
  // Also keeps the index into kConnectionTags, which has eight entries, within bounds.
  if (kind > kMaxConnectionKind) throw UnknownConnectionKind("connection kind " + std::to_string(kind));
  if (tag == 0) {
    // The stream constructor starts at the kind byte, so the two tag bytes are passed over here.
    // CreateFromStream below reads the tag itself and gets the reader still in front of it.
    in.Skip(2);
    return std::make_unique<TPolacz0>(node, in);
  }
  if (tag != kConnectionTags[kind]) throw platform::StreamError("connection tag does not match its kind");
  std::unique_ptr<TPolacz0> connection = kinds.CreateFromStream(node, in);
  // The exact type is compared: a plain TPolacz0 here has read the common header only, and the
  // next record would start inside this one's kind part.
  if (typeid(*connection) == typeid(TPolacz0)) throw platform::StreamError("connection kind not registered");
  return connection;
}

}  // namespace

std::size_t GussetRecordSize(std::uint16_t version) {
  // The first 48 bytes are two 16-bit bars, two single bytes and seven six-byte reals: 4 + 2 + 42.
  // The weld size, layout and butt-weld flag add 6 + 2 + 1 to give 57, and the four-byte material
  // number gives 61.
  if (version < kGussetLongTailVersion) return 48;
  if (version < kGussetMaterialNumberVersion) return 57;
  return kGussetRecordSize;
}

bool WriteGussetRecord(platform::BinaryWriter& out, const GussetRecord& gusset) {
  std::array<designkernel::SixByteField, 8> reals{};
  for (std::size_t i = 0; i < 7; ++i) reals[i] = {"blacha węzłowa", 0, gusset.PlateSizes[i]};
  reals[7] = {"blacha węzłowa", 0, gusset.ChordWeldSize};
  // All eight reals are checked before the first byte goes out, so a refused record leaves nothing
  // of itself in the stream.
  if (!designkernel::CheckSixByteFields(reals)) return false;
  out.I16(gusset.FirstBar);
  out.I16(gusset.SecondBar);
  out.U8(gusset.SteelOrdinal);
  out.U8(gusset.StoredDrawn);
  for (double v : gusset.PlateSizes) out.Real48(v);
  out.Real48(gusset.ChordWeldSize);
  out.I16(gusset.ChordLayout);
  out.U8(gusset.ChordButtWelds);
  out.I32(gusset.Material != nullptr ? gusset.Material->FNumer : 0);
  return true;
}

GussetRecord ReadGussetRecord(platform::BinaryReader& in, std::uint16_t version) {
  GussetRecord g;
  g.FirstBar = in.I16();
  g.SecondBar = in.I16();
  g.SteelOrdinal = in.U8();
  g.StoredDrawn = in.U8();
  for (double& v : g.PlateSizes) v = in.Real48();
  if (version >= kGussetLongTailVersion) {
    g.ChordWeldSize = in.Real48();
    g.ChordLayout = in.I16();
    g.ChordButtWelds = in.U8();
  } else {
    // Records below version 142 end before these three fields; the values match the defaults of
    // GussetRecord.
    g.ChordWeldSize = 3.0;
    g.ChordLayout = 0;
    g.ChordButtWelds = 1;
  }
  if (version >= kGussetMaterialNumberVersion) {
    const std::int32_t number = in.I32();
    g.Material = FindSteelByNumber(number);
    // A record is not returned without its steel. The exception goes to the caller, and the node's
    // gusset is not yet touched at that point.
    if (g.Material == nullptr) throw fs::MaterialNotChosenError(fs::MaterialNotChosenText(number, ""));
  } else {
    g.Material = designkernel::NthOfKind(fs::MaterialList(), g.SteelOrdinal, fs::kRodzajStal);
    if (g.Material == nullptr) throw fs::MaterialNotChosenError(fs::MaterialNotChosenText(g.SteelOrdinal, ""));
  }
  return g;
}

NodeConnectionsHeader NewNodeConnectionsHeader() { return NodeConnectionsHeader{}; }

std::optional<NodeConnectionsHeader> ReadNodeConnectionsBlock(std::span<const std::uint8_t> block,
                                                              const ConnectionKindTable& kinds, ConnectionNode& node) {
  if (block.size() < 5) {
    ReportDamaged(kDamagedBlockText);
    return std::nullopt;
  }
  const std::size_t length = static_cast<std::size_t>(block[0]) | (static_cast<std::size_t>(block[1]) << 8);
  // The stated length may be smaller than the span, in which case the bytes beyond it are ignored.
  // It may not be smaller than the five bytes already needed for length, kind and version.
  if (length > block.size() || length < 5) {
    ReportDamaged(kDamagedBlockText);
    return std::nullopt;
  }
  const auto version = static_cast<std::uint16_t>(block[3] | (block[4] << 8));
  if (version > kOwnDataVersion) {
    fk::AppMessageBox(kNewerDataText, fk::kMbOk | fk::kMbIconInformation);
  }
  StreamVersionGuard guard;
  try {
    fs::SetStreamVersion(version);
    platform::BufferReader in(block.first(length));
    in.Skip(version >= kBlockShortPreambleVersion ? 5 : 11);
    NodeConnectionsHeader header;
    header.Length = in.U16();
    header.Kind = in.U8();
    in.U32();  // the list reference
    // The stored references serve only as flags: any nonzero value means that the part follows.
    // The list has its own marker further on.
    const bool hasGusset = in.U32() != 0;
    const bool hasProfile = in.U32() != 0;
    if (hasGusset) header.Gusset = std::make_unique<GussetRecord>(ReadGussetRecord(in, version));
    if (hasProfile) {
      // The profile follows a different version from the rest of the block, so the stream version
      // is switched for this one read and put back before the connections are read.
      fs::SetStreamVersion(version >= kProfileFramecalcVersion ? node.FramecalcDataVersion : kOldProfileVersion);
      header.Profile = fs::ReadProfilFromFile(in);
      fs::SetStreamVersion(version);
    }
    // Any nonzero marker announces a list; the packer writes kConnectionListMarker.
    if (in.I16() != 0) {
      const std::int16_t count = in.I16();
      if (count < 0 || count > kMaxNodeBars) throw platform::StreamError("connection count");
      // Passes over the two 16-bit values that the packer writes after the count.
      in.Skip(4);
      for (std::int16_t i = 0; i < count; ++i) {
        header.Connections.push_back(ReadStoredConnection(in, block.first(length), kinds, node));
      }
      // Bytes left over are a kind part that nothing read.
      if (!in.AtEnd()) throw platform::StreamError("bytes after the last connection");
    }
    // On success the block's version stays set for the process; every other way out restores the
    // earlier one.
    guard.Keep();
    return header;
  } catch (const platform::StreamError&) {
    ReportDamaged(kDamagedBlockText);
    return std::nullopt;
  }
}

std::optional<platform::Bytes> PackNodeConnectionsBlock(NodeConnectionsHeader& header) {
  fs::SetStreamVersion(kOwnDataVersion);
  platform::BufferWriter out;
  // Placeholder for the length, filled in once the size is known.
  out.U16(0);
  out.U8(kNodeBlockKind);
  out.U16(kOwnDataVersion);
  out.U16(header.Length);
  out.U8(header.Kind);
  out.U32(0);
  out.U32(header.Gusset != nullptr ? 1 : 0);
  out.U32(header.Profile != nullptr ? 1 : 0);
  if (header.Gusset != nullptr && !WriteGussetRecord(out, *header.Gusset)) return std::nullopt;
  if (header.Profile != nullptr) {
    SetStoredProfileMaterial(*header.Profile);
    header.Profile->WriteToFile(out);
  }
  out.I16(kConnectionListMarker);
  out.I16(static_cast<std::int16_t>(header.Connections.size()));
  out.I16(2);
  out.I16(2);
  for (const auto& connection : header.Connections) {
    if (!connection->WriteToStream(out)) return std::nullopt;
  }
  platform::Bytes bytes = out.Take();
  if (bytes.size() > kMaxBlockLength) {
    fk::AppMessageBox(kBlockTooLongText, fk::kMbOk | fk::kMbIconError);
    return std::nullopt;
  }
  // Low byte first, as the reader expects: 300 bytes are stored as 2C 01 hex.
  bytes[0] = static_cast<std::uint8_t>(bytes.size() & 0xFF);
  bytes[1] = static_cast<std::uint8_t>(bytes.size() >> 8);
  // Frees the connections, gusset and profile, so pointers to them held elsewhere end here. It
  // comes after the last failure return, because until then the caller still needs them.
  header = NodeConnectionsHeader{};
  header.Length = static_cast<std::uint16_t>(bytes.size());
  return bytes;
}

// --- the clipboard ---

std::optional<platform::Bytes> BuildConnectionClipboardData(TPolacz0& connection) {
  fs::SetStreamVersion(kOwnDataVersion);
  const ConnectionNode& node = connection.Node();
  platform::BufferWriter out;
  out.I64(0);
  const std::int32_t supporting = connection.SupportingBar;
  // The record is written without a supporting bar. The field is restored before the result is
  // tested, so a failed write does not change the connection either.
  connection.SupportingBar = 0;
  const bool written = connection.WriteToStream(out);
  connection.SupportingBar = supporting;
  if (!written) return std::nullopt;
  if (connection.Kind == kGussetKind && node.Header.Gusset != nullptr) {
    if (!WriteGussetRecord(out, *node.Header.Gusset)) return std::nullopt;
  }
  if ((connection.Kind == 3 || connection.Kind == 4) && node.Header.Profile != nullptr) {
    SetStoredProfileMaterial(*node.Header.Profile);
    node.Header.Profile->WriteToMemStream(out);
  }
  platform::Bytes bytes = out.Take();
  // The count leaves out its own eight bytes: a 308-byte buffer stores n = 300.
  const std::uint64_t n = bytes.size() - 8;
  for (std::size_t i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(n >> (8 * i));
  return bytes;
}

bool CopyConnection(TPolacz0& active, ConnectionClipboard& clipboard) {
  if (active.Kind == 0) return false;
  std::optional<platform::Bytes> data = BuildConnectionClipboardData(active);
  // The clipboard is touched only once the data is complete, so a failed copy keeps its previous
  // content.
  if (!data) return false;
  clipboard.SetConnectionData(std::move(*data));
  return true;
}

PasteResult PasteConnection(TPolacz0& active, ConnectionClipboard& clipboard, const ConnectionKindTable& kinds,
                            KindContext& context, const std::function<void(GussetRecord&)>& chooseGussetBars) {
  if (active.Kind != 0 &&
      fk::AppMessageBox(kReplaceConnectionText, fk::kMbYesNo | fk::kMbIconQuestion) == fk::kIdNo) {
    return {PasteOutcome::Declined, nullptr};
  }
  if (!clipboard.HasConnection()) return {PasteOutcome::NotOurs, nullptr};
  const platform::Bytes data = clipboard.ConnectionData();

  // Taken now because `active` is destroyed further down, while the node outlives it.
  ConnectionNode& node = active.Node();
  std::unique_ptr<TPolacz0> pasted;
  std::unique_ptr<GussetRecord> gusset;
  std::unique_ptr<fs::TProfil> profile;
  bool replaceProfile = false;
  StreamVersionGuard guard;
  try {
    platform::BufferReader head(data);
    const std::int64_t n = head.I64();
    // Reading the count has already required eight bytes, so the subtraction cannot wrap around.
    if (n < 0 || static_cast<std::uint64_t>(n) > data.size() - 8) throw platform::StreamError("clipboard size");
    platform::BufferReader in(std::span<const std::uint8_t>(data).subspan(8, static_cast<std::size_t>(n)));
    fs::SetStreamVersion(kOwnDataVersion);
    pasted = kinds.CreateFromStream(node, in);
    // The record carries the bar index of the connection that was copied; the pasted one takes the
    // place of the active one.
    pasted->BarIndex = active.BarIndex;
    if (pasted->Kind == kGussetKind && node.Bars.size() <= 2) return {PasteOutcome::NotApplied, nullptr};
    // A node that already has a gusset keeps it, and the copy in the record stays unread.
    if (pasted->Kind == kGussetKind && node.Header.Gusset == nullptr) {
      gusset = std::make_unique<GussetRecord>(ReadGussetRecord(in, kOwnDataVersion));
    }
    if (pasted->Kind == 3 || pasted->Kind == 4) {
      replaceProfile = true;
      fs::SetStreamVersion(node.FramecalcDataVersion);
      // A connection copied at a node without a profile carries none.
      if (!in.AtEnd()) profile = fs::CreateProfileFromStream(in);
    }
  } catch (const platform::StreamError&) {
    ReportDamaged(kDamagedClipboardText);
    return {PasteOutcome::Refused, nullptr};
  }

  ConnectionList& list = node.Header.Connections;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == &active) {
      // Destroys `active`, which must not be used from here on. The erase also invalidates the
      // iterator, hence the break.
      list.erase(it);
      break;
    }
  }
  // The reference stays good after the move: ownership passes to the list, but the object itself
  // does not change address.
  TPolacz0& connection = *pasted;
  list.push_back(std::move(pasted));
  if (gusset != nullptr) {
    // The bars are chosen while the record is still outside the node, so the callback must work on
    // its argument and not on the node's header.
    if (chooseGussetBars) chooseGussetBars(*gusset);
    node.Header.Gusset = std::move(gusset);
  }
  // A record that carries no profile leaves the node's own: the girder the
  // node's web connections stand on is not dropped for nothing.
  if (replaceProfile && profile != nullptr) node.Header.Profile = std::move(profile);
  connection.BindToBar();
  // With Offset 110, YMax 150 and YMin -150 the drawn end lies at 110 + 1.5 * 300 = 560 mm from
  // the node.
  connection.DrawnEnd = connection.Offset + 1.5 * (connection.YMax - connection.YMin);
  connection.Calculate(context);
  return {PasteOutcome::Pasted, &connection};
}

}  // namespace jointdes
