#include "basedata/RegisterActions.h"

#include "basedata/FrmCltMan.h"
#include "basedata/FrmCodeMan.h"
#include "basedata/FrmGoodGl.h"
#include "basedata/FrmTreeCodeMan.h"
#include "core/WindowDispatch.h"

void registerBasedataActions() {
    for (int kind : {pkSupplier, pkClient}) {
        const int action = kind == pkSupplier ? 202 : 203;
        actions::setOpener(action, [action, kind](QWidget *mainWindow) {
            if (ActionRight(action))
                OpenPartnerList(kind, mainWindow);
        });
    }
    actions::registerWindow(204, FrmGoodGl);
    actions::setOpener(CategoryEditorAction, [](QWidget *mainWindow) {
        if (ActionRight(CategoryEditorAction))
            ShowModalWindow<TFrmTreeCodeMan>(FrmTreeCodeMan, mainWindow, [](TFrmTreeCodeMan &form) {
                form.InitCategoryTree(1);
            });
    });
    actions::setOpener(208, [](QWidget *mainWindow) {
        if (ActionRight(208))
            ShowOptionLists(mainWindow);
    });
}
