/*
 * Shows a node in an oval sketch, lets clicks on it pick the two chords of its plate, and runs the
 * input and results dialogs around that plate. The state they share is the GussetRecord on the
 * node's header; sketch clicks, input rules and results reach it through NodeGusset, which makes
 * it on first use. In the input dialog a command goes to the rules first, and they act back
 * through the items' callbacks, which repaint the sketch or send the change notice. The
 * registration at the end ties both dialogs to the main dialog's item numbers.
 */
#include "jointdes/dialog/ui/kinds/gusset_dialogs.h"

#include <algorithm>
#include <cmath>

#include "designkernel/plane_geometry.h"
#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/model_drawing.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/kit_statics.h"
#include "framecalc/kernel/world_mapping.h"
#include "jointdes/dialog/kind_items.h"
#include "jointdes/dialog/ui/kind_dialog_runner.h"
#include "jointdes/dialog/ui/kinds/dialog_items.h"
#include "jointdes/dialog/ui/main_dialog.h"
#include "platform/qt/embedded_resources.h"

namespace jointdes::dialog {

namespace fk = framecalc::kernel;
namespace fg = framecalc::geometry;
using designkernel::Point2;

namespace {

platform::Color Option(fk::TColor colour) { return fk::ColorRGB(colour); }

// The record of the node the main dialog's run imported; none for another owner.
const framecalc::model::TWezelRec* RunNode(QWidget* owner) {
  // The pointer leads into the main dialog's run state. The sketch copies the point and the shared
  // support from it and does not keep the pointer.
  if (auto* main = dynamic_cast<TDialogGL*>(owner)) return &main->Run().State().Node;
  return nullptr;
}

}  // namespace

// A missing plate is stored on the node, so merely opening a dialog can add one. Later calls
// return the same record, which lets the results constructor call this several times in one
// argument list, in whatever order they are evaluated.
GussetRecord& NodeGusset(ConnectionNode& node) {
  if (!node.Header.Gusset) node.Header.Gusset = std::make_unique<GussetRecord>(checks::NewGussetRecord(node));
  return *node.Header.Gusset;
}

// ---- the node sketch ----

TRysWezla::TRysWezla(QWidget* parent, ConnectionNode& connections, const framecalc::model::TWezelRec* node)
    : drawing::TKindSketchWindow(parent), connections_(connections), nodeNumber_(connections.NodeNumber) {
  // The view spans a fifth of a metre about the node, below the sketches' own limits.
  MinSpan = 0.01;
  MaxSpan = 400;
  if (node != nullptr) {
    point_ = {node->X, node->Y};
    support_ = node->Support;
  }
  SetWorldWindow(-0.1, 0.1, 0.1, -0.1, 0);
  Zoom = 1.5;
}

// PaintWindow sets the world window and zoom itself, so a repaint is enough to bring the view
// back.
void TRysWezla::ZoomFit() { Invalidate(); }

// `bar` counts from 1 and is not checked here; callers keep it within 1 to Bars.size(). Drawing
// the same bar again paints over it, which is how the chords get their highlight colours.
void TRysWezla::DrawBar(platform::Dc& dc, std::int32_t bar, platform::Color colour) {
  const fk::WorldMappingState& m = fk::WorldMapping();
  const Point2 d = checks::BarDirectionAway(connections_, bar);
  const platform::Pen old = dc.SelectPen(platform::Pen::Solid(fg::DevRound(2 * m.WorldTextScale), colour));
  fk::WorldMoveTo(dc, point_.x, point_.y);
  fk::WorldLineTo(dc, point_.x + d.x, point_.y + d.y);
  dc.SelectPen(old);
  // The bar's number beside it, a little way out from the node.
  platform::Font font;
  font.face = "ARIAL";
  // At least 1, since a small scale would round the height to 0, and the label's offset below is
  // taken from this height too.
  font.height = std::max(1, fg::DevRound(fk::Parametry2D().HNumPr * m.WorldTextScale));
  font.weight = platform::kFwBold;
  const platform::Font oldFont = dc.SelectFont(font);
  const platform::TextAlign oldAlign = dc.SetTextAlign(platform::kTaCenter);
  const platform::Color oldColour = dc.SetTextColor(colour);
  const platform::BkMode oldMode = dc.SetBkMode(platform::BkMode::Transparent);
  const std::string text =
      fk::TrimStr(fk::FloatToText(4, 0, connections_.Bars[static_cast<std::size_t>(bar - 1)].Number));
  const double w = static_cast<double>(dc.GetTextExtent(text).cx);
  // The number is pushed sideways from a point 0.05 d along the bar. For d = (0, 1), a text 20
  // wide and scale 1, x moves by 20 / 2 + 3 = 13 and the text clears a vertical bar. For d = (1,
  // 0) and height 10, x stays and y moves by 7, less the 5 taken off in TextOut.
  const std::int32_t x = fk::WorldToDevX(point_.x + 0.05 * d.x) + fg::DevRound((w / 2 + 3 * m.WorldTextScale) * d.y);
  const std::int32_t y = fk::WorldToDevY(point_.y + 0.05 * d.y) + fg::DevRound(0.7 * font.height * d.x);
  dc.TextOut({x, y - font.height / 2}, text);
  dc.SetBkMode(oldMode);
  dc.SetTextColor(oldColour);
  dc.SetTextAlign(oldAlign);
  dc.SelectFont(oldFont);
}

void TRysWezla::PaintWindow(platform::Dc& dc) {
  PaintFocusFrame(dc);
  // Set anew on each paint, 0.1 to every side of the node: a node at (3, 2) gives x from 2.9 to
  // 3.1 and y from 2.1 down to 1.9.
  SetWorldWindow(point_.x - 0.1, point_.x + 0.1, point_.y + 0.1, point_.y - 0.1, 0);
  Zoom = 1.4;
  PrepareDC(dc);
  // Only an oval about the node shows.
  const int w = width(), h = height();
  // In a client area of 200 by 100 the oval fills the box from (20, 10) to (180, 90). The clip
  // holds for everything below, the base's painting included, until ClearClip.
  dc.SetClipEllipse({fg::DevRound(w * 0.1), fg::DevRound(h * 0.1), fg::DevRound(w * 0.9), fg::DevRound(h * 0.9)});
  const fk::Parametry2DModel& o = fk::Parametry2D();
  const ConnectionNode& node = connections_;
  const auto count = static_cast<std::int32_t>(node.Bars.size());
  // All bars come first in the text colour and the chords after them, so the highlights stay on
  // top; if both chords were one bar, the second colour would show.
  for (std::int32_t i = 1; i <= count; ++i) DrawBar(dc, i, Option(o.KolorTekst));
  if (node.Header.Gusset) {
    GussetRecord& g = *node.Header.Gusset;
    if (g.FirstBar >= 1 && g.FirstBar <= count) DrawBar(dc, g.FirstBar, Option(o.KolorWyroznione));
    if (g.SecondBar >= 1 && g.SecondBar <= count) DrawBar(dc, g.SecondBar, Option(o.KolorWykresy));
    // The outline needs a connection on both chords. With a chord unset, or a bar that has no
    // connection, only the bars, node and support are drawn.
    const TPolacz0* a = g.FirstBar >= 1 ? FindConnectionOfBar(node, g.FirstBar) : nullptr;
    const TPolacz0* b = g.SecondBar >= 1 ? FindConnectionOfBar(node, g.SecondBar) : nullptr;
    if (a != nullptr && b != nullptr) {
      const platform::Pen old = dc.SelectPen(platform::Pen::Solid(1, platform::kBlack));
      for (const dialog::SketchSegment& s : dialog::NodeSketchOutline(g, *a, *b)) {
        // The outline's points are relative to the node, so the node's own position is added.
        fk::WorldMoveTo(dc, point_.x + s.first.x, point_.y + s.first.y);
        fk::WorldLineTo(dc, point_.x + s.second.x, point_.y + s.second.y);
      }
      dc.SelectPen(old);
    }
  }
  fg::DrawingContext ctx;
  fg::DrawNode(ctx, &dc, support_ != nullptr, Option(o.KolorTekst), point_.x, point_.y);
  if (support_ != nullptr) fg::DrawSupport(ctx, &dc, support_->Kind, false, point_.x, point_.y, support_->Angle, false);
  dc.SetBkMode(platform::BkMode::Transparent);
  fk::TWindowWorldZoom::PaintWindow(dc);
  dc.ClearClip();
}

// Turns the client point into an offset from the node and leaves the decision to the rules, which
// also learn whether the sketch had the focus and whether a zoom window is being drawn. Only a
// pick changes the picture and needs a repaint.
dialog::SketchClick TRysWezla::Click(QPoint pos, bool left) {
  const Point2 fromNode{ClientToWorldX(pos.x()) - point_.x, ClientToWorldY(pos.y()) - point_.y};
  const dialog::SketchClick result =
      dialog::ClickNodeSketch(connections_, NodeGusset(connections_), left, Focused != 0, ZoomWindowMode, fromNode);
  if (result == dialog::SketchClick::FocusOnly) setFocus(Qt::MouseFocusReason);
  if (result == dialog::SketchClick::Picked) Invalidate();
  return result;
}

void TRysWezla::LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  (void)Click(pos, true);
  // The base gets the press whatever the click meant. It comes second, so Click judges the focus
  // and zoom mode as they stood before the base handled the button.
  fk::TWindowWorldZoom::LButtonDown(pos, mods);
}

