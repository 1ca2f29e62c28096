#pragma once
// Private clipboard formats: one MIME type per format name
// ("KV-Profil" -> application/x-framecalc-kv-profil) carrying a block of
// the 64-bit little-endian byte count followed by the bytes. The viewer
// tells its owner whenever the clipboard starts or stops holding its type,
// so paste commands can be enabled without polling.
#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/binary_stream.h"

namespace platform {

// The MIME type of a private format: ASCII letters lower-cased, blanks as '-'.
QString PrivateMimeType(std::string_view formatName);

// The block as it travels: 8-byte little-endian size, then the data.
Bytes PackClipboardBlock(const Bytes& data);
// The data of a block, or nothing when the size prefix is missing or does
// not match the bytes that follow it.
std::optional<Bytes> UnpackClipboardBlock(const Bytes& block);

class TCBViewer : public QObject {
  Q_OBJECT

 public:
  explicit TCBViewer(QObject* parent = nullptr);

  // Registers the format and notes whether the clipboard holds it now.
  void SetFormatStr(std::string_view formatName);
  const QString& MimeType() const { return mimeType_; }
  // True while the clipboard holds this viewer's format.
  bool FormatPresent() const { return present_; }

  // The data of the clipboard's block, or nothing when the clipboard holds
  // no block of this format or the block is malformed.
  std::optional<Bytes> GetClipboardStream() const;
  // Replaces the clipboard contents with a block of this format.
  void PutClipboardStream(const Bytes& data);

 signals:
  void FormatPresenceChanged(bool present);

 private:
  void ClipboardChanged();

  QString mimeType_;
  bool present_ = false;
};

}  // namespace platform
