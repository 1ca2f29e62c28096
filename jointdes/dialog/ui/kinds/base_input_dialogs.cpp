/*
 * Runs the input dialogs of both column base kinds through one shared class. Each derived
 * constructor creates its sketch and rules and stores five callbacks, which the shared class calls
 * during window setup and for item commands, so they must be set before SetupWindow runs. A
 * changed control goes through the rules to the connection, and the items object passes zooming,
 * redrawing and the change notice back to the dialog. The channel list is handled here, from a
 * catalogue file. The registration at the end ties the dialogs, their items and the buckling data
 * to the main dialog.
 */
#include "jointdes/dialog/ui/kinds/base_input_dialogs.h"

#include <filesystem>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/profile_catalogue.h"
#include "jointdes/checks/column_base.h"
#include "jointdes/checks/column_base_1985.h"
#include "jointdes/dialog/kind_items.h"
#include "jointdes/dialog/ui/kind_dialog_runner.h"
#include "jointdes/dialog/ui/kinds/base_results_dialogs.h"
#include "jointdes/dialog/ui/kinds/base_split_dialog.h"
#include "jointdes/dialog/ui/kinds/column_base_buckling_link.h"
#include "jointdes/dialog/ui/kinds/dialog_items.h"
#include "jointdes/dialog/ui/kinds/size_validator.h"
#include "jointdes/dialog/ui/main_dialog.h"
#include "jointdes/drawing/ui/base_sketch_windows.h"
#include "platform/core/binary_stream.h"

