// A loadcat for tests: it records every call and answers PobierzWszystkie
// and Pobierz from records the test hands it through FakeLoadcatSetup.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "loadcat/loadcat_api.h"

namespace {

constexpr std::size_t kRecordSize = 176;

struct FakeState {
  std::vector<std::uint8_t> records;  // whole 176-byte records, in order
  std::int32_t result = 1;
  std::string calls;  // "<entry>|<modal>|<folder>|<handle>;" per call
};

FakeState& State() {
  static FakeState state;
  return state;
}

void Note(const char* entry, int modal, const char* folder, std::uint32_t handle) {
  State().calls += std::string(entry) + "|" + std::to_string(modal) + "|" + (folder != nullptr ? folder : "<none>") +
                   "|" + std::to_string(handle) + ";";
}

}  // namespace

extern "C" {

// Test control: the records (a multiple of 176 bytes) and the result the
// two fetching entries give from now on; clears the call log.
__attribute__((visibility("default"))) void FakeLoadcatSetup(const std::uint8_t* records, std::uint32_t size,
                                                            std::int32_t result) {
  State().records.assign(records, records + size);
  State().result = result;
  State().calls.clear();
}

// The calls so far, as "<entry>|<modal>|<folder>|<handle>;" each.
__attribute__((visibility("default"))) const char* FakeLoadcatCalls() { return State().calls.c_str(); }

__attribute__((visibility("default"))) void Edycja(void* /*app*/, std::uint32_t appHandle, std::uint8_t modal,
                                                  const char* folder) {
  Note("Edycja", modal, folder, appHandle);
}

__attribute__((visibility("default"))) std::int32_t Pobierz(void* /*app*/, std::uint32_t handle, std::uint8_t modal,
                                                           const char* folder, std::int32_t unitFamily,
                                                           std::int32_t id, std::uint8_t* record) {
  Note("Pobierz", modal, folder, handle);
  State().calls += std::to_string(unitFamily) + "," + std::to_string(id) + ";";
  if (State().result == 0 || State().records.size() < kRecordSize) return 0;
  std::memcpy(record, State().records.data(), kRecordSize);
  return 1;
}

__attribute__((visibility("default"))) std::int32_t PobierzWszystkie(void* /*app*/, std::uint32_t handle,
                                                                    const char* folder, LoadcatRecordSink add,
                                                                    void* context) {
  Note("PobierzWszystkie", 0, folder, handle);
  const std::vector<std::uint8_t>& r = State().records;
  for (std::size_t at = 0; at + kRecordSize <= r.size(); at += kRecordSize) add(context, r.data() + at);
  return State().result;
}

}  // extern "C"
