#pragma once
// The bar-layout dialog: new bars laid along the current edge of the
// section at the cursor (or on the circles of a round section), shifted,
// toggled and placed as bar groups; the edge's groups aligned, bars
// deleted; its section window picks the edge and the pending bars.
#include <functional>

#include "framecalc/kernel/ui/res_dialog.h"
#include "rcdesign/dialog/bar_list.h"
#include "rcdesign/dialog/ui/section_window.h"

namespace framecalc::sections {
class TProfil;
}  // namespace framecalc::sections

namespace rcdesign {

inline constexpr int kTemplatePrety = 8300;

// The section window of the bar-layout dialog: the current edge by right
// click, the pending bars shifted by the arrows and toggled by a click.
class TRysPrzekW : public TRysPrzekZ {
  Q_OBJECT

 public:
  TRysPrzekW(QWidget* owner, ZelbetViewHost& host);
  void LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;
  // The pending bars moved along the edge (mm).
  std::function<void(double shift)> Shifted;
  // A pending bar was turned off or on.
  std::function<void()> PendingToggled;
  // Insert and Delete: the dialog's place and delete.
  std::function<void()> InsertPressed;
  std::function<void(Qt::KeyboardModifiers mods)> DeletePressed;

 private:
  ZelbetViewHost& host_;
};

class TDialogPrety : public framecalc::kernel::TResDialog, public ZelbetViewHost {
  Q_OBJECT

 public:
  // `main` is the design dialog: its member, section and options.
  TDialogPrety(QWidget* owner, ZelbetViewHost& main, int& diameterIndex, bool& allEdgesCover);
  ~TDialogPrety() override;

  TRysPrzekW* Window() const { return window_; }
  // The bar groups were changed while the dialog was open.
  bool Changed() const { return changed_; }
  int Count() const { return n_; }
  int Rows() const { return m_; }
  double Spacing() const { return s_; }
  double RowSpacing() const { return sPrime_; }
  double S1() const { return s1_; }
  double S2() const { return s2_; }
  // The options of new bends (degrees, mm); the list may change the angle.
  double BendAngle = 45;
  double BentCover = 20;
  // The bar list's limit of a typed cover (mm; see ListCoverAccepted).
  double ListCoverBelowMm = kListCoverBelowMm;
  // The program's own habits: a section that is not round opens zoomed onto
  // the current edge, and a round section's bars are not listed.
  bool ZoomOntoEdgeAtStart = false;
  bool ListForRoundSection = true;
  // The 1984 program keeps the spacing of a layout at least the diameter
  // (and 1.5 d with a smaller row spacing) whenever it refreshes, so a
  // larger diameter never leaves a spacing narrower than its bars.
  bool SpacingFollowsDiameter = false;
  // The 1984 program limits the row spacing of a round section's rings by
  // the profile's whole diameter rather than by its wall.
  bool RowSpacingAcrossDiameter = false;
  // Plays the bar list in tests instead of the user.
  std::function<void(class TListaWkl& list)> ListScript;
  // The yes/no question of the alignment and the stop boxes (tests play them).
  std::function<bool(std::uint16_t caption, std::uint16_t text)> Question;
  std::function<void(std::uint16_t caption, std::uint16_t text)> Stop;
  // What the main dialog refreshes while this one is open: a new diameter
  // (the index as set), and the all-edges box (`coversChanged`: an edge
  // took the current edge's cover).
  std::function<void(int diameterIndex)> DiameterChanged;
  std::function<void(bool coversChanged)> AllEdgesChanged;

  void ItemCommand(int id, int notifyCode) override;
  // Message 1124: the texts and enabling from the state.
  void RefreshControls();
  // The pending bars again from n, m, s, s', s1, s2.
  void Replace();
  // The pending bars with a positive diameter become bar groups.
  void PlaceNewBars();
  void DeleteBars(Qt::KeyboardModifiers mods);
  void AlignEdge();
  void OpenList();

  // ZelbetViewHost: the design dialog's, except that changes stay here.
  MemberContext& Member() override { return main_.Member(); }
  SectionSlot& Slot() override { return main_.Slot(); }
  int ViewPanel() const override { return -1; }
  int ViewForce() const override { return main_.ViewForce(); }
  const std::array<bool, kDrawFlagCount>& DrawFlags() const override { return flags_; }
  bool SectionDimensionLines() const override { return main_.SectionDimensionLines(); }
  bool ReportRunning() const override { return false; }
  double CursorRelative() const override { return main_.CursorRelative(); }
  TPretGlb*& SelectedBarGroup() override { return main_.SelectedBarGroup(); }
  void BarsChanged() override;
  void SelectionChanged() override {}
  void EdgeChanged() override;

  // Closing places the pending bars first.
  void done(int result) override;

 protected:
  void SetupWindow() override;

 private:
  const framecalc::sections::TProfil* Profile() const;
  bool Round() const;
  int EdgeVertex() const;
  double CurrentCover() const;
  void SetCover(double cover, bool allEdges);
  // The cover typed in its edit put on the edge (or all edges); false when unchanged.
  // The edit fields and the diameter list; false for any other item.
  bool FieldCommand(int id, int notifyCode);
  bool ApplyTypedCover();
  void Rebar();
  // The section's bars again from the groups.
  void RebuildBars();

  ZelbetViewHost& main_;
  int& diameterIndex_;
  bool& allEdgesCover_;
  std::array<bool, kDrawFlagCount> flags_{};
  TRysPrzekW* window_ = nullptr;
  double d_ = 16;
  int n_ = 0;
  int m_ = 1;
  double s_ = 20, sPrime_ = 20;
  double s1_ = -999, s2_ = -999;
  bool changed_ = false;
  bool nGuard_ = false, mGuard_ = false;
  bool closing_ = false;
};

}  // namespace rcdesign
