/*
 * Drives the number boxes with key events on a shown form, and checks the symbol labels through
 * recorded drawing calls. The box tests share a fixture: TypeAndLeave types a text and tabs out,
 * after which a test reads the corrected text, the ground colour, the focus and any message boxes
 * caught by the recorder. The drawing tests of the labels need no window: FixedMeasure makes the
 * widths round numbers and RecordingDc keeps the calls, so positions can be worked out by hand.
 * The last tests use real widgets and fonts, for the widening of a label and for saved pictures.
 */
#include "framecalc/kernel/ui/float_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPalette>
#include <QVariant>
#include <QWidget>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/kernel/ui/symb_label.h"
#include "platform/core/recording_dc.h"
#include "platform/qt/qt_dc.h"
#include "platform/qt/testing/screenshot.h"

namespace framecalc::kernel {
namespace {

// The ground expected of an undetermined box while its text is empty. The comparison with
// ShownColor() is exact, so no near shade passes.
const QColor kCream(0xFF, 0xFB, 0xF0);

// A form with the two number boxes and a plain edit to tab to.
class FloatEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<QWidget>();
    auto* grid = new QGridLayout(form_.get());
    // The form is the parent and deletes the three boxes; the fixture's raw pointers are valid
    // only as long as form_ lives.
    real_ = new TFloatEdit(form_.get());
    whole_ = new TIntEdit(form_.get());
    next_ = new QLineEdit(form_.get());
    grid->addWidget(real_, 0, 0);
    grid->addWidget(whole_, 1, 0);
    grid->addWidget(next_, 2, 0);
    form_->show();
    form_->activateWindow();
    // Keyboard focus belongs to the active window. Without this, leaving a box might raise no
    // focus change, and the checks on QApplication::focusWidget() would mean nothing.
    QApplication::setActiveWindow(form_.get());
    QApplication::processEvents();
  }
  // Focus the box, replace its text by typing, and press Tab.
  void TypeAndLeave(QLineEdit* edit, const QString& typed) {
    // Does nothing if the box still has the focus, as after a refused entry in
    // LeavingChecksTheRange; the typing then simply starts again in it.
    edit->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    edit->selectAll();
    // With no characters to type, the selected text would stay, so Delete clears it.
    if (typed.isEmpty()) {
      QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
      QApplication::sendEvent(edit, &del);
    }
    for (const QChar c : typed) {
      // The key code is 0 because the line edit inserts the event's text, not its key; that lets
      // one loop type digits, commas and letters.
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(edit, &press);
    }
    // Shows that the box took the characters as typed, even "x", and left correction to the exit.
    // In a helper, ASSERT ends only the helper: on failure Tab is not sent and the calling test
    // runs on.
    ASSERT_EQ(edit->text(), typed);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(edit, &tab);
    QApplication::processEvents();
  }

  // Declared before form_ and so destroyed after it: the recorder still exists while the form and
  // its boxes are torn down.
  testing::MessageBoxRecorder recorder_;
  std::unique_ptr<QWidget> form_;
  TFloatEdit* real_ = nullptr;
  TIntEdit* whole_ = nullptr;
  QLineEdit* next_ = nullptr;
};

