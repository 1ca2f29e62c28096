#pragma once
// The parameters of the four structure generators (arch by centre, arch by
// chord and rise, frame, truss) and the task's generation record that keeps
// them: a header naming the generator, a colon, CR LF, then blank-separated
// key=value pairs in a fixed order with decimal commas. The record is the
// task's generator text (framecalc/model/generator_text.h), so it is saved
// with the task and the last generator can be run again on its values.
#include <array>
#include <string>
#include <string_view>

namespace framecalc::geometry {

// Arch given by the vector (X, Y) from the circle's centre to its first node
// (length R, direction Alfa in degrees) and the swept angle Beta.
struct Arch1Params {
  int n = 1;
  double X = 0, Y = 0, R = 0, Alfa = 0, Beta = 0;
  int Section = 1;
};

// Arch given by its chord (X, Y) from the first node to the last (length L,
// direction Alfa in degrees) and its rise f, left of the chord when positive.
struct Arch2Params {
  int n = 1;
  double X = 0, Y = 0, L = 0, f = 0, Alfa = 0;
  int Section = 1;
};

// Support kinds the frame can give its column feet.
inline constexpr int kFramePinned = 1;
inline constexpr int kFrameFixed = 2;
// Bay and storey list texts are kept to this many characters.
inline constexpr std::size_t kFrameListTextMax = 128;

struct FrameParams {
  int nx = 1, ny = 1;
  int ColumnSection = 1, BeamSection = 1;
  bool Supports = false;
  int SupportKind = kFramePinned;
  std::string BayText = "1,0";
  std::string StoreyText = "1,0";
};

inline constexpr int kTrussTypes = 10;

struct TrussParams {
  int n = 2;
  int Type = 1;
  double B = 0, h1 = 0, h2 = 0, Alfa1 = 0, Alfa2 = 0;
  int SectionTop = 1, SectionBottom = 1, SectionVerticals = 1, SectionDiagonals = 1;
  bool Symmetric = false;
  bool RigidChords = false;
};

// The record texts.
std::string OpisGeneracji(const Arch1Params& p);
std::string OpisGeneracji(const Arch2Params& p);
std::string OpisGeneracji(const FrameParams& p);
std::string OpisGeneracji(const TrussParams& p);

// Reading a record back: the values in their fixed order whatever the keys
// say (the header is not looked at). A record with fewer values leaves the
// rest as they were.
void ReadOpisGeneracji(std::string_view record, Arch1Params& p);
void ReadOpisGeneracji(std::string_view record, Arch2Params& p);
void ReadOpisGeneracji(std::string_view record, FrameParams& p);
void ReadOpisGeneracji(std::string_view record, TrussParams& p);

// A list of lengths: blank-separated items "v" or "k*v" (k copies of v), a
// comma or a point as decimal separator, one blank allowed at the end. The
// first 20 values are stored, the rest zero. False for an empty text, an
// empty item (a leading blank or two blanks in a row) or an item that is not
// a number.
[[nodiscard]] bool ParseLengthList(std::string_view text, std::array<double, 20>& values);

// Width of bay (or height of storey) j = 1, 2, ...: value j when it is one
// of the 20 and not zero, else the width of bay j - 1.
double ListLength(const std::array<double, 20>& values, int j);

}  // namespace framecalc::geometry
