#pragma once

#include "reports/ReportForm.h"

#include <QPointer>

class QComboBox;
class QLineEdit;

// 库存进货查询: the headers of every stock document that match the filters, amount and quantity
// signed by the stock effect (in positive, out negative); the counterparty control follows the
// document type chosen.
class TFrmInDanjuDeptCX : public TReportForm {
    Q_OBJECT
public:
    explicit TFrmInDanjuDeptCX(QWidget *parent = nullptr);
    static TReportDescription describe();

    // A type chosen: empties both counterparty controls and shows the one the type uses, with
    // its label and list.
    void cbbtypeChange();

protected:
    void createMemberControls() override;
    int partnerKindOf(const TFilterControl &f) const override;

private:
    QComboBox *cbbtype = nullptr, *cbbdept = nullptr;
    QLineEdit *cbeClient = nullptr;
    QLabel *Label4 = nullptr;
};

extern QPointer<TFrmInDanjuDeptCX> FrmInDanjuDeptCX;
