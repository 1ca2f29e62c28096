#pragma once
// The weld-size boxes of the connection dialogs take a size: a number not
// below zero. A minus sign is refused as it is typed, and a text that is no
// such number when the box is left, with the kit's wrong-character message;
// the box keeps its value.
#include <memory>
#include <string>
#include <string_view>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/ui/res_dialog.h"
#include "framecalc/kernel/validators.h"

namespace jointdes::dialog {

class SizeValidator final : public framecalc::kernel::TFilterValidator {
 public:
  SizeValidator() : framecalc::kernel::TFilterValidator(std::string_view("+,.0123456789Ee")) {}
  [[nodiscard]] bool ValidText(const std::string& text) override {
    return AllCharsValid(text) && framecalc::kernel::IsFloatText(text);
  }
};

// A size that cannot be nothing (a plate's thickness or side): a number
// above zero.
class PositiveSizeValidator final : public framecalc::kernel::TFilterValidator {
 public:
  PositiveSizeValidator() : framecalc::kernel::TFilterValidator(std::string_view("+,.0123456789Ee")) {}
  [[nodiscard]] bool ValidText(const std::string& text) override {
    return AllCharsValid(text) && framecalc::kernel::IsFloatText(text) &&
           framecalc::kernel::FloatSign(framecalc::kernel::TextToFloat(text)) > 0;
  }
};

// Gives the dialog's box `id`, when it has one, the size validator.
inline void TakeOnlySizes(framecalc::kernel::TResDialog& dialog, int id) {
  if (auto* box = dialog.ItemAs<framecalc::kernel::TEditV>(id)) box->SetValidator(std::make_unique<SizeValidator>());
}

// The same with sizes above zero only.
inline void TakeOnlyPositiveSizes(framecalc::kernel::TResDialog& dialog, int id) {
  if (auto* box = dialog.ItemAs<framecalc::kernel::TEditV>(id)) {
    box->SetValidator(std::make_unique<PositiveSizeValidator>());
  }
}

}  // namespace jointdes::dialog
