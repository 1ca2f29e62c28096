#pragma once
// The kinds' dialogs over the design host: the host test with the kinds,
// their dialogs and the steels forgotten at its end, and a step run on a
// modal dialog once it is shown.
#include <QApplication>
#include <QTimer>
#include <functional>

#include "framecalc/sections/material_list.h"
#include "jointdes/checks/kind_context.h"
#include "jointdes/dialog/ui/tests/dialog_host.h"

namespace jointdes::testing {

class KindDialogHostTest : public DialogHostTest {
 protected:
  void TearDown() override {
    DialogHostTest::TearDown();
    framecalc::sections::MaterialList().Clear();
  }
  // The material library the host's fixture names.
  static void LoadMaterials() {
    framecalc::sections::MaterialList() =
        framecalc::sections::TMaterialList::CreateFromFile(platform::testing::TestPath("MATERIALS"));
  }
};

// Runs `step` on the modal dialog of type T once it is shown; counts it.
template <typename T>
void OnModal(int& seen, std::function<void(T&)> step) {
  QTimer::singleShot(0, [&seen, step] {
    auto* dialog = dynamic_cast<T*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    ++seen;
    step(*dialog);
  });
}

}  // namespace jointdes::testing
