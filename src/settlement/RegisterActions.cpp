#include "settlement/RegisterActions.h"

#include "core/WindowDispatch.h"
#include "settlement/FrmFundDocMan.h"

void registerSettlementActions() {
    actions::registerWindow(701, frmAccountMoveMan);
    actions::registerWindow(702, frmOtherEnterMan);
    actions::registerWindow(703, frmOtherOutMan);
}
