/*
 * Copies the task's bar and node tables into a holder in the context and lets a scope object
 * exchange them with the task's own, so that code reading the task sees another result set. The
 * design set has no holder: Slot returns null for it, storing it or opening a scope on it changes
 * nothing, and HasResultSet reports it as present.
 */
#include "concdesold/checks/result_sets84.h"

#include <utility>

namespace concdesold {

namespace fm = framecalc::model;

ServiceState84::ServiceState84() = default;
ServiceState84::~ServiceState84() = default;

namespace {

std::unique_ptr<ServiceState84::Tables>* Slot(DesignContext& context, ResultSet84 set) {
  switch (set) {
    case ResultSet84::Total:
      return &context.Service.Total;
    case ResultSet84::LongTerm:
      return &context.Service.LongTerm;
    case ResultSet84::Design:
      break;
  }
  return nullptr;
}

}  // namespace

void StoreResultSet(DesignContext& context, ResultSet84 set) {
  std::unique_ptr<ServiceState84::Tables>* slot = Slot(context, set);
  if (slot == nullptr) return;
  auto tables = std::make_unique<ServiceState84::Tables>();
  tables->Bars = std::make_unique<fm::TBarTable>(*context.Task().BarTable);
  tables->Nodes = std::make_unique<fm::TNodeTable>(*context.Task().NodeTable);
  *slot = std::move(tables);
}

bool HasResultSet(const DesignContext& context, ResultSet84 set) {
  switch (set) {
    case ResultSet84::Total:
      return context.Service.Total != nullptr;
    case ResultSet84::LongTerm:
      return context.Service.LongTerm != nullptr;
    case ResultSet84::Design:
      break;
  }
  return true;
}

UseResultSet::UseResultSet(DesignContext& context, ResultSet84 set) {
  std::unique_ptr<ServiceState84::Tables>* slot = Slot(context, set);
  if (slot == nullptr || *slot == nullptr) return;
  task_ = &context.Task();
  // The slot still owns the holder and must keep it until this scope ends: the destructor swaps
  // back through this pointer, and meanwhile the holder keeps the task's former tables.
  tables_ = slot->get();
  std::swap(task_->BarTable, tables_->Bars);
  std::swap(task_->NodeTable, tables_->Nodes);
}

UseResultSet::~UseResultSet() {
  if (tables_ == nullptr) return;
  std::swap(task_->BarTable, tables_->Bars);
  std::swap(task_->NodeTable, tables_->Nodes);
}

}  // namespace concdesold
