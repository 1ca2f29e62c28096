#pragma once
// A design of bar 1 (3 m between nodes 1 and 2, over sections of the
// table) for the design dialog's window tests, and a link to framecalc that
// records what the dialog asked of it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "concdesold/checks/testing/old_member_fixture.h"
#include "concdesold/dialog/ui/dialog_zelbet84.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section_table.h"
#include "rcdesign/model/testing/rc_fixtures.h"

namespace concdesold::testing {

inline constexpr std::uint32_t Bit(char c) { return 1u << (c - 'A' + 1); }

// What the dialog asked of framecalc.
struct RecordingLink final : DesignLink84 {
  void PokeActiveGroups(const rcdesign::LoadSetPair& groups) override { pokes.push_back(groups); }
  void RequestMemberData(rcdesign::ZelbetRecord&) override { ++requests; }
  void PostToHost(std::intptr_t wParam, std::intptr_t lParam) override { posts.emplace_back(wParam, lParam); }
  bool PokeSections(const platform::Bytes& block) override {
    sectionPokes.push_back(block);
    return answerSections;
  }
  std::optional<platform::Bytes> RequestBuckling(const std::string& item) override {
    bucklingRequests.push_back(item);
    return buckling;
  }
  std::vector<rcdesign::LoadSetPair> pokes;
  std::vector<platform::Bytes> sectionPokes;
  std::vector<std::string> bucklingRequests;
  std::optional<platform::Bytes> buckling;
  bool answerSections = true;
  int requests = 0;
  std::vector<std::pair<std::intptr_t, std::intptr_t>> posts;
};

// Bar 1 of 3 m between nodes 1 and 2 over a section of the table, with
// groups A and B defined and A active.
struct DesignDialogTest : ::testing::Test {
  explicit DesignDialogTest(double startDepth = 500, double endDepth = 500)
      : fixture(rcdesign::testing::ConcreteSection('B', {.h = startDepth, .s = 300})) {
    framecalc::sections::SectionTable().ClearAll();
    startSlot = framecalc::sections::SectionTable().Append(
        rcdesign::testing::ConcreteSection('B', {.h = startDepth, .s = 300}));
    endSlot = startDepth == endDepth ? startSlot
                                     : framecalc::sections::SectionTable().Append(
                                           rcdesign::testing::ConcreteSection('B', {.h = endDepth, .s = 300}));
    framecalc::model::TModelTables& m = fixture.bar.tables;
    m.NodeCount = m.NodeRecordCount = 2;
    m.Node(1).X = 0;
    m.Node(2).X = 3;
    m.Bar(1).NodeA = 1;
    m.Bar(1).NodeB = 2;
    m.Bar(1).SectionA = startSlot;
    m.Bar(1).SectionB = endSlot;
    fixture.context.Shared.Member.StartSection = framecalc::sections::SectionTable().Get(startSlot);
    fixture.context.Shared.Member.EndSection = framecalc::sections::SectionTable().Get(endSlot);
    fixture.context.Shared.ActiveLoadSet = {Bit('A'), 0};
    session.Context = &fixture.context;
    session.Record = &fixture.record;
    session.State = &fixture.rec;
    session.Link = &link;
    session.BarNumber = 7;
    session.StartSlot = startSlot;
    session.EndSlot = endSlot;
    session.X = 1.5;
    session.DefinedGroups = Bit('A') | Bit('B');
  }
  ~DesignDialogTest() override { framecalc::sections::SectionTable().ClearAll(); }

  OldMemberFixture fixture;
  RecordingLink link;
  DesignSession84 session;
  int startSlot = 0;
  int endSlot = 0;
};

}  // namespace concdesold::testing