TEST_F(FloatEditTest, DefaultsAndProperties) {
  EXPECT_EQ(real_->text(), "0");
  EXPECT_EQ(real_->Liczba(), 0.0);
  EXPECT_EQ(real_->MaxValue(), 1e30);
  EXPECT_EQ(real_->MinValue(), 0.0);
  EXPECT_EQ(real_->LPrecision(), 10);
  EXPECT_EQ(real_->LDigits(), -1);
  EXPECT_FALSE(real_->Nieokreslony());
  EXPECT_EQ(real_->Color(), QApplication::palette().color(QPalette::Base));
  EXPECT_EQ(whole_->text(), "0");
  EXPECT_EQ(whole_->MaxValue(), 2147483647);
  EXPECT_EQ(whole_->MinValue(), 0);

  // the published properties, in their order
  const QMetaObject* meta = real_->metaObject();
  QStringList names;
  // Starting at propertyOffset() leaves out inherited properties, so the list holds just what the
  // box's own class declares; adding or reordering one there breaks the comparison.
  for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) names << meta->property(i).name();
  EXPECT_EQ(names, QStringList({"Liczba", "MaxValue", "MinValue", "LPrecision", "LDigits", "Nieokreslony", "Color",
                                "Text"}));
  // The digits are set before the number, which is then written with two decimals. Reading goes
  // back to the text, so 3.14159 returns as 3.14; the dropped digits are lost.
  EXPECT_TRUE(real_->setProperty("LDigits", 2));
  EXPECT_TRUE(real_->setProperty("Liczba", 3.14159));
  EXPECT_EQ(real_->text(), "3,14");
  EXPECT_DOUBLE_EQ(real_->property("Liczba").toDouble(), 3.14);
  // MinValue is still 0, yet -12 stays: writing the number does not hold it to the range. That
  // happens on leaving the box.
  EXPECT_TRUE(whole_->setProperty("Liczba", -12));
  EXPECT_EQ(whole_->Text(), "-12");
  EXPECT_EQ(whole_->property("Liczba").toInt(), -12);

  real_->SetText("1.5");
  EXPECT_EQ(real_->Liczba(), 1.5);
  // Infinity lies above MaxValue and is still returned, as reading the number checks the form of
  // the text but not its range.
  real_->SetText("inf");
  EXPECT_EQ(real_->Liczba(), std::numeric_limits<double>::infinity());
  real_->SetText("1..5");
  // A failed read also changes the box: besides throwing, it replaces the text. Two decimals
  // appear because LDigits is still 2 from above.
  EXPECT_THROW(real_->Liczba(), NumberConversionError);
  EXPECT_EQ(real_->text(), "0,00");  // MinValue, in the box's format
}

