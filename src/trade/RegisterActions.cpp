/*
 * Binds the action numbers of the trade documents to their windows, so that a window can be
 * reached by number.
 */
#include "trade/RegisterActions.h"

#include "core/DocumentWindows.h"
#include "core/WindowDispatch.h"
#include "trade/FrmInCaiGouDeptGl.h"
#include "trade/FrmInCaigouDdGl.h"
#include "trade/FrmInXiaoShouDeptGl.h"
#include "trade/FrmOutCaigouDeptGl.h"
#include "trade/FrmInDaiGongDeptGL.h"
#include "trade/FrmInWeiTuoDeptGL.h"
#include "trade/FrmOutDaiGongDeptGL.h"
#include "trade/FrmOutWeiTuoDeptGL.h"
#include "trade/FrmOutXiaoshouDdGl.h"
#include "trade/FrmOutXiaoshouDeptGl.h"

// No two calls share a number. A new window needs one not yet used here: 301 to 303, 310 and 311,
// 401 to 403, 410 and 411 are taken.
void registerTradeActions() {
    documents::registerActionWindow(301, FrmInCaigouDdGl);
    documents::registerActionWindow(302, FrmInCaiGouDeptGl);
    documents::registerActionWindow(303, FrmOutCaigouDeptGl);
    documents::registerActionWindow(401, FrmOutXiaoshouDdGl);
    documents::registerActionWindow(402, FrmOutXiaoshouDeptGl);
    documents::registerActionWindow(403, FrmInXiaoShouDeptGl);
    documents::registerActionWindow(310, frmOutWeiTuoDeptGL);
    documents::registerActionWindow(311, frmInWeiTuoDeptGL);
    documents::registerActionWindow(410, frmInDaiGongDeptGL);
    documents::registerActionWindow(411, frmOutDaiGongDeptGL);
}
