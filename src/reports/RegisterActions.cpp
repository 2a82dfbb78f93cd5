/*
 * Ties window numbers to the openers of the report windows and gathers the registration of every
 * layer behind one call. Each opener is handed over by name and not called, so this code itself
 * opens no window. registerAllActions runs the functions of the other layers first and ends with
 * registerReportsActions, so start-up needs only that one call, made before the main window
 * exists.
 */
#include "reports/RegisterActions.h"

#include "basedata/RegisterActions.h"
#include "core/RegisterCoreActions.h"
#include "inventory/RegisterActions.h"
#include "settlement/RegisterActions.h"
#include "trade/RegisterActions.h"
#include "core/WindowDispatch.h"
#include "reports/FrmCashChangeFx.h"
#include "reports/FrmCashDetailTj.h"
#include "reports/FrmDDDetailTJ.h"
#include "reports/FrmDdExecutionTj.h"
#include "reports/FrmDepotBegTj.h"
#include "reports/FrmDepotChangeFx.h"
#include "reports/FrmDepotDetailFx.h"
#include "reports/FrmDepotYiChangCL.h"
#include "reports/FrmDepotalarmTj.h"
#include "reports/FrmDiaoboTj.h"
#include "reports/FrmGoodJXCdetailTJ.h"
#include "reports/FrmInDanjuDeptCX.h"
#include "reports/FrmGoodXSdetailTJ.h"
#include "reports/FrmJieHuoTj.h"
#include "reports/FrmJingYingTotalTJ.h"
#include "reports/FrmLirunDetailTj.h"
#include "reports/FrmLingyongTj.h"
#include "reports/FrmLirunTotalTj.h"
#include "reports/FrmPandianTj.h"
#include "reports/FrmPartnerChangeTotal.h"
#include "reports/FrmProcessingTj.h"
#include "reports/FrmSaleLiRunFx.h"
#include "reports/FrmSettlementTj.h"
#include "reports/FrmShengChanTj.h"
#include "reports/FrmTradeGoodsTj.h"
#include "reports/FrmTradePartnerTj.h"
#include "reports/FrmWLxuqiuFXgl.h"
#include "reports/FrmZzcxDetailTJ.h"
#include "reports/FrmZZwanchengTj.h"
#include "reports/FrmZzcxTotalTJ.h"
#include "reports/OrderQueries.h"
#include "reports/SettlementQueries.h"
#include "reports/TradeDocumentQueries.h"

