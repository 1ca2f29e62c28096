/*
 * Turns frames into length-prefixed little-endian bytes and back, and holds the window-message
 * payload format and the case folding for names. A long run of zeros at a payload's end is sent as
 * a four-byte count, marked by a bit in the type byte; the reader writes the zeros back. The
 * sending functions keep no state, while TFrameReader keeps its progress between calls, so a frame
 * may arrive in pieces of any size. Its ReadFrom gathers header, name and payload in turn and
 * queues finished frames, which Next hands out in arrival order.
 */
#include "platform/core/dde_frames.h"

#include <algorithm>
#include <cstring>

#include "platform/core/cp1250.h"

namespace platform::dde {

namespace {

void FramePutU32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void FramePutU64(Bytes& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Starts at the highest byte and shifts down, so the result does not depend on the host's byte
// order: bytes 34 12 with n = 2 give 0x1234. n may be at most 8.
std::uint64_t FrameGetLe(const std::uint8_t* p, int n) {
  std::uint64_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

}  // namespace

namespace {

// Sent bytes up to this many ride in the header's buffer: one write.
constexpr std::size_t kInlinePayload = 16 * 1024;

// `inlined` bytes of the payload will follow the header in its buffer.
Bytes FrameHeader(const TFrame& frame, std::uint8_t type, std::size_t payloadSize, std::size_t inlined = 0) {
  // The length field for the name has two bytes, so a longer name is cut to 65535 bytes.
  const std::size_t nameSize = std::min<std::size_t>(frame.Name.size(), 0xFFFF);
  // The length field does not count its own four bytes. A 5-byte name and a 10-byte payload after
  // the 12-byte fixed header give 8 + 5 + 10 = 23.
  const std::size_t body = kFrameHeaderSize - 4 + nameSize + payloadSize;
  Bytes out;
  out.reserve(kFrameHeaderSize + nameSize + inlined);
  FramePutU32(out, static_cast<std::uint32_t>(body));
  out.push_back(type);
  out.push_back(frame.Status);
  FramePutU32(out, frame.Id);
  out.push_back(static_cast<std::uint8_t>(nameSize & 0xFF));
  out.push_back(static_cast<std::uint8_t>(nameSize >> 8));
  out.insert(out.end(), frame.Name.begin(), frame.Name.begin() + static_cast<std::ptrdiff_t>(nameSize));
  return out;
}

}  // namespace

// For a caller that sends the payload itself: the type goes out without the zero-tail bit, so the
// payload must follow in full, with no count.
Bytes EncodeFrameHeader(const TFrame& frame, std::size_t payloadSize) {
  return FrameHeader(frame, static_cast<std::uint8_t>(frame.Type), payloadSize);
}

namespace {

// The zeros `payload` ends in, `most` at the most.
std::size_t TrailingZeros(std::span<const std::uint8_t> payload, std::size_t most) {
  const std::uint8_t* const bytes = payload.data();
  std::size_t end = payload.size();
  // Scanning never goes below this index, which caps the result at `most` and keeps every step
  // inside the data.
  const std::size_t stop = end > most ? end - most : 0;
  const auto word = [bytes](std::size_t at) {
    std::uint64_t w;
    // Copied rather than read through a cast pointer, because the offset need not be aligned for a
    // 64-bit load.
    std::memcpy(&w, bytes + at, sizeof w);
    return w;
  };
  // Whole blocks over the long runs these payloads end in, then eight words
  // at a time, words and bytes where the data ends.
  static constexpr std::uint8_t kZeros[4096] = {};
  while (end - stop >= sizeof kZeros && std::memcmp(bytes + end - sizeof kZeros, kZeros, sizeof kZeros) == 0)
    end -= sizeof kZeros;
  while (end - stop >= 64) {
    std::uint64_t any = 0;
    // OR-ing the eight words needs one test per 64 bytes; a block with a set bit is left to the
    // finer loops below.
    for (std::size_t i = 8; i <= 64; i += 8) any |= word(end - i);
    if (any != 0) break;
    end -= 64;
  }
  while (end - stop >= 8 && word(end - 8) == 0) end -= 8;
  while (end > stop && bytes[end - 1] == 0) --end;
  return payload.size() - end;
}

}  // namespace

std::size_t ZeroTailOf(std::span<const std::uint8_t> payload, std::size_t zeroPadding) {
  // As over the padded bytes: the padding first, then the content's own
  // zeros before it, kMaxZeroTail in all at the most.
  const std::size_t tail = zeroPadding >= kMaxZeroTail
                               ? kMaxZeroTail
                               : zeroPadding + TrailingZeros(payload, kMaxZeroTail - zeroPadding);
  // A run shorter than kMinZeroTail counts as none and travels as ordinary bytes.
  return tail >= kMinZeroTail ? tail : 0;
}

// The pieces go out in the order Head, Payload, After. Payload is a view of the caller's bytes, so
// these must outlive the result whenever they were not inlined into Head.
TWireFrame EncodeWireFrame(const TFrame& frame, std::span<const std::uint8_t> payload, std::size_t zeroPadding) {
  const std::size_t tail = ZeroTailOf(payload, zeroPadding);
  // With 1000 content bytes, 5000 of padding and a counted tail of 5000, 1000 bytes are sent plus
  // the count. With 10 content bytes, 3 of padding and no tail counted, 13 are sent, the last 3
  // from After.
  const std::size_t sentSize = payload.size() + zeroPadding - tail;
  // The padding that the count does not cover travels as bytes, after the
  // content.
  const std::span<const std::uint8_t> sent = payload.first(std::min(sentSize, payload.size()));
  const std::size_t sentZeros = sentSize - sent.size();
  const std::size_t count = tail > 0 ? 4 : 0;
  const std::size_t inlined = sentSize <= kInlinePayload ? sentSize + count : 0;
  const std::uint8_t type = static_cast<std::uint8_t>(frame.Type) | (tail > 0 ? kZeroTailBit : 0);
  TWireFrame wire;
  wire.Head = FrameHeader(frame, type, sentSize + count, inlined);
  wire.After.assign(sentZeros, 0);
  if (tail > 0) FramePutU32(wire.After, static_cast<std::uint32_t>(tail));
  if (sentSize <= kInlinePayload) {
    wire.Head.insert(wire.Head.end(), sent.begin(), sent.end());
    wire.Head.insert(wire.Head.end(), wire.After.begin(), wire.After.end());
    // After's bytes are now in Head; left here they would be sent twice.
    wire.After.clear();
  } else {
    wire.Payload = sent;
  }
  return wire;
}

Bytes EncodeFrame(const TFrame& frame) {
  TWireFrame wire = EncodeWireFrame(frame, frame.Data);
  Bytes out = std::move(wire.Head);
  out.insert(out.end(), wire.Payload.begin(), wire.Payload.end());
  out.insert(out.end(), wire.After.begin(), wire.After.end());
  return out;
}

bool TFrameReader::Feed(std::span<const std::uint8_t> bytes) {
  std::size_t at = 0;
  return ReadFrom([&](std::uint8_t* dst, std::size_t max) {
    const std::size_t n = std::min(max, bytes.size() - at);
    std::memcpy(dst, bytes.data() + at, n);
    at += n;
    return n;
  });
}

// Checks the fixed header once it is in head_; false when malformed.
bool TFrameReader::HeaderComplete() {
  const std::uint8_t* p = head_.data();
  bodySize_ = static_cast<std::size_t>(FrameGetLe(p, 4));
  nameSize_ = static_cast<std::size_t>(FrameGetLe(p + 10, 2));
  const std::uint8_t type = p[4] & static_cast<std::uint8_t>(~kZeroTailBit);
  zeroTail_ = (p[4] & kZeroTailBit) != 0;
  // The lower bound on the body is tested before the subtraction, which would otherwise wrap
  // around as unsigned.
  if (bodySize_ > kMaxFrameBody || bodySize_ < kFrameHeaderSize - 4 || nameSize_ > bodySize_ - (kFrameHeaderSize - 4))
    return false;
  // A zero tail's frame carries at least the count.
  if (zeroTail_ && bodySize_ - (kFrameHeaderSize - 4) - nameSize_ < 4) return false;
  return type >= static_cast<std::uint8_t>(FrameType::kConnect) &&
         type <= static_cast<std::uint8_t>(FrameType::kWindowMessage);
}

// Returns true when the source yields 0 bytes or the queue is full, and false once the stream is
// malformed. Failure is permanent, since the next frame's start can no longer be found.
bool TFrameReader::ReadFrom(const Source& read) {
  if (failed_) return false;
  // Next only advances an index, so the storage is released here, once every queued frame has been
  // handed out.
  if (nextReady_ > 0 && nextReady_ == ready_.size()) {
    ready_.clear();
    nextReady_ = 0;
  }
  for (;;) {
    // Checked only between frames, so a frame already begun is still read to its end.
    if (!inPayload_ && head_.empty() && QueueFull()) return true;
    if (!inPayload_) {
      // The fixed header, then the name.
      const std::size_t want = head_.size() < kFrameHeaderSize ? kFrameHeaderSize : kFrameHeaderSize + nameSize_;
      if (head_.size() < want) {
        const std::size_t had = head_.size();
        head_.resize(want);
        const std::size_t got = read(head_.data() + had, want - had);
        // Trimmed to what really arrived, so that head_.size() marks where the next call resumes.
        head_.resize(had + got);
        if (got == 0) return true;
        // The length is judged as soon as its four bytes are in, without waiting for the rest of
        // the header.
        if (had < 4 && head_.size() >= 4) {
          const std::uint64_t body = FrameGetLe(head_.data(), 4);
          if (body > kMaxFrameBody || body < kFrameHeaderSize - 4) {
            failed_ = true;
            return false;
          }
        }
        if (head_.size() == kFrameHeaderSize && !HeaderComplete()) {
          failed_ = true;
          return false;
        }
        continue;
      }
      pending_ = TFrame{};
      pending_.Type = static_cast<FrameType>(head_[4] & static_cast<std::uint8_t>(~kZeroTailBit));
      pending_.Status = head_[5];
      pending_.Id = static_cast<std::uint32_t>(FrameGetLe(head_.data() + 6, 4));
      pending_.Name.assign(reinterpret_cast<const char*>(head_.data() + kFrameHeaderSize), nameSize_);
      payloadSize_ = bodySize_ - (kFrameHeaderSize - 4) - nameSize_;
      payloadRead_ = 0;
      inPayload_ = true;
    }
    if (payloadRead_ < payloadSize_) {
      // Room for what may come next: doubling from a small start, never past
      // the announced size, so memory follows the bytes received.
      if (payloadRead_ == pending_.Data.size()) {
        constexpr std::size_t kFirstChunk = 64 * 1024;
        const std::size_t room = std::max(kFirstChunk, pending_.Data.size());
        // A 200 KiB payload grows the buffer to 64, 128 and then 200 KiB, each step only after the
        // previous room is filled.
        pending_.Data.resize(payloadRead_ + std::min(room, payloadSize_ - payloadRead_));
      }
      const std::size_t got = read(pending_.Data.data() + payloadRead_, pending_.Data.size() - payloadRead_);
      payloadRead_ += got;
      if (got == 0) return true;
      continue;
    }
    if (zeroTail_ && !RestoreZeroTail()) {
      failed_ = true;
      return false;
    }
    // Counted after the zeros are restored, so that Next subtracts the same sum.
    queued_ += pending_.Name.size() + pending_.Data.size();
    ready_.push_back(std::move(pending_));
    pending_ = TFrame{};
    head_.clear();
    nameSize_ = 0;
    inPayload_ = false;
    zeroTail_ = false;
  }
}

// The payload's last four bytes give its run of trailing zeros.
bool TFrameReader::RestoreZeroTail() {
  Bytes& data = pending_.Data;
  // Cannot wrap: HeaderComplete refused zero-tail frames with fewer than four payload bytes.
  const std::size_t sent = data.size() - 4;
  const std::uint32_t tail = static_cast<std::uint32_t>(FrameGetLe(data.data() + sent, 4));
  // The restored body must keep to the same limit as one sent in full, so a small frame cannot
  // expand without bound.
  if (tail > kMaxZeroTail || bodySize_ - 4 + tail > kMaxFrameBody) return false;
  // Shrinking first drops the count's bytes; a single resize to the final size would leave them in
  // the content.
  data.resize(sent);
  data.resize(sent + tail);  // the zeros
  return true;
}

std::optional<TFrame> TFrameReader::Next() {
  if (nextReady_ >= ready_.size()) return std::nullopt;
  TFrame& frame = ready_[nextReady_++];
  // The sizes must be taken before the frame is moved out.
  queued_ -= frame.Name.size() + frame.Data.size();
  return std::move(frame);
}

Bytes EncodeWindowMessage(const TWindowMessage& message) {
  Bytes out;
  out.reserve(24);
  FramePutU32(out, message.Handle);
  FramePutU32(out, static_cast<std::uint32_t>(message.Message));
  FramePutU64(out, static_cast<std::uint64_t>(message.WParam));
  FramePutU64(out, static_cast<std::uint64_t>(message.LParam));
  return out;
}

// Reads the layout of EncodeWindowMessage: two 4-byte fields, then two 8-byte ones. Any size other
// than 24 gives no message.
std::optional<TWindowMessage> DecodeWindowMessage(std::span<const std::uint8_t> data) {
  if (data.size() != 24) return std::nullopt;
  TWindowMessage m;
  m.Handle = static_cast<std::uint32_t>(FrameGetLe(data.data(), 4));
  m.Message = static_cast<std::int32_t>(static_cast<std::uint32_t>(FrameGetLe(data.data() + 4, 4)));
  m.WParam = static_cast<std::int64_t>(FrameGetLe(data.data() + 8, 8));
  m.LParam = static_cast<std::int64_t>(FrameGetLe(data.data() + 16, 8));
  return m;
}

namespace {

// Folds only A to Z and the Polish letters; other characters, such as Ä, must match exactly.
char32_t FoldNameChar(char32_t cp) {
  if (cp >= U'A' && cp <= U'Z') return cp - U'A' + U'a';
  switch (cp) {  // the upper-case letters cp1250 holds for Polish
    case U'Ą': return U'ą';
    case U'Ć': return U'ć';
    case U'Ę': return U'ę';
    case U'Ł': return U'ł';
    case U'Ń': return U'ń';
    case U'Ó': return U'ó';
    case U'Ś': return U'ś';
    case U'Ź': return U'ź';
    case U'Ż': return U'ż';
    default: return cp;
  }
}

}  // namespace

// Shares FoldNameChar with NamesEqual, so lookups by key and direct comparison follow the same
// folding.
std::string NameKey(std::string_view utf8) {
  std::string out;
  std::size_t pos = 0;
  while (pos < utf8.size()) AppendUtf8(out, FoldNameChar(DecodeUtf8(utf8, pos)));
  return out;
}

bool NamesEqual(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size())
    if (FoldNameChar(DecodeUtf8(a, i)) != FoldNameChar(DecodeUtf8(b, j))) return false;
  // Both must be used up: "ab" against "abc" leaves the loop without a mismatch but is not equal.
  return i == a.size() && j == b.size();
}

}  // namespace platform::dde
