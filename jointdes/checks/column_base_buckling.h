#pragma once
// The buckling data of a column base's column, refreshed before every
// check: the column's buckling record comes from framecalc over the link,
// the buckling coefficients from the design kernel's routines. Both sit
// behind ColumnBucklingLink, so the checks run in tests with a fake.
#include <array>
#include <cstdint>
#include <optional>

namespace jointdes {
struct KindContext;
}

namespace jointdes::checks {

class TPolaczPS;

// Source of the buckling lengths in the column's steel record.
inline constexpr std::uint8_t kBucklingFromCode = 0;      // "PNDlugoscWyb"
inline constexpr std::uint8_t kBucklingFromAnalysis = 1;  // "DlugoscWyb"
inline constexpr std::uint8_t kBucklingNone = 2;

inline constexpr std::uint16_t kTextNoBucklingLength = 310;
inline constexpr std::uint16_t kTextNoCodeBucklingLength = 338;
inline constexpr std::int32_t kBarTypeQuiet = 22;  // no buckling-length messages

// What a request brought.
struct BucklingReply {
  enum class Outcome { Answer, NoData, LinkFailed };
  Outcome Result = Outcome::NoData;
  // The record's reals at offsets 8, 16 and 24.
  std::array<double, 3> Values{};
  // LinkFailed: the text that tells the user.
  std::uint16_t FailureText = 0;
};

// The column's slenderness from the design kernel's buckling routines.
struct ColumnSlenderness {
  double Lambda1 = 0, Lambda2 = 0;  // relative slendernesses, principal axes
  double Phi1 = 1, Phi2 = 1;        // buckling coefficients
  double AxisAngle = 0;             // of the principal axes, degrees
  double Psi = 1;                   // the section's local-buckling factor ψ
  int SectionClass = 0;             // of its walls along the bar; 0 when not sought
};

class ColumnBucklingLink {
 public:
  virtual ~ColumnBucklingLink() = default;
  // The column's steel record as the link holds it; nothing when there is
  // none for the current bar.
  virtual std::uint8_t* SourceByte() = 0;
  virtual std::int32_t ElementNumber() const = 0;
  virtual std::int32_t BarTypeCode() const = 0;
  // Stores the three buckling values into the steel record (six-byte reals).
  virtual void SetBucklingValues(const std::array<double, 3>& values) = 0;
  // REQUEST of "PNDlugoscWyb" (codeFormulas) or "DlugoscWyb" on the bar's topic.
  virtual BucklingReply Request(std::int32_t element, bool codeFormulas) = 0;
  // Buckling coefficient of the bar's ends, the section's walls and class
  // and the column's buckling data for the base's section and forces.
  virtual ColumnSlenderness Evaluate(const TPolaczPS& base) = 0;
};

// The buckling request both column bases make before their check: when the
// column's steel record takes its buckling lengths from framecalc, asks for
// them and stores them, or stores none after telling the user why (a failed
// conversation lets the check go on without them). False when the link holds
// no steel record for the current bar.
[[nodiscard]] bool RequestColumnBucklingLengths(ColumnBucklingLink& link);
// The base's buckling coefficient from the coefficients in the principal axes.
double BaseBucklingFactor(const ColumnSlenderness& s);

// LoadColumnBaseData: BucklingFactor, RelSlenderness and BucklingMoment of
// the base, and the steel record's buckling values. A failed conversation
// shows its text and leaves the base without buckling data for this run;
// the program goes on.
void LoadColumnBaseData(TPolaczPS& base, ColumnBucklingLink& link);
// With the context's link; nothing but the reset of the values without one.
void LoadColumnBaseDataPS(TPolaczPS& base, const KindContext& context);

}  // namespace jointdes::checks