// The number is what joins an action to its window, so changing one here moves the window to
// another action. Each number and each opener occurs once in the list; keep it so when adding a
// line. The openers are spelled with either Frm or frm, and as C++ names are case-sensitive the
// spelling must match the declaration exactly.
void registerReportsActions() {
    actions::registerWindow(210, frmWLxuqiuFXgl);
    // 306 to 309 and 406 to 409 run in parallel, purchase and sales: adding 100 to a number here
    // gives its counterpart, as 307 FrmInCaiGouDeptCX and 407 FrmOutXiaoshouDeptCX.
    actions::registerWindow(306, frmInCaiGouDdCx);
    actions::registerWindow(307, FrmInCaiGouDeptCX);
    actions::registerWindow(308, frmFkCaigouCX);
    actions::registerWindow(309, frmKPcaigouCX);
    actions::registerWindow(406, FrmOutXiaoshouDdCx);
    actions::registerWindow(407, FrmOutXiaoshouDeptCX);
    actions::registerWindow(408, frmSKxiaoshouCX);
    actions::registerWindow(409, frmKPxiaoshouCX);
    actions::registerWindow(508, FrmInDanjuDeptCX);
    // From 601 to 628 the openers come in pairs, the odd number taking the Total window and the
    // even number after it the Detail window, as with 605 and 606. Swapping two neighbours would
    // still compile, and the actions would then open each other's window.
    actions::registerWindow(601, FrmCaigouDdTotalTj);
    actions::registerWindow(602, FrmCaigouDdDetailTj);
    actions::registerWindow(603, FrmXiaoshouDdTotalTj);
    actions::registerWindow(604, frmXiaoshouDdDetailTj);
    actions::registerWindow(605, FrmGYScaigouTotalTj);
    actions::registerWindow(606, frmGYScaigouDetailTJ);
    actions::registerWindow(607, FrmHPcaigouTotalTj);
    actions::registerWindow(608, frmHPcaigouDetailTJ);
    actions::registerWindow(609, FrmKHxiaoshouTotalTj);
    actions::registerWindow(610, frmKHxiaoshouDetailTJ);
    actions::registerWindow(611, frmHPxiaoshouTotalTJ);
    actions::registerWindow(612, frmHPxiaoshouDetailTJ);
    actions::registerWindow(613, FrmEMPxiaoshouTotalTj);
    actions::registerWindow(614, FrmEMPxiaoshouDetailTJ);
    actions::registerWindow(615, FrmShengChanTotalTj);
    actions::registerWindow(616, FrmShengChanDetailTj);
    actions::registerWindow(617, frmLingyongTotalTJ);
    actions::registerWindow(618, FrmLingyongDetailTj);
    actions::registerWindow(619, FrmJieHuoTotalTj);
    actions::registerWindow(620, FrmJieHuoDetailTj);
    actions::registerWindow(621, frmDiaoboTotalTJ);
    actions::registerWindow(622, frmDiaoboDetailTJ);
    actions::registerWindow(623, frmPandianTotalTJ);
    actions::registerWindow(624, frmPandianDetailTJ);
    actions::registerWindow(625, frmFKcaigouTotalTJ);
    actions::registerWindow(626, frmFKcaigouDetailTJ);
    actions::registerWindow(627, frmSKxiaoshouTotalTJ);
    actions::registerWindow(628, frmSKxiaoshouDetailTJ);
    // 629 to 632 stand outside the pairing of totals and details, which resumes at 633.
    actions::registerWindow(629, FrmDepotChangeFx);
    actions::registerWindow(630, FrmDepotDetailFx);
    actions::registerWindow(631, frmDepotBegTj);
    actions::registerWindow(632, FrmDepotalarmTj);
    actions::registerWindow(633, frmZzcxTotalTJ);
    actions::registerWindow(634, frmZzcxDetailTJ);
    actions::registerWindow(635, frmKPcaigouTotalTJ);
    actions::registerWindow(636, frmKPcaigouDetailTJ);
    actions::registerWindow(637, frmKPxiaoshouTotalTJ);
    actions::registerWindow(638, frmKPxiaoshouDetailTJ);
    // 639 and 640 are both Detail windows, without a Total beside them; the pairs go on from 641
    // to 648.
    actions::registerWindow(639, FrmDDcaigouDetailTJ);
    actions::registerWindow(640, frmDDxiaoshouDetailTJ);
    actions::registerWindow(641, frmWeituoZZtotalTJ);
    actions::registerWindow(642, frmWeituoZZdetailTJ);
    actions::registerWindow(643, frmDaiGongZZtotalTJ);
    actions::registerWindow(644, frmDaiGongZZdetailTJ);
    actions::registerWindow(645, frmWeituoTotalTJ);
    actions::registerWindow(646, frmWeituoDetailTJ);
    actions::registerWindow(647, frmDaigongTotalTJ);
    actions::registerWindow(648, frmDaigongDetailTJ);
    actions::registerWindow(704, FrmCashChangeFx);
    actions::registerWindow(705, FrmCashDetailTj);
    actions::registerWindow(801, FrmSaleLiRunFx);
    actions::registerWindow(802, frmJingYingTotalTJ);
    actions::registerWindow(803, FrmLirunTotalTj);
    actions::registerWindow(804, FrmLirunDetailTj);
    actions::registerWindow(805, frmGoodXSdetailTJ);
    // Here the sales side (SK) comes before the purchase side (FK), and likewise 812 before 813,
    // the reverse of the order in the 600s.
    actions::registerWindow(806, frmSKchangeTotalFx);
    actions::registerWindow(807, frmSKchangeDetailFx);
    actions::registerWindow(808, FrmFKchangeTotalFx);
    actions::registerWindow(809, FrmFKchangeDetailFx);
    actions::registerWindow(810, frmCltDZdetailTJ);
    actions::registerWindow(811, frmGoodJXCdetailTJ);
    actions::registerWindow(812, frmKPxiaoshouFx);
    actions::registerWindow(813, frmKPcaigouFx);
    actions::registerWindow(814, frmDepotYiChangCL);
}

// Each layer keeps its own numbers in its own function, so a new window is added there and only a
// new layer needs a line here. As registerReportsActions is among the calls, calling it separately
// as well would register the report windows twice.
void registerAllActions() {
    registerCoreActions();
    registerBasedataActions();
    registerTradeActions();
    registerInventoryActions();
    registerSettlementActions();
    registerReportsActions();
}