void TRysWezla::RButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  (void)Click(pos, false);
  fk::TWindowWorldZoom::RButtonDown(pos, mods);
}

// ---- the input dialog ----

TDialogBlWz::TDialogBlWz(QWidget* owner, checks::TPolaczBlWz& connection, KindContext& context,
                         report::GussetReportPending& pending, std::function<void()> changed)
    : TDialogDane(owner, dialog::kGussetTemplate, connection, context),
      changed_(changed ? std::move(changed) : OwnerChangedNotice(owner)) {
  sketch_ = new TRysWezla(this, connection.Node(), RunNode(owner));
  // The callbacks use sketch_ and the rules hold on to the items, so the order is sketch, items,
  // rules.
  items_ = std::make_unique<SketchDialogItems>(
      *this, [this] { sketch_->ZoomFit(); }, [this] { sketch_->Invalidate(); }, [this] { changed_(); });
  rules_ = std::make_unique<dialog::GussetInputRules>(connection, NodeGusset(connection.Node()), *items_, pending);
}

TDialogBlWz::~TDialogBlWz() = default;

void TDialogBlWz::SetupWindow() {
  TDialogDane::SetupWindow();
  PlaceWindowAtItem(sketch_, dialog::kItemSketch);
  rules_->Setup();
}

void TDialogBlWz::ItemCommand(int id, int notifyCode) {
  if (id == dialog::kItemClose) {
    // Every control once more; the notice when anything changed.
    rules_->Close();
    // The rules have already read the controls into the connection, so leaving by the cancel path
    // drops no edits.
    CancelCommand();
    return;
  }
  // True means the rules dealt with the command; the rest goes on to the base dialog.
  if (rules_->Command(id, notifyCode)) return;
  TDialogDane::ItemCommand(id, notifyCode);
}

