#pragma once

#include "basedata/PanelListForm.h"

#include <QPointer>

class QCheckBox;
class TNumberBox;
class QPlainTextEdit;

// "帐户资料管理": the cash and bank accounts, edited in the panel of the list.
class TFrmAccountGl : public TPanelListForm {
    Q_OBJECT
public:
    explicit TFrmAccountGl(QWidget *parent = nullptr);

    QLineEdit *edtCode, *edtName, *edtAccount, *edtFzr;
    TNumberBox *ceBegPrice;
    QPlainTextEdit *Mem;
    QCheckBox *cbFlag;

protected:
    void createPanelFields(QWidget *panel) override;
    void LoadRecord(const db::DataSet *row) override;
    void writeRecord(bool adding, qint64 id) override;
    QLineEdit *codeBox() const override { return edtCode; }
    QLineEdit *nameBox() const override { return edtName; }
    void listShown() override;
};

// The form reference of the account list.
extern QPointer<TFrmAccountGl> FrmAccountGl;
