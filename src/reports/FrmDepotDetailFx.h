#pragma once

#include "reports/StockMovement.h"

#include <QPointer>

// The kind of a stock ledger row (column F_type of tempBill, F_itype of the result): a document
// row carries its document's kind (DepotM F_Flag); the other rows one of these.
enum TLedgerRowKind {
    lrOpening = -100,
    lrClosing = 100,
    lrSeparator = 101,
};

// The 业务类型 text of a ledger row kind; empty for a separator or an unknown kind.
QString ledgerKindText(int kind);

// 仓库本期发生明细统计: per goods the stock at the start of a period, every document line of the
// period that moved it, the stock at its end and a separator row; a double-click on a document
// row opens the document.
class TFrmDepotDetailFx : public TStockMovementForm {
    Q_OBJECT
public:
    explicit TFrmDepotDetailFx(QWidget *parent = nullptr);
    static TReportDescription describe();

protected:
    void buildWorkTable() override;
    void rowStyle(const db::DataSet &rows, int pos, grid::CellStyle &style) override;
};

extern QPointer<TFrmDepotDetailFx> FrmDepotDetailFx;
