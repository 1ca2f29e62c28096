#pragma once
// The entry points of the loadcat library, as the library defines them and
// its callers (framecalc, loadshell) bind them by name. Plain C
// types only: the application object is the caller's QApplication as an
// opaque pointer, window handles are the suite's 32-bit window numbers,
// folder texts are UTF-8 paths without the ".obc" extension, and a schedule
// record is the 176-byte TZestaw block.
#include <cstdint>

#define LOADCAT_EXPORT __attribute__((visibility("default")))

extern "C" {

// Edycja(App, AppHandle, Modal, Folder): opens the schedule editor, on the
// schedule of `folder` when it is not null.
using LoadcatEdycjaFn = void (*)(void* app, std::uint32_t appHandle, std::uint8_t modal, const char* folder);

// Pobierz(App, Handle, Modal, Folder, UnitFamily, ID, var TZestaw): lets the
// user pick one load; 1 when `record` (176 bytes) was filled, else 0.
using LoadcatPobierzFn = std::int32_t (*)(void* app, std::uint32_t handle, std::uint8_t modal, const char* folder,
                                          std::int32_t unitFamily, std::int32_t id, std::uint8_t* record);

// PobierzWszystkie(App, Handle, Folder, var TZestawArray): hands every load
// of the schedule, group by group, to `add` (one 176-byte record a call);
// 1 when the schedule was read and not empty. The records stay the
// library's: the caller copies them during the call.
using LoadcatRecordSink = void (*)(void* context, const std::uint8_t* record);
using LoadcatPobierzWszystkieFn = std::int32_t (*)(void* app, std::uint32_t handle, const char* folder,
                                                   LoadcatRecordSink add, void* context);

// The entries as the library exports them; callers bind them by name
// through the pointer types above.
LOADCAT_EXPORT void Edycja(void* app, std::uint32_t appHandle, std::uint8_t modal, const char* folder);
LOADCAT_EXPORT std::int32_t Pobierz(void* app, std::uint32_t handle, std::uint8_t modal, const char* folder,
                                    std::int32_t unitFamily, std::int32_t id, std::uint8_t* record);
LOADCAT_EXPORT std::int32_t PobierzWszystkie(void* app, std::uint32_t handle, const char* folder,
                                             LoadcatRecordSink add, void* context);

}  // extern "C"
