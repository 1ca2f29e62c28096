#pragma once
// A small frame for the joint tests: nodes at given points (m), bars
// between them, timber sections of one rectangle or tube, and a context
// whose messages are collected.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "designmodule/kernel/tests/profile_test_support.h"
#include "timbdes/checks/joints/joint_kinds.h"

namespace timbdes::testing {

class JointFixture : public designmodule::testing::ProfileTest {
 protected:
  void SetUp() override {
    designmodule::testing::ProfileTest::SetUp();
    timber_->FRoK = 380;
    ctx_.Task = &task_;
    ctx_.Kmod = 0.8;
    ctx_.PlateSteelFd = 215;
    ctx_.Status = [this](const std::string& text) { messages_.push_back(text); };
  }

  // A section of one rectangle h deep in the frame's plane and b thick,
  // its profile turned by `angle`, of section kind `kind`.
  int Rectangle(double h, double b, double angle = 0, std::uint8_t kind = 0) {
    auto p = designmodule::testing::ProfileWith('B', designmodule::kProductionUserDefined, h, b);
    p->Material = timber_;
    p->Angle = angle;
    EXPECT_TRUE(p->CalcProperties());
    return AddSection(std::move(p), kind);
  }
  // A round tube of diameter d and wall t.
  int Tube(double d, double t) {
    auto p = designmodule::testing::ProfileWith('R', designmodule::kProductionUserDefined, d, 0, t);
    p->Material = timber_;
    EXPECT_TRUE(p->CalcProperties());
    return AddSection(std::move(p), 0);
  }
  int AddSection(std::unique_ptr<designmodule::TProfil> p, std::uint8_t kind) {
    auto s = std::make_unique<designmodule::TPrzekroj>();
    s->Material = timber_;
    s->Profiles.Add(std::move(p));
    EXPECT_TRUE(s->ComputeProperties(false, false));
    s->Kind = kind;
    task_.Przekroje.Add(std::move(s));
    return task_.Przekroje.Count() - 1;
  }
  int Node(double x, double y) {
    nodes_.push_back({x, y});
    task_.Wezly.push_back(std::make_unique<designmodule::TWezel>());
    return static_cast<int>(nodes_.size()) - 1;
  }
  // A bar from node a to node b with its sections at a and b.
  int Bar(int a, int b, int sectionA, int sectionB) {
    auto bar = std::make_unique<designmodule::TPret>();
    bar->NodeA = a;
    bar->NodeB = b;
    bar->SectionA = sectionA;
    bar->SectionB = sectionB;
    const double dx = nodes_[b].X - nodes_[a].X, dy = nodes_[b].Y - nodes_[a].Y;
    bar->L = std::hypot(dx, dy);
    bar->Cos = dx / bar->L;
    bar->Sin = dy / bar->L;
    task_.AddPret(std::move(bar));
    return static_cast<int>(task_.Prety.size()) - 1;
  }
  // A bar from node a to a new node at `length` m and `degrees` from it.
  int BarAt(int a, double degrees, double length, int section) {
    const double r = degrees * std::numbers::pi / 180;
    const int b = Node(nodes_[a].X + length * std::cos(r), nodes_[a].Y + length * std::sin(r));
    return Bar(a, b, section, section);
  }

  designmodule::TZadanie task_;
  TJointContext ctx_;
  std::vector<designmodule::TModelPoint> nodes_;
  std::vector<std::string> messages_;
};

}  // namespace timbdes::testing
