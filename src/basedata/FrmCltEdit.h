#pragma once

#include "basedata/DlgCltXz.h"
#include "basedata/MasterEditForm.h"

#include <QPointer>

class QComboBox;
class TNumberBox;
class QLineEdit;
class QPlainTextEdit;

// The supplier and client editor. The code is given once, at the insert; a partner's code and
// name are unique within its kind (a supplier and a client may share them).
class TfrmCltEdit : public TMasterEditForm {
    Q_OBJECT
public:
    explicit TfrmCltEdit(QWidget *parent = nullptr);

    // F_operFlag of the record; set by the caller before EditPartner.
    int PartnerKind = pkSupplier;
    // The entry: mode 0 new, 1 change the list's current row.
    int EditPartner(int mode);
    // Marks the editor as opened by the partner picker's 新增单位: no 连续新增, no navigator,
    // empty boxes; the save re-opens the picker's list.
    void SetPartnerFromPicker(bool value);

    QLineEdit *edtcode, *edtName;
    QComboBox *cbbType, *cbbEmpName;
    QLineEdit *edtLinkman, *edtphone, *edtAddress, *edtPostcode, *edtFax, *edthandphone;
    TNumberBox *ceBegPrice, *ceKPprice;
    QLineEdit *edtbank, *edtAccount, *edtRateCode, *edthomePage, *edtEmail, *edtEnrol;
    QPlainTextEdit *Mem;
    QCheckBox *cbUseFlag;

protected:
    void createFields(QWidget *body) override;
    void LoadRecord(const db::DataSet *row) override;
    bool validate() override;
    void writeRecord() override;
    QLineEdit *codeBox() const override;
    QString duplicateCodeText() const override;
    QString duplicateNameText() const;
    bool mayEdit() const override;
    QString modeCaption(int mode) const override;
    void prepareMode() override;
    void pickerSaved() override;
    void readyForNext() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString kindWord() const;
};

// The form reference of the partner editor while it is shown.
extern QPointer<TfrmCltEdit> frmCltEdit;

// Creates the editor with the owner, sets its kind and list (or FromPicker), runs the entry and
// frees it: the editor's result.
int EditPartnerRecord(QWidget *owner, IMasterRecordList *list, int kind, int mode,
                      bool fromPicker = false);
