/*
 * Holds the names, titles and labels of the three fund document kinds in one constant table and
 * finds a row by its kind.
 */
#include "settlement/FundDocKind.h"

#include "core/DocKinds.h"

#include <stdexcept>

namespace {

// Values are matched to the fields of TFundDocKind by position, and nearly all are strings, so
// swapped entries still compile.
const TFundDocKind kKinds[] = {
    {TDocKind::dkAccountTransfer, "frmAccountMoveMan", "帐户转帐管理", "frmAccountMoveEdit",
     "accountmoveman", "帐户转帐统计列表", "帐户转帐记录统计列表", "帐户转帐单",
     "帐户转帐记录 - 新增", "帐户转帐记录 - 修改", "转入帐户：", "", "备    注："},
    {TDocKind::dkOtherIncome, "frmOtherEnterMan", "其他收入管理", "frmOtherEnterEdit",
     "otherenterman", "帐户其他收入统计列表", "帐户其他收入记录统计列表", "帐户其他收入单",
     "其他收入记录 - 新增", "其他收入记录 - 修改", "收款帐户：", "收款方式：", "备    注："},
    {TDocKind::dkOtherExpense, "frmOtherOutMan", "其他支出管理", "frmOtherOutEdit", "otheroutman",
     "帐户其他支出统计列表", "帐户其他支出记录统计列表", "帐户其他支出单", "其他支出记录 - 新增",
     "其他支出记录 - 修改", "支款帐户：", "支款方式：", "支付理由："},
};

} // namespace

const DocKindInfo &TFundDocKind::info() const {
    return docKind(kind);
}

bool TFundDocKind::isTransfer() const {
    return kind == TDocKind::dkAccountTransfer;
}

const TFundDocKind &fundDocKind(TDocKind kind) {
    for (const TFundDocKind &k : kKinds)
        if (k.kind == kind)
            return k;
    // Forms call this while being constructed, so an unsuitable kind stops the window from being
    // created.
    throw std::invalid_argument("not a fund document kind");
}
