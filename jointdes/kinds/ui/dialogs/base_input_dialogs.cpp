/*
 * Runs the input dialogs of the two column-base kinds. The common dialog owns the window work and
 * the channel list, while the derived constructors plug in a sketch, a rules object and four
 * callbacks that tie them together. A command goes first to the dialog's own close and channel
 * handling, then to the rules, and last to the base dialog. The rules reach the controls only
 * through an adapter, which leads back to the dialog and the sketch. Registration at the end links
 * each kind to its input and results dialogs.
 */
#include "jointdes/kinds/ui/dialogs/base_input_dialogs.h"

#include <filesystem>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/profile_catalogue.h"
#include "jointdes/dialog/ui/main_dialog.h"
#include "jointdes/kinds/column_base.h"
#include "jointdes/kinds/column_base_1985.h"
#include "jointdes/kinds/ui/dialogs/base_results_dialogs.h"
#include "jointdes/kinds/ui/dialogs/base_split_dialog.h"
#include "jointdes/kinds/ui/base_sketch_windows.h"
#include "platform/core/binary_stream.h"

namespace jointdes::kinds {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;

namespace {

constexpr std::uint16_t kTextNoCatalogue = 2;
constexpr char kChannelLetter = 'U';

// The dialog's items as the column-base rules see them.
class BaseDialogItems final : public KindDialogItems {
 public:
  // The sketch comes as a function and not as a pointer, because it does not exist yet when the
  // adapter is made.
  BaseDialogItems(TDialogDane& dialog, std::function<TBaseSketchWindow*()> sketch, std::function<void()> changed)
      : dialog_(dialog), res_(dialog), sketch_(std::move(sketch)), changed_(std::move(changed)) {}

  // The setters below check this first, so the same rules can serve a template that lacks some of
  // the items.
  bool HasItem(int id) const override { return dialog_.Item(id) != nullptr; }
  std::string ItemText(int id) const override { return dialog_.ItemText(id); }
  void SetItemText(int id, const std::string& text) override {
    if (HasItem(id)) res_.SetItemText(id, text);
  }
  bool IsItemChecked(int id) const override { return HasItem(id) && res_.IsItemChecked(id) == 1; }
  void CheckItem(int id, bool checked) override {
    if (HasItem(id)) res_.CheckItem(id, checked ? 1 : 0);
  }
  void EnableItem(int id, bool enable) override {
    if (HasItem(id)) res_.EnableItem(id, enable);
  }
  void ClearItemList(int id) override {
    if (HasItem(id)) dialog_.ClearItemList(id);
  }
  void AddItem(int id, const std::string& text, std::intptr_t data) override {
    if (!HasItem(id)) return;
    const int index = dialog_.AddItemString(id, text);
    // A negative index means the text was not added, and there is no row to hang the data on.
    if (index >= 0) dialog_.SetItemData(id, index, data);
  }
  int ItemSelection(int id) const override { return HasItem(id) ? dialog_.ItemSelection(id) : -1; }
  void SetItemSelection(int id, int index) override {
    if (HasItem(id)) dialog_.SetItemSelection(id, index);
  }
  std::intptr_t ItemData(int id, int index) const override { return dialog_.ItemData(id, index); }
  void Recalculate() override { dialog_.Recalculate(); }
  void ZoomFit() override {
    if (TBaseSketchWindow* s = sketch_()) s->ZoomFit();
  }
  void Repaint() override {
    if (TBaseSketchWindow* s = sketch_()) s->Invalidate();
  }
  void PostChanged() override {
    if (changed_) changed_();
  }

