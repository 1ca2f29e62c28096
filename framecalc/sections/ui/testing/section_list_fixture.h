#pragma once
// Shared set-up of the section list and material library tests: a main
// window that records the model-changed flags it receives, recorded
// message boxes with a scripted answer, and bars on given sections.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/process_state.h"
#include "framecalc/sections/testing/process_state.h"
#include "platform/qt/window_messages.h"

namespace framecalc::sections::testing {

class ModelChangedRecorder : public platform::WithWindowMessages<QWidget> {
 public:
  std::vector<std::intptr_t> Flags;
  std::optional<std::intptr_t> HandleWindowMessage(int message, std::intptr_t, std::intptr_t lParam) override {
    if (message == platform::kMsgModelChanged) Flags.push_back(lParam);
    return 0;
  }
};

class SectionUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kernel::SetApplicationMainForm(&main_);
    previous_ = kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
      boxes_.push_back(text);
      return answer_;
    });
  }
  void TearDown() override {
    kernel::SetMessageBoxPresenter(previous_);
    kernel::SetApplicationMainForm(nullptr);
  }

  // Bars with the given start and end sections.
  static void AddBars(const std::vector<std::pair<int, int>>& sections) {
    for (const auto& [a, b] : sections) {
      model::TPretRec bar;
      bar.SectionA = a;
      bar.SectionB = b;
      EXPECT_GT(model::AddBar(bar), 0);
    }
  }
  static std::vector<std::pair<int, int>> BarSections() {
    std::vector<std::pair<int, int>> out;
    for (int b = 1; b <= model::Model().BarCount; ++b) out.emplace_back(model::Model().Bar(b).SectionA, model::Model().Bar(b).SectionB);
    return out;
  }
  // Runs `act` once the modal loop that the next call enters is running.
  static void Soon(std::function<void()> act) { QTimer::singleShot(0, std::move(act)); }
  // Closes the modal window that is open by then (a nested editor).
  static void CloseModalSoon() {
    QTimer::singleShot(0, [] {
      if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
  }

  ModelChangedRecorder main_;
  std::vector<std::string> boxes_;
  int answer_ = kernel::kIdYes;
  kernel::MessageBoxPresenter previous_;
};

}  // namespace framecalc::sections::testing
