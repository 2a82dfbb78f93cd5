/*
 * Lists single cash movements for a period, with the amounts summed in the footer. describe() sets
 * up the panel and grid, and resultStatement() turns the panel into one statement with its
 * parameters. Two of the four filters, account and number, are manual and get their handling in
 * resultStatement().
 */
#include "reports/FrmCashDetailTj.h"

#include "reports/CashRuns.h"

QPointer<TFrmCashDetailTj> FrmCashDetailTj;

TReportDescription TFrmCashDetailTj::describe() {
    using namespace filters;
    TReportDescription d;
    d.kind = TReportKind::Statistics;
    d.formName = "FrmCashDetailTj";
    d.caption = "现金日常发生明细统计";
    d.dateLabel = "发生日期：";
    d.dateColumn = "F_makeDate";
    d.filters = {
        combo("cbbAccount", "相关帐号：", "F_Account", db::Match::Prefix,
              "select distinct f_name from t_Account where F_flag = 0"),
        combo("cbbPaytype", "发生类型：", "F_payType", db::Match::Prefix,
              "select f_name from t_code where f_type = 'paytype' "),
        combo("cbbClient", "经 手 人：", "F_empName", db::Match::Prefix,
              "select f_name from t_employee where (f_flag = 0)"),
        edit("edtOldcode", "单据编号：", "F_oldcode", db::Match::Contains),
    };
    // The account compares a transfer's second row with its paying account; the number box
    // compares two columns.
    d.filters[0].manual = true;
    // The indexes follow the order of the list above, 0 the account and 3 the number box, so a
    // filter inserted before them must shift these too.
    d.filters[3].manual = true;
    d.depotRestriction = TDepotRestriction::None;
    d.layoutKey = "cashdetailtj";
    d.columns = {grid::textFooter("F_Code", "单据编号", "合  计", 110),
                 {"F_PayType", "类  型"},
                 {"F_empName", "经手人"},
                 {"F_OldCode", "票据号码"},
                 {"F_Account", "相关帐号", 100},
                 {"F_MakeDate", "发生日期"},
                 grid::sumFooter("F_TotalPrice", "金  额", 100),
                 {"F_Mem", "支款理由", 200}};
    d.formatKind = TColumnFormat::Amounts;
    d.priceMode = TPriceHiding::None;
    d.titleSort = TTitleSort::None;
    d.exportFileName = "现金日常发生明细";
    d.templateName = "frCashDetailTJ";
    d.priceSuffix = false;
    d.twoFormats = true;
    d.statistics.progressBar = false;
    return d;
}

TFrmCashDetailTj::TFrmCashDetailTj(QWidget *parent) : TReportForm(describe(), parent) {
    initialize();
    cashruns::typeJournal(*QryTable);
}

QString TFrmCashDetailTj::resultStatement(db::Params &params) {
    db::Condition c = filterConditions();
    // The number box finds a document by its number or by its voucher number.
    const QString number = filterText("edtOldcode");
    // The brackets keep the "or" together: for 12, a row passes with 12 in either column and still
    // has to meet the other conditions. Without them, "and" would bind tighter and a match in
    // F_oldcode alone would let a row past the date. An empty box adds nothing.
    if (!number.isEmpty())
        c.add("and (" + c.comparison("F_code", db::Match::Contains, number) + " or " +
              c.comparison("F_oldcode", db::Match::Contains, number) + ") ");
    // The account travels beside c, not in it, as the statement itself must place it.
    const QString sql = cashruns::cashJournal(c, filterText("cbbAccount"));
    params = c.params();
    return sql;
}