 private:
  TDialogDane& dialog_;
  fk::TResDialog& res_;  // the items by number
  std::function<TBaseSketchWindow*()> sketch_;
  std::function<void()> changed_;
};

std::function<void()> OwnerChangedNotice(QWidget* owner) {
  // The owner is tested when the notice is sent; under any other kind of window it does nothing.
  // The pointer is kept as it is, so the owner must outlive the dialog.
  return [owner] {
    if (auto* main = dynamic_cast<TDialogGL*>(owner)) main->PostChanged();
  };
}

std::filesystem::path ChannelCatalogue() {
  return fs::CatalogueFilePath(fk::Parametry2D().FolderProfili, kChannelLetter, "");
}

}  // namespace

TBaseInputDialog::TBaseInputDialog(QWidget* owner, int resource, TPolacz0& connection,
                                   std::function<void()> changed)
    : TDialogDane(owner, resource, connection), changed_(std::move(changed)) {
  // Both functions read the members at the time of the call. The derived constructor sets sketch_
  // only after this one has finished, so a copy taken here would miss it.
  items_ = std::make_unique<BaseDialogItems>(*this, [this] { return sketch_; }, [this] {
    if (changed_) changed_();
  });
}

TBaseInputDialog::~TBaseInputDialog() = default;

void TBaseInputDialog::SetupWindow() {
  // The order matters: the base class sets up the items, the sketch takes its place, the rules
  // fill in the values, and the fit comes last so that it sees the final plate and window size.
  TDialogDane::SetupWindow();
  PlaceWindowAtItem(sketch_, kItemSketch);
  setup_();
  FillChannels();
  sketch_->ZoomFit();
}

void TBaseInputDialog::FillChannels() {
  // Cleared before the file is read, so a failed read leaves no old names behind.
  ClearItemList(kItemChannel);
  try {
    for (const fs::KatRecordBytes& record : fs::ReadCatalogueFile(ChannelCatalogue())) {
      AddItemString(kItemChannel, fs::CatalogueName(record));
    }
    SetItemSelection(kItemChannel, 0);
  } catch (const platform::StreamError&) {
    // The message, an empty list, and the dialog stays: the node's edits are kept.
    fk::AppMessageBox(fk::LoadResText(kTextNoCatalogue) + kChannelLetter + ".kat", fk::kMbOk | fk::kMbIconError);
  }
}

void TBaseInputDialog::LoadChannel(fs::TProfil& channel) {
  // The row in the list serves as the record's index in the file. This works because FillChannels
  // adds one name per record in file order; sorting or filtering the list would load the wrong
  // channel.
  const int row = ItemSelection(kItemChannel);
  if (row < 0) return;
  try {
    const std::vector<fs::KatRecordBytes> records = fs::ReadCatalogueFile(ChannelCatalogue());
    // The file is read anew and may have become shorter since the list was filled.
    if (static_cast<std::size_t>(row) >= records.size()) return;
    channel.SetFromCatalog(records[static_cast<std::size_t>(row)]);
    // The catalogue record brings the dimensions; the derived properties have to be worked out
    // again before Recalculate uses the channel.
    channel.CalcProperties();
  } catch (const platform::StreamError&) {
    fk::AppMessageBox(fk::LoadResText(kTextNoCatalogue) + kChannelLetter + ".kat", fk::kMbOk | fk::kMbIconError);
  }
}

void TBaseInputDialog::ItemCommand(int id, int notifyCode) {
  // The rules finish their work before the base class handles the close item.
  if (id == kItemClose) {
    close_();
    TDialogDane::ItemCommand(id, notifyCode);
    return;
  }
  if (id == kItemChannel && notifyCode == kNotifySelChange) {
    LoadChannel(channel_());
    Recalculate();
    return;
  }
  // True means that the rules have dealt with the command and the base class must not see it
  // again.
  if (command_(id, notifyCode)) return;
  TDialogDane::ItemCommand(id, notifyCode);
}

TDialogPS::TDialogPS(QWidget* owner, TPolaczPS& connection, std::function<void()> changed)
    : TBaseInputDialog(owner, kTemplateColumnBaseInput, connection,
                       changed ? std::move(changed) : OwnerChangedNotice(owner)) {
  // The sketch is a Qt child of the dialog and is deleted with it. The rules get items_, which the
  // base constructor has already made.
  sketch_ = new TRysPS(this, connection);
  rules_ = std::make_unique<ColumnBaseInputRules<TPolaczPS>>(connection, *items_);
  setup_ = [this] { rules_->Setup(); };
  command_ = [this](int id, int code) { return rules_->Command(id, code); };
  close_ = [this] { return rules_->Close(); };
  // The channel is looked up at each call, so an object replaced in the meantime is found; Channel
  // must not be null by then.
  channel_ = [&connection]() -> fs::TProfil& { return *connection.Channel; };
}

TDialogPSU::TDialogPSU(QWidget* owner, TPolaczPSo& connection, std::function<void()> changed)
    : TBaseInputDialog(owner, kTemplateColumnBase1985Input, connection,
                       changed ? std::move(changed) : OwnerChangedNotice(owner)) {
  // The same wiring as in TDialogPS, with the sketch and the rules for the 1985 kind. All four
  // callbacks must be set before the window is set up.
  sketch_ = new TRysPSU(this, connection);
  rules_ = std::make_unique<ColumnBaseInputRules<TPolaczPSo>>(connection, *items_);
  setup_ = [this] { rules_->Setup(); };
  command_ = [this](int id, int code) { return rules_->Command(id, code); };
  close_ = [this] { return rules_->Close(); };
  channel_ = [&connection]() -> fs::TProfil& { return *connection.Channel; };
}

void RegisterColumnBaseDialogs() {
  RegisterKindDialogs(kKindColumnBase, [](TDialogGL& owner, TPolacz0& connection, int item) {
    auto* base = dynamic_cast<TPolaczPS*>(&connection);
    // A connection of another class opens nothing. The dialogs live on the stack, and exec()
    // returns only when they are closed.
    if (base == nullptr) return;
    if (item == kItemInputDialog) {
      TDialogPS dialog(&owner, *base);
      dialog.exec();
    } else if (item == kItemResultsDialog) {
      TDialogPSWyn dialog(&owner, *base);
      dialog.exec();
    }
  });
  RegisterKindDialogs(kKindColumnBase1985, [](TDialogGL& owner, TPolacz0& connection, int item) {
    auto* base = dynamic_cast<TPolaczPSo*>(&connection);
    if (base == nullptr) return;
    if (item == kItemInputDialog) {
      TDialogPSU dialog(&owner, *base);
      dialog.exec();
    } else if (item == kItemResultsDialog) {
      TDialogPSUWyn dialog(&owner, *base);
      dialog.exec();
    }
  });
}

}  // namespace jointdes::kinds
