/*
 * Checks the packing of clipboard blocks by round trips and damaged copies, then passes a block
 * between viewers through the application's one clipboard, where the MIME type derived from the
 * format name decides who sees it.
 */
#include "platform/qt/clipboard_viewer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ClipboardBlock, SizePrefixIsCheckedOnTheWayBack) {
  Bytes data{1, 2, 3};
  Bytes block = PackClipboardBlock(data);
  // Eight bytes of size, lowest byte first, precede the three of data: 8 + 3 = 11.
  ASSERT_EQ(block.size(), 11u);
  EXPECT_EQ(block[0], 3);
  EXPECT_EQ(*UnpackClipboardBlock(block), data);
  EXPECT_EQ(*UnpackClipboardBlock(PackClipboardBlock({})), Bytes{});

  Bytes shortBlock(block.begin(), block.end() - 1);
  EXPECT_FALSE(UnpackClipboardBlock(shortBlock));
  EXPECT_FALSE(UnpackClipboardBlock(Bytes{3, 0, 0}));
  Bytes huge = block;
  // Sets the top bit of the 64-bit size, which a careless addition of the prefix length could
  // overflow.
  huge[7] = 0x80;
  EXPECT_FALSE(UnpackClipboardBlock(huge));
}

TEST(ClipboardViewer, TwoViewersOfOneFormatShareTheClipboardAndOthersDoNot) {
  EXPECT_EQ(PrivateMimeType("KV-Profil"), "application/x-framecalc-kv-profil");
  QGuiApplication::clipboard()->clear();
  TCBViewer profile, other, section;
  profile.SetFormatStr("KV-Profil");
  other.SetFormatStr("KV-Profil");
  section.SetFormatStr("KV-Przekroj");
  EXPECT_FALSE(other.FormatPresent());

  // Counts only changes to present, so a report of absence leaves it alone.
  int signalled = 0;
  QObject::connect(&other, &TCBViewer::FormatPresenceChanged, [&](bool present) { signalled += present ? 1 : 0; });
  profile.PutClipboardStream(Bytes{9, 8});
  QCoreApplication::processEvents();
  EXPECT_TRUE(other.FormatPresent());
  EXPECT_EQ(signalled, 1);
  EXPECT_EQ(*other.GetClipboardStream(), (Bytes{9, 8}));
  EXPECT_FALSE(section.FormatPresent());
  EXPECT_FALSE(section.GetClipboardStream());

  // A malformed block of our type reads as nothing.
  auto* mime = new QMimeData;
  // The size says 5 but two bytes follow; the explicit length 10 keeps the zeros from ending the
  // array early.
  mime->setData(other.MimeType(), QByteArray("\x05\0\0\0\0\0\0\0ab", 10));
  QGuiApplication::clipboard()->setMimeData(mime);
  QCoreApplication::processEvents();
  EXPECT_FALSE(other.GetClipboardStream());
}

}  // namespace
}  // namespace platform
