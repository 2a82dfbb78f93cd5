#pragma once

#include "basedata/MasterEditForm.h"

#include <QPointer>

#include <array>
#include <memory>

class QAction;
class QComboBox;
class QDateEdit;
class TNumberBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TGoodsOpeningRows;

namespace grid {
class DataGrid;
}

// The goods editor: one goods record with its opening stock per depot. New goods may take an
// automatic code; a unit not yet in the unit list joins it with the save; a changed code and the
// descriptive columns follow the goods into the document lines.
class TFrmGoodEdit : public TMasterEditForm {
    Q_OBJECT
public:
    explicit TFrmGoodEdit(QWidget *parent = nullptr);
    ~TFrmGoodEdit() override;

    // The entry: mode 0 new, 1 change the list's current row.
    int EditGoods(int mode);
    // Marks the editor as opened by the goods picker's 新增商品: no 连续新增, no navigator,
    // empty boxes; the save re-opens the picker's list (given as the editor's list).
    void SetGoodsFromPicker(bool value);

    // The goods code whose opening rows are loaded, and the code as loaded (a change of it is
    // carried into the documents).
    QString RowCode, LoadedCode;

    QLineEdit *edtCode, *edtName, *cbeType, *cbeSpec, *edtBarCode, *edtAddress;
    QCheckBox *cbZDcode, *cbFlag;
    QComboBox *cbbUnit, *cbbDepot;
    TNumberBox *ceEnterprice, *ceSalePrice, *rceDeptUp, *rceDeptDown;
    QLabel *lblEnterprice, *lblSalePrice;
    // Shown over the opening-stock grid while no depot exists.
    QLabel *lblNoDepot;
    QPlainTextEdit *Mem;
    std::array<QLineEdit *, 5> edtZF{};
    std::array<TNumberBox *, 3> rceSZ{};
    // A custom date is set only while its box is ticked.
    std::array<QCheckBox *, 3> cbRQ{};
    std::array<QDateEdit *, 3> dtpRQ{};
    // The labels of the eleven custom fields, ZF1..ZF5, SZ1..SZ3, RQ1..RQ3.
    std::array<QLabel *, 11> lblCustom{};
    QAction *cbeTypeButton, *cbeSpecButton;
    grid::DataGrid *DBGridEh1;
    db::DataSet *QryDetail;

    // The category button: the category picker at the box's path.
    void cbeTypeButtonClick();
    // The special-symbol button: a symbol of the option list inserted at the caret.
    void cbeSpecButtonClick();
    // Leaving the unit box with a unit the unit list lacks asks whether to add it.
    void cbbUnitExit();

protected:
    void createFields(QWidget *body) override;
    void LoadRecord(const db::DataSet *row) override;
    bool validate() override;
    void writeRecord() override;
    QLineEdit *codeBox() const override;
    QString duplicateCodeText() const override;
    bool mayEdit() const override;
    QString modeCaption(int mode) const override;
    void prepareMode() override;
    void pickerSaved() override;
    void readyForNext() override;
    QStringList ownState() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createOpeningGrid(QWidget *body);
    void applySessionLook();
    void fillDepots();
    void loadOpeningRows();
    void autoCodeClicked(bool checked);
    bool gridEnter();

    std::unique_ptr<TGoodsOpeningRows> opening_;
    // The box of each custom field (a date's box holds its tick and its date).
    std::array<QWidget *, 11> customBoxes_{};
    bool depotsFilled_ = false;
    // The unit the operator agreed to add; the save adds it.
    QString acceptedUnit_;
};

// The form reference of the goods editor while it is shown.
extern QPointer<TFrmGoodEdit> frmGoodEdit;

// Creates the editor with the owner and list, runs it in the mode and frees it: the editor's
// result. A new goods starts in the category of that stored path (empty: none).
int EditGoodsRecord(QWidget *owner, IMasterRecordList *list, int mode,
                    const QString &category = QString());
// The goods picker's 新增商品: a new goods, its code box locked while codes are automatic; after
// the save pickerList is re-opened on the new code.
int AddGoodsFromPicker(QWidget *owner, IMasterRecordList &pickerList);
