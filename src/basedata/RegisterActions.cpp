/*
 * Gives the base-data actions their openers and the picker service its depot chooser, so that core
 * can start these windows without including them. It has to run before the first of these actions
 * is opened, since until then actions::open shows only the not-available message. Openers set here
 * directly ask ActionRight for their own number before they show anything; the plain windows go
 * through registerWindow instead.
 */
#include "basedata/RegisterActions.h"

#include "basedata/FrmAccountGl.h"
#include "basedata/FrmCltMan.h"
#include "basedata/FrmCodeMan.h"
#include "basedata/FrmDepotGL.h"
#include "basedata/FrmEmpMan.h"
#include "basedata/FrmExcelImport.h"
#include "basedata/FrmGoodDetailGl.h"
#include "basedata/FrmGoodGl.h"
#include "basedata/FrmTreeCodeMan.h"
#include "basedata/OptionPickers.h"
#include "core/PickerServices.h"
#include "core/WindowDispatch.h"

#include <utility>

void registerBasedataActions() {
    // Suppliers and clients share one window, so the kind tells it which partners to list: 202
    // opens it for pkSupplier, 203 for pkClient.
    for (int kind : {pkSupplier, pkClient}) {
        const int action = kind == pkSupplier ? 202 : 203;
        // Captured by value, because the opener runs long after the loop variables are gone.
        actions::setOpener(action, [action, kind](QWidget *mainWindow) {
            if (ActionRight(action))
                OpenPartnerList(kind, mainWindow);
        });
    }
    actions::registerWindow(201, frmEmpMan);
    actions::registerWindow(204, FrmGoodGl);
    actions::registerWindow(205, FrmAccountGl);
    actions::registerWindow(206, frmDepotGL);
    actions::registerWindow(209, frmGoodDetailGl);
    actions::setOpener(CategoryEditorAction, [](QWidget *mainWindow) {
        if (ActionRight(CategoryEditorAction))
            ShowModalWindow<TFrmTreeCodeMan>(FrmTreeCodeMan, mainWindow, [](TFrmTreeCodeMan &form) {
                form.InitCategoryTree(1);
            });
    });
    pickers::setDepotListChooser([](QWidget *owner, const QString &current, QString &list) {
        TDLGselectDepotSTR dialog(owner);
        return dialog.SelectDepots(current, list);
    });
    // 导入货品资料, 导入客户资料, 导供应商资料.
    for (const auto &[action, kind] :
         {std::pair{106, TImportKind::Goods}, std::pair{107, TImportKind::Clients},
          std::pair{110, TImportKind::Suppliers}}) {
        actions::setOpener(action, [action, kind](QWidget *mainWindow) {
            if (ActionRight(action))
                ImportFromExcel(mainWindow, kind);
        });
    }
    actions::setOpener(208, [](QWidget *mainWindow) {
        if (ActionRight(208))
            ShowOptionLists(mainWindow);
    });
}
