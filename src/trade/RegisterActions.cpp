#include "trade/RegisterActions.h"

#include "core/DocumentWindows.h"
#include "core/WindowDispatch.h"
#include "trade/FrmInCaiGouDeptGl.h"
#include "trade/FrmOutXiaoshouDeptGl.h"

void registerTradeActions() {
    documents::registerActionWindow(302, FrmInCaiGouDeptGl);
    documents::registerActionWindow(402, FrmOutXiaoshouDeptGl);
}
