/*
 * Lists bar groups as rows and edits the selected ones together through a row of fields. Two marks
 * carry the selection: a section bar with a negative Diameter is selected, and a row's item data
 * is its group's index in BarGroups. ItemCommand notes a field's text when it gains focus and
 * hands a changed number to EditValue when it loses it. Edits of the groups go on to Changed,
 * which rebuilds the section's bars first and then refills the list and the fields, because the
 * list reads its selection back from those bars. Cover, position and diameter edits are followed
 * by a collision test.
 */
#include "rcdesign/dialog/ui/bar_list_dialog.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/validators.h"
#include "rcdesign/dialog/bar_layout.h"
#include "rcdesign/dialog/bar_list.h"
#include "rcdesign/dialog/group_bends.h"
#include "rcdesign/model/bar_groups.h"
#include "rcdesign/model/strengths.h"

namespace rcdesign {

namespace fk = framecalc::kernel;

namespace {

// Control ids of the template. Ids ending in A serve the start of the bars and those ending in B
// the end, which EditValue turns into end = -1 and end = 1.
constexpr int kListEdge = 101, kListDiameter = 102, kListCover = 103, kListPosition = 104, kListXA = 105;
constexpr int kListXgA = 106, kListXdA = 107, kListCPrime = 108, kListXdB = 110, kListXgB = 111, kListXB = 112;
constexpr int kListLock = 120, kListAngle = 121, kListNewCover = 122, kListList = 130, kListDelete = 131;
constexpr std::uint16_t kListTextDiameterCaption = 930, kListTextMoreCover = 931, kListTextCoverCaption = 932,
                        kListTextIgnoreCover = 933, kListTextMoveCaption = 934, kListTextCollision = 935, kListTextBendCaption = 936,
                        kListTextNoBend = 937, kListTextDeleteCaption = 938, kListTextDeleteQuestion = 939;
constexpr double kPi = 3.14159265358979;

std::string Num(double v, int decimals) { return fk::TrimStr(fk::FloatToText(12, decimals, v)); }

}  // namespace

// bendAngle and changed are kept as references and written through, so the caller's variables must
// outlive the dialog; bentCover is only a copied starting value.
TListaWkl::TListaWkl(QWidget* owner, ZelbetViewHost& host, bool round, std::function<void()> rebuild,
                     double& bendAngle, double bentCover, bool& changed)
    : TResDialog(owner, kTemplateListaWkl),
      host_(host),
      round_(round),
      rebuild_(std::move(rebuild)),
      bendAngle_(bendAngle),
      bentCover_(bentCover),
      changed_(changed) {
  setObjectName(QStringLiteral("TListaWkl"));
}

// Only an answer of Yes gives true; another way of leaving the box counts as No.
bool TListaWkl::Ask(std::uint16_t caption, std::uint16_t text) {
  if (Question) return Question(caption, text);
  return fk::ShowMessageBox(fk::LoadResText(caption), fk::LoadResText(text), fk::kMbYesNo | fk::kMbIconQuestion) ==
         fk::kIdYes;
}

void TListaWkl::Tell(std::uint16_t caption, std::uint16_t text) {
  if (Stop) Stop(caption, text);
  else fk::ShowMessageBox(fk::LoadResText(caption), fk::LoadResText(text), fk::kMbOk | fk::kMbIconError);
}

void TListaWkl::SetupWindow() {
  TResDialog::SetupWindow();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center().x() - width() / 2, screen->geometry().top() + 5);
  if (auto* e = ItemAs<fk::TEditV>(kListAngle)) e->SetValidator(std::make_unique<fk::TRangeRealValidator>(30, 60));
  // In cm, like the covers typed in this dialog, while the groups and bentCover_ hold mm: 20 mm is
  // shown as 2.
  if (auto* e = ItemAs<fk::TEditV>(kListNewCover)) e->SetValidator(std::make_unique<fk::TRangeRealValidator>(1, 10));
  // The list's columns narrowed to its width in our layout.
  std::vector<int> stops = BarListTabStops(PixelsPerInch());
  for (int& stop : stops) stop = static_cast<int>(std::lround(stop * 0.84));
  SetItemTabStops(kListList, stops);
  CheckItem(kListLock, 1);
  SetItemText(kListAngle, Num(bendAngle_, 0));
  for (const double d : BarDiameters) AddItemString(kListDiameter, Num(d, 0));
  SetItemText(kListNewCover, Num(bentCover_ / 10, 1));
  // A round section has no position along an edge and no bends to edit here, so those fields are
  // hidden.
  if (round_)
    for (const int id : {kListPosition, kListXgA, kListXdA, kListCPrime, kListXdB, kListXgB, kListLock, kListAngle,
                         kListNewCover})
      ShowItem(id, false);
  EnableItem(kListEdge, false);
  FillList(0);
  // FillList selects just the rows whose section bars are marked, so for a round section the whole
  // list is selected here. It must come before RefreshEditRow, which fills the fields from the
  // selected rows.
  if (round_)
    for (int i = 0; i < ItemCount(kListList); ++i) SetItemSelected(kListList, i, true);
  RefreshEditRow();
}

