#pragma once

#include "core/Session.h"
#include "platform/db/Connection.h"
#include "reports/ReportForm.h"

#include <QString>

#include <functional>

// The stock movement summary and the stock ledger, window-less: the panel's values, and the
// statements that rebuild tempDepot and tempBill from them on the stock rule, each handed to the
// caller's runner (the window's progress step, or db::exec).
struct TStockMovementFilter {
    TReportPeriod period;
    QString depot;         // prefix of the depot a row counts at
    QString goodsName;     // contained in the name
    QString goodsCode;     // prefix of the code
    QString goodsType;     // prefix (summary) or contained (ledger)
    bool showZero = false; // ledger: goods without movement too
};

using TStepRunner = std::function<void(const QString &sql, const db::Params &params)>;

// tempDepot: one row per depot and goods texts with opening, received, issued and closing as
// quantity, cost (F_begin1 …) and money (F_beginPrice …) valued by the costing mode; active goods,
// the operator's own depots.
void BuildStockMovement(const TStockMovementFilter &filter, const TStepRunner &run);

// tempBill: per goods an opening row, the period's document rows, a closing row and a separator
// (TLedgerRowKind), the opening and closing valued by the costing mode.
void BuildStockLedger(const TStockMovementFilter &filter, const TStepRunner &run);

// What the two windows' descriptions share: a statistics window whose panel is 发生日期 and the
// depot, goods name, code and category (compared as typeMatch), the statements taking the values
// themselves; two print formats.
TReportDescription stockMovementDescription(const QString &formName, const QString &caption,
                                            db::Match typeMatch);

// The two windows' common part: their panel as a filter.
class TStockMovementForm : public TReportForm {
public:
    using TReportForm::TReportForm;

protected:
    TStockMovementFilter movementFilter() const;
};
