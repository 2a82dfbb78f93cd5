#pragma once

#include "basedata/PanelListForm.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;

// "仓库资料管理": the depots, edited in the panel of the list. A top-level window.
class TfrmDepotGL : public TPanelListForm {
    Q_OBJECT
public:
    explicit TfrmDepotGL(QWidget *parent = nullptr);

    QLineEdit *edtCode, *edtName, *edtPhone, *edtAddress;
    QComboBox *cbbEmpName;
    QPlainTextEdit *memo1;
    QCheckBox *cbFlag;

protected:
    void createPanelFields(QWidget *panel) override;
    void LoadRecord(const db::DataSet *row) override;
    void writeRecord(bool adding, qint64 id) override;
    QLineEdit *codeBox() const override { return edtCode; }
    QLineEdit *nameBox() const override { return edtName; }
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The form reference of the depot list.
extern QPointer<TfrmDepotGL> frmDepotGL;