// Rows follow the order of the outline's edges, not of BarGroups, hence the group index stored
// with each row. If group 0 lies on the second edge and group 1 on the first, row 0 holds 1 and
// row 1 holds 0. A group whose Edge matches no outline edge gets no row.
void TListaWkl::FillList(int index) {
  const DesignContext& c = host_.Member().Design;
  const ZelbetRecord& record = host_.Member().Record;
  const double length = c.Member.Length;
  ClearItemList(kListList);
  for (const auto& edge : c.Outline.OutlineEdgesList) {
    for (std::size_t i = 0; i < record.BarGroups.size(); ++i) {
      const TPretGlb& g = *record.BarGroups[i];
      if (g.Edge != edge->Vertex) continue;
      const int gi = static_cast<int>(i);
      const int row =
          AddItemString(kListList, BarListRowText(g, length, BarPositionOnEdge(c, g, gi)));
      SetItemData(kListList, row, gi);
      // One marked bar is enough to select the whole group.
      const bool selected = std::any_of(c.SectionBars.begin(), c.SectionBars.end(),
                                        [gi](const auto& b) { return b->Group == gi && b->Diameter < 0; });
      if (selected) SetItemSelected(kListList, row, true);
    }
  }
  if (index >= 0 && index < ItemCount(kListList) && ItemSelections(kListList).empty()) SetItemSelection(kListList, -1);
}

// The pointers are borrowed from the record and follow row order. They must be fetched again once
// groups are erased; an index beyond BarGroups is skipped, a negative one too, since the cast
// makes it huge.
std::vector<TPretGlb*> TListaWkl::SelectedGroups() const {
  std::vector<TPretGlb*> out;
  ZelbetRecord& record = host_.Member().Record;
  for (const int row : ItemSelections(kListList)) {
    const auto gi = static_cast<std::size_t>(ItemData(kListList, row));
    if (gi < record.BarGroups.size()) out.push_back(record.BarGroups[gi].get());
  }
  return out;
}

// Blanks the fields first, so that a value BarListEditRowOf leaves out stays empty instead of
// showing the previous selection's. With nothing selected the fields stay blank and disabled.
void TListaWkl::RefreshEditRow() {
  for (const int id : {kListEdge, kListCover, kListPosition, kListXA, kListXgA, kListXdA, kListCPrime, kListXdB,
                       kListXgB, kListXB})
    SetItemText(id, "");
  SetItemSelection(kListDiameter, -1);
  const std::vector<TPretGlb*> groups = SelectedGroups();
  const bool any = !groups.empty();
  for (const int id : {kListDiameter, kListCover, kListPosition, kListXA, kListXgA, kListXdA, kListCPrime, kListXdB,
                       kListXgB, kListXB, kListDelete})
    EnableItem(id, any);
  if (!any) return;
  const DesignContext& c = host_.Member().Design;
  std::vector<const TPretGlb*> view(groups.begin(), groups.end());
  const int firstIndex = static_cast<int>(ItemData(kListList, ItemSelections(kListList).front()));
  const BarListEditRow r =
      BarListEditRowOf(view, c.Member.Length, BarPositionOnEdge(c, *groups.front(), firstIndex));
  const auto show = [this](int id, const std::optional<std::string>& text) {
    if (text) SetItemText(id, *text);
  };
  show(kListEdge, r.Edge);
  if (r.DiameterIndex) SetItemSelection(kListDiameter, *r.DiameterIndex);
  show(kListCover, r.Cover);
  show(kListPosition, r.Position);
  show(kListXA, r.XA);
  show(kListXgA, r.XgA);
  show(kListXdA, r.XdA);
  show(kListCPrime, r.CPrime);
  // Overrides the enabling in the loop above, so this has to come after it.
  EnableItem(kListCPrime, r.CPrimeEnabled);
  show(kListXdB, r.XdB);
  show(kListXgB, r.XgB);
  show(kListXB, r.XB);
}

