#include "trade/RegisterActions.h"

#include "core/DocumentWindows.h"
#include "core/WindowDispatch.h"
#include "trade/FrmInCaiGouDeptGl.h"
#include "trade/FrmInXiaoShouDeptGl.h"
#include "trade/FrmOutCaigouDeptGl.h"
#include "trade/FrmOutXiaoshouDeptGl.h"

void registerTradeActions() {
    documents::registerActionWindow(302, FrmInCaiGouDeptGl);
    documents::registerActionWindow(303, FrmOutCaigouDeptGl);
    documents::registerActionWindow(402, FrmOutXiaoshouDeptGl);
    documents::registerActionWindow(403, FrmInXiaoShouDeptGl);
}
