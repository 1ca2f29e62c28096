// The library's entry points.
#include <QApplication>
#include <QWidget>
#include <memory>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/ui/message_box_presenter.h"
#include "loadcat/forms/ui/form_routines.h"
#include "loadcat/loadcat_api.h"
#include "loadcat/schedule/schedule.h"
#include "loadcat/ui/main_form.h"
#include "loadcat/ui/schedule_window.h"

namespace {

// The library's message boxes go through the kernel's presenter: a host
// that installed its own keeps it, otherwise the Qt box shows them.
void EnsureMessagePresenter() {
  namespace kernel = framecalc::kernel;
  kernel::MessageBoxPresenter host = kernel::SetMessageBoxPresenter(kernel::ExecMessageBox);
  if (host) kernel::SetMessageBoxPresenter(std::move(host));
}

}  // namespace

extern "C" {

void Edycja(void* /*app*/, std::uint32_t /*appHandle*/, std::uint8_t modal, const char* folder) {
  // The caller's application object is this process's QApplication.
  if (QApplication::instance() == nullptr) return;
  EnsureMessagePresenter();
  auto form = std::make_unique<loadcat::TfrmMain>();
  // The decimal-key hook lives as long as the editor's window.
  QApplication::instance()->installEventFilter(new loadcat::DecimalKeyHook(form.get()));
  if (folder != nullptr) form->OpenSchedule(folder);
  if (modal != 0) {
    form->exec();
    return;
  }
  form->setAttribute(Qt::WA_DeleteOnClose);
  form.release()->show();
}

std::int32_t Pobierz(void* /*app*/, std::uint32_t /*handle*/, std::uint8_t /*modal*/, const char* folder,
                     std::int32_t unitFamily, std::int32_t id, std::uint8_t* record) {
  if (QApplication::instance() == nullptr || folder == nullptr || record == nullptr) return 0;
  std::unique_ptr<loadcat::Schedule> doc = loadcat::Schedule::OpenForEdit(folder);
  if (!doc) return 0;
  EnsureMessagePresenter();
  loadcat::TfrmZestawienie window(std::move(doc));
  QApplication::instance()->installEventFilter(new loadcat::DecimalKeyHook(&window));
  window.SetPickMode(unitFamily, id);
  if (window.exec() != QDialog::Accepted || !window.Picked()) return 0;
  const loadcat::TZestaw picked = *window.Picked();
  std::copy(picked.Bytes.begin(), picked.Bytes.end(), record);
  return 1;
}

std::int32_t PobierzWszystkie(void* /*app*/, std::uint32_t /*handle*/, const char* folder, LoadcatRecordSink add,
                              void* context) {
  if (folder == nullptr || add == nullptr) return 0;
  std::unique_ptr<loadcat::Schedule> doc = loadcat::Schedule::OpenReadOnly(folder);
  if (!doc) return 0;
  const std::vector<loadcat::TZestaw> all = doc->Records();
  for (const loadcat::TZestaw& z : all) add(context, z.Bytes.data());
  return all.empty() ? 0 : 1;
}

}  // extern "C"
