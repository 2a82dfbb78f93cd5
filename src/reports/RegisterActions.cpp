#include "reports/RegisterActions.h"

#include "core/WindowDispatch.h"
#include "reports/FrmDepotBegTj.h"
#include "reports/FrmDepotChangeFx.h"
#include "reports/FrmDepotDetailFx.h"
#include "reports/FrmDepotalarmTj.h"
#include "reports/FrmGoodJXCdetailTJ.h"
#include "reports/FrmGoodXSdetailTJ.h"
#include "reports/FrmJingYingTotalTJ.h"
#include "reports/FrmLirunDetailTj.h"
#include "reports/FrmLirunTotalTj.h"
#include "reports/FrmPartnerChangeTotal.h"
#include "reports/FrmSaleLiRunFx.h"

void registerReportsActions() {
    actions::registerWindow(629, FrmDepotChangeFx);
    actions::registerWindow(630, FrmDepotDetailFx);
    actions::registerWindow(631, frmDepotBegTj);
    actions::registerWindow(632, FrmDepotalarmTj);
    actions::registerWindow(801, FrmSaleLiRunFx);
    actions::registerWindow(802, frmJingYingTotalTJ);
    actions::registerWindow(803, FrmLirunTotalTj);
    actions::registerWindow(804, FrmLirunDetailTj);
    actions::registerWindow(805, frmGoodXSdetailTJ);
    actions::registerWindow(806, frmSKchangeTotalFx);
    actions::registerWindow(807, frmSKchangeDetailFx);
    actions::registerWindow(808, FrmFKchangeTotalFx);
    actions::registerWindow(809, FrmFKchangeDetailFx);
    actions::registerWindow(810, frmCltDZdetailTJ);
    actions::registerWindow(811, frmGoodJXCdetailTJ);
}
