#include "core/RegisterCoreActions.h"

#include "core/ActionRegistry.h"
#include "core/FrmMain.h"
#include "core/FrmOperGl.h"
#include "core/ShellWindows.h"
#include "core/WindowDispatch.h"

void registerCoreActions() {
    registerShellWindows();
    actions::registerModal(103, FrmOperGl);
    actions::setOpener(111, [](QWidget *) {
        if (FrmMain)
            FrmMain->Action111Execute();
    });
    actions::setOpener(112, [](QWidget *) {
        if (FrmMain)
            FrmMain->Action112Execute();
    });
}