TEST_F(FloatEditTest, LeavingChecksTheRange) {
  struct Case {
    QLineEdit* edit;
    double min, max;
    const char* typed;
    const char* shown;
    const char* message;  // empty: none
    bool keepsFocus;
  };
  // A number out of range becomes the nearer limit: "INF" gives 1E30, "-0,5" gives 0 and 12 gives
  // 10. A text that is no number becomes the minimum. Both cases show a message and keep the
  // focus, while accepted entries are only rewritten, "2,50" as "2,5" and "07" as "7".
  const std::vector<Case> cases = {
      {real_, 0, 1e30, "2.5", "2,5", "", false},
      {real_, 0, 1e30, "2,50", "2,5", "", false},
      {real_, 0, 1e30, "", "0", "", false},
      {real_, 0, 1e30, "INF", "1E30", "Wartość poza zakresem <0;1E30>", true},
      {real_, 0, 1e30, "-0,5", "0", "Wartość poza zakresem <0;1E30>", true},
      {real_, 0.5, 2, "x", "0,5", "Zły format liczby: 'x'", true},
      {whole_, 1, 10, "12", "10", "Wartość poza zakresem <1;10>", true},
      {whole_, 1, 10, "x", "1", "Zły format liczby całkowitej: 'x'", true},
      {whole_, 1, 10, "07", "7", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    if (c.edit == real_) {
      real_->SetMinValue(c.min);
      real_->SetMaxValue(c.max);
    } else {
      // The table holds limits as double to serve both boxes; those of the whole-number box are
      // small whole numbers, so the cast loses nothing.
      whole_->SetMinValue(static_cast<std::int32_t>(c.min));
      whole_->SetMaxValue(static_cast<std::int32_t>(c.max));
    }
    int exits = 0;
    // The handler holds a reference to exits, which lives for one pass of the loop, so it has to
    // be disconnected before the pass ends.
    auto connection = QObject::connect(static_cast<NumericEdit*>(c.edit), &NumericEdit::Exited, [&exits] { ++exits; });
    // Boxes from earlier cases would otherwise be counted in this one.
    recorder_.Boxes().clear();
    TypeAndLeave(c.edit, QString::fromUtf8(c.typed));
    QObject::disconnect(connection);
    EXPECT_EQ(c.edit->text().toStdString(), c.shown);
    // A refused entry also counts as one exit, although the focus comes back to the box.
    EXPECT_EQ(exits, 1);
    if (*c.message == '\0') {
      EXPECT_TRUE(recorder_.Boxes().empty());
    } else {
      ASSERT_EQ(recorder_.Boxes().size(), 1u);
      EXPECT_EQ(recorder_.Boxes()[0].caption, Program().ApplicationTitle);
      EXPECT_EQ(recorder_.Boxes()[0].text, c.message);
    }
    EXPECT_EQ(QApplication::focusWidget() == c.edit, c.keepsFocus);
  }
  // The last case of each box decides these: "x" fell back to the minimum 0.5, and "07" was read
  // as 7.
  EXPECT_EQ(real_->Liczba(), 0.5);
  EXPECT_EQ(whole_->Liczba(), 7);
}

TEST_F(FloatEditTest, UndeterminedBoxStaysEmptyAndCream) {
  real_->SetNieokreslony(true);
  whole_->SetNieokreslony(true);
  for (QLineEdit* edit : std::vector<QLineEdit*>{real_, whole_}) {
    auto* box = static_cast<NumericEdit*>(edit);
    // An ordinary box turns an empty entry into "0"; an undetermined one has to leave it empty,
    // without a message. The "4" typed next proves that the cream goes away again.
    TypeAndLeave(edit, "");
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(box->ShownColor(), kCream);
    TypeAndLeave(edit, "4");
    EXPECT_EQ(edit->text(), "4");
    EXPECT_EQ(box->ShownColor(), box->Color());
  }
  EXPECT_TRUE(recorder_.Boxes().empty());
  // writing the text sets the colour at once
  real_->SetText("");
  EXPECT_EQ(real_->ShownColor(), kCream);
  // Writing a number fills the text, so the box stops being empty and its colour follows without a
  // focus change.
  real_->SetLiczba(1);
  EXPECT_EQ(real_->ShownColor(), real_->Color());
}

TEST_F(FloatEditTest, DisabledLookAndColor) {
  real_->SetNieokreslony(true);
  real_->SetText("");
  ASSERT_EQ(real_->ShownColor(), kCream);
  // The box is still empty here, so the disabled look has to win over the cream.
  real_->setEnabled(false);
  const QPalette system = QApplication::palette();
  EXPECT_EQ(real_->ShownColor(), system.color(QPalette::Light));
  EXPECT_EQ(real_->palette().color(QPalette::Disabled, QPalette::Text), system.color(QPalette::WindowText));
  // enabling shows Color, not the cream of the empty box
  real_->setEnabled(true);
  EXPECT_EQ(real_->ShownColor(), real_->Color());
  // The text has stayed empty since the box was disabled, and a new Color still does not bring the
  // cream back.
  real_->SetColor(QColor(200, 230, 255));
  EXPECT_EQ(real_->ShownColor(), QColor(200, 230, 255));
  // The text is already empty, so the write has to choose the colour anew even though nothing
  // changes in the text.
  real_->SetText("");
  EXPECT_EQ(real_->ShownColor(), kCream);
  real_->SetText("2");
  EXPECT_EQ(real_->ShownColor(), QColor(200, 230, 255));
}

// --- symbol labels ---

// Every character half an em wide, the cell an em and a quarter high.
class FixedMeasure final : public platform::TextMeasure {
 public:
  // Font heights are negative, as for a character height on Windows: -12 gives an em of 12 and a
  // cell of 12 + 3 = 15. A positive height would give negative sizes.
  platform::TextMetrics Metrics(const platform::Font& font) const override {
    const int em = -font.height;
    return {em + em / 4, em, em / 4, em / 2};
  }
  // Counts characters after decoding, not UTF-8 bytes, so "ł" is as wide as "l". Multiplying
  // before halving keeps the half pixels of an odd em until the end.
  platform::Size Extent(const platform::Font& font, std::string_view utf8) const override {
    const int em = -font.height;
    return {static_cast<int>(QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size())).size()) * em / 2,
            em + em / 4};
  }
};

// Em 12 makes a character 6 px wide and the cell 15 px, so the block is 15 × 4 / 3 = 20 px without
// rounding. The small font gives 4 px and 10 px.
SymbLabelLook TestLook() {
  SymbLabelLook look;
  look.font = {"MS Sans Serif", -12};
  look.smallFont = {"Small Fonts", -8};
  look.strongFont = {"MS Sans Serif", -12, 0, 0, platform::kFwBold};
  look.symbolFont = {"Symbol", -12};
  return look;
}

struct DrawnRun {
  std::string text;
  platform::Point at;
  std::string face;
  int height;
};

// Keeps the text calls in drawing order and skips the others, such as the overline's. Face and
// height come from the state stored with the call, so they show the font in force at that moment.
std::vector<DrawnRun> DrawnRuns(const platform::RecordingDc& dc) {
  std::vector<DrawnRun> runs;
  for (const platform::DcRecord& r : dc.Drawings()) {
    if (r.call == platform::DcCall::TextOut) runs.push_back({r.text, r.points[0], r.state.font.face, r.state.font.height});
  }
  return runs;
}

