/*
 * Ties seven action numbers to the global window references: the fund lists through the general
 * window registry, the settlement forms through the document one.
 */
#include "settlement/RegisterActions.h"

#include "core/DocumentWindows.h"
#include "core/WindowDispatch.h"
#include "settlement/FrmFundDocMan.h"
#include "settlement/SettlementForm.h"

void registerSettlementActions() {
    actions::registerWindow(701, frmAccountMoveMan);
    actions::registerWindow(702, frmOtherEnterMan);
    actions::registerWindow(703, frmOtherOutMan);
    documents::registerActionWindow(304, frmKPcaigouDeptGL);
    documents::registerActionWindow(305, frmFkCaiGouDeptGl);
    documents::registerActionWindow(404, frmKPxiaoshouDeptGL);
    documents::registerActionWindow(405, frmSkXiaoshouDeptGl);
}
