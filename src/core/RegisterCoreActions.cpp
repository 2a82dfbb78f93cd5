/*
 * Binds action numbers to the windows or main-window methods they start. Plain dialogs go through
 * registerModal; 108, 111 and 112 need a step of their own before they run.
 */
#include "core/RegisterCoreActions.h"

#include "core/ActionRegistry.h"
#include "core/FrmAccountBeg.h"
#include "core/FrmDataBack.h"
#include "core/FrmDataClear.h"
#include "core/FrmMain.h"
#include "core/FrmModPass.h"
#include "core/FrmOperGl.h"
#include "core/FrmSysInfoGl.h"
#include "core/FrmUserInfo.h"
#include "core/ShellWindows.h"
#include "core/WindowDispatch.h"

void registerCoreActions() {
    registerShellWindows();
    actions::registerModal(101, FrmUserInfo);
    actions::registerModal(102, frmModPass);
    actions::registerModal(103, FrmOperGl);
    actions::registerModal(104, FrmDataBack);
    actions::registerModal(105, FrmDataClear);
    actions::registerModal(109, frmSysInfoGl);
    // Closing the period deletes documents: no window may stay open on one of them.
    actions::setOpener(108, [](QWidget *mainWindow) {
        // The right is tested first, so a user without it does not lose open windows. If the
        // windows are not all closed, the dialog stays shut.
        if (ActionRight(108) && CloseAllMdiChildren())
            ShowModalWindow(FrmAccountBeg, mainWindow);
    });
    // FrmMain is looked up when the action runs, not at registration, and without a main window
    // nothing happens.
    actions::setOpener(111, [](QWidget *) {
        if (FrmMain)
            FrmMain->Action111Execute();
    });
    actions::setOpener(112, [](QWidget *) {
        if (FrmMain)
            FrmMain->Action112Execute();
    });
}
