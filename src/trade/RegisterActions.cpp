#include "trade/RegisterActions.h"

#include "core/WindowDispatch.h"
#include "trade/FrmInCaiGouDeptGl.h"

void registerTradeActions() {
    actions::registerWindow(302, FrmInCaiGouDeptGl);
}
