#pragma once
// Puts the characteristic bar results in place of the current ones for its
// scope: the deflection check and the joint end forces read them.
#include <utility>

#include "framecalc/model/model_tables.h"

namespace timbdesold {

class CharacteristicSet {
 public:
  explicit CharacteristicSet(framecalc::model::TModelTables& tables) : tables_(tables) { Swap(); }
  ~CharacteristicSet() { Swap(); }
  CharacteristicSet(const CharacteristicSet&) = delete;
  CharacteristicSet& operator=(const CharacteristicSet&) = delete;

 private:
  void Swap() {
    if (tables_.BarTableCopy) std::swap(tables_.BarTable, tables_.BarTableCopy);
    if (tables_.NodeTableCopy) std::swap(tables_.NodeTable, tables_.NodeTableCopy);
  }
  framecalc::model::TModelTables& tables_;
};

}  // namespace timbdesold
