#pragma once
// The fixture of cellbeam's and wavebeam's front tests over framecalc's
// service in the design host: the boxes caught, a working folder and a
// settings store of the test's own, the program's front and design form
// made over the host, its command run and its pokes of the design item.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QByteArray>
#include <QtGlobal>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "designmodule/blocks/task_blocks.h"
#include "designshell/ui/printview_binding.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/message_journal.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/sections/material_list.h"
#include "platform/core/settings_store.h"
#include "tests/designhost/design_host.h"

namespace beamdesign::testing {

class TFrontOverHostBase : public ::testing::Test {
 protected:
  // `folderPrefix` names the test's working folder; `item` the design item
  // the program pokes.
  TFrontOverHostBase(std::string folderPrefix, std::string item);

  void SetUp() override;
  void TearDown() override;

  // The pokes of the program's design item.
  std::vector<designhost::TPoked> Pokes() const;
  // `command` with "{n}" replaced by the host's window number.
  std::string CommandText(const std::string& command) const;
  // The real program at `programPath` run on `command` while the host
  // never answers the model block of bar `bar`: it must end by itself,
  // with the broken link's text and nothing poked.
  void ExpectSilentFramecalcEndsTheProgram(const std::string& programPath, const std::string& command, int bar);

  std::string folderPrefix_;
  std::string item_;
  framecalc::kernel::MessageBoxPresenter previous_;
  framecalc::kernel::WorkingFolderProvider folder_;
  std::vector<std::string> boxes_;
  designhost::TDesignHost host_;
  std::filesystem::path dir_;
  std::unique_ptr<platform::SettingsStore> store_;
};

inline TFrontOverHostBase::TFrontOverHostBase(std::string folderPrefix, std::string item)
    : folderPrefix_(std::move(folderPrefix)), item_(std::move(item)) {}

inline void TFrontOverHostBase::SetUp() {
  previous_ = framecalc::kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
    boxes_.push_back(text);
    return framecalc::kernel::kIdOk;
  });
  dir_ = std::filesystem::temp_directory_path() / (folderPrefix_ + std::to_string(::getpid()));
  std::filesystem::create_directories(dir_);
  store_ = std::make_unique<platform::SettingsStore>(dir_ / "registry.ini");
  framecalc::kernel::Parametry2D();
  folder_ = framecalc::kernel::SetWorkingFolderProvider([this] { return dir_.string(); });
}

inline void TFrontOverHostBase::TearDown() {
  host_.Stop();
  framecalc::kernel::SetWorkingFolderProvider(folder_);
  std::filesystem::remove_all(dir_);
  framecalc::kernel::SetMessageBoxPresenter(previous_);
}

inline std::vector<designhost::TPoked> TFrontOverHostBase::Pokes() const {
  std::vector<designhost::TPoked> out;
  for (const auto& p : host_.Pokes())
    if (p.Item == item_) out.push_back(p);
  return out;
}

inline std::string TFrontOverHostBase::CommandText(const std::string& command) const {
  std::string text = command;
  const std::string h = std::to_string(host_.Handle());
  for (std::size_t at; (at = text.find("{n}")) != std::string::npos;) text.replace(at, 3, h);
  return text;
}

inline void TFrontOverHostBase::ExpectSilentFramecalcEndsTheProgram(const std::string& programPath,
                                                                     const std::string& command, int bar) {
  ASSERT_TRUE(host_.Start());
  // The program's working folder holds the material library of the frame.
  platform::SettingsStore::SetUserFile(dir_ / "registry.ini");
  framecalc::kernel::Parametry2DModel options = framecalc::kernel::Parametry2D();
  options.FolderRoboczy = dir_.string() + "/";
  options.SaveToRegistry();
  platform::SettingsStore::SetUserFile({});
  framecalc::kernel::ResetParametry2D();
  ASSERT_TRUE(framecalc::sections::MaterialList().SaveToFile(dir_ / "Mater32.lib"));
  host_.SetFault("Dane32", designhost::TItemFault::kSilent, bar);
  host_.KeepProgramOutput();
  qputenv("FC_DESIGN_SCRIPTED", "1");
  qputenv("FC_DESIGN_ANSWER_MS", "300");
  qputenv("FC_SETTINGS_FILE", QByteArray::fromStdString((dir_ / "registry.ini").string()));
  const bool started = host_.StartProgram(programPath);
  qunsetenv("FC_SETTINGS_FILE");
  qunsetenv("FC_DESIGN_ANSWER_MS");
  if (started) host_.Execute(command);
  qunsetenv("FC_DESIGN_SCRIPTED");
  ASSERT_TRUE(started);
  EXPECT_EQ(host_.WaitForProgram(20000), 0);
  const auto& journal = host_.Journal();
  EXPECT_NE(std::find(journal.begin(), journal.end(), "silent Dane32 " + std::to_string(bar)), journal.end());
  EXPECT_NE(host_.ProgramOutput().find("Połączenie DDE zostało zerwane."), std::string::npos) << host_.ProgramOutput();
  EXPECT_EQ(host_.ProgramOutput().find("Nie można ustanowić połączenia DDE."), std::string::npos)
      << host_.ProgramOutput();
  EXPECT_TRUE(Pokes().empty());
}

template <class TFront, class TForm>
class TFrontOverHost : public TFrontOverHostBase {
 protected:
  using TFrontOverHostBase::TFrontOverHostBase;

  void TearDown() override {
    front_.reset();
    form_.reset();
    TFrontOverHostBase::TearDown();
  }

  // After the frame is built: the host started, the form and the front made
  // over it, the form shown by counting, filling and `duringForm_`.
  void StartFront() {
    ASSERT_TRUE(host_.Start());
    form_ = std::make_unique<TForm>(nullptr, store_.get());
    front_ = std::make_unique<TFront>(1, host_.Handle());
    front_->SetDesignForm(form_.get(), printview_);
    front_->ShowDesignForm = [this](TForm& form) {
      ++shown_;
      form.FormShow();
      if (duringForm_) duringForm_(form);
    };
  }

  void Run(const std::string& command) { front_->ServerExecuteMacro({CommandText(command)}); }

  // The program's printview, never bound unless a test binds it.
  designshell::TPrintviewBinding printview_;
  std::unique_ptr<TForm> form_;
  std::unique_ptr<TFront> front_;
  int shown_ = 0;
  std::function<void(TForm&)> duringForm_;
};

}  // namespace beamdesign::testing
