// The batten page of the design dialog (groups III and IV).
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/numeric_edit_logic.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "timbdesold/checks/design_factors.h"
#include "timbdesold/dialog/pages/batten_page.h"
#include "timbdesold/dialog/ui/check_pages.h"
#include "timbdesold/dialog/ui/dialog_drew.h"

namespace timbdesold {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;

// Shows the batten results and the stored batten values. The kind of the working section, read
// through BattenControlsOf, chooses between two layouts: picture 771 with the thickness box 206,
// or picture 772 with the bolts check box 207.
void TDialogWewDrew::RefreshBattenPage() {
  const TDaneDrewna& d = dialog_.Record();
  const TWynikiDrewna& w = dialog_.Results();
  const int D = fk::Parametry2D().IloscCyfr;
  // The shear force counts by its magnitude and VdX is added afterwards, so a negative force
  // cannot cancel it: Vy = -4 with VdX = 1.5 shows 5.5. When the axes are not aligned, Vx takes
  // the place of Vy.
  SetItemNumber(301, std::fabs(w.AxesAligned ? w.Vy : w.Vx) + w.VdX, 8, 3);
  SetItemNumber(302, w.Fv, 8, 3);
  SetItemNumber(303, w.Mbatten, 8, 3);
  // A value that is infinite or not a number is shown as 0.
  SetItemNumber(311, std::isfinite(w.Nv) ? w.Nv : 0, 8, 3);
  SetItemNumber(312, std::isfinite(w.Nm) ? w.Nm : 0, 8, 3);
  SetItemNumber(201, d.BattenN, 8, 0);
  SetItemNumber(202, d.BattenM, 8, 0);
  SetItemNumber(203, d.ConnectorSpacing, 8, 1);
  SetItemNumber(204, d.ConnectorDiameter, 8, 1);
  SetItemNumber(205, d.BattenLength, 8, 1);
  SetItemNumber(206, d.BattenThickness, 8, 1);
  const pages::BattenControls c = pages::BattenControlsOf(dialog_.WorkingSection().Kind);
  ShowPicture(771, c.GroupIV);
  ShowPicture(772, !c.GroupIV);
  ShowItem(206, c.GroupIV);
  ShowItem(101, c.GroupIV);
  ShowItem(207, !c.GroupIV);
  CheckItem(207, d.BattenBolts != 0 ? 1 : 0);
  SetItemText(100, c.Label100);
  // Without a material there is no strength to read, and the limit stays 0.
  double limit = 0;
  if (w.Material != nullptr) limit = WorkConditionFactor(d, *w.Material, false) * MemberRdm(d, *w.Material);
  SetItemText(401, pages::BattenStressText(w.SigmaBatten, limit, D));
  SetItemText(402, pages::FastenerForceText(w.Nfast, w.F1, D));
}

void TDialogWewDrew::BattenCommand(int id, int code) {
  TDaneDrewna& d = dialog_.Record();
  if (id == 207 && code == fk::kBnClicked) {
    d.BattenBolts = IsItemChecked(207) != 0 ? 1 : 0;
    Changed();
    return;
  }
  // Past this test id lies between 201 and 206 and the focus has just left the box, which lets the
  // last branch below mean 206 without testing for it.
  if (id < 201 || id > 206 || code != fk::kEnKillFocus) {
    designpages::TDialogWew::ItemCommand(id, code);
    return;
  }
  const std::optional<double> number = TypedNumber(id, 100);
  if (!number) return;
  const double typed = *number;
  if (id == 201 || id == 202) {
    std::int16_t& stored = id == 201 ? d.BattenN : d.BattenM;
    const pages::TypedCount count =
        pages::TypedBattenCount(typed, stored, static_cast<std::int16_t>(id == 201 ? 2 : 1));
    // A refused count leaves the record as it was, so the box is written back from the stored
    // value. An empty Count means there is nothing to store, and no recheck is run.
    if (count.Refused) {
      fk::AppMessageBox(fk::IntRangeMessage(id == 201 ? 2 : 1, pages::kBattenCountMax), fk::kMbOk | fk::kMbIconError);
      SetItemNumber(id, stored, 8, 0);
      return;
    }
    if (!count.Count) return;
    stored = *count.Count;
  } else {
    double& stored = id == 203   ? d.ConnectorSpacing
                     : id == 204 ? d.ConnectorDiameter
                     : id == 205 ? d.BattenLength
                                 : d.BattenThickness;
    const std::optional<double> length = pages::TypedBattenLength(typed, stored);
    if (!length) return;
    stored = *length;
  }
  Changed();
}

}  // namespace timbdesold
