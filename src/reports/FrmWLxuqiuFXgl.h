#pragma once

#include "reports/ReportForm.h"

#include <QPointer>

#include <array>
#include <functional>

class QDoubleSpinBox;
class QPushButton;

// 物料需求分析统计: for a quantity of a bill's product, what each component needs, what all depots
// hold and what is short; the shortage or the requirement goes on into a new document.
class TfrmWLxuqiuFXgl : public TReportForm {
    Q_OBJECT
public:
    explicit TfrmWLxuqiuFXgl(QWidget *parent = nullptr);
    static TReportDescription describe();

    QVariant reportValue(const QString &name) override;

    // 库存分析.
    void Button2Click();
    // 采购入库, 生产入库, 领用出库, 货品组装, 货品拆卸.
    void btnCGClick();
    void btnSCClick();
    void btnLYClick();
    void btnZZClick();
    void btnCXClick();

    // The banner over the list.
    static QString bannerText();

    // The analysis without the window: the statements that fill tempDepot with what quantity
    // of the bill's product needs, each handed to run.
    static void analyse(const QString &billCode, double quantity,
                        const std::function<void(const QString &, const db::Params &)> &run);

protected:
    void createMemberControls() override;
    void buildWorkTable() override;

private:
    // The picked bill's product into the header boxes.
    void takeBill(const db::DataSet &bill);

    enum class Take { Shortage, Requirement, Product };
    void handOff(int action, Take take, bool withRate);
    // A changed template or quantity makes the list stale.
    void dropList();

    QLineEdit *cbeMBcode = nullptr, *edtCode = nullptr, *edtName = nullptr, *edtType = nullptr,
              *edtSpec = nullptr, *edtUnit = nullptr, *edtAddress = nullptr,
              *edtBarCode = nullptr;
    std::array<QLineEdit *, 5> edtZF{};
    std::array<QDoubleSpinBox *, 3> rceSZ{};
    std::array<TCheckDatePicker *, 3> dtpRQ{};
    QDoubleSpinBox *rceAmount = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *btnCG = nullptr, *btnSC = nullptr,
                *btnLY = nullptr, *btnZZ = nullptr, *btnCX = nullptr;
};

extern QPointer<TfrmWLxuqiuFXgl> frmWLxuqiuFXgl;
