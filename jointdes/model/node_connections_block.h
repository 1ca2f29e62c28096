#pragma once
// The byte forms of a node's connections: the node connections block that
// framecalc keeps with the node (item "PolaczeniaStal"), the gusset record
// inside it, and the clipboard block "Stal-połączenie" of one connection.
// Blocks and clipboard data come from outside the program: every count and
// length is checked against the bytes present, and a malformed block is
// refused as a whole with a message, leaving the node as it was.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "jointdes/model/connection_base.h"
#include "platform/core/binary_stream.h"

namespace jointdes {

// Data versions at which the layouts changed.
inline constexpr std::uint16_t kBlockShortPreambleVersion = 300;  // 5 bytes before the header image, 11 below
inline constexpr std::uint16_t kGussetLongTailVersion = 142;      // 57 bytes, 48 below
inline constexpr std::uint16_t kGussetMaterialNumberVersion = 768;  // 61 bytes
inline constexpr std::uint16_t kProfileFramecalcVersion = 210;     // profile read at framecalc's version, 607 below
inline constexpr std::uint16_t kOldProfileVersion = 607;

inline constexpr std::size_t kGussetRecordSize = 61;
inline constexpr std::uint16_t kScratchHeaderLength = 15;
inline constexpr std::uint8_t kNodeBlockKind = 4;
inline constexpr std::int16_t kConnectionListMarker = 50;

inline constexpr int kTextNewerData = 53;
inline constexpr const char* kNewerDataText =
    "Dane pochodzą z nowszej wersji programu i mogą być przeczytane nieprawidłowo.";
inline constexpr int kTextReplaceConnection = 804;
inline constexpr const char* kReplaceConnectionText = "Usunąć poprzednie połączenie?";
inline constexpr const char* kDamagedBlockText =
    "Dane połączeń węzła są uszkodzone i nie zostały przeczytane. Połączenia węzła pozostają bez zmian.";
inline constexpr const char* kDamagedClipboardText =
    "Dane połączenia w schowku są uszkodzone. Połączenie nie zostało wklejone.";
inline constexpr const char* kBlockTooLongText = "Dane połączeń węzła są zbyt obszerne, by je zapisać.";

// The gusset record: 61 bytes from version 768 on, 57 from 142, 48 below.
std::size_t GussetRecordSize(std::uint16_t version);
// Writes the 61 bytes with the material's number in the last four. False
// (after the message) when a value does not fit its six bytes.
bool WriteGussetRecord(platform::BinaryWriter& out, const GussetRecord& gusset);
// Reads the record of the version and binds its steel (by number from 768
// on, else by ordinal among the library's steels). Throws
// platform::StreamError past the end and
// framecalc::sections::MaterialNotChosenError when the steel stays unbound.
GussetRecord ReadGussetRecord(platform::BinaryReader& in, std::uint16_t version);

// The header of a node that framecalc has no block for.
NodeConnectionsHeader NewNodeConnectionsHeader();

// The node header of a block served by framecalc. A block of a newer
// version is read after message 53. Nothing (after a message) when the
// block is malformed: among others a record whose tag is neither 0 (the
// common header only) nor its kind's, a tagged record of a kind whose class
// is not registered, or bytes after the last record. The connections read
// belong to `node`, whose header the result becomes.
std::optional<NodeConnectionsHeader> ReadNodeConnectionsBlock(std::span<const std::uint8_t> block,
                                                              const ConnectionKindTable& kinds, ConnectionNode& node);

// Packs the header as a block at the program's version and empties it
// (connections, gusset and profile freed). Nothing (after a message, the
// header untouched) when a value does not fit or the block would reach
// 65536 bytes.
std::optional<platform::Bytes> PackNodeConnectionsBlock(NodeConnectionsHeader& header);

// --- the clipboard format ---

inline constexpr const char* kConnectionClipboardFormat = "Stal-połączenie";
inline constexpr const char* kConnectionClipboardMimeType = "application/x-framecalc-stal-polaczenie";

// The clipboard as the copy and paste commands see it (the dialog backs it
// with the system clipboard).
class ConnectionClipboard {
 public:
  virtual ~ConnectionClipboard() = default;
  // Our format is on the clipboard.
  virtual bool HasConnection() const = 0;
  // The bytes of our format as they stand.
  virtual platform::Bytes ConnectionData() const = 0;
  // Empties the clipboard and puts the bytes on it in our format.
  virtual void SetConnectionData(platform::Bytes data) = 0;
};

// The clipboard block of a connection of its node: int64 n, the
// stored connection, then the node's gusset record (kind 5) or profile
// (kinds 3 and 4) when the node has one. Nothing (after the message) when a
// value does not fit.
std::optional<platform::Bytes> BuildConnectionClipboardData(TPolacz0& connection);
// Copy: nothing for a connection of kind 0. False when nothing was copied.
bool CopyConnection(TPolacz0& active, ConnectionClipboard& clipboard);

enum class PasteOutcome {
  NotOurs,     // the clipboard holds no connection: nothing happens
  Declined,    // the user kept the old connection
  Refused,     // malformed data, refused with a message
  NotApplied,  // a gusset connection at a node of two bars or fewer
  Pasted,
};
struct PasteResult {
  PasteOutcome Outcome = PasteOutcome::NotOurs;
  TPolacz0* Connection = nullptr;  // the new connection when pasted
};
// Paste over the active connection of its node. `chooseGussetBars`
// sets the two reference bars of a gusset record newly taken from the
// clipboard (the dialog's rule). The active connection is freed when the
// paste is applied.
// The pasted connection is calculated in `context`.
PasteResult PasteConnection(TPolacz0& active, ConnectionClipboard& clipboard, const ConnectionKindTable& kinds,
                            KindContext& context, const std::function<void(GussetRecord&)>& chooseGussetBars = {});

}  // namespace jointdes