// ---- the results ----

TDialogBlWzWyn::TDialogBlWzWyn(QWidget* owner, checks::TPolaczBlWz& connection)
    : TEndResultsDialog(
          owner,
          dialog::GussetResultsTemplate(connection.ButtThickness, checks::GussetH1(NodeGusset(connection.Node())),
                                        checks::GussetH2(NodeGusset(connection.Node())),
                                        checks::GussetThickness(NodeGusset(connection.Node()))),
          dialog::GussetResultTexts(connection, NodeGusset(connection.Node()), connection.Node(),
                                    fk::Parametry2D().IloscCyfr)),
      chordButtWelds_(checks::GussetChordButtWelds(NodeGusset(connection.Node())) != 0) {}

void TDialogBlWzWyn::SetupWindow() {
  TEndResultsDialog::SetupWindow();
  // Only the comparisons 401..499 take the result colours; the butt weld's
  // and chord B's values above them keep the dialog's.
  for (auto* label : findChildren<fk::TStaticTextWS*>()) {
    // Runs after the base has coloured the labels: 455 keeps its blue or red, while 616 goes back
    // to the dialog's own text colour.
    if (label->Tag() <= 499) continue;
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
    label->setPalette(p);
  }
  // The pictures of the chord groups: the formula by the welds, the stresses' signs.
  const auto picture = [this](int id, int bitmap) {
    for (auto* image : findChildren<fk::TImage*>()) {
      if (image->Tag() == id) image->SetPicture(platform::LoadResourceBitmap(bitmap));
    }
  };
  // The two bases are the chord groups: 216 and 616 take the weld formula, 217, 236, 617 and 636
  // the same picture 1711. An id without an image on the current template is passed over.
  for (const int base : {200, 600}) {
    picture(base + 16, chordButtWelds_ ? 1710 : 1706);
    for (const int id : {17, 36}) picture(base + id, 1711);
    picture(base + 37, 1712);
    picture(base + 38, 1713);
  }
}

// ---- the main dialog's hook ----

void RegisterGussetDialogs(KindDialogTable& table) {
  table.Items[checks::kKindGusset] = KindItemsOf<checks::TPolaczBlWz>(PrepareGussetItems, RunKindDialogItems);
  RegisterKindDialogs(table, checks::kKindGusset, [](TDialogGL& owner, TPolacz0& connection, int item) {
    // A connection of another type opens nothing.
    auto* c = dynamic_cast<checks::TPolaczBlWz*>(&connection);
    if (c == nullptr) return;
    if (item == kItemInputDialog) {
      TDialogBlWz input(&owner, *c, owner.Context(), owner.Reports().GussetPending);
      input.exec();
    } else if (item == kItemResultsDialog) {
      // Built afresh at each opening, so the texts come from the connection as it stands then.
      TDialogBlWzWyn results(&owner, *c);
      results.exec();
    }
  });
}

}  // namespace jointdes::dialog