// The order matters: FillList looks up the negative diameters in SectionBars, so the bars must
// match the groups before the rows are made, and RefreshEditRow in turn reads the new rows.
void TListaWkl::Changed() {
  changed_ = true;
  if (rebuild_) rebuild_();
  FillList(0);
  RefreshEditRow();
}

// Stops at the first selected group that collides, so several collisions give one message.
void TListaWkl::CollisionTest(int item) {
  const DesignContext& c = host_.Member().Design;
  for (const int row : ItemSelections(kListList)) {
    const int index = static_cast<int>(ItemData(kListList, row));
    const ZelbetRecord& record = host_.Member().Record;
    if (index < 0 || index >= static_cast<int>(record.BarGroups.size())) continue;
    if (GroupCollides(c, *record.BarGroups[static_cast<std::size_t>(index)], round_ ? -1 : 0, index)) {
      // Reported, and left as it is; the user goes on at the value that collided.
      Tell(kListTextMoveCaption, kListTextCollision);
      if (QWidget* w = Item(item)) w->setFocus();
      return;
    }
  }
}

// Writes the list's selection into the section bars as the sign of Diameter. Taking fabs first
// keeps the size and makes repeated calls harmless: 16 or -16 becomes -16 when chosen and 16 when
// not. The first selected group becomes the host's selected one.
void TListaWkl::SelectionFromList() {
  DesignContext& c = host_.Member().Design;
  std::vector<int> chosen;
  for (const int row : ItemSelections(kListList)) chosen.push_back(static_cast<int>(ItemData(kListList, row)));
  for (auto& bar : c.SectionBars) {
    const bool on = std::find(chosen.begin(), chosen.end(), bar->Group) != chosen.end();
    bar->Diameter = on ? -std::fabs(bar->Diameter) : std::fabs(bar->Diameter);
  }
  const std::vector<TPretGlb*> groups = SelectedGroups();
  host_.SelectedBarGroup() = groups.empty() ? nullptr : groups.front();
  if (SelectionShown) SelectionShown();
  RefreshEditRow();
}

void TListaWkl::Delete() {
  if (!Ask(kListTextDeleteCaption, kListTextDeleteQuestion)) return;
  ZelbetRecord& record = host_.Member().Record;
  // Collected before erasing, because the row data are indices that shift as groups leave the
  // record.
  const std::vector<TPretGlb*> groups = SelectedGroups();
  std::erase_if(record.BarGroups, [&](const auto& g) {
    return std::find(groups.begin(), groups.end(), g.get()) != groups.end();
  });
  // The host's pointer may refer to an erased group, and the bars' Group indices no longer fit, so
  // both the pointer and the marks are cleared before Changed refills the list.
  host_.SelectedBarGroup() = nullptr;
  for (auto& bar : host_.Member().Design.SectionBars) bar->Diameter = std::fabs(bar->Diameter);
  Changed();
  if (SelectionShown) SelectionShown();
}