namespace jointdes::dialog {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;

namespace {

constexpr std::uint16_t kTextNoCatalogue = 2;
constexpr char kChannelLetter = 'U';

// The path is built anew at each call, so a changed profile folder takes effect at the next read.
std::filesystem::path ChannelCatalogue() {
  return fs::CatalogueFilePath(fk::Parametry2D().FolderProfili, kChannelLetter, "");
}

}  // namespace

TBaseInputDialog::TBaseInputDialog(QWidget* owner, int resource, TPolacz0& connection, KindContext& context,
                                   std::function<void()> changed)
    : TDialogDane(owner, resource, connection, context), changed_(std::move(changed)) {
  // Created while sketch_ is still null, since the derived constructors set it later; the
  // callbacks therefore test it when called and not here.
  items_ = std::make_unique<SketchDialogItems>(
      *this,
      [this] {
        if (sketch_ != nullptr) sketch_->ZoomFit();
      },
      [this] {
        if (sketch_ != nullptr) sketch_->Invalidate();
      },
      [this] {
        // Calling an empty std::function throws, hence the test.
        if (changed_) changed_();
      });
}

TBaseInputDialog::~TBaseInputDialog() = default;

void TBaseInputDialog::SetupWindow() {
  TDialogDane::SetupWindow();
  PlaceWindowAtItem(sketch_, dialog::kItemSketch);
  // The kind's own rules fill the controls through the callback that the derived constructor
  // stored.
  setup_();
  // Sizes are no negative numbers, and the plate's are more than nothing.
  for (const int id : {dialog::kItemWeldSize, dialog::kItemTrapezT, dialog::kItemVerticalH, dialog::kItemRibT,
                       dialog::kItemWeldV, dialog::kItemSpreadC, dialog::kItemSpreadE}) {
    TakeOnlySizes(*this, id);
  }
  for (const int id : {dialog::kItemPlateT, dialog::kItemPlateH1, dialog::kItemPlateH2})
    TakeOnlyPositiveSizes(*this, id);
  FillChannels();
  sketch_->ZoomFit();
}

// Clearing first keeps a repeated fill from doubling the names. The file is read whole before the
// first name is added, so a failed read leaves the list empty.
void TBaseInputDialog::FillChannels() {
  ClearItemList(dialog::kItemChannel);
  try {
    for (const fs::KatRecordBytes& record : fs::ReadCatalogueFile(ChannelCatalogue())) {
      AddItemString(dialog::kItemChannel, fs::CatalogueName(record));
    }
    // The list opens on its first row, whichever channel the connection holds.
    SetItemSelection(dialog::kItemChannel, 0);
  } catch (const platform::StreamError&) {
    // The message, an empty list, and the dialog stays: the node's edits are kept.
    fk::AppMessageBox(fk::LoadResText(kTextNoCatalogue) + kChannelLetter + ".kat", fk::kMbOk | fk::kMbIconError);
  }
}

// The list holds names only, so the file is read again and the row serves as the record's index;
// this relies on the list keeping the file's order. With no row selected, or a failed read, the
// channel stays as it was.
void TBaseInputDialog::LoadChannel(fs::TProfil& channel) {
  const int row = ItemSelection(dialog::kItemChannel);
  if (row < 0) return;
  try {
    const std::vector<fs::KatRecordBytes> records = fs::ReadCatalogueFile(ChannelCatalogue());
    // The file may have become shorter since the list was filled.
    if (static_cast<std::size_t>(row) >= records.size()) return;
    channel.SetFromCatalog(records[static_cast<std::size_t>(row)]);
    channel.CalcProperties();
  } catch (const platform::StreamError&) {
    fk::AppMessageBox(fk::LoadResText(kTextNoCatalogue) + kChannelLetter + ".kat", fk::kMbOk | fk::kMbIconError);
  }
}

void TBaseInputDialog::ItemCommand(int id, int notifyCode) {
  if (id == dialog::kItemClose) {
    // The read-back comes before the inherited handling of the close item, so the connection holds
    // the controls' values by then.
    close_();
    TDialogDane::ItemCommand(id, notifyCode);
    return;
  }
  if (id == dialog::kItemChannel && notifyCode == dialog::kNotifySelChange) {
    LoadChannel(channel_());
    // Runs even when LoadChannel changed nothing, so the shown results match the channel in either
    // case.
    refresh_();
    return;
  }
  // True means that the kind's rules have dealt with the command; only the rest reaches the
  // inherited handler.
  if (command_(id, notifyCode)) return;
  TDialogDane::ItemCommand(id, notifyCode);
}

// A caller that gives no change callback gets the owner's notice instead, so changed_ is filled
// from one of the two.
TDialogPS::TDialogPS(QWidget* owner, checks::TPolaczPS& connection, KindContext& context, std::function<void()> changed)
    : TBaseInputDialog(owner, dialog::kTemplateColumnBaseInput, connection, context,
                       changed ? std::move(changed) : OwnerChangedNotice(owner)) {
  sketch_ = new drawing::TRysPS(this, connection);
  // The rules use items_, which the base constructor has already made and which outlives them, as
  // derived members are destroyed first.
  rules_ = std::make_unique<dialog::ColumnBaseInputRules<checks::TPolaczPS>>(connection, *items_);
  setup_ = [this] { rules_->Setup(); };
  command_ = [this](int id, int code) { return rules_->Command(id, code); };
  close_ = [this] { return rules_->Close(); };
  refresh_ = [this] { rules_->Refresh(); };
  // Channel is looked up at each call through the captured reference, so the connection must
  // outlive the dialog.
  channel_ = [&connection]() -> fs::TProfil& { return *connection.Channel; };
}

TDialogPSU::TDialogPSU(QWidget* owner, checks::TPolaczPSo& connection, KindContext& context,
                       std::function<void()> changed)
    : TBaseInputDialog(owner, dialog::kTemplateColumnBase1985Input, connection, context,
                       changed ? std::move(changed) : OwnerChangedNotice(owner)) {
  sketch_ = new drawing::TRysPSU(this, connection);
  // The same rules template as above, instantiated for the other connection type; the wiring has
  // to stay the same in both constructors.
  rules_ = std::make_unique<dialog::ColumnBaseInputRules<checks::TPolaczPSo>>(connection, *items_);
  setup_ = [this] { rules_->Setup(); };
  command_ = [this](int id, int code) { return rules_->Command(id, code); };
  close_ = [this] { return rules_->Close(); };
  refresh_ = [this] { rules_->Refresh(); };
  channel_ = [&connection]() -> fs::TProfil& { return *connection.Channel; };
}

void RegisterColumnBaseDialogs(KindDialogTable& table) {
  table.Items[checks::kKindColumnBase] = KindItemsOf<checks::TPolaczPS>(PrepareColumnBaseItems, RunKindDialogItems);
  table.Items[checks::kKindColumnBase1985] = KindItemsOf<checks::TPolaczPSo>(PrepareColumnBase1985Items, RunKindDialogItems);
  // The column's buckling data from framecalc before each check of the main dialog.
  for (const std::uint8_t kind : {checks::kKindColumnBase, checks::kKindColumnBase1985}) {
    // The loader writes into the connection from the owner's run, so the check that follows works
    // with fresh buckling data.
    RegisterKindCheckData(table, kind, [](TDialogGL& owner, TPolacz0& connection) {
      LoadColumnBaseDataOver(owner.Run(), connection);
    });
  }
  // The connection type must be the one this kind creates: the pair casts to it and shows no
  // dialog, without a message, when the cast fails.
  RegisterKindDialogs(table, checks::kKindColumnBase, KindDialogPair<checks::TPolaczPS, TDialogPS, TDialogPSWyn>());
  RegisterKindDialogs(table, checks::kKindColumnBase1985,
                      KindDialogPair<checks::TPolaczPSo, TDialogPSU, TDialogPSUWyn>());
}

}  // namespace jointdes::dialog
