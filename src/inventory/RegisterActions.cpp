/*
 * Ties the inventory windows to the main window's action numbers, handing each form's global
 * QPointer to documents::registerActionWindow().
 */
#include "inventory/RegisterActions.h"

#include "core/DocumentWindows.h"
#include "inventory/FrmInDiaoboDeptGl.h"
#include "inventory/FrmInJiehuoDeptGl.h"
#include "inventory/FrmInLinyongDeptGl.h"
#include "inventory/FrmInPandianDeptGl.h"
#include "inventory/FrmInShenChanDeptGl.h"
#include "inventory/FrmInZuZhuangDeptGL.h"
#include "inventory/FrmOutJieHuoDeptGl.h"
#include "inventory/FrmOutChaiXieDeptGL.h"
#include "inventory/FrmOutLinyongDeptGl.h"

// No form is created in this function, and the pointers are still null at start-up, so nothing
// here may dereference them.
void registerInventoryActions() {
    documents::registerActionWindow(501, FrmInShenChanDeptGl);
    documents::registerActionWindow(502, FrmOutLinyongDeptGl);
    documents::registerActionWindow(503, FrmInLinyongDeptGl);
    documents::registerActionWindow(504, FrmInJiehuoDeptGl);
    documents::registerActionWindow(505, FrmOutJieHuoDeptGl);
    documents::registerActionWindow(506, FrmInDiaoboDeptGl);
    documents::registerActionWindow(507, FrmInPandianDeptGl);
    // The numbers are fixed keys, not a running count: 508 is passed over, and closing the gap
    // would move assembly from 509 to another action.
    documents::registerActionWindow(509, frmInZuZhuangDeptGL);
    documents::registerActionWindow(510, frmOutChaiXieDeptGL);
}
