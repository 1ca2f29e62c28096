#include "designmodule/kernel/ui/dde/dde_server_conversation.h"

#include "designmodule/kernel/ui/dde/dde_manager.h"

namespace designmodule {

TDdeServerConvPrv::TDdeServerConvPrv(QObject* owner) : QObject(owner) { TDdeMgr::RegisterServer(this); }

TDdeServerConvPrv::~TDdeServerConvPrv() { TDdeMgr::UnregisterServer(this); }

}  // namespace designmodule
