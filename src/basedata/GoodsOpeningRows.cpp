/*
 * Fills a borrowed data set with one goods' opening stock rows, reacts to edits made in it, and
 * readies the rows for the save. The constructor hooks two callbacks into the data set: one
 * recomputes a row's amount when quantity or price changes, the other completes a row as it is
 * posted. load comes first and also sums the quantities the operator may not see; stamp adds that
 * sum to the shown rows for its total. Both keep hookOn_ off while they handle rows themselves, so
 * the posting callback acts only on edits made between them.
 */
#include "basedata/GoodsOpeningRows.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/SessionLoad.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <memory>

TGoodsOpeningRows::TGoodsOpeningRows(db::DataSet &rows, std::function<double()> costPrice)
    : rows_(rows), costPrice_(std::move(costPrice)) {
    rows_.setTableName(QStringLiteral("t_begDept"));
    rows_.setBatchMode(true);
    rows_.beforePost = [this](db::DataSet &) { beforePost(); };
    rows_.onFieldChange = [this](db::DataSet &, const QString &field) { fieldChanged(field); };
}

TGoodsOpeningRows::~TGoodsOpeningRows() {
    // The data set may outlive this object by a little (it belongs to the window).
    rows_.beforePost = nullptr;
    rows_.onFieldChange = nullptr;
    // The filter set by load calls ownDepot on this object, so it has to go along with the
    // callbacks.
    rows_.clearFilter();
}

// Both sides are compared trimmed and without regard to case; load trims the list entries when it
// fills ownDepots_.
bool TGoodsOpeningRows::ownDepot(const QString &depot) const {
    return ownDepots_.contains(depot.trimmed(), Qt::CaseInsensitive);
}

void TGoodsOpeningRows::load(const QString &rowCode, bool storedGoods) {
    hookOn_ = false;
    rowCode_ = rowCode;
    const Session &s = session();
    ownDepotsOnly_ = s.OwnDepotsOnly == 1;
    ownDepots_.clear();
    for (const QString &name : ParseDepotList(s.OperDepotList))
        ownDepots_ << name.trimmed();

    // An edit still open belongs to the rows being replaced, so it is dropped rather than posted.
    if (rows_.editing())
        rows_.cancel();
    rows_.clearFilter();
    // A goods not yet saved has no stored rows, whatever code its boxes hold: rows stored under
    // an empty or placeholder code belong to no goods of this editor.
    if (storedGoods)
        dmData->OpenQuery(QStringLiteral("select * from t_begDept where F_goodcode = :Code "),
                          rows_, {{"Code", rowCode}});
    else
        dmData->OpenQuery(QStringLiteral("select * from t_begDept where 1 = 0"), rows_);
    if (!rows_.active())
        return;

    // Summed before the filter below hides these rows. With 5 stored in an own depot and 3 in
    // another, this becomes 3, and stamp later returns 5 + 3 = 8.
    hiddenAmount_ = 0;
    for (int pos = 0; pos < rows_.recordCount(); ++pos) {
        const QString depot = rows_.valueAt(pos, QStringLiteral("F_Depot")).toString();
        if (ownDepotsOnly_ && !ownDepot(depot))
            hiddenAmount_ += rows_.valueAt(pos, QStringLiteral("F_Amount")).toDouble();
    }

    // Every depot, disabled ones included, that has no row of this goods yet.
    db::DataSet depots;
    const QString depotSql =
        storedGoods ? QStringLiteral("select f_name from t_depot d where not exists (select 1 "
                                     "from t_begDept b where b.f_goodcode = :Code "
                                     "and b.f_depot = d.f_name) order by d.F_ID")
                    : QStringLiteral("select f_name from t_depot order by F_ID");
    // The statement for an unsaved goods has no :Code, hence the empty parameters.
    dmData->OpenQuery(depotSql, depots, storedGoods ? db::Params{{"Code", rowCode}} : db::Params{});
    rows_.disableControls();
    for (int pos = 0; pos < depots.recordCount(); ++pos) {
        const QString depot = depots.valueAt(pos, 0).toString();
        if (ownDepotsOnly_ && !ownDepot(depot))
            continue;
        rows_.appendRecord({{"F_GoodCode", rowCode},
                            {"F_Depot", depot},
                            {"F_Amount", 0.0},
                            {"F_Price", 0.0},
                            {"F_totalPrice", 0.0}});
    }
    rows_.enableControls();

    if (ownDepotsOnly_)
        rows_.setFilter([this, column = rows_.fieldIndex(QStringLiteral("F_Depot"))](
                            const db::DataSet &ds, int storageRow) {
            return ownDepot(ds.storedValue(storageRow, column).toString());
        });
    rows_.first();
    hookOn_ = true;
}

void TGoodsOpeningRows::beforePost() {
    if (!hookOn_)
        return;
    rows_.setValue(QStringLiteral("F_GoodCode"), rowCode_);
    // A typed price of 0 counts as not entered, so it survives only if the cost price is 0 too.
    if (rows_.asFloat(QStringLiteral("F_Price")) == 0.0)
        rows_.setValue(QStringLiteral("F_Price"), costPrice_());
}

// Does not look at hookOn_, so it also serves changes made while load or stamp is running.
void TGoodsOpeningRows::fieldChanged(const QString &field) {
    if (field.compare(QLatin1String("F_Amount"), Qt::CaseInsensitive) != 0 &&
        field.compare(QLatin1String("F_Price"), Qt::CaseInsensitive) != 0)
        return;
    // Written silently so that setting the amount does not raise another field change. Quantity 4
    // at price 2.5 gives 10.
    rows_.setValueSilently(QStringLiteral("F_totalPrice"),
                           db::roundHalfEven(rows_.asFloat(QStringLiteral("F_Amount")) *
                                             rows_.asFloat(QStringLiteral("F_Price"))));
}

double TGoodsOpeningRows::stamp(const QString &code) {
    if (!rows_.active())
        return hiddenAmount_;
    // Posted while the hook is still on, so beforePost completes the row; the loop then replaces
    // its code with the one given here.
    if (rows_.editing())
        rows_.post();
    // With the hook on, each post below would put rowCode_ back over code.
    hookOn_ = false;
    double total = hiddenAmount_;
    // From the last row up, so a dropped row does not move the rows still to do.
    for (int pos = rows_.recordCount() - 1; pos >= 0; --pos) {
        rows_.moveTo(pos);
        const double amount = rows_.asFloat(QStringLiteral("F_Amount"));
        if (amount == 0.0) {
            rows_.remove();
            continue;
        }
        rows_.setValue(QStringLiteral("F_GoodCode"), code);
        if (rows_.asFloat(QStringLiteral("F_Price")) == 0.0)
            rows_.setValue(QStringLiteral("F_Price"), costPrice_());
        rows_.setValue(QStringLiteral("F_totalPrice"),
                       db::roundHalfEven(rows_.asFloat(QStringLiteral("F_Price")) * amount));
        rows_.post();
        total += amount;
    }
    rows_.first();
    hookOn_ = true;
    return total;
}
