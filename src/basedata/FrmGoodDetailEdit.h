#pragma once

#include "basedata/MasterEditForm.h"

#include <QPointer>

#include <array>

class QAction;
class QCheckBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TfrmGoodDetailGl;
namespace grid {
class DataGrid;
}

// "产成品(BOM) - 编辑": one bill of materials, its finished good in the header and its
// components in the grid. The components are edited in the BOM window's component rows and
// written only by the save, together with the header, in one transaction.
class TfrmGoodDetailEdit : public TMasterEditForm {
    Q_OBJECT
public:
    TfrmGoodDetailEdit(TfrmGoodDetailGl &list, QWidget *parent = nullptr);

    // Mode 0 new, 1 change the list's current bill, 2 copy it under a new number. The dialog's
    // result; unsaved component changes are dropped on any close but a save.
    int EditBom(int mode);

    // Enter in the component grid: a typed goods code fills the row, a quantity opens the next.
    void componentEnter();
    // 新增 (and the name column's ellipsis): the goods picker adds components.
    void addComponents();
    // 删除: the current component, after asking; written by the save.
    void deleteComponent();
    // The finished good from the goods picker at the code box's text.
    void pickFinishedGood();

    QLabel *lblMBcode;
    QLineEdit *cbeCode, *edtName, *edttype, *edtSpec, *edtUnit, *edtAddress, *edtBarCode;
    QAction *cbeCodeButton;
    QPlainTextEdit *Mem;
    std::array<QLineEdit *, 5> edtZF{};
    std::array<QDoubleSpinBox *, 3> rceSZ{};
    std::array<QCheckBox *, 3> cbRQ{};
    std::array<QDateEdit *, 3> dtpRQ{};
    grid::DataGrid *DBGridEh1;
    QToolButton *btnAdd, *btnDel;

protected:
    void createFields(QWidget *body) override;
    void LoadRecord(const db::DataSet *row) override;
    bool validate() override;
    void writeRecord() override;
    QLineEdit *codeBox() const override;
    QString duplicateCodeText() const override;
    bool mayEdit() const override { return true; }
    QString modeCaption(int mode) const override;
    void readyForNext() override;
    bool mayLeaveRecord() override;
    QStringList ownState() const override;
    QString discardQuestion() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillFromGoods(const QString &code);
    void openBlankRow();

    TfrmGoodDetailGl &list_;
};

extern QPointer<TfrmGoodDetailEdit> frmGoodDetailEdit;

// What the BOM window's 新增, 修改 and 复制 do: the editor for the mode, placed, run and freed.
int EditBomRecord(QWidget *owner, TfrmGoodDetailGl &list, int mode);