void TListaWkl::EditValue(int id, const std::string& text) {
  const std::vector<TPretGlb*> groups = SelectedGroups();
  if (groups.empty()) return;
  const DesignContext& c = host_.Member().Design;
  const double length = c.Member.Length;
  const double v = fk::TextToFloat(text);
  // Turns a typed distance into a fraction of the member's length, clamped to the member: with
  // length 6, 1.5 gives 0.25 and 7 gives 1. A length of zero gives 0 instead of a division by
  // zero.
  const auto fraction = [&] { return length > 0 ? std::clamp(v, 0.0, length) / length : 0; };
  // Sets the bend at one end (-1 start, 1 end) through the point `at`, which lies on the main part
  // when givenIsMain is true. An existing bend keeps its angle; a new one takes the option,
  // converted from degrees to radians. The bend is tried on a copy, so a refused one does not
  // reach the group.
  const auto rebuildBend = [&](TPretGlb& g, int end, bool givenIsMain, double at) {
    UpdateBendAngles(c, g);
    const bool had = GroupHasBend(g, end);
    const double angle = had ? (end < 0 ? g.StartBendAngle : g.EndBendAngle) : bendAngle_ * kPi / 180;
    const bool anyBend = GroupHasBend(g, -1) || GroupHasBend(g, 1);
    const double cover = anyBend && g.BentCover > 0 ? g.BentCover : fk::TextToFloat(ItemText(kListNewCover)) * 10;
    TPretGlb trial = g;
    if (!SetGroupBend(c, trial, end, givenIsMain, angle, cover, at)) return false;
    g = trial;
    return true;
  };
  // A cover changed: the bends rebuilt through their points off the main
  // part (xgA, xgB), which stay.
  const auto rebuildBendsKeepingOuter = [&](TPretGlb& g) {
    if (GroupHasBend(g, -1)) static_cast<void>(rebuildBend(g, -1, false, g.StartBendBegin));
    if (GroupHasBend(g, 1)) static_cast<void>(rebuildBend(g, 1, false, g.EndBendEnd));
  };
  bool changed = false;
  switch (id) {
    case kListCover: {
      if (!ListCoverAccepted(v, CoverBelowMm)) return;
      const double cover = v * 10;
      // A typed cover smaller than the rounded-up diameter of some group raises the question. Yes
      // gives the typed cover to all the selected groups; No ignores it, and a group's cover is
      // only raised where its rounded diameter needs more.
      const bool conflict = std::any_of(groups.begin(), groups.end(),
                                        [&](const TPretGlb* g) { return RoundDiameterUp(g->Diameter) > cover; });
      const bool all = !conflict || Ask(kListTextCoverCaption, kListTextIgnoreCover);
      for (TPretGlb* g : groups) {
        if (all) g->Cover = cover;
        else g->Cover = std::max(g->Cover, RoundDiameterUp(g->Diameter));
        rebuildBendsKeepingOuter(*g);
      }
      Changed();
      CollisionTest(kListCover);
      return;
    }
    case kListPosition: {
      // The difference from the text noted on focus, in mm, so several groups move by the same
      // distance and keep their spacing until one is clamped at an edge end. From 5 to 7 is 20 mm,
      // which on a bar line of 400 adds 0.05 to EdgePosition.
      const double shift = (v - fk::TextToFloat(entered_[id])) * 10;
      for (TPretGlb* g : groups) {
        const OutlineState& o = c.Outline;
        if (g->Edge < 1 || g->Edge >= kOutlinePointCount) continue;
        const double l = PointDistance(o.BarLineVertices[g->Edge], o.BarLineVertices[g->Edge + 1u]);
        if (l <= 0) continue;
        // Kept so that a start bend that cannot follow puts the whole group back as it was.
        const TPretGlb kept = *g;
        g->EdgePosition = std::clamp(g->EdgePosition + shift / l, 0.0, 1.0);
        // The bends follow through their points on the main part (xdA, xdB).
        if (GroupHasBend(*g, -1) && !rebuildBend(*g, -1, true, g->MainBegin)) {
          *g = kept;
          continue;
        }
        if (GroupHasBend(*g, 1) && !rebuildBend(*g, 1, true, g->MainEnd)) g->EdgePosition = kept.EdgePosition;
        changed = changed || g->EdgePosition != kept.EdgePosition;
      }
      if (changed) Changed();
      CollisionTest(kListPosition);
      return;
    }
    case kListXA:
      // The call stands before `|| changed`; the other way round, short-circuiting would skip the
      // remaining groups after the first change.
      for (TPretGlb* g : groups) changed = SetGroupStartAlong(*g, fraction()) || changed;
      break;
    case kListXB:
      for (TPretGlb* g : groups) changed = SetGroupEndAlong(*g, fraction()) || changed;
      break;
    case kListXgA:
    case kListXdA:
    case kListXgB:
    case kListXdB: {
      const int end = id == kListXgA || id == kListXdA ? -1 : 1;
      // xdA and xdB lie on the main part, xgA and xgB off it.
      const bool main = id == kListXdA || id == kListXdB;
      for (TPretGlb* g : groups) {
        // xdA typed 0 (xdB typed L) takes the bend off.
        if (main && ((end < 0 && v == 0) || (end > 0 && fk::FloatSign(v - length) == 0))) {
          if (GroupHasBend(*g, end)) {
            RemoveGroupBend(*g, end);
            // BentCover is held at 0 for a group with no bend at either end, so it is cleared only
            // when the other end has none.
            if (!GroupHasBend(*g, -end)) g->BentCover = 0;
            changed = true;
          }
          continue;
        }
        // Here the angle is held and the other point of the bend follows from it.
        if (IsItemChecked(kListLock) != 0 || GroupHasBend(*g, end)) {
          if (rebuildBend(*g, end, main, fraction())) changed = true;
          else Tell(kListTextBendCaption, kListTextNoBend);
          continue;
        }
        // Neither lock nor bend: the point is set where typed and the bend's
        // angle follows from the points; a point off the main part on the
        // wrong side of the other one leaves no bend, a point on the main
        // part there is refused.
        const double f = fraction();
        double& outer = end < 0 ? g->StartBendBegin : g->EndBendEnd;
        double& inner = end < 0 ? g->MainBegin : g->MainEnd;
        // With length 6 and StartBendBegin 0.2, xdA typed 0.6 gives f = 0.1, which is not past the
        // outer point, so it is refused. With MainBegin 0.3, xgA typed 2.4 gives 0.4 and the start
        // bend is removed.
        const bool beyond = end < 0 ? (main ? f <= outer : f >= inner) : (main ? f >= outer : f <= inner);
        if (beyond && main) {
          Tell(kListTextBendCaption, kListTextNoBend);
          continue;
        }
        if (beyond) {
          RemoveGroupBend(*g, end);
          if (!GroupHasBend(*g, -end)) g->BentCover = 0;
        } else {
          (main ? inner : outer) = f;
          UpdateBendAngles(c, *g);
        }
        changed = true;
      }
      break;
    }
    case kListCPrime: {
      if (!ListBentCoverAccepted(v)) return;
      const double cover = v * 10;
      // Groups without bends do not count in the conflict, as this cover applies only to bent
      // parts.
      const bool conflict = std::any_of(groups.begin(), groups.end(), [&](const TPretGlb* g) {
        return (GroupHasBend(*g, -1) || GroupHasBend(*g, 1)) && RoundDiameterUp(g->Diameter) > cover;
      });
      const bool all = !conflict || Ask(kListTextCoverCaption, kListTextIgnoreCover);
      for (TPretGlb* g : groups) {
        if (!GroupHasBend(*g, -1) && !GroupHasBend(*g, 1)) {
          g->BentCover = 0;
          continue;
        }
        UpdateBendAngles(c, *g);
        g->BentCover = all ? cover : std::max(g->BentCover, RoundDiameterUp(g->Diameter));
        rebuildBendsKeepingOuter(*g);
      }
      Changed();
      CollisionTest(kListCPrime);
      return;
    }
    case kListAngle:
      // Changes only the option for later bends; existing groups keep theirs, so nothing is
      // rebuilt.
      bendAngle_ = v;
      return;
    default:
      return;
  }
  if (changed) Changed();
}

