#pragma once

#include "platform/grid/GridColumn.h"
#include "reports/ReportForm.h"

#include <QString>
#include <QStringList>

#include <vector>

// What the purchase, sales and processing statistics share: the filter panel, the settlement
// radios, the signed totals with their average price, and the two summary shapes that need
// more than a description.
namespace tradereports {

// The filter panel: partner, depot, goods code, goods name, salesman, category, paper number.
struct PanelOptions {
    QString partnerLabel = QStringLiteral("供 应 商：");
    int partnerKind = 0; // 0 suppliers, 1 clients
    QString empLabel = QStringLiteral("业 务 员：");
    QString empSql = filters::EmployeeListSql;
    bool empOnFocus = false;   // the salesman list filled each time it takes the focus …
    bool empAtShowToo = false; // … and at show as well
    bool nameAsTyped = false;  // the goods name compared with its blanks
};
std::vector<TFilterControl> panel(const PanelOptions &o);
// The options of a window on clients (or processing clients) under that label.
PanelOptions clientPanel(const QString &partnerLabel = QStringLiteral("客    户："));

// The kinds of each side. The signs of a line: inward counts what a document brings into stock
// positive (purchase receipts, client materials received), outward what it takes out (sales
// deliveries, materials sent to a processor); the counterparts count negative.
inline const QString PurchaseKinds = QStringLiteral("m.F_Flag = 1 or m.F_flag = -1");
inline const QString SalesKinds = QStringLiteral("m.F_Flag = 2 or m.F_flag = -2");
inline const QString OutsourceKinds = QStringLiteral("m.F_Flag = 8 or m.F_flag = -8");
inline const QString ContractKinds = QStringLiteral("m.F_Flag = 9 or m.F_flag = -9");
// The same kinds as flags, for the summaries that read each kind's headers in a pass of its own.
inline const std::vector<int> PurchaseFlags = {1, -1};
inline const std::vector<int> SalesFlags = {2, -2};
inline const QString InwardSign = QStringLiteral("m.F_OperFlag");
inline const QString OutwardSign = QStringLiteral("-m.F_OperFlag");

// 已开票/未开票, 已付款 or 已收款 (moneyControl "rgFK" with "付款", "rgSK" with "收款"), and
// 已审核/未审核. A document counts as invoiced or paid once any settlement line names it.
void addSettlementRadios(TReportDescription &d, const QString &moneyControl,
                         const QString &moneyWord);

// The goods columns the lines copied, as statements group by them.
inline const QString GoodsKeys =
    QStringLiteral("d.F_GoodCode, d.F_GoodName, d.F_Type, d.F_Spec, d.F_address, d.F_Unit");
inline const QString CustomFieldKeys =
    QStringLiteral("d.F_ZF1, d.F_ZF2, d.F_ZF3, d.F_ZF4, d.F_ZF5, d.F_SZ1, d.F_SZ2, d.F_SZ3, "
                   "d.F_RQ1, d.F_RQ2, d.F_RQ3");

// "select <keys>, F_Amount, F_TotalPrice, F_price from the lines of the kinds where (kinds) ":
// quantity and money summed times sign, and money / quantity (0 where the quantity nets to 0).
// The caller appends its conditions and its group clause.
QString totalsSelect(const QString &keys, const QString &sign, const QString &kinds);

// The settings every window of the family has, with its filter panel; the export is named after
// the caption unless exportTitle says otherwise. The caller adds the layout key.
void describeCommon(TReportDescription &d, const QString &formName, const QString &caption,
                    const QString &templateName, const PanelOptions &panelOptions,
                    const QString &exportTitle = QString());

// A detail with one row per line of the kinds: quantity and money times sign, the document's
// kind in words (kindTexts by F_flag, in m_flag), the line's plan number and moreColumns;
// bulkKinds as for invreports::describeDetail.
void describeLineDetail(TReportDescription &d, const QString &kinds, const QString &sign,
                        const std::map<int, QString> &kindTexts,
                        const QString &moreColumns = QString(), bool bulkKinds = false);

// A summary of two sides per partner or salesman, rebuilt in tempDepot at each run: the first
// kind's lines, the second kind's and their difference. keyCaption heads the key column, with
// the captions of the six figures after it.
void describeSideTotal(TReportDescription &d, const QString &keyCaption,
                       const QStringList &figureCaptions);

class TSideTotalForm : public TReportForm {
public:
    TSideTotalForm(const TReportDescription &d, const QString &key, int firstKind, int secondKind,
                   QWidget *parent);

protected:
    void buildWorkTable() override;

private:
    const QString key_;
    const int first_, second_;
};

// A detail per goods, custom fields, day and key (m.F_client or m.F_empName) with the quantity
// and money of the kinds summed times sign; keyField and keyCaption head the first column.
void describeSideDetail(TReportDescription &d, const QString &kinds, const QString &sign,
                        const QString &key, const QString &keyField, const QString &keyCaption);

// The window of that detail. Its rows come one day at a time: the documents walked in date
// order, each day's lines summed in memory and its rows handed to the grid in the order shown,
// so that the first screen of years of documents waits for its first days alone rather than
// for the engine to group and sort every line.
class TSideDetailForm : public TReportForm {
public:
    TSideDetailForm(const TReportDescription &d, const QString &kinds, const QString &sign,
                    const QString &key, QWidget *parent);
    // The lines of the kinds under conditions (their text), in date order: the keys of the
    // grouping, then quantity and money times sign.
    static QString linesStatement(const QString &kinds, const QString &sign, const QString &key,
                                  const QString &conditions);

protected:
    bool openResult(db::DataSet &result, const QString &sql, const db::Params &params) override;

private:
    const QString kinds_, sign_, key_;
};

// A goods summary with the grouping rgList: per goods on DBGridEh1, or per partner or salesman
// (F_name, captioned with the grouping) on DBGridEh2. partnerItem is the partner grouping's text.
void describeGoodsTotal(TReportDescription &d, const QString &partnerItem);

class TGoodsTotalForm : public TReportForm {
public:
    TGoodsTotalForm(const TReportDescription &d, const QString &kinds,
                    const std::vector<int> &flags, const QString &sign, QWidget *parent);
    // The goods grouping prints its template, the others the "A" one, both price-free for an
    // operator without the price right.
    QString templateFile() const override;
    // The statement of a grouping item with the conditions' text; the goods grouping reads the
    // sums that sumPerGoods left in tempDepot.
    static QString statement(int item, const QString &kinds, const QString &sign,
                             const QString &conditions);
    // The goods grouping's work table: the lines' quantity and money summed per goods texts
    // into tempDepot (F_Enter, F_TotalPrice), the kinds' headers under header conditions and
    // their lines under line conditions.
    static void sumPerGoods(const std::vector<int> &kinds, const QString &sign,
                            const db::Condition &header, const db::Condition &lines);

protected:
    void buildWorkTable() override;
    QString resultStatement(db::Params &params) override;
    void groupingChanged(int item) override;

private:
    const QString kinds_, sign_;
    const std::vector<int> flags_;
};

} // namespace tradereports
