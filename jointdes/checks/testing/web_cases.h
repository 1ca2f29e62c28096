#pragma once
// The angle-cleat and stiffener connections the drawing, dialog-rule and
// dialog tests start from: beams I 400 (flanges 180 × 12, web 8) at the
// web-connection node; message boxes are recorded.
#include <cstdint>
#include <string>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "jointdes/checks/angle_cleat.h"
#include "jointdes/checks/stiffener.h"
#include "jointdes/checks/testing/web_fixtures.h"

namespace jointdes::checks::testing {

class WebCaseFixture : public WebNodeFixture {
 public:
  WebCaseFixture() {
    section = AddSection(ISection(400, 180, 8, 12));
    saved_ = framecalc::kernel::SetMessageBoxPresenter(
        [this](const std::string&, const std::string& text, unsigned flags) {
          boxes.push_back(text);
          icons.push_back(flags & framecalc::kernel::kMbIconMask);
          return framecalc::kernel::kIdOk;
        });
  }
  ~WebCaseFixture() { framecalc::kernel::SetMessageBoxPresenter(saved_); }

  // A beam bar of the node at the angle (degrees), leaving it or ending there.
  void Beam(double angle, std::int32_t number, bool starts = true) { AddBar(angle, number, starts, section, section); }

  // Cleats 80x80x8, two M16 (d0 18) 70 apart on L = 160; V 50, Vk 40 kN
  // given by hand; drawn to 600 mm.
  TPolaczNKat& Cleat(std::int32_t bar = 1) {
    TPolaczNKat& c = Add<TPolaczNKat>(bar, kKindAngleCleat);
    c.CleatProfile->FNazwa = "80x80x8";
    FindCatalogueProfile(*c.CleatProfile, folder);
    c.BoltDiameterIndex = 2;
    c.BoltPitch = 70;
    c.CleatLength = 160;
    Loaded(c);
    return c;
  }
  // Two M16 (d0 18) of the class 120 apart in one row; loads as above.
  TPolaczNZeb& Stiffener(std::int32_t bar = 1, std::int32_t classIndex = 2) {
    TPolaczNZeb& z = Add<TPolaczNZeb>(bar, kKindStiffener);
    z.BoltDiameterIndex = 2;
    z.BoltClassIndex = classIndex;
    z.BoltPitch = 120;
    Loaded(z);
    return z;
  }

  int section = 0;
  std::vector<std::string> boxes;
  std::vector<unsigned> icons;

 private:
  static void Loaded(TPolacz0& c) {
    c.ForcesGiven = 1;
    c.BindToBar();
    c.V1 = 50;
    c.V2 = 40;
    c.DrawnEnd = 600;
  }

  framecalc::kernel::MessageBoxPresenter saved_;
};

}  // namespace jointdes::checks::testing
