#include "platform/core/dde_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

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

TEST(DdeFrames, FramesSurviveAnyCutOfTheStream) {
  Bytes big(65535);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
  const std::vector<TFrame> sent = {MakeFrame(FrameType::kRequest, 1, "Pret32", {}),
                                    MakeFrame(FrameType::kReply, 1, "", big),
                                    MakeFrame(FrameType::kPoke, 2, "Stal", {0, 0})};
  Bytes stream;
  for (const TFrame& f : sent) {
    const Bytes b = EncodeFrame(f);
    stream.insert(stream.end(), b.begin(), b.end());
  }
  for (std::size_t chunk : {std::size_t{1}, std::size_t{5}, std::size_t{4096}, stream.size()}) {
    TFrameReader reader;
    for (std::size_t at = 0; at < stream.size(); at += chunk)
      ASSERT_TRUE(reader.Feed({stream.data() + at, std::min(chunk, stream.size() - at)}));
    for (const TFrame& want : sent) {
      std::optional<TFrame> got = reader.Next();
      ASSERT_TRUE(got) << chunk;
      EXPECT_EQ(got->Type, want.Type);
      EXPECT_EQ(got->Id, want.Id);
      EXPECT_EQ(got->Status, 1);
      EXPECT_EQ(got->Name, want.Name);
      EXPECT_EQ(got->Data, want.Data);
    }
    EXPECT_FALSE(reader.Next());
  }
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
  EXPECT_EQ(NameKey("Framecalc_123"), NameKey("FRAMECALC_123"));
  EXPECT_EQ(NameKey("PRZEKROJEPRĘTA"), NameKey("przekrojePręta"));
  EXPECT_EQ(NameKey("ŁĄĆŚŹŻŃÓĘ"), "łąćśźżńóę");
  EXPECT_NE(NameKey("Stal"), NameKey("StalSin"));
}

}  // namespace
}  // namespace platform::dde
