#pragma once
// framecalc's side of a member request: bar 1 of the model as it stands
// (solved), its start and end sections and its buckling code (mu 0.7,
// lengths 4 and 2, no kv), served by a fake link on the bar's topic.
#include <gtest/gtest.h>

#include "designshell/testing/fake_framecalc_link.h"
#include "framecalc/analysis/buckling_records.h"
#include "framecalc/model/packed_blocks.h"
#include "framecalc/sections/section_records.h"

namespace steeldes {

inline void ServeFirstBar(designshell::testing::TFakeFramecalcLink& link, int topic, int startSection,
                          int endSection) {
  platform::Bytes bar(framecalc::model::kPackedBlockSize);
  ASSERT_TRUE(framecalc::model::PackBarData(1, bar));
  link.Serve(topic, "Pret32", bar);
  link.Serve(topic, "Pret32_char", bar);
  platform::Bytes sections;
  ASSERT_TRUE(framecalc::sections::PackBarSections(startSection, endSection, sections));
  link.Serve(topic, "PrzekrojePreta", sections);
  framecalc::analysis::TBucklingRec code;
  code.mu = 0.7, code.ma = 4, code.mb = 2, code.kv = 1e20, code.valid = 1;
  const auto codeBytes = framecalc::analysis::PackBucklingRec(code);
  link.Serve(topic, "PNDlugoscWyb", platform::Bytes(codeBytes.begin(), codeBytes.end()));
}

}  // namespace steeldes
