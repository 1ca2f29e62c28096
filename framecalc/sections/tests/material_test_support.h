#pragma once
// Shared set-up of the material tests: a fresh library state, a temporary
// working folder (the message journal goes there) and recorded message boxes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/message_journal.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/testing/process_state.h"
#include "platform/core/binary_stream.h"
#include "platform/core/cp1250.h"
#include "platform/core/file_stream.h"
#include "platform/testing/temp_dir.h"

namespace framecalc::sections::testing {

struct ShownBox {
  std::string text;
  unsigned flags;
};

class MaterialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldFolder_ = kernel::SetWorkingFolderProvider([this] { return dir_.Path().string() + "/"; });
    oldPresenter_ = kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned flags) {
      shown_.push_back({text, flags});
      return kernel::kIdOk;
    });
  }
  void TearDown() override {
    kernel::SetMessageBoxPresenter(oldPresenter_);
    kernel::SetWorkingFolderProvider(oldFolder_);
  }

  std::filesystem::path Path(const std::string& name) const { return dir_ / name; }

  // Writes the bytes to a file of the working folder and reads it as a library.
  TMaterialList ReadLibrary(const platform::Bytes& bytes, const std::string& name = "Mater32.lib") {
    platform::WriteFileBytes(Path(name), bytes);
    return TMaterialList::CreateFromFile(Path(name));
  }

  std::string Journal() const {
    std::ifstream in(dir_ / kernel::kMessageJournalName, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return platform::Cp1250ToUtf8(bytes.str());
  }

  platform::testing::TempDir dir_;
  std::vector<ShownBox> shown_;

 private:
  kernel::WorkingFolderProvider oldFolder_;
  kernel::MessageBoxPresenter oldPresenter_;
};

// The header of a library file.
inline void LibraryHeader(platform::BufferWriter& w, std::int32_t version, std::int32_t nextNumber,
                          std::int32_t count) {
  w.I32(version);
  w.I32(nextNumber);
  w.I32(count);
}

// The kind byte and the common part of a record, the values following from `seed`.
inline void CommonRecord(platform::BufferWriter& w, std::uint8_t kind, std::uint16_t numer, const std::string& name,
                         double seed = 1) {
  w.U8(kind);
  w.U16(numer);
  w.U16(static_cast<std::uint16_t>(numer + 1000));
  w.ShortString(name, 30);
  for (int i = 0; i < 6; ++i) w.F64(seed + i);
}

}  // namespace framecalc::sections::testing
