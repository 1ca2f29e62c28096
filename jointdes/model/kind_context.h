#pragma once
// What the connection kinds compute with besides their own fields: the
// node, the wall lists of the section being looked at, the steel of the
// supporting member, the report language and the chain of connections
// being calculated. The main dialog keeps one for its node run and hands it
// to what calculates; a test builds its own and calculates a kind without
// dialog or DDE.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "designkernel/wall_elements.h"
#include "jointdes/model/connection_base.h"

namespace framecalc::sections {
class TMaterial;
}

namespace jointdes::checks {
class ColumnBucklingLink;
}

namespace jointdes {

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
  checks::ColumnBucklingLink* BucklingLink = nullptr;
  // Connections whose calculation is running, outermost first.
  std::vector<const TPolacz0*> Calculating;

  bool IsCalculating(const TPolacz0* connection) const {
    return std::find(Calculating.begin(), Calculating.end(), connection) != Calculating.end();
  }
};

}  // namespace jointdes