TEST(SymbLabelTest, CaptionRuns) {
  using K = SymbRun::Kind;
  struct Case {
    const char* caption;
    std::vector<std::pair<K, std::string>> runs;
  };
  // A "~" standing alone still gives a run, with empty text, because the "^" after it takes over
  // its font. Nothing at all between two "$" gives no run, so "$$" yields an empty list.
  for (const Case& c : std::vector<Case>{
           {"f$<m,d$ =", {{K::Plain, "f"}, {K::Index, "m,d"}, {K::Plain, " ="}}},
           {"$~s$ $<i$ =", {{K::Symbol, "s"}, {K::Plain, " "}, {K::Index, "i"}, {K::Plain, " ="}}},
           {"$~$^l$$<L$:", {{K::Symbol, ""}, {K::Overline, "l"}, {K::Index, "L"}, {K::Plain, ":"}}},
           {"$!N$>2", {{K::Strong, "N"}, {K::Exponent, "2"}}},
           {"$$", {}},
           {"Długość", {{K::Plain, "Długość"}}},
       }) {
    const std::vector<SymbRun> runs = SplitSymbCaption(c.caption);
    ASSERT_EQ(runs.size(), c.runs.size()) << c.caption;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].kind, c.runs[i].first) << c.caption << " run " << i;
      EXPECT_EQ(runs[i].text, c.runs[i].second) << c.caption << " run " << i;
    }
  }
}

TEST(SymbLabelTest, IndexAtTheFootOfTheBlock) {
  // "F $<i$ =": cell 15 px, block 20 px high
  FixedMeasure measure;
  const SymbLabelLook look = TestLook();
  const platform::Size block = SymbBlockSize(measure, "F $<i$ =", look);
  EXPECT_EQ(block, (platform::Size{5 * 6, 15 * 4 / 3}));
  platform::RecordingDc dc(measure);
  DrawSymbRuns(dc, SymbBlockRect({10, 5, 100, 50}, block, SymbAlignment::Left, SymbLayout::Top), "F $<i$ =", look);
  const std::vector<DrawnRun> runs = DrawnRuns(dc);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, "F ");
  EXPECT_EQ(runs[0].at, (platform::Point{10, 5}));
  EXPECT_EQ(runs[1].text, "i");
  // The "F " before it is 2 × 6 = 12 px wide, hence x = 10 + 12; the 15 px cell ends at the foot
  // of the 20 px block, hence y = 5 + 5.
  EXPECT_EQ(runs[1].at, (platform::Point{22, 5 + 20 - 15}));
  EXPECT_EQ(runs[1].face, "MS Sans Serif");
  EXPECT_EQ(runs[2].text, " =");
  EXPECT_EQ(runs[2].at, (platform::Point{28, 5}));
}

TEST(SymbLabelTest, ExponentOverLoweredBaseAndSymbolRuns) {
  FixedMeasure measure;
  const SymbLabelLook look = TestLook();
  {
    platform::RecordingDc dc(measure);
    DrawSymbRuns(dc, {0, 0, 16, 20}, "$<cm$>2", look);
    const std::vector<DrawnRun> runs = DrawnRuns(dc);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].at, (platform::Point{0, 5}));  // lowered
    EXPECT_EQ(runs[1].text, "2");
    // "cm" takes 2 × 6 = 12 px; the small "2" adds 4, which fills the 16 px block.
    EXPECT_EQ(runs[1].at, (platform::Point{12, 0}));  // small, at the top
    EXPECT_EQ(runs[1].height, -8);
  }
  {
    // the empty "~" run picks the Symbol font, "^" keeps it and draws the line
    platform::RecordingDc dc(measure);
    DrawSymbRuns(dc, {0, 0, 20, 20}, "$~$^l$$<L$:", look);
    const std::vector<DrawnRun> runs = DrawnRuns(dc);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "l");
    EXPECT_EQ(runs[0].face, "Symbol");
    EXPECT_EQ(runs[0].at, (platform::Point{0, -2}));  // Symbol runs stand 2 px higher
    EXPECT_EQ(runs[1].text, "L");
    EXPECT_EQ(runs[1].at, (platform::Point{6, 5}));
    // Without the flag the loop would pass even if no line had been drawn.
    bool overline = false;
    for (const platform::DcRecord& r : dc.Drawings()) {
      if (r.call == platform::DcCall::LineTo) {
        overline = true;
        // The line runs at the top of the block, y = 0, and not at the raised y = -2 of the
        // letter; it is as long as the run, 6 px.
        EXPECT_EQ(r.points[0], (platform::Point{0, 0}));
        EXPECT_EQ(r.points[1], (platform::Point{6, 0}));
      }
    }
    EXPECT_TRUE(overline);
  }
  {
    // "&" takes no width in the block, but is drawn as it stands
    EXPECT_EQ(SymbBlockSize(measure, "a&b", look).cx, 12);
    platform::RecordingDc dc(measure);
    DrawSymbRuns(dc, {0, 0, 12, 20}, "a&b$c", look);
    const std::vector<DrawnRun> runs = DrawnRuns(dc);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "a&b");
    // Drawing advances by the full text, 3 × 6 = 18, while the block counted only 12.
    EXPECT_EQ(runs[1].at.x, 18);
  }
}

