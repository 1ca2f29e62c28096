/*
 * Tests the text helpers behind the reports on short strings, with no connection calculated:
 * escaping of user text for RTF, relation signs, choosing a part of a (*Name first*|*second*)
 * block, and filling $name$ fields, the weld group's and the drawing's among them. Most helpers
 * change the string they are given, so some tests use the same text or weld group again and depend
 * on the order of their steps.
 */
#include "jointdes/report/report_frame.h"

#include <gtest/gtest.h>

namespace jointdes::report {
namespace {

TEST(RtfUserText, EscapesAndKeepsTheWholeText) {
  EXPECT_EQ(RtfUserText("Hala {A}\\B"), "Hala \\{A\\}\\\\B");
  // Polish letters are cp1250 bytes; others go as \uN?.
  EXPECT_EQ(RtfUserText("Łódź"), "\xA3\xF3" "d\x9F");
  // The euro sign has a place in cp1250, byte 80, and needs no escape; the Cyrillic letter has
  // none.
  EXPECT_EQ(RtfUserText("Ж€"), "\\u1046?\x80");
  // RTF takes signed 16-bit numbers, so a character beyond that range goes as two surrogates: D83D
  // is 55357 - 65536 = -10179 and DE00 is 56832 - 65536 = -8704.
  EXPECT_EQ(RtfUserText("\xF0\x9F\x98\x80"), "\\u-10179?\\u-8704?");
  const std::string longName(5000, 'x');
  EXPECT_EQ(RtfUserText(longName), longName);
}

TEST(RtfSignText, SignsAsUnicodeEscapes) {
  EXPECT_EQ(RtfSignText("2×10³ m²"), "2\\u215?10\\u179? m\\u178?");
}

TEST(Rel, ToleranceOfTheRelationSigns) {
  struct Case {
    double a, b;
    std::string_view sign;
  };
  // The tolerance lies between 1e-5 and 2e-5: a value short by the first still counts as reached,
  // one short by the second does not. Equal values print >.
  for (const Case c : {Case{1, 1, " > "}, Case{1 - 1e-5, 1, " > "}, Case{1 - 2e-5, 1, " < "}, Case{2, 1, " > "}}) {
    EXPECT_EQ(Rel(c.a, c.b), c.sign) << c.a;
  }
}

TEST(BoltClassText, FirstAndSecondNumber) {
  EXPECT_EQ(BoltClassText(8), "8.8");
  EXPECT_EQ(BoltClassText(9), "10.9");
  EXPECT_EQ(BoltClassText(11), "");
}

TEST(ResolveBlockGroup, PassesRepeatUntilNothingResolves) {
  // The inner block lies inside the outer one's first part: the first pass
  // resolves A only up to its first separator, B on its own; a later pass
  // needs none. Markers missing from the text are skipped.
  std::string text = "[(*A x(*B y*|*z*)w*|*v*)][(*B q*|*r*)]";
  // The flag picks the part: true keeps the text before the separator, false the text after it. B
  // gives z and r, and A then keeps xzw.
  const BlockMarker group[] = {{"(*B ", false}, {"(*A ", true}, {"(*Missing ", true}};
  ResolveBlockGroup(text, group);
  EXPECT_EQ(text, "[xzw][r]");
  std::string single = "(*M a*|*b*)(*M c*|*d*)";
  ResolveSingleBlock(single, {"(*M ", true});
  EXPECT_EQ(single, "a(*M c*|*d*)");
  std::string prefix = "(*MechX a*|*b*)";
  // Without a space at its end the marker matches every name that begins with it, here MechX.
  const BlockMarker mech[] = {{"(*Mech", false}};
  ResolveBlockGroup(prefix, mech);
  EXPECT_EQ(prefix, "b");
}

TEST(HeadFields, NameEscapedAndSignOfN) {
  ReportContext context;
  context.NodeNumber = 12;
  context.TaskName = "Hala {nr 1}\\stara";
  std::string text = "W$NrWz$ $Nazwa$ $Nazwa$ $~znN$";
  FillHeadName(text, context);
  // A force this small counts as zero and prints +, while 5 prints a minus.
  FillSignOfN(text, HeadValues{.N = 0.000005});
  EXPECT_EQ(text, "W12 Hala \\{nr 1\\}\\\\stara Hala \\{nr 1\\}\\\\stara +");
  std::string minus = "$~znN$";
  FillSignOfN(minus, HeadValues{.N = 5});
  EXPECT_EQ(minus, "-");
}

TEST(WeldGroup, MarkersFollowTheRoundedMoments) {
  ReportContext context;
  WeldGroup weld;
  weld.My = 0.04;
  weld.AxialForce = 10;
  // At one digit 0.04 rounds to 0.0, so the My marker and entry 5 are dropped; at two digits it
  // stays 0.04 and both are kept.
  context.Pictures.Digits = 1;
  auto markers = WeldGroupMarkers(context, weld);
  EXPECT_EQ(markers[2].Marker, "(*My ");
  EXPECT_FALSE(markers[2].Keep);
  EXPECT_FALSE(markers[5].Keep);
  context.Pictures.Digits = 2;
  markers = WeldGroupMarkers(context, weld);
  EXPECT_TRUE(markers[2].Keep);
  EXPECT_TRUE(markers[5].Keep);
  EXPECT_FALSE(markers[4].Keep);  // no Mx
}

TEST(WeldGroup, EmptyStressSumRemovesItsFieldsAndNoShearAreaGivesZero) {
  ReportContext context;
  context.Pictures.Digits = 2;
  WeldGroup weld;
  weld.V = 30;
  weld.TauPar1 = -4;
  weld.TauPar2 = 1;
  weld.TwoPartTauPar = true;
  weld.FdA = 215;
  weld.RatioA = 0.5;
  weld.Area = 100;  // a group, with no weld taking the shear
  std::string text = "[$WSigma$][$WSigmaMax$][$Tau_ll_$][$Tau_ll$][$War93a$][$WSigma$]";
  FillWeldGroupFields(text, context, weld);
  // The two parts add by size, 4 + 1 = 5, and the ratio gives 0.5 · 215 = 107.5. With no moment
  // set the stress sum is empty, and both $WSigma$ fields vanish.
  EXPECT_EQ(text, "[][][0,00][5,00][107,50  < 215][]");
  // Without a weld group nothing was compared: the value alone.
  weld.Area = 0;
  std::string none = "[$War93a$][$War93b$]";
  FillWeldGroupFields(none, context, weld);
  EXPECT_EQ(none, "[0,00][0,00]");
  // A moment with its second moment of area gives the sum a term, so the field now becomes a
  // picture.
  weld.Mx = 2;
  weld.Ix = 1e6;
  std::string withPicture = "$WSigma$";
  FillWeldGroupFields(withPicture, context, weld);
  EXPECT_TRUE(withPicture.starts_with("{\\pict\\wmetafile8"));
}

}  // namespace
}  // namespace jointdes::report

namespace jointdes::report {
namespace {

TEST(PutDrawing, OnlyTheFirstDrawingFieldTakesThePicture) {
  designkernel::DrawingList list;
  std::string text = "[$Rysunek$][$Rysunek$]";
  PutDrawing(text, list, ReportContext{});
  EXPECT_EQ(text, "[$Rysunek$][$Rysunek$]");  // no drawing, no picture
  // One line is enough to draw. The text can be used again because the empty list left it
  // unchanged.
  list.Add<designkernel::TLinia>(designkernel::Point2{0, 0}, designkernel::Point2{100, 50}, 1, designkernel::kPsSolid,
                                 platform::Color{0});
  PutDrawing(text, list, ReportContext{});
  EXPECT_TRUE(text.starts_with("[{\\pict\\wmetafile8"));
  EXPECT_TRUE(text.ends_with("}][$Rysunek$]"));
}

}  // namespace
}  // namespace jointdes::report
