/*
 * Hands the owner to QObject as parent, so deleting the owner deletes the component.
 */
#include "designmodule/kernel/ui/dde/dde_server_conversation.h"

namespace designmodule {

TDdeServerConvPrv::TDdeServerConvPrv(QObject* owner) : QObject(owner) {}

TDdeServerConvPrv::~TDdeServerConvPrv() = default;

}  // namespace designmodule
