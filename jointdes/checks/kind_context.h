#pragma once
// What the connection kinds compute with besides their own fields: the
// node, the wall lists of the section being looked at, the steel of the
// supporting member, the report language and the chain of connections
// being calculated. The program keeps one for the node run (ActiveKindContext);
// a test builds its own and calculates a kind without dialog or DDE.
#include <cstdint>
#include <vector>

#include "designkernel/wall_elements.h"
#include "jointdes/model/connection_base.h"

namespace framecalc::sections {
class TMaterial;
}

namespace jointdes::checks {

class ColumnBucklingLink;

struct KindContext {
  explicit KindContext(ConnectionNode& node) : Node(node) {}
  KindContext(const KindContext&) = delete;
  KindContext& operator=(const KindContext&) = delete;

  ConnectionNode& Node;
  designkernel::TSciankaList Walls;
  designkernel::TOtworList Holes;
  designkernel::TSrodnikList InternalWalls;
  // The steel of the supporting member; the main dialog's refresh sets it
  // (RefreshSupportMaterial) before it verifies.
  const framecalc::sections::TMaterial* SupportMaterial = nullptr;
  // Item index 0..4 of the report languages.
  std::int32_t ReportLanguage = 0;
  // How the column bases ask framecalc for buckling lengths; none in tests
  // that do not set one. Not owned.
  ColumnBucklingLink* BucklingLink = nullptr;
  // Connections whose calculation is running, outermost first.
  std::vector<const TPolacz0*> Calculating;

  bool IsCalculating(const TPolacz0* connection) const;
};

// The context of the node run, over the current node; the report language
// follows the options whenever it is asked for.
KindContext& ActiveKindContext();
// A fresh one (tests, each node run).
void ResetKindContext();

// The supporting member's steel for the active connection: the material of
// the supporting bar's section at its first end, else the library's
// material at position 1 (none when the library is shorter).
void RefreshSupportMaterial(KindContext& context, const TPolacz0& active);

// The base of the kinds that calculate in a context. Calculate and Verify
// run in the active context; Verify takes the connection's own supporting
// steel when no refresh has set one yet.
class TKindConnection : public TPolacz0 {
 public:
  using TPolacz0::TPolacz0;

  void Calculate() override;
  [[nodiscard]] bool Verify() override;

  // Runs the kind's calculation as a link of the context's chain.
  void CalculateIn(KindContext& context);
  [[nodiscard]] virtual bool VerifyIn(KindContext& context) = 0;

 protected:
  virtual void CalculateKind(KindContext& context) = 0;
};

// Calculates a supporting connection from within another's calculation.
// A connection already being calculated in this chain is left alone, so
// connections that support each other in a ring end; a plain TPolacz0 runs
// its own Calculate.
void CalculateSupporting(KindContext& context, TPolacz0& supporting);

// Sets a status only while none is set: the first failed check decides.
inline void SetStatus(std::int32_t& status, std::int32_t number) {
  if (status == 0) status = number;
}

inline constexpr std::int32_t kStatusCorrect = 870;

}  // namespace jointdes::checks
