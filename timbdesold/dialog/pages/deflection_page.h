#pragma once
// The serviceability page: the deflection limit picked as a fraction of the
// span ("Dowolne": none), the condition as the page shows it and the
// deflection chapter.
#include <optional>
#include <string>

#include "timbdesold/checks/results_record.h"
#include "timbdesold/model/design_record.h"
#include "timbdesold/report/formula_pictures.h"

namespace framecalc::sections {
class TMaterial;
}

namespace timbdesold::pages {

// The combo's text of a limit: "Dowolne" for none, else "L/" and the
// divisor.
std::string DeflectionLimitText(int index);

// span / divisor; nothing for "Dowolne" and for an index outside 0 to 9,
// which reads as "Dowolne".
std::optional<double> DeflectionLimitValue(double span, int index);

// f, " < " when below the limit (always without one), else " > ", then the
// limit ("INF" without one).
std::string DeflectionConditionText(double f, std::optional<double> limit);

struct DeflectionChapter {
  int SectionKind = 0;
  int Digits = 3;
};
// Fills the "<12>" block. Without a limit its fields are emptied.
void WriteDeflectionChapter(std::string& text, const framecalc::sections::TMaterial* material,
                            const TDaneDrewna& record, const TWynikiDrewna& results, const DeflectionChapter& data,
                            const report::PictureContext& pictures);

}  // namespace timbdesold::pages
