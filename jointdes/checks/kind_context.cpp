/*
 * Runs connection calculations inside a shared context. Calculate goes through CalculateIn, which
 * puts the connection on the context's chain while CalculateKind works; CalculateSupporting looks
 * at that chain before it starts a supporting connection. Verify needs a supporting steel and
 * looks one up only if the context has none.
 */
#include "jointdes/checks/kind_context.h"

#include <algorithm>

#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"

namespace jointdes::checks {

namespace fs = framecalc::sections;

namespace {

// Pops the connection off the chain however its calculation ends.
class ChainLink {
 public:
  ChainLink(KindContext& context, const TPolacz0* connection) : context_(context) {
    context_.Calculating.push_back(connection);
  }
  ~ChainLink() { context_.Calculating.pop_back(); }
  ChainLink(const ChainLink&) = delete;
  ChainLink& operator=(const ChainLink&) = delete;

 private:
  KindContext& context_;
};

}  // namespace

void RefreshSupportMaterial(KindContext& context, const TPolacz0& active) {
  context.SupportMaterial = nullptr;
  const std::vector<NodeBar>& bars = context.Node.Bars;
  // Bar numbers count from 1. A valid bar without a section leaves the material null; the
  // library's steel is used only when no valid supporting bar is given.
  if (active.SupportingBar >= 1 && active.SupportingBar <= static_cast<std::int32_t>(bars.size())) {
    const fs::TPrzekroj* section =
        fs::SectionTable().Get(bars[static_cast<std::size_t>(active.SupportingBar - 1)].SectionFirst);
    if (section != nullptr) context.SupportMaterial = section->Material;
    return;
  }
  const fs::TMaterialList& list = fs::MaterialList();
  // Position 1 is the list's second entry, hence at least two are needed.
  if (list.Count() > 1) context.SupportMaterial = list.GetMaterial(1);
}

void TKindConnection::Calculate(KindContext& context) { CalculateIn(context); }

bool TKindConnection::Verify(KindContext& context) {
  // An input dialog may verify before the main dialog's first refresh.
  if (context.SupportMaterial == nullptr) RefreshSupportMaterial(context, *this);
  return VerifyIn(context);
}

void TKindConnection::CalculateIn(KindContext& context) {
  ChainLink link(context, this);
  CalculateKind(context);
}

void CalculateSupporting(KindContext& context, TPolacz0& supporting) {
  // Without this test, two connections supporting each other would recurse without end.
  if (context.IsCalculating(&supporting)) return;
  if (auto* kind = dynamic_cast<TKindConnection*>(&supporting)) {
    kind->CalculateIn(context);
  } else {
    supporting.Calculate(context);
  }
}

}  // namespace jointdes::checks
