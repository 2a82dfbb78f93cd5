#pragma once

#include "basedata/MasterListForm.h"

#include <QPointer>

#include <functional>

class QCheckBox;
class QPushButton;
class QTreeWidget;

// What a window that picks a bill does with it: the bill's row, its components, and whether the
// components are priced at their goods' current cost price (历史成本价) rather than the bill's.
using TBomTaker =
    std::function<void(const db::DataSet &bill, const db::DataSet &components, bool historyCost)>;

// "货品(BOM)资料管理": the bills of materials by goods category with the components of the
// current bill underneath; creates, changes, copies and deletes bills through the BOM editor.
// The same window serves as the modal BOM picker of the material requirement, assembly and
// disassembly windows (SelectBom).
class TfrmGoodDetailGl : public TMasterListForm {
    Q_OBJECT
public:
    explicit TfrmGoodDetailGl(QWidget *parent = nullptr);
    ~TfrmGoodDetailGl() override;

    // Picker entry: runs the window modally inside a dialog of the owner; 选定 hands the current
    // bill to take. True when a bill was taken.
    bool SelectBom(const TBomTaker &take);

    // The components of the bill numbered number, detached from the header rows (the editor's
    // new bill or copy).
    void ShowBomLines(const QString &number);
    // The components follow the current header row again.
    void LinkBomLines();
    db::DataSet &bomLines() { return *QryDetail; }
    // Re-opened after a save, the components follow the header rows again.
    void reopenAt(const QString &code) override;

    // 更改当前所选材料的类型: the chosen category into every selected bill; the bills that could
    // not be changed are named afterwards.
    void ChangeSelectedCategory();

    QToolButton *tbCopy;
    QTreeWidget *tvTree;
    grid::DataGrid *DBGridEh2;
    QAction *N3;
    QWidget *pBomList;
    QPushButton *btnOK, *btnCancel;
    QCheckBox *cbLSprice;
    db::DataSet *QryDetail;

Q_SIGNALS:
    // 选定 took the current bill into the target.
    void picked();

protected:
    void createMemberControls() override;
    void listShown() override;
    bool listReady() const override;
    void readyForFirstListing() override;
    QString extraConditions(db::Params &params) override;
    QString deleteConfirmText() const override;
    bool deleteCurrent() override;
    void openEditor(int mode) override;
    void printList() override;
    void designList() override;
    void listDoubleClicked() override;

private:
    void loadLines();
    void btnOKClick();

    bool linked_ = true;
    TBomTaker take_; // while the window serves as the picker
};

// The BOM window in use: the list window opened from the menu or, while SelectBom runs, the
// picker instance. The BOM editor and the goods picker's component mode work on it.
extern QPointer<TfrmGoodDetailGl> frmGoodDetailGl;

// The component columns of a bill (the custom fields hidden until named).
std::vector<grid::GridColumn> BomComponentColumns();

// What a BOM box's button does: the BOM picker, handing the chosen bill to take, freed afterwards.
bool PickBom(QWidget *owner, const TBomTaker &take);