TEST(SymbLabelTest, DisabledLabelDrawsTwice) {
  FixedMeasure measure;
  SymbLabelLook look = TestLook();
  look.enabled = false;
  look.highlightColor = platform::RGB(255, 255, 255);
  look.shadowColor = platform::RGB(128, 128, 128);
  platform::RecordingDc dc(measure);
  DrawSymbRuns(dc, {0, 0, 6, 20}, "x", look);
  const std::vector<platform::DcRecord> drawn = dc.Drawings();
  ASSERT_EQ(drawn.size(), 2u);
  // The highlight copy comes first, one pixel right and down, so that the shadow-coloured text
  // drawn after it lies on top.
  EXPECT_EQ(drawn[0].points[0], (platform::Point{1, 1}));
  EXPECT_EQ(drawn[0].state.textColor, look.highlightColor);
  EXPECT_EQ(drawn[1].points[0], (platform::Point{0, 0}));
  EXPECT_EQ(drawn[1].state.textColor, look.shadowColor);
}

TEST(SymbLabelTest, BlockPlacement) {
  const platform::Rect client{0, 0, 101, 40};
  const platform::Size block{30, 20};
  EXPECT_EQ(SymbBlockRect(client, block, SymbAlignment::Right, SymbLayout::Bottom), (platform::Rect{71, 20, 101, 40}));
  // The odd width fixes the rounding: (101 - 30) / 2 is 35, the half pixel being dropped.
  EXPECT_EQ(SymbBlockRect(client, block, SymbAlignment::Center, SymbLayout::Center), (platform::Rect{35, 10, 65, 30}));
  EXPECT_EQ(SymbBlockRect(client, block, SymbAlignment::Left, SymbLayout::Top), (platform::Rect{0, 0, 30, 20}));
}

TEST(SymbLabelTest, WideCaptionWidensTheLabel) {
  QWidget form;
  form.resize(300, 100);
  auto* left = new TSymbLabel(&form);
  left->setGeometry(10, 10, 5, 5);
  left->SetCaption("Długi podpis $~s$<x$ =");
  auto* right = new TSymbLabel(&form);
  right->setGeometry(200, 50, 5, 5);
  right->SetAlignment(Qt::AlignRight);
  right->SetCaption("Długi podpis $~s$<x$ =");
  form.show();
  QApplication::processEvents();
  // The labels start at 5 × 5 and are measured only after being shown and painted, since a hidden
  // widget does not repaint.
  left->repaint();
  right->repaint();
  QApplication::processEvents();
  const platform::Size block = SymbBlockSize(platform::QtTextMeasuring(), "Długi podpis $~s$<x$ =", left->Look());
  EXPECT_EQ(left->geometry(), QRect(10, 10, block.cx, block.cy));
  // QRect::right() is the last pixel inside: 200 + 5 - 1 = 204. A right-aligned label keeps that
  // edge and grows to the left.
  EXPECT_EQ(right->geometry().right(), 204);
  EXPECT_EQ(right->width(), block.cx);
  // the published fonts
  const QMetaObject* meta = right->metaObject();
  EXPECT_GE(meta->indexOfProperty("SmallFont"), 0);
  EXPECT_GE(meta->indexOfProperty("SymbolFont"), 0);
  EXPECT_EQ(right->SymbolFont().family(), "Symbol");
  EXPECT_EQ(right->SmallFont().family(), "Small Fonts");
  EXPECT_TRUE(right->StrongFont().bold());
}

