/*
 * Shows or hides each registered action, looking up its right code only for operators other than
 * 000, then updates the main window if there is one.
 */
#include "core/Rights.h"

#include "core/ActionRegistry.h"
#include "core/DataModule.h"
#include "core/FrmMain.h"

void SetLimits(const QString &operatorCode) {
    const bool superUser = operatorCode.trimmed() == QLatin1String("000");
    for (const actions::ActionInfo &a : actions::all())
        actions::setVisible(a.number, superUser || dmData->HasRight(a.rightCode()));
    if (FrmMain)
        FrmMain->ApplyRights(superUser);
}
