/*
 * Checks toolbox palettes from the resource they load to the pixels they draw. A test builds a
 * TToolbox with an Owner as its parent; the palette turns a named toolbar resource into buttons
 * and spacers and lays them out for its orientation. Mouse feeds it synthetic events, and a
 * completed click posts a command message that reaches Owner::received only once sendPostedEvents
 * has run. Other tests read the resource tables directly, grab the widget's pixels, send layout
 * requests or compare the written bytes. The tests share the program's resource set, to which some
 * add scripts, and the widgets need a QApplication to exist first.
 */
#include "framecalc/kernel/ui/toolbox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/resources.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/testing/screenshot.h"

namespace framecalc::kernel {
namespace {

using platform::CommandMessage;

// A window that records the messages it receives.
class Owner : public platform::WithWindowMessages<QWidget> {
 public:
  Owner() { resize(600, 600); }
  struct Received {
    int Message;
    std::intptr_t WParam;
    // Lets EXPECT_EQ compare the whole received vector, so a surplus message or a wrong order
    // fails as well as a wrong value.
    friend bool operator==(const Received&, const Received&) = default;
  };
  std::vector<Received> received;
  // Records the message before anything else and ignores the last argument. It returns a value and
  // not an empty optional, so the message counts as answered with 0.
  std::optional<std::intptr_t> HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t) override {
    received.push_back({message, wParam});
    return 0;
  }
};

// Delivers one mouse event synchronously, so the palette has reacted by the time this returns.
// sendEvent does no hit testing: a position beyond the widget's bounds still arrives, which
// matters because a palette is only 5 high after loading until a test or a layout request resizes
// it. buttons is the state after the event, so a release passes Qt::NoButton.
void Mouse(QWidget* w, QEvent::Type type, QPoint widgetPos, Qt::MouseButtons buttons) {
  // Qt reports no causing button for a move; the held button shows only in buttons.
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent e(type, QPointF(widgetPos), QPointF(w->mapToGlobal(widgetPos)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// Button rectangles are in client coordinates while mouse events take widget coordinates, hence
// the mapping. A button at {1, 2, 27, 26} has its centre at client (14, 14).
QPoint Centre(const TToolbox& palette, const TToolButton& b) {
  const platform::Rect& r = b.Rectangle();
  return palette.ClientToWidget(QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
}

// 0 stands for a spacer of 4.
const std::vector<int> kCommon = {900, 0, 101, 102, 103, 105, 108};
// Builds the expected command list: the common tools, a spacer, the groups with a spacer after
// each, then three closing commands. Palette({{10011}, {10004, 10003}}) gives 900, 0, 101, 102,
// 103, 105, 108, 0, 10011, 0, 10004, 10003, 0, 1110, 1130, 1120, which is 16 tools.
std::vector<int> Palette(std::vector<std::vector<int>> groups) {
  std::vector<int> all = kCommon;
  all.push_back(0);
  for (const auto& g : groups) {
    all.insert(all.end(), g.begin(), g.end());
    all.push_back(0);
  }
  all.insert(all.end(), {1110, 1130, 1120});
  return all;
}

const std::vector<int> kDisplay = {10004, 10003, 10001};
const std::vector<int> kDisplayValues = {10004, 10003, 10001, 10002};

TEST(ToolboxResources, EveryPaletteHoldsItsButtonsInOrder) {
  const std::map<std::string, std::vector<int>> palettes = {
      {"TOOLBAR_0", kCommon},
      {"TOOLBAR_GB", Palette({{10005, 10010, 10011}, kDisplay})},
      {"TOOLBAR_GD", Palette({kDisplay})},
      {"TOOLBAR_GN", Palette({{10005, 10008, 10009}, kDisplay})},
      {"TOOLBAR_GRB", Palette({{10011}, {10004, 10003}})},
      {"TOOLBAR_IM", Palette({{10003, 10001}})},
      {"TOOLBAR_LD", Palette({{10005, 10007}, {10003, 10001, 10002}})},
      {"TOOLBAR_RB", Palette({kDisplay})},
      {"TOOLBAR_RD", Palette({{10006}, kDisplay})},
      {"TOOLBAR_RDK", Palette({{10006}, {10003, 10001}})},
      {"TOOLBAR_RF", Palette({{10006}, kDisplayValues})},
      {"TOOLBAR_RFK", Palette({{10006}, {10003, 10001, 10002}})},
      {"TOOLBAR_RN", Palette({{10006}, kDisplayValues})},
      {"TOOLBAR_RNK", Palette({{10006}, {10003, 10001}})},
      {"TOOLBAR_RS", Palette({{10006, 10012}, kDisplay})},
      {"TOOLBAR_RSK", Palette({{10006, 10012}, {10003, 10001}})},
      {"TOOLBAR_S", Palette({{10005, 1055, 1056, 10007, 10008, 10009, 10020}, {10001}})},
      {"TOOLBAR_WB", Palette({{10005, 1055, 1056}, kDisplayValues})},
      {"TOOLBAR_WS", Palette({{10005, 1055, 1056, 10006, 10012}, kDisplayValues})},
      {"TOOLBAR_WSP", Palette({{10005}, kDisplayValues})},
  };
  // The hint of each command; 10007 and 10011 name two different tools.
  const std::map<int, std::string> hints = {{900, "Pomoc"},        {101, "Nowe zadanie"}, {102, "Otwórz"},
                                            {103, "Zapisz"},       {105, "Drukuj"},       {108, "Wyjście"},
                                            {10005, "Usuń"},       {10010, "Nowy Węzeł"}, {10006, "Wyszukaj"},
                                            {10012, "Diagram"},    {1055, "Kopiuj"},      {1056, "Wklej"},
                                            {10008, "Obróć"},      {10009, "Symetria"},   {10020, "Charakterystyka"},
                                            {10004, "Obciążenia"}, {10003, "Numeracja"},  {10001, "Linie wymiarowe"},
                                            {10002, "Wartości"},   {1110, "Powiększ"},    {1130, "Pokaż wszystko"},
                                            {1120, "Pomniejsz"}};
  // Whether a tool is a toggle is checked by command alone, so a command that occurs in several
  // palettes has to be of the same kind in all of them. Of the three closing commands only 1110 is
  // a toggle.
  const std::set<int> toggles = {10011, 10004, 10003, 10001, 10002, 1110};

  // The owner is declared before the palette, so the palette is destroyed first and leaves its
  // parent. In the opposite order the parent would delete a child that lives on the stack.
  Owner owner;
  // One palette object is loaded again for all the names, so the size check below also shows that
  // a load replaces the earlier tools and does not append to them.
  TToolbox palette(&owner, "TOOLBAR_0", kToolboxLeft);
  for (const auto& [name, commands] : palettes) {
    SCOPED_TRACE(name);
    // Names are found without regard to letter case.
    palette.LoadToolbar(name.substr(0, 1) + QString::fromStdString(name.substr(1)).toLower().toStdString());
    // Must be an ASSERT, because the loop indexes Tools() by the positions of commands. A failure
    // ends the whole test, so the palettes after it in the map are not checked.
    ASSERT_EQ(palette.Tools().size(), commands.size());
    for (std::size_t k = 0; k < commands.size(); ++k) {
      SCOPED_TRACE(k);
      const TTool* tool = palette.Tools()[k].get();
      if (commands[k] == 0) {
        const auto* spacer = dynamic_cast<const TToolSpacer*>(tool);
        ASSERT_NE(spacer, nullptr);
        EXPECT_EQ(spacer->Size(), 4);
        continue;
      }
      const auto* button = dynamic_cast<const TToolButton*>(tool);
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->Command(), commands[k]);
      EXPECT_EQ(button->Toggle(), toggles.count(commands[k]) == 1);
      EXPECT_FALSE(button->Down());
      EXPECT_EQ(button->BitmapSize(), QSize(20, 20));
      // Commands without an entry in hints skip the text check; those whose hint depends on the
      // palette are covered by the next test.
      if (hints.count(commands[k])) {
        EXPECT_EQ(button->Hint().toStdString(), hints.at(commands[k]));
      }
    }
  }
}

TEST(ToolboxResources, ToolsThatShareACommandHaveTheirOwnPictureAndHint) {
  struct Case {
    const char* Palette;
    int Command;
    std::uint16_t Bitmap;
    std::uint16_t Hint;
    const char* Text;
  };
  // A command number does not identify a picture or a hint by itself: 10011 has bitmap 517 and
  // hint 481 in one palette, 524 and 482 in another. 10008 and 10009 differ in the bitmap only and
  // share their hint.
  const Case cases[] = {
      {"TOOLBAR_GB", 10011, 517, 481, "Stempel"},         {"TOOLBAR_GRB", 10011, 524, 482, "Renumeracja"},
      {"TOOLBAR_LD", 10007, 512, 483, "Nowe obciążenie"}, {"TOOLBAR_S", 10007, 521, 476, "Nowy profil"},
      {"TOOLBAR_GN", 10008, 514, 477, "Obróć"},           {"TOOLBAR_S", 10008, 513, 477, "Obróć"},
      {"TOOLBAR_GN", 10009, 518, 478, "Symetria"},        {"TOOLBAR_S", 10009, 522, 478, "Symetria"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Palette) + " " + std::to_string(c.Command));
    const platform::ToolBarData* data = platform::ResourceSet::Program().ToolBar(c.Palette);
    ASSERT_NE(data, nullptr);
    // Only entries with a non-zero bitmap are considered, so an entry without a picture cannot
    // match, whatever its command field holds.
    const auto it = std::find_if(data->Entries.begin(), data->Entries.end(),
                                 [&](const platform::ToolBarEntry& e) { return e.Bitmap && e.Command == c.Command; });
    ASSERT_NE(it, data->Entries.end());
    EXPECT_EQ(it->Bitmap, c.Bitmap);
    EXPECT_EQ(it->Hint, c.Hint);
    EXPECT_EQ(platform::ResourceSet::Program().String(c.Hint), c.Text);
  }
}

TEST(Toolbox, VerticalPaletteStacksItsToolsFromTheTop) {
  Owner owner;
  TToolbox palette(&owner, "Toolbar_0", kToolboxLeft);
  ASSERT_EQ(palette.Tools().size(), 7u);
  // Tools start 2 below the top and follow each other without gaps. Each is expected where the
  // heights of the tools before it add up to: the first button at 2, the spacer at 26, the next
  // button at 30.
  int y = 2;
  for (const auto& tool : palette.Tools()) {
    if (auto* b = dynamic_cast<TToolButton*>(tool.get())) {
      // A button is its bitmap plus 6 in width and 4 in height, so a 20 x 20 picture gives 26 x
      // 24.
      EXPECT_EQ(b->Rectangle(), (platform::Rect{1, y, 1 + 20 + 6, y + 20 + 4}));
    }
    y += tool->ToolHeight();
  }
  EXPECT_EQ(y, 2 + 6 * 24 + 4);
  // As wide as the widest button; its height is the parent's business.
  EXPECT_EQ(palette.size(), QSize(26, 5));

  // Changing the orientation lays out the existing tools again without a reload. The running
  // coordinate is now x, and a button becomes 24 x 24 instead of 26 x 24.
  palette.SetOrientation(kToolboxTop);
  int x = 2;
  for (const auto& tool : palette.Tools()) {
    if (auto* b = dynamic_cast<TToolButton*>(tool.get())) {
      EXPECT_EQ(b->Rectangle(), (platform::Rect{x, 2, x + 24, 26}));
    }
    x += tool->ToolWidth();
  }
  EXPECT_EQ(palette.size(), QSize(5 + 6, 24 + 6));
  EXPECT_EQ(palette.GetOrientation(), kToolboxTop);
}

TEST(Toolbox, MissingPaletteOrBitmapLeavesItEmpty) {
  // The script goes into the program's shared resource set and is not taken out again here, so its
  // names must not clash with those of other palettes. An entry lists bitmap, command, kind and
  // hint; bitmap 9999 is the one that cannot be found.
  platform::ResourceSet::Program().AddScript("toolbox_test_missing.rc",
                                             "TOOLBOX_TEST_MISSING TOOLBARDATA { 9999, 77, 0, 470 }");
  Owner owner;
  TToolbox palette(&owner, "NO_SUCH_TOOLBAR", kToolboxLeft);
  EXPECT_TRUE(palette.Tools().empty());
  EXPECT_EQ(palette.size(), QSize(5, 5));

  palette.LoadToolbar("toolbox_test_missing");
  ASSERT_EQ(palette.Tools().size(), 1u);
  auto* button = palette.FindButton(77);
  ASSERT_NE(button, nullptr);
  // A button whose bitmap is missing is kept and can still be found by its command. Its picture
  // counts as 0 x 0, so only the margins remain: 1 + 0 + 6 = 7 for the right edge and 2 + 0 + 4 =
  // 6 for the bottom.
  EXPECT_EQ(button->BitmapSize(), QSize(0, 0));
  EXPECT_EQ(button->Rectangle(), (platform::Rect{1, 2, 7, 6}));
}

TEST(Toolbox, ToggleClickedInsideFlipsAndPostsItsCommand) {
  Owner owner;
  TToolbox palette(&owner, "TOOLBAR_GB", kToolboxLeft);
  TToolButton* zoom = palette.FindButton(1110);
  ASSERT_NE(zoom, nullptr);
  const QPoint inside = Centre(palette, *zoom);

  // The press only captures the button and draws it in; the toggle flips and the command goes out
  // on release. Captured() has to be null again afterwards, or later mouse events would still go
  // to this button.
  Mouse(&palette, QEvent::MouseButtonPress, inside, Qt::LeftButton);
  EXPECT_EQ(palette.Captured(), zoom);
  EXPECT_TRUE(zoom->Pressed());
  Mouse(&palette, QEvent::MouseButtonRelease, inside, Qt::NoButton);
  EXPECT_FALSE(zoom->Pressed());
  EXPECT_TRUE(zoom->Down());
  EXPECT_EQ(palette.Captured(), nullptr);
  // Posted, not sent: it arrives once the mouse handling is over.
  EXPECT_TRUE(owner.received.empty());
  // Delivers what is queued for owner. Without this call received would stay empty, as no event
  // loop runs in the test.
  QCoreApplication::sendPostedEvents(&owner);
  EXPECT_EQ(owner.received, (std::vector<Owner::Received>{{CommandMessage(1110), 1110}}));

  // A second click lets it up again.
  Mouse(&palette, QEvent::MouseButtonPress, inside, Qt::LeftButton);
  Mouse(&palette, QEvent::MouseButtonRelease, inside, Qt::NoButton);
  EXPECT_FALSE(zoom->Down());
}

TEST(Toolbox, ReleasedOutsideNothingHappens) {
  Owner owner;
  TToolbox palette(&owner, "TOOLBAR_GB", kToolboxLeft);
  TToolButton* zoom = palette.FindButton(1110);
  ASSERT_NE(zoom, nullptr);
  const QPoint inside = Centre(palette, *zoom);
  // 40 further down is well outside the 24 high button, whose centre is 12 from its edge. In this
  // palette the button spans 306 to 330, so the point is at 318 + 40 = 358, over the button of
  // command 1120 at 354 to 378. The empty received list below therefore also shows that a
  // neighbour does not react to a release that began elsewhere.
  const QPoint outside = inside + QPoint(0, 40);

  Mouse(&palette, QEvent::MouseButtonPress, inside, Qt::LeftButton);
  Mouse(&palette, QEvent::MouseMove, outside, Qt::LeftButton);
  // Leaving the button lifts it but keeps the capture. Capturing and Pressed are separate states:
  // the first lasts until the release, the second follows the pointer and decides whether the
  // release counts.
  EXPECT_FALSE(zoom->Pressed());
  EXPECT_TRUE(zoom->Capturing());
  Mouse(&palette, QEvent::MouseButtonRelease, outside, Qt::NoButton);
  EXPECT_FALSE(zoom->Down());
  EXPECT_FALSE(zoom->Capturing());
  QCoreApplication::sendPostedEvents(&owner);
  EXPECT_TRUE(owner.received.empty());

  // Back inside before letting go completes the click after all.
  Mouse(&palette, QEvent::MouseButtonPress, inside, Qt::LeftButton);
  Mouse(&palette, QEvent::MouseMove, outside, Qt::LeftButton);
  Mouse(&palette, QEvent::MouseMove, inside, Qt::LeftButton);
  EXPECT_TRUE(zoom->Pressed());
  Mouse(&palette, QEvent::MouseButtonRelease, inside, Qt::NoButton);
  EXPECT_TRUE(zoom->Down());
  QCoreApplication::sendPostedEvents(&owner);
  // Exactly one message: the abandoned click above added none, and the moves out and back in did
  // not post one of their own.
  EXPECT_EQ(owner.received.size(), 1u);
}

TEST(Toolbox, PlainButtonPostsWithoutStayingDown) {
  Owner owner;
  TToolbox palette(&owner, "TOOLBAR_0", kToolboxLeft);
  TToolButton* open = palette.FindButton(102);
  ASSERT_NE(open, nullptr);
  Mouse(&palette, QEvent::MouseButtonPress, Centre(palette, *open), Qt::LeftButton);
  Mouse(&palette, QEvent::MouseButtonRelease, Centre(palette, *open), Qt::NoButton);
  // A plain button posts the same kind of message as a toggle; the release just leaves its down
  // state alone.
  EXPECT_FALSE(open->Down());
  QCoreApplication::sendPostedEvents(&owner);
  EXPECT_EQ(owner.received, (std::vector<Owner::Received>{{CommandMessage(102), 102}}));
}

TEST(Toolbox, GrayingKeepsTheFaceWherePatternIsWhiteAndAndsTheSourceElsewhere) {
  QImage source(4, 2, QImage::Format_ARGB32);
  source.fill(qRgb(255, 255, 255));
  source.setPixel(0, 0, qRgb(255, 0, 0));
  source.setPixel(1, 0, qRgb(255, 0, 0));
  source.setPixel(2, 1, qRgba(0, 0, 0, 0));  // transparent: the face shows through
  source.setPixel(3, 1, qRgb(0, 0, 128));
  const QRgb face = kToolFaceColor;
  // The point gives the bitmap's position in the palette and shifts the checkerboard. With (0, 0)
  // the pixel (0, 0) falls on black and becomes 192 AND 255 = 192 in red and 0 elsewhere. With (1,
  // 0) the same pixel counts as x + y = 1, falls on white and becomes the plain face.
  const QImage grayed = TToolbox::GrayedBitmap(source, QPoint(0, 0), face);
  // The graying pattern is a checkerboard with black at even x + y.
  EXPECT_EQ(grayed.pixel(0, 0), qRgb(192, 0, 0));  // black: face AND red
  EXPECT_EQ(grayed.pixel(1, 0), face);             // white: the face
  EXPECT_EQ(grayed.pixel(0, 1), face);             // white
  EXPECT_EQ(grayed.pixel(1, 1), face);             // black: face AND white
  EXPECT_EQ(grayed.pixel(2, 1), face);             // transparent
  EXPECT_EQ(grayed.pixel(3, 1), qRgb(0, 0, 128));  // black: face AND navy
  // The pattern follows the palette, not the bitmap.
  EXPECT_EQ(TToolbox::GrayedBitmap(source, QPoint(1, 0), face).pixel(0, 0), face);
}

TEST(Toolbox, DisabledButtonIsGrayedAndSilent) {
  Owner owner;
  TToolbox palette(&owner, "TOOLBAR_0", kToolboxLeft);
  // The loaded height of 5 would cut off the drawing; the seven tools end at 150.
  palette.resize(26, 200);
  TToolButton* save = palette.FindButton(103);
  ASSERT_NE(save, nullptr);
  const platform::Rect r = save->Rectangle();
  // The bitmap is drawn 2 in from the button's top-left corner. The same client point goes to
  // GrayedBitmap below, since the checkerboard's phase depends on it; a point off by one pixel
  // would swap black and white.
  const QPoint bitmapAt = palette.ClientToWidget(QPoint(r.left + 2, r.top + 2));
  const QImage source = platform::LoadResourceImage("BITMAP", 503).convertToFormat(QImage::Format_ARGB32);

  // Renders the palette afresh on each call and cuts out the picture area. The conversion to RGB32
  // matters because QImage equality compares the format as well as the pixels.
  auto bitmapPixels = [&] {
    return palette.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(QRect(bitmapAt, QSize(20, 20)));
  };
  const QImage enabled = bitmapPixels();
  palette.EnableTool(103, false);
  EXPECT_FALSE(save->Enabled());
  const QImage disabled = bitmapPixels();
  EXPECT_NE(enabled, disabled);
  EXPECT_EQ(disabled, TToolbox::GrayedBitmap(source, QPoint(r.left + 2, r.top + 2), kToolFaceColor));

  Mouse(&palette, QEvent::MouseButtonPress, Centre(palette, *save), Qt::LeftButton);
  EXPECT_FALSE(save->Pressed());
  EXPECT_EQ(bitmapPixels(), disabled);  // never drawn pressed
  Mouse(&palette, QEvent::MouseButtonRelease, Centre(palette, *save), Qt::NoButton);
  QCoreApplication::sendPostedEvents(&owner);
  EXPECT_TRUE(owner.received.empty());

  // Enabling again must bring back the original pixels exactly, so graying may not alter the
  // stored picture.
  palette.EnableTool(103, true);
  EXPECT_EQ(bitmapPixels(), enabled);
}

TEST(Toolbox, PressedAndDownButtonsAreDrawnSunken) {
  Owner owner;
  TToolbox palette(&owner, "TOOLBAR_GB", kToolboxLeft);
  // Tall enough for the button under test, which starts at 230 in this palette; the whole column
  // ends at 378.
  palette.resize(26, 500);
  TToolButton* loads = palette.FindButton(10004);
  ASSERT_NE(loads, nullptr);
  const platform::Rect r = loads->Rectangle();
  // Grabs a new picture at each call, so the calls after SetToolState see the changed drawing.
  auto pixel = [&](int x, int y) { return palette.grab().toImage().pixel(palette.ClientToWidget(QPoint(x, y))); };
  // Raised: white top-left edge, grey bottom-right edge, black frame.
  EXPECT_EQ(pixel(r.left, r.top), qRgb(0, 0, 0));
  EXPECT_EQ(pixel(r.left + 1, r.top + 5), qRgb(255, 255, 255));
  EXPECT_EQ(pixel(r.left + 5, r.bottom - 1), qRgb(128, 128, 128));
  // Setting the state sinks the button without a click: the edge that was white turns grey, and
  // the one that was grey takes the face colour.
  palette.SetToolState(10004, true);
  EXPECT_TRUE(loads->Down());
  EXPECT_EQ(pixel(r.left + 1, r.top + 5), qRgb(128, 128, 128));
  EXPECT_EQ(pixel(r.left + 5, r.bottom - 1), kToolFaceColor & 0xFFFFFFFF);
}

TEST(Toolbox, SetToolStateTakesOnlyTheLastToolOfTheCommandWhenItIsAToggle) {
  Owner owner;
  TToolbox palette(&owner, "TOOLBAR_0", kToolboxLeft);
  // Counts the buttons that are down over the whole palette, so a state that landed on the wrong
  // tool shows up too. Spacers fail the cast and are skipped.
  auto downCount = [&] {
    int n = 0;
    for (const auto& t : palette.Tools())
      if (auto* b = dynamic_cast<TToolButton*>(t.get()); b && b->Down()) ++n;
    return n;
  };
  palette.SetToolState(1110, true);  // no such tool
  EXPECT_EQ(downCount(), 0);

  palette.LoadToolbar("TOOLBAR_GB");
  palette.SetToolState(1130, true);  // a plain button
  EXPECT_EQ(downCount(), 0);
  palette.SetToolState(1110, true);
  EXPECT_TRUE(palette.FindButton(1110)->Down());
  // Reloading starts the states afresh.
  palette.LoadToolbar("TOOLBAR_GB");
  EXPECT_EQ(downCount(), 0);

  // Both palettes hold command 7 twice, as a toggle and as a plain button, in opposite orders. In
  // A the plain one comes last, in B the toggle does.
  platform::ResourceSet::Program().AddScript("toolbox_test_twins.rc", R"(
TOOLBOX_TEST_TWINS_A TOOLBARDATA { 501, 7, 1, 470   502, 7, 0, 471   503, 8, 0x100, 472 }
TOOLBOX_TEST_TWINS_B TOOLBARDATA { 501, 7, 0, 470   502, 7, 1, 471 }
)");
  palette.LoadToolbar("TOOLBOX_TEST_TWINS_A");
  // Drawn down at the start by the kind's high byte, though not a toggle.
  EXPECT_TRUE(palette.FindButton(8)->Down());
  EXPECT_FALSE(palette.FindButton(8)->Toggle());
  // The last tool with command 7 is the plain button, so the call changes nothing, and the toggle
  // before it is not tried instead. The one button that is down is command 8 from the start.
  palette.SetToolState(7, true);
  EXPECT_EQ(downCount(), 1);
  palette.LoadToolbar("TOOLBOX_TEST_TWINS_B");
  // Here the last one is the toggle, so the tool at index 1 goes down. Both tools have the same
  // command, so the checks index Tools() directly.
  palette.SetToolState(7, true);
  EXPECT_TRUE(dynamic_cast<TToolButton*>(palette.Tools()[1].get())->Down());
  // Enabling and bitmaps go to the first one.
  palette.EnableTool(7, false);
  EXPECT_FALSE(dynamic_cast<TToolButton*>(palette.Tools()[0].get())->Enabled());
  EXPECT_TRUE(dynamic_cast<TToolButton*>(palette.Tools()[1].get())->Enabled());
  palette.SetToolBitmap(7, 9999);
  EXPECT_EQ(dynamic_cast<TToolButton*>(palette.Tools()[0].get())->BitmapSize(), QSize(0, 0));
  EXPECT_EQ(dynamic_cast<TToolButton*>(palette.Tools()[1].get())->BitmapSize(), QSize(20, 20));
}

TEST(Toolbox, LayoutRequestTakesTheStripOfTheOrientation) {
  // A request without Place only takes the strip off the free rectangle; with Place it also moves
  // the palette, which overlaps the parent's edge by 1. At the left, 26 wide from -1 ends at 25,
  // and free starts there. At the right, 400 - 30 + 1 = 371. In a row, free starts at the full
  // height of 30, although the palette at -1 ends at 29. The height of 302 is 300 plus 1 at both
  // ends.
  struct Case {
    int Orientation;
    bool Place;
    platform::Rect FreeAfter;
    QRect GeometryAfter;
  };
  // The parent's free client area is (0, 0, 400, 300); the palette stands at
  // (0, 0): 26 wide as loaded at the left, 30 wide laid out again for the
  // right, 30 high laid out as a row.
  const Case cases[] = {
      {kToolboxLeft, false, {25, 0, 400, 300}, QRect(0, 0, 26, 5)},
      {kToolboxLeft, true, {25, 0, 400, 300}, QRect(-1, -1, 26, 302)},
      {kToolboxRight, false, {0, 0, 371, 300}, QRect(0, 0, 30, 11)},
      {kToolboxRight, true, {0, 0, 371, 300}, QRect(371, -1, 30, 302)},
      {kToolboxTop, false, {0, 30, 400, 300}, QRect(0, 0, 11, 30)},
      {kToolboxTop, true, {0, 30, 400, 300}, QRect(-1, -1, 401, 30)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Orientation) + (c.Place ? " place" : " shrink only"));
    Owner owner;
    owner.resize(400, 300);
    TToolbox palette(&owner, "TOOLBAR_0", kToolboxLeft);
    // The left cases keep the layout made on loading, because their expected width of 26 rests on
    // it; a new layout makes the palette 30 thick.
    if (c.Orientation != kToolboxLeft) palette.SetOrientation(c.Orientation);
    palette.move(0, 0);
    platform::Rect free{0, 0, 400, 300};
    // The free rectangle travels as a pointer in the last argument and is changed in place. The
    // message has to be sent and not posted, as free is a local that is read right after the call.
    platform::SendWindowMessage(&palette, platform::kMsgLayoutRequest, c.Place ? 1 : 0,
                                reinterpret_cast<std::intptr_t>(&free));
    EXPECT_EQ(free, c.FreeAfter);
    EXPECT_EQ(palette.geometry(), c.GeometryAfter);
  }
}

TEST(Toolbox, EachButtonShowsItsOwnHint) {
  Owner owner;
  owner.show();
  TToolbox palette(&owner, "TOOLBAR_0", kToolboxLeft);
  palette.resize(26, 200);
  TToolButton* print = palette.FindButton(105);
  ASSERT_NE(print, nullptr);
  const QPoint at = Centre(palette, *print);
  // Qt hands a help event both the local and the global position; the palette has to pick the hint
  // by what lies under the pointer, not show one text for the whole widget.
  QHelpEvent help(QEvent::ToolTip, at, palette.mapToGlobal(at));
  QApplication::sendEvent(&palette, &help);
  EXPECT_EQ(QToolTip::text(), QStringLiteral("Drukuj"));
  // The tooltip belongs to the application and not to the palette, so it is hidden before it can
  // show up in another test.
  QToolTip::hideText();
}

TEST(Toolbox, WritesOrientationNameAndEnabledStates) {
  Owner owner;
  TToolbox palette(&owner, "Toolbar_0", kToolboxRight);
  palette.EnableTool(103, false);
  platform::BufferWriter out;
  palette.WriteToStream(out);
  // The 9 is the length of the name, low byte first, and its characters follow without a
  // terminator. The name comes out in capitals although the palette was created as "Toolbar_0".
  std::vector<std::uint8_t> expected = {4, 0, 1, 0, 0, 0, 9, 0, 0, 0};
  for (char ch : std::string("TOOLBAR_0")) expected.push_back(static_cast<std::uint8_t>(ch));
  // One byte per button in palette order: 900, 101, 102, 103, 105, 108. The disabled 103 is the
  // fourth, hence the single 0.
  expected.insert(expected.end(), {1, 1, 1, 0, 1, 1});  // six buttons; the spacer writes nothing
  EXPECT_EQ(out.Data(), expected);

  // Views the last six bytes of expected without copying them, so that vector must stay unchanged
  // while the reader is in use.
  platform::BufferReader in(std::span<const std::uint8_t>(expected.data() + expected.size() - 6, 6));
  palette.LoadToolbar("TOOLBAR_0");
  // States carry no command numbers, so reading relies on the same tools in the same order as
  // writing. The spacer must consume nothing, or the buttons after it would each take their
  // neighbour's byte.
  for (const auto& tool : palette.Tools()) tool->ReadState(in);
  EXPECT_FALSE(palette.FindButton(103)->Enabled());
  EXPECT_TRUE(palette.FindButton(102)->Enabled());
}

// Pictures of a few palettes as a window shows them: docked by the layout
// request, with one toggle down and the save button disabled.
TEST(Toolbox, Screenshots) {
  struct Shot {
    const char* Name;
    int Orientation;
  };
  const Shot shots[] = {{"TOOLBAR_0", kToolboxLeft},
                        {"TOOLBAR_GB", kToolboxLeft},
                        {"TOOLBAR_S", kToolboxLeft},
                        {"TOOLBAR_LD", kToolboxLeft},
                        {"TOOLBAR_WS", kToolboxTop}};
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.Name);
    Owner owner;
    TToolbox palette(&owner, s.Name, kToolboxLeft);
    if (s.Orientation != kToolboxLeft) palette.SetOrientation(s.Orientation);
    // The strip is made just long enough for the tools along the palette's direction plus 4 for
    // the margins. For TOOLBAR_0 at the left that is 4 + 6 * 24 + 4 = 152.
    const int length = 4 + [&] {
      int n = 0;
      for (const auto& t : palette.Tools()) n += s.Orientation == kToolboxTop ? t->ToolWidth() : t->ToolHeight();
      return n;
    }();
    platform::Rect free =
        s.Orientation == kToolboxTop ? platform::Rect{0, 0, length, 200} : platform::Rect{0, 0, 200, length};
    platform::SendWindowMessage(&palette, platform::kMsgLayoutRequest, 1, reinterpret_cast<std::intptr_t>(&free));
    palette.EnableTool(103, false);
    // The states are set for all the palettes alike. A command that a palette lacks is ignored, so
    // TOOLBAR_0 shows neither toggle, TOOLBAR_S and TOOLBAR_LD only 10001, and the other two show
    // both.
    palette.SetToolState(10004, true);
    palette.SetToolState(10001, true);
    EXPECT_TRUE(platform::testing::SaveScreenshot(&palette, QString::fromLatin1(s.Name)));
  }
}

}  // namespace
}  // namespace framecalc::kernel