// The pictures a reviewer looks at.
TEST(NumericEditScreenshots, FormsWithBoxesAndLabels) {
  // Answers OK at once, so no message box can stop the run. The old presenter is put back at the
  // last line; an ASSERT in between would return early and leave this one in place.
  const MessageBoxPresenter previous = SetMessageBoxPresenter([](auto&&...) { return kIdOk; });
  QFont dialogFont(QStringLiteral("DejaVu Sans"));
  dialogFont.setPointSize(9);
  {
    QWidget form;
    form.setWindowTitle(QStringLiteral("TFloatEdit"));
    form.setFont(dialogFont);
    auto* grid = new QGridLayout(&form);
    const auto row = [&](int r, const char* caption, QWidget* edit) {
      auto* label = new TSymbLabel(&form);
      label->SetCaption(QString::fromUtf8(caption));
      label->setMinimumSize(110, 22);
      label->SetLayout(Qt::AlignVCenter);
      grid->addWidget(label, r, 0);
      grid->addWidget(edit, r, 1);
    };
    auto* length = new TFloatEdit(&form);
    length->SetLiczba(12.5);
    auto* stress = new TFloatEdit(&form);
    stress->SetLDigits(2);
    stress->SetLiczba(3.14159);
    auto* undetermined = new TFloatEdit(&form);
    undetermined->SetNieokreslony(true);
    undetermined->SetText("");
    auto* big = new TFloatEdit(&form);
    big->SetLiczba(1e30);
    auto* count = new TIntEdit(&form);
    count->SetLiczba(7);
    auto* disabled = new TIntEdit(&form);
    disabled->SetLiczba(42);
    disabled->setEnabled(false);
    row(0, "L =", length);
    row(1, "$~s$<Rd$ =", stress);
    row(2, "$~a$ [°] =", undetermined);
    row(3, "E =", big);
    row(4, "n =", count);
    row(5, "m =", disabled);
    form.show();
    QApplication::processEvents();
    EXPECT_TRUE(platform::testing::SaveScreenshot(&form, "TFloatEdit"));
  }
  {
    QWidget form;
    form.setWindowTitle(QStringLiteral("TSymbLabel"));
    form.setFont(dialogFont);
    form.setAutoFillBackground(true);
    auto* grid = new QGridLayout(&form);
    const char* captions[] = {
        "f$<m,d$ =",        "$~s$ $<i$ =",          "$~$^l$$<L$:",      "F $<i$ =",
        "A = 12,5 $<cm$>2", "$!N$<Ed$ = 120 kN",    "$~a$ = 30°",       "$~t$<Rd$ $~Ł$ f$<v,d$",
        "$~e$<u$ = 1,5 %",  "I$<y$ = 8360 cm$>4$", "$~D$F = $~p$ d$>2$/4", "$~m$ = 0,3 (wyłączony)",
    };
    int r = 0;
    for (const char* caption : captions) {
      auto* label = new TSymbLabel(&form);
      label->SetCaption(QString::fromUtf8(caption));
      label->setMinimumSize(170, 24);
      // Index 11 is the last caption, the one whose text says it is disabled; inserting a caption
      // before it means changing this number.
      if (r == 11) label->setEnabled(false);
      // Fills six rows per column, so index 7 lands in row 1 of column 1. Twelve captions use rows
      // 0 to 5, leaving row 6 for the large label across both columns.
      grid->addWidget(label, r % 6, r / 6);
      ++r;
    }
    auto* large = new TSymbLabel(&form);
    QFont largeFont = dialogFont;
    largeFont.setPointSize(16);
    large->setFont(largeFont);
    large->SetCaption(QString::fromUtf8("M$<y,Ed$ + $~s$<x$>2$ + $~$^l$$<LT$ = 1"));
    large->setMinimumSize(340, 36);
    grid->addWidget(large, 6, 0, 1, 2);
    form.show();
    QApplication::processEvents();
    // Painting can resize a label, so a second pass handles what the first one set off before the
    // picture is taken.
    QApplication::processEvents();
    EXPECT_TRUE(platform::testing::SaveScreenshot(&form, "TSymbLabel"));
  }
  SetMessageBoxPresenter(previous);
}

}  // namespace
}  // namespace framecalc::kernel
