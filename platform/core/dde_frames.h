#pragma once
// The frames the programs of the suite exchange over their local sockets:
// a 32-bit body length, then type, status, transaction id, a cp1250 name
// (topic, item or command text) and the payload. A reader refuses a body
// longer than kMaxFrameBody or shorter than its own header, so a broken or
// hostile peer cannot make it allocate without bound.
//
// Most items are fixed-size blocks filled in part (65,535 bytes holding a
// kilobyte or two): a payload's long run of trailing zeros travels as a
// count. Its frame has kZeroTailBit in the type and ends the payload in the
// run's length (32 bits); the reader restores the zeros, so each end sees
// the payload as it was given.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/binary_stream.h"

namespace platform::dde {

enum class FrameType : std::uint8_t {
  kConnect = 1,        // name = topic
  kExecute = 2,        // name = command text
  kRequest = 3,        // name = item
  kPoke = 4,           // name = item, payload = data
  kDisconnect = 5,     // the client ends the conversation
  kReply = 6,          // status 1 = done; payload = requested data
  kWindowMessage = 7,  // payload = handle u32, message i32, wParam i64, lParam i64
};

inline constexpr std::uint32_t kMaxFrameBody = 64u * 1024u * 1024u;
inline constexpr std::size_t kFrameHeaderSize = 4 + 1 + 1 + 4 + 2;  // length + body header

inline constexpr std::uint8_t kZeroTailBit = 0x80;
// Shorter runs travel as they are; a reader refuses a longer count (a few
// bytes must not make it hold much more than a frame's worth).
inline constexpr std::size_t kMinZeroTail = 256;
inline constexpr std::uint32_t kMaxZeroTail = 1u << 20;

struct TFrame {
  FrameType Type = FrameType::kReply;
  std::uint8_t Status = 0;
  std::uint32_t Id = 0;
  std::string Name;  // cp1250 bytes
  Bytes Data;
};

// The header of a frame whose body ends in `payloadSize` payload bytes; the
// payload is written after it as it is, so a payload is not copied to be
// framed.
Bytes EncodeFrameHeader(const TFrame& frame, std::size_t payloadSize);
// Header and payload in one buffer (small frames, tests), a zero tail as
// its count.
Bytes EncodeFrame(const TFrame& frame);

// A frame as it travels: `Head` (header and name, and the payload's sent
// bytes too when they are few), then `Payload` (the rest of them, not
// copied) and `After` (the zero tail's count, if any).
struct TWireFrame {
  Bytes Head;
  std::span<const std::uint8_t> Payload;
  Bytes After;
};
// The payload is `payload` followed by `zeroPadding` zero bytes: the frame
// is the one of the padded bytes, which are never built.
TWireFrame EncodeWireFrame(const TFrame& frame, std::span<const std::uint8_t> payload,
                           std::size_t zeroPadding = 0);
// The trailing zeros of `payload` and its `zeroPadding` zeros after it that
// travel as a count (0 when too few).
std::size_t ZeroTailOf(std::span<const std::uint8_t> payload, std::size_t zeroPadding = 0);

// Cuts the bytes of a connection into frames as they arrive. The payload of
// a frame is read straight into the frame's data, which grows with the bytes
// that arrive (not with the length a header announces).
class TFrameReader {
 public:
  // Reads up to `max` bytes into `dst`; the count read (0: nothing now).
  using Source = std::function<std::size_t(std::uint8_t* dst, std::size_t max)>;

  // Takes everything `read` has now. False (and the reader stays failed)
  // when a frame is malformed: the connection must then be dropped.
  bool ReadFrom(const Source& read);
  // The same for bytes at hand.
  bool Feed(std::span<const std::uint8_t> bytes);
  // The next complete frame, in arrival order.
  std::optional<TFrame> Next();
  bool Failed() const { return failed_; }

  // Once the complete frames not yet taken hold this many bytes, reading
  // stops before the next frame: its bytes stay with the source.
  void SetQueueLimit(std::size_t bytes) { queueLimit_ = bytes; }
  bool QueueFull() const { return queued_ >= queueLimit_; }
  std::size_t QueuedBytes() const { return queued_; }
  // Part of a frame has been read and the rest has not.
  bool MidFrame() const { return !head_.empty() || inPayload_; }
  // The memory held for the frame being read.
  std::size_t HeldForPartialFrame() const { return head_.capacity() + pending_.Data.capacity(); }

 private:
  bool HeaderComplete();
  bool RestoreZeroTail();

  Bytes head_;               // header and name of the frame being read
  std::size_t nameSize_ = 0;
  std::size_t bodySize_ = 0;
  bool inPayload_ = false;
  bool zeroTail_ = false;
  TFrame pending_;
  std::size_t payloadSize_ = 0;
  std::size_t payloadRead_ = 0;
  std::vector<TFrame> ready_;
  std::size_t nextReady_ = 0;
  std::size_t queued_ = 0;
  std::size_t queueLimit_ = SIZE_MAX;
  bool failed_ = false;
};

// Payload of kWindowMessage.
struct TWindowMessage {
  std::uint32_t Handle = 0;
  std::int32_t Message = 0;
  std::int64_t WParam = 0;
  std::int64_t LParam = 0;
};
Bytes EncodeWindowMessage(const TWindowMessage& message);
std::optional<TWindowMessage> DecodeWindowMessage(std::span<const std::uint8_t> data);

// Service, topic and item names compare without case (ASCII and the Polish
// letters of cp1250 alike); this is the key they are compared by.
std::string NameKey(std::string_view utf8);
// NameKey(a) == NameKey(b), without making the keys.
bool NamesEqual(std::string_view a, std::string_view b);

}  // namespace platform::dde
