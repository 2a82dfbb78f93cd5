#include "reports/RegisterActions.h"

#include "core/WindowDispatch.h"
#include "reports/FrmDepotBegTj.h"
#include "reports/FrmDepotalarmTj.h"
#include "reports/FrmGoodJXCdetailTJ.h"

void registerReportsActions() {
    actions::registerWindow(631, frmDepotBegTj);
    actions::registerWindow(632, FrmDepotalarmTj);
    actions::registerWindow(811, frmGoodJXCdetailTJ);
}
