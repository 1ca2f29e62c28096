#pragma once
// Design strengths of the 1984 code from the library values of the chosen
// materials and the factors of the design record, the steel class by name,
// the limit relative depth of the compression zone and the anchorage length
// of a main bar. Each call reads the record afresh. MPa unless said.
#include <string_view>

#include "concdesold/checks/design_context.h"
#include "rcdesign/model/zelbet_record.h"

namespace concdesold {

// The concrete and steels of the record; std::out_of_range for an index
// outside the lists.
const framecalc::sections::TBeton84Mat& Concrete84(const rcdesign::ZelbetRecord& design, const DesignContext& context);
const framecalc::sections::TStalZbr84Mat& MainSteel84(const rcdesign::ZelbetRecord& design,
                                                      const DesignContext& context);
const framecalc::sections::TStalZbr84Mat& StirrupSteel84(const rcdesign::ZelbetRecord& design,
                                                         const DesignContext& context);

// mb1·mb2·mb3·mb4 divided in turn by gb1, gb2 and gb3.
double ConcreteFactorKb(const rcdesign::ZelbetRecord& design);

double BetonRbk(const rcdesign::ZelbetRecord& design, const DesignContext& context);
double BetonRbzk(const rcdesign::ZelbetRecord& design, const DesignContext& context);  // unfactored
double BetonRbo(const rcdesign::ZelbetRecord& design, const DesignContext& context);   // unfactored Rb
double BetonRb(const rcdesign::ZelbetRecord& design, const DesignContext& context);
double BetonRbz(const rcdesign::ZelbetRecord& design, const DesignContext& context);
double BetonRbb(const rcdesign::ZelbetRecord& design, const DesignContext& context);
double BetonRbbz(const rcdesign::ZelbetRecord& design, const DesignContext& context);
double StalRak(const rcdesign::ZelbetRecord& design, const DesignContext& context);
double StalRa(const rcdesign::ZelbetRecord& design, const DesignContext& context);
double StalRaStrzemion(const rcdesign::ZelbetRecord& design, const DesignContext& context);

// 0 "A-0", 1 "A-I", 2 "A-II", 3 "A-III", 4 "A-IIIN" in any case; 5 any other name.
int SteelClassIndex(std::string_view className);

// The limit relative depth ξgr by steel class and Rbk.
double KsiGrFor(int steelClass, double rbk);
double ComputeKsiGr(const rcdesign::ZelbetRecord& design, const DesignContext& context);

// Anchorage length (m) of a bar of diameter d (mm) by steel class and Rbk.
double AnchorageLengthFor(int steelClass, double rbk, double d);
double BarAnchorageLength(const rcdesign::ZelbetRecord& design, const DesignContext& context, double d);

}  // namespace concdesold
