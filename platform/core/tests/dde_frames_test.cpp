#include "platform/core/dde_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/dde_service.h"

namespace platform::dde {
namespace {

TFrame MakeFrame(FrameType type, std::uint32_t id, std::string name, Bytes data) {
  TFrame f;
  f.Type = type;
  f.Status = 1;
  f.Id = id;
  f.Name = std::move(name);
  f.Data = std::move(data);
  return f;
}

// Feeds the frames' bytes in pieces of each size and expects every frame
// back as it was sent.
void ExpectFramesSurviveCuts(const std::vector<TFrame>& sent, std::initializer_list<std::size_t> chunks) {
  Bytes stream;
  for (const TFrame& f : sent) {
    const Bytes b = EncodeFrame(f);
    stream.insert(stream.end(), b.begin(), b.end());
  }
  for (std::size_t chunk : chunks) {
    if (chunk == 0) chunk = stream.size();
    TFrameReader reader;
    for (std::size_t at = 0; at < stream.size(); at += chunk)
      ASSERT_TRUE(reader.Feed({stream.data() + at, std::min(chunk, stream.size() - at)}));
    for (const TFrame& want : sent) {
      std::optional<TFrame> got = reader.Next();
      ASSERT_TRUE(got) << chunk;
      EXPECT_EQ(got->Type, want.Type);
      EXPECT_EQ(got->Id, want.Id);
      EXPECT_EQ(got->Status, want.Status);
      EXPECT_EQ(got->Name, want.Name);
      EXPECT_EQ(got->Data, want.Data);
    }
    EXPECT_FALSE(reader.Next());
  }
}

TEST(DdeFrames, FramesSurviveAnyCutOfTheStream) {
  Bytes big(65535);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
  ExpectFramesSurviveCuts({MakeFrame(FrameType::kRequest, 1, "Pret32", {}), MakeFrame(FrameType::kReply, 1, "", big),
                           MakeFrame(FrameType::kPoke, 2, "Stal", {0, 0})},
                          {1, 5, 4096, 0});
}

TEST(DdeFrames, MalformedFramesFailTheReader) {
  struct Case {
    const char* what;
    Bytes bytes;
  };
  const std::vector<Case> cases = {
      {"body longer than the limit", {0xFF, 0xFF, 0xFF, 0x7F, 6, 0, 0, 0, 0, 0, 0, 0}},
      {"body shorter than its header", {3, 0, 0, 0, 6, 0, 0}},
      {"name longer than the body", {8, 0, 0, 0, 6, 0, 0, 0, 0, 0, 9, 0}},
      {"unknown type", {8, 0, 0, 0, 99, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    TFrameReader reader;
    EXPECT_FALSE(reader.Feed(c.bytes)) << c.what;
    EXPECT_TRUE(reader.Failed()) << c.what;
    EXPECT_FALSE(reader.Feed(EncodeFrame(MakeFrame(FrameType::kReply, 1, "", {})))) << c.what;
  }
}

// A header announcing the largest body makes the reader hold memory for the
// bytes that came, not for the announcement.
TEST(DdeFrames, MemoryFollowsTheBytesReceivedNotTheAnnouncedLength) {
  TFrame big = MakeFrame(FrameType::kPoke, 1, "Dane", {});
  Bytes header = EncodeFrameHeader(big, kMaxFrameBody - (kFrameHeaderSize - 4) - big.Name.size());
  TFrameReader reader;
  ASSERT_TRUE(reader.Feed(header));
  EXPECT_TRUE(reader.MidFrame());
  EXPECT_LT(reader.HeldForPartialFrame(), std::size_t{1} << 20);
  const Bytes some(300000, 7);
  ASSERT_TRUE(reader.Feed(some));
  EXPECT_GE(reader.HeldForPartialFrame(), some.size());
  EXPECT_LT(reader.HeldForPartialFrame(), 4 * some.size());
  EXPECT_FALSE(reader.Next());
}

// Complete frames not yet taken are bounded: the reader stops before the
// next frame and leaves its bytes with the source until frames are taken.
TEST(DdeFrames, QueuedFramesAreBoundedAndTheRestStaysWithTheSource) {
  Bytes stream;
  for (std::uint32_t id = 1; id <= 10; ++id) {
    const Bytes b = EncodeFrame(MakeFrame(FrameType::kPoke, id, "P", Bytes(1000, static_cast<std::uint8_t>(id))));
    stream.insert(stream.end(), b.begin(), b.end());
  }
  std::size_t at = 0;
  const TFrameReader::Source source = [&](std::uint8_t* dst, std::size_t max) {
    const std::size_t n = std::min(max, stream.size() - at);
    std::copy_n(stream.begin() + static_cast<std::ptrdiff_t>(at), n, dst);
    at += n;
    return n;
  };
  TFrameReader reader;
  reader.SetQueueLimit(2500);
  ASSERT_TRUE(reader.ReadFrom(source));
  EXPECT_TRUE(reader.QueueFull());
  EXPECT_FALSE(reader.MidFrame());
  EXPECT_LT(at, stream.size() / 2);
  std::uint32_t next = 1;
  while (next <= 10) {
    while (std::optional<TFrame> f = reader.Next()) {
      EXPECT_EQ(f->Id, next);
      EXPECT_EQ(f->Data, Bytes(1000, static_cast<std::uint8_t>(next)));
      ++next;
    }
    ASSERT_TRUE(reader.ReadFrom(source));
    EXPECT_LT(reader.QueuedBytes(), 2500u + 1001u);  // the limit, passed by one frame at most
  }
  EXPECT_EQ(at, stream.size());
}

TEST(DdeFrames, WindowMessageKeepsNegativeAndWideParameters) {
  const TWindowMessage m{123456 * 1024 + 1, 1324, -1, 0x1'0000'8000LL};
  std::optional<TWindowMessage> back = DecodeWindowMessage(EncodeWindowMessage(m));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Handle, m.Handle);
  EXPECT_EQ(back->Message, 1324);
  EXPECT_EQ(back->WParam, -1);
  EXPECT_EQ(back->LParam, m.LParam);
  EXPECT_FALSE(DecodeWindowMessage(Bytes(23)));
}

TEST(DdeFrames, NamesCompareWithoutCaseIncludingPolishLetters) {
  EXPECT_EQ(NameKey("ŁĄĆŚŹŻŃÓĘ"), "łąćśźżńóę");
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"Framecalc_123", "FRAMECALC_123", true}, {"PRZEKROJEPRĘTA", "przekrojePręta", true},
      {"Stal", "StalSin", false},               {"StalSin", "Stal", false},
      {"Pret32", "Pret32_char", false},         {"", "", true},
      {"Ł", "l", false},                        {"\xC5", "\xC4", true},  // both cut short: the same stand-in
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NameKey(c.a) == NameKey(c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(NamesEqual(c.a, c.b), c.same) << c.a << " / " << c.b;
  }
}

// Blocks filled in part travel with their zeros as a count and arrive as
// they were sent, whatever the cut of the stream.
TEST(DdeFrames, ZeroTailsTravelAsACountAndArriveWhole) {
  Bytes block(65535, 0);
  for (std::size_t i = 0; i < 1500; ++i) block[i] = static_cast<std::uint8_t>(i * 13 + 1);
  Bytes ending(5000, 0);
  ending.back() = 9;  // no tail at all
  Bytes shortTail(1000, 3);
  shortTail.resize(1000 + kMinZeroTail - 1);  // too short to be counted
  const std::vector<TFrame> sent = {MakeFrame(FrameType::kReply, 1, "", block),
                                    MakeFrame(FrameType::kReply, 2, "", Bytes(65535, 0)),
                                    MakeFrame(FrameType::kPoke, 3, "Stal", ending),
                                    MakeFrame(FrameType::kPoke, 4, "Stal", shortTail)};
  std::size_t sentBytes = 0;
  for (const TFrame& f : sent) sentBytes += EncodeFrame(f).size();
  EXPECT_LT(sentBytes, 1500u + 5000u + 2000u + 200u);
  EXPECT_EQ(ZeroTailOf(block), 65535u - 1500u);
  EXPECT_EQ(ZeroTailOf(ending), 0u);
  EXPECT_EQ(ZeroTailOf(shortTail), 0u);
  ExpectFramesSurviveCuts(sent, {1, 7, 0});
  // A payload of several megabytes of zeros sends its last megabyte as a
  // count, no more.
  const TWireFrame wire = EncodeWireFrame(MakeFrame(FrameType::kReply, 5, "", {}), Bytes(3u << 20, 0));
  EXPECT_EQ(wire.Payload.size(), (3u << 20) - kMaxZeroTail);
}

// The run is counted to the last byte that is not zero wherever that byte
// falls against the words and blocks the scan steps over, and only within
// the largest count from the end.
TEST(DdeFrames, ZeroTailEndsAtTheLastNonZeroByte) {
  const auto byteByByte = [](const Bytes& payload) {
    std::size_t end = payload.size();
    const std::size_t stop = end > kMaxZeroTail ? end - kMaxZeroTail : 0;
    while (end > stop && payload[end - 1] == 0) --end;
    const std::size_t tail = payload.size() - end;
    return tail >= kMinZeroTail ? tail : std::size_t{0};
  };
  for (const std::size_t size : {std::size_t{0}, std::size_t{7}, kMinZeroTail, kMinZeroTail + 1, std::size_t{4095},
                                 std::size_t{65535}, std::size_t{kMaxZeroTail} + 77}) {
    for (const std::size_t fromEnd : {std::size_t{1}, std::size_t{8}, std::size_t{9}, std::size_t{63},
                                      std::size_t{64}, std::size_t{65}, kMinZeroTail, kMinZeroTail + 1,
                                      std::size_t{1000}, std::size_t{4100}, std::size_t{65535}, size + 1}) {
      Bytes payload(size, 0);
      if (fromEnd <= size) payload[size - fromEnd] = 0x40;
      if (fromEnd + 5 <= size) payload[size - fromEnd - 5] = 1;  // data before it too
      EXPECT_EQ(ZeroTailOf(payload), byteByByte(payload)) << size << " " << fromEnd;
    }
  }
}

// A payload given as content and a count of zeros after it travels as the
// same bytes as the padded payload built whole: the count covers the
// content's own zeros at its end, short runs travel as bytes, and only the
// last kMaxZeroTail zeros are counted.
TEST(DdeFrames, PaddedPayloadFramesAsTheWholeBlock) {
  const auto wireBytes = [](const TWireFrame& wire) {
    Bytes out = wire.Head;
    out.insert(out.end(), wire.Payload.begin(), wire.Payload.end());
    out.insert(out.end(), wire.After.begin(), wire.After.end());
    return out;
  };
  const auto content = [](std::size_t data, std::size_t zeros) {
    Bytes c(data + zeros, 0);
    for (std::size_t i = 0; i < data; ++i) c[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return c;
  };
  const struct {
    const char* name;
    Bytes content;
    std::size_t padding;
  } cases[] = {
      {"records ending in data", content(1500, 0), 65535 - 1500},
      {"records ending in a few zeros", content(1500, 9), 65535 - 1509},
      {"records ending in more zeros than a counted run", content(1500, kMinZeroTail + 3), 65535 - 1759},
      {"padding short of a run, the records' zeros make it one", content(100, 200), kMinZeroTail - 200},
      {"padding and the records' zeros short of a run", content(100, 100), kMinZeroTail - 101},
      {"padding alone a run", content(100, 0), kMinZeroTail},
      {"padding short of a run after data", content(100, 0), kMinZeroTail - 1},
      {"records all zeros", content(0, 1200), 65535 - 1200},
      {"no records", content(0, 0), 65535},
      {"nothing at all", content(0, 0), 0},
      {"no padding", content(1500, 300), 0},
      {"records past the inline size", content(20000, 5), 65535 - 20005},
      {"padding longer than a count", content(300, 10), kMaxZeroTail + 4000},
      {"records' zeros and padding longer than a count", content(300, 5000), kMaxZeroTail - 1000},
      {"padding past the inline size and longer than a count", content(300, 0), kMaxZeroTail + 20000},
  };
  for (const auto& c : cases) {
    Bytes whole = c.content;
    whole.resize(whole.size() + c.padding, 0);
    const TFrame frame = MakeFrame(FrameType::kReply, 42, "Pret32", {});
    EXPECT_EQ(ZeroTailOf(c.content, c.padding), ZeroTailOf(whole)) << c.name;
    EXPECT_EQ(wireBytes(EncodeWireFrame(frame, c.content, c.padding)), wireBytes(EncodeWireFrame(frame, whole)))
        << c.name;
    // What the reader restores is the padded payload.
    TFrameReader reader;
    ASSERT_TRUE(reader.Feed(wireBytes(EncodeWireFrame(frame, c.content, c.padding)))) << c.name;
    const std::optional<TFrame> got = reader.Next();
    ASSERT_TRUE(got) << c.name;
    EXPECT_EQ(got->Data, whole) << c.name;
  }
}

// An answer given with padding is the padded bytes to a caller that takes
// it whole.
TEST(DdeFrames, PaddedAnswerIsItsContentAndZeros) {
  TAnswer answer{Bytes{1, 2, 0, 3}, 5};
  EXPECT_EQ(answer.Size(), 9u);
  EXPECT_EQ(std::move(answer).Padded(), (Bytes{1, 2, 0, 3, 0, 0, 0, 0, 0}));
}

// A count that would make the frame larger than a frame may be, or a frame
// too short to hold the count, fails the reader.
TEST(DdeFrames, MalformedZeroTailsFailTheReader) {
  const auto tailFrame = [](std::uint32_t bodyExtra, Bytes payload) {
    TFrame f = MakeFrame(FrameType::kReply, 1, "", {});
    Bytes b = EncodeFrameHeader(f, payload.size());
    b[0] = static_cast<std::uint8_t>(b[0] + bodyExtra);
    b[4] |= kZeroTailBit;
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
  };
  const auto count = [](std::uint32_t n) {
    return Bytes{static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n >> 16),
                 static_cast<std::uint8_t>(n >> 24)};
  };
  struct Case {
    const char* what;
    Bytes bytes;
    bool good;
  };
  Bytes withData{1, 2, 3};
  const Bytes largest = count(kMaxZeroTail);
  withData.insert(withData.end(), largest.begin(), largest.end());
  const std::vector<Case> cases = {
      {"the largest count", tailFrame(0, withData), true},
      {"a count past the largest", tailFrame(0, count(kMaxZeroTail + 1)), false},
      {"no room for the count", tailFrame(0, Bytes{0, 0, 1}), false},
  };
  for (const Case& c : cases) {
    TFrameReader reader;
    EXPECT_EQ(reader.Feed(c.bytes), c.good) << c.what;
    if (!c.good) continue;
    std::optional<TFrame> got = reader.Next();
    ASSERT_TRUE(got) << c.what;
    EXPECT_EQ(got->Data.size(), 3u + kMaxZeroTail) << c.what;
  }
}

}  // namespace
}  // namespace platform::dde
