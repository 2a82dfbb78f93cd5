#include "trade/RegisterActions.h"

#include "core/DocumentWindows.h"
#include "core/WindowDispatch.h"
#include "trade/FrmInCaiGouDeptGl.h"
#include "trade/FrmOutXiaoshouDeptGl.h"

void registerTradeActions() {
    actions::registerWindow(302, FrmInCaiGouDeptGl);
    actions::registerWindow(402, FrmOutXiaoshouDeptGl);
    documents::registerWindow(302, FrmInCaiGouDeptGl);
    documents::registerWindow(402, FrmOutXiaoshouDeptGl);
}