void TListaWkl::ItemCommand(int id, int notifyCode) {
  switch (id) {
    case kListList:
      if (notifyCode == fk::kLbnSelChange) SelectionFromList();
      return;
    case kListDiameter:
      if (notifyCode == fk::kCbnSelChange && ItemSelection(kListDiameter) >= 0) {
        const std::vector<TPretGlb*> groups = SelectedGroups();
        if (groups.empty()) return;
        // The box was filled from BarDiameters in order, so its selection is an index into that
        // table.
        const double d = BarDiameters[static_cast<std::size_t>(ItemSelection(kListDiameter))];
        const double e = RoundDiameterUp(d);
        const bool need = std::any_of(groups.begin(), groups.end(),
                                      [&](const TPretGlb* g) { return DiameterNeedsCover(*g, e, round_); });
        // Answering No still sets the diameter and leaves the covers alone. Yes raises covers
        // where they are too small and lowers none.
        const bool raise = need && Ask(kListTextDiameterCaption, kListTextMoreCover);
        for (TPretGlb* g : groups) {
          g->Diameter = d;
          if (!raise) continue;
          g->Cover = std::max(g->Cover, e);
          if (round_) continue;
          // A bar at either end of the edge also lies by the neighbouring edge, so the cover on
          // that side is raised too.
          if (fk::FloatSign(g->EdgePosition) == 0) g->CoverPrev = std::max(g->CoverPrev, e);
          if (fk::FloatSign(g->EdgePosition - 1) == 0) g->CoverNext = std::max(g->CoverNext, e);
        }
        Changed();
        CollisionTest(kListDiameter);
      }
      return;
    case kListDelete:
      if (notifyCode == fk::kBnClicked) Delete();
      return;
    case kListCover:
    case kListPosition:
    case kListXA:
    case kListXgA:
    case kListXdA:
    case kListCPrime:
    case kListXdB:
    case kListXgB:
    case kListXB:
    case kListAngle:
      if (notifyCode == fk::kEnSetFocus) {
        entered_[id] = fk::TrimStr(ItemText(id));
      } else if (notifyCode == fk::kEnKillFocus) {
        const std::string now = fk::TrimStr(ItemText(id));
        // Compared as numbers, so leaving a field untouched, or retyping 3 as 3.0, causes no
        // rebuild.
        if (fk::TextToFloat(now) == fk::TextToFloat(entered_[id]) && id != kListAngle) return;
        EditValue(id, now);
      }
      return;
    default:
      TResDialog::ItemCommand(id, notifyCode);
  }
}

}  // namespace rcdesign
