/*
 * Moves private data blocks through the system clipboard and reports when such a block appears or
 * goes. SetFormatStr has to come first: it fixes the MIME type that reading, writing and change
 * detection use, and it records the present state without emitting a signal. Later clipboard
 * changes, and the viewer's own writes, pass through ClipboardChanged, which compares against that
 * recorded state.
 */
#include "platform/qt/clipboard_viewer.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace platform {

QString PrivateMimeType(std::string_view formatName) {
  std::string name;
  name.reserve(formatName.size());
  for (char c : formatName) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == ' ') c = '-';
    name.push_back(c);
  }
  return QStringLiteral("application/x-framecalc-") + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

Bytes PackClipboardBlock(const Bytes& data) {
  Bytes block;
  block.reserve(8 + data.size());
  std::uint64_t size = data.size();
  // Lowest byte first: a size of 258 (0x0102) is stored as 02 01 and six zero bytes.
  for (int i = 0; i < 8; ++i) block.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
  block.insert(block.end(), data.begin(), data.end());
  return block;
}

std::optional<Bytes> UnpackClipboardBlock(const Bytes& block) {
  if (block.size() < 8) return std::nullopt;
  std::uint64_t size = 0;
  for (int i = 0; i < 8; ++i) size |= static_cast<std::uint64_t>(block[static_cast<std::size_t>(i)]) << (8 * i);
  // Refuses cut-off blocks and blocks with extra bytes alike. A bare prefix of zero is valid and
  // gives empty data, not nullopt.
  if (size != block.size() - 8) return std::nullopt;
  return Bytes(block.begin() + 8, block.end());
}

TCBViewer::TCBViewer(QObject* parent) : QObject(parent) {
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TCBViewer::ClipboardChanged);
}

void TCBViewer::SetFormatStr(std::string_view formatName) {
  mimeType_ = PrivateMimeType(formatName);
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  present_ = mime != nullptr && mime->hasFormat(mimeType_);
}

void TCBViewer::ClipboardChanged() {
  if (mimeType_.isEmpty()) return;
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  bool now = mime != nullptr && mime->hasFormat(mimeType_);
  // Only a change of presence is signalled, so replacing one block of this type by another stays
  // silent.
  if (now == present_) return;
  present_ = now;
  emit FormatPresenceChanged(present_);
}

std::optional<Bytes> TCBViewer::GetClipboardStream() const {
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  if (mimeType_.isEmpty() || mime == nullptr || !mime->hasFormat(mimeType_)) return std::nullopt;
  QByteArray raw = mime->data(mimeType_);
  Bytes block(raw.begin(), raw.end());
  return UnpackClipboardBlock(block);
}

void TCBViewer::PutClipboardStream(const Bytes& data) {
  Bytes block = PackClipboardBlock(data);
  auto* mime = new QMimeData;
  mime->setData(mimeType_, QByteArray(reinterpret_cast<const char*>(block.data()), static_cast<qsizetype>(block.size())));
  // The clipboard takes ownership of mime, so it is not deleted here.
  QGuiApplication::clipboard()->setMimeData(mime);
  // Some platforms report the change late or not at all for our own data.
  ClipboardChanged();
}

}  // namespace platform
