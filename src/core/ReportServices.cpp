/*
 * Prepares the one shared report for printing or designing and supplies the values and texts its
 * templates ask for. A call finds the template file, loads it, binds the data sets, sets the
 * design right and the export name, and ends in a preview or the designer. As the report object is
 * reused, each preparation clears the earlier data sets before binding its own. Printing stops
 * early when there are no rows or the template cannot be read; designing goes on in both cases.
 */
#include "core/ReportServices.h"

#include "core/Session.h"
#include "core/WindowDispatch.h"
#include "platform/db/DataSet.h"
#include "platform/db/NumberFormat.h"
#include "platform/report/ListTemplate.h"
#include "platform/report/Report.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace {

// Declared variables and their declared values, in the order the modes declare them.
struct Declared {
    const char *name;
    const char *value;
};
constexpr Declared vPageMaxRow{"PageMaxRow", "5"}, vCompany{"sCurKHname", ""},
    vPhone{"bsPhone", ""}, vFax{"bsFax", ""}, vLinkMan{"sLinkMan", "5"},
    vPartnerPhone{"sPhone", ""}, vHandPhone{"sHandPhone", ""}, vPartnerFax{"sFax", ""},
    vAddress{"sAddress", ""}, vMemoDate{"memoDate", ""}, vMemoCaption{"memoCaption", ""},
    vMemoPrice{"memoPrice", ""};

// Clearing first drops the variables of the previous report, so exactly the given set remains. An
// empty list leaves just the category.
void declare(report::Report &r, std::initializer_list<Declared> vars) {
    r.clearVariables();
    r.addCategory(ReportVariableCategory);
    for (const auto &v : vars)
        r.addVariable(QString::fromLatin1(v.name), QString::fromLatin1(v.value),
                      ReportVariableCategory);
}

// The mode decides which names the designer offers: -1 has sHandPhone on top of the set of mode 1,
// and an unknown mode declares none.
void declareDocumentVariables(report::Report &r, int mode) {
    switch (mode) {
    case -1:
        declare(r, {vPageMaxRow, vCompany, vPhone, vFax, vLinkMan, vPartnerPhone, vHandPhone,
                    vPartnerFax, vAddress});
        break;
    case 0:
        declare(r, {vPageMaxRow, vCompany});
        break;
    case 1:
        declare(r, {vPageMaxRow, vCompany, vPhone, vFax, vLinkMan, vPartnerPhone, vPartnerFax,
                    vAddress});
        break;
    case 2:
        declare(r, {vCompany, vPhone, vFax, vMemoPrice});
        break;
    default:
        declare(r, {});
        break;
    }
}

// Null when no window of the application is active.
QWidget *previewParent() {
    return QApplication::activeWindow();
}

// The title of the window that prints, which names the files its exports propose.
QString callerTitle() {
    const QWidget *window = CurrentWindow();
    return window ? window->windowTitle() : QString();
}

// A template that could not be read has shown its message; a preview of it would be blank.
// The designer still opens on it, to make a new one.
bool templateReadable(report::LoadStatus status) {
    // A missing file counts as readable here, so printing goes on to the preview with it; the
    // other failures stop it.
    return status == report::LoadStatus::Ok || status == report::LoadStatus::Missing;
}

// Loads a document template, declares the mode's variables and binds the document: only the
// header row under the cursor, all of its lines.
report::Report &prepareDocument(const QString &templateName, db::DataSet *master,
                                db::DataSet *detail, int mode, bool *readable = nullptr) {
    report::Report &r = TdmData::frxReport1();
    // In mode 0 the company data come from the session through frxReport1GetValue, in place of the
    // values declared above.
    if (mode == 0)
        r.setValueHandler(nullptr, &TdmData::frxReport1GetValue);
    const report::LoadStatus status = r.loadFromFile(TdmData::TemplatePath(templateName));
    if (readable)
        *readable = templateReadable(status);
    declareDocumentVariables(r, mode);
    r.clearDataSets();
    r.setDataSet(QStringLiteral("frxDM"), master, true);
    r.setDataSet(QStringLiteral("frxDD"), detail);
    r.setDesignAllowed(session().CanSet);
    // A document is exported under its number. Without a header row or an F_Code field the window
    // title is used; the null test comes first because designing may pass no master.
    r.setExportName(master && master->hasField(QStringLiteral("F_Code")) && !master->isEmpty()
                        ? master->asString(QStringLiteral("F_Code"))
                        : callerTitle());
    return r;
}

// Declares no variables: DesignList does so after this call, while PrintList leaves those the
// report has. A null query is allowed, so that a template can be designed without data.
report::Report &prepareList(const QString &templateName, db::DataSet *query,
                            bool *readable = nullptr) {
    // A list prints the whole result, rows still coming in included.
    if (query)
        query->finishLoad();
    report::Report &r = TdmData::frxReport1();
    const report::LoadStatus status = r.loadFromFile(TdmData::TemplatePath(templateName));
    if (readable)
        *readable = templateReadable(status);
    r.clearDataSets();
    r.setDataSet(QStringLiteral("frxDM"), query);
    r.setDesignAllowed(session().CanSet);
    r.setExportName(callerTitle());
    return r;
}

} // namespace

// Every caller gets the same object, so a reference kept from one preparation shows the data of
// the next.
report::Report &TdmData::frxReport1() {
    static report::Report report;
    return report;
}

// ProgramFolder must end with a slash, since "Qr/" is appended directly. When no file matches, the
// path is returned in the spelling asked for, which leaves it to the load to find the file
// missing.
QString TdmData::TemplatePath(const QString &templateName) {
    const QString folder = session().ProgramFolder + QStringLiteral("Qr/");
    const QString file = templateName + QStringLiteral(".fr3");
    // Windows names the templates without regard to case; a name that differs only in case
    // still finds its file here.
    if (!QFileInfo::exists(folder + file))
        for (const QString &name : QDir(folder).entryList({QStringLiteral("*.fr3")}, QDir::Files))
            if (name.compare(file, Qt::CaseInsensitive) == 0)
                return folder + name;
    return folder + file;
}

void TdmData::PrintDocument(const QString &templateName, db::DataSet *master, db::DataSet *detail,
                            int mode) {
    // Only the header is tested; a document without lines is still shown.
    if (!master || master->recordCount() == 0)
        return;
    bool readable = false;
    report::Report &r = prepareDocument(templateName, master, detail, mode, &readable);
    if (readable)
        r.showPreview(previewParent());
}

void TdmData::DesignDocument(const QString &templateName, db::DataSet *master, db::DataSet *detail,
                             int mode) {
    prepareDocument(templateName, master, detail, mode).design(previewParent());
}

void TdmData::PrintList(const QString &templateName, db::DataSet *query) {
    PrintList(templateName, query, {});
}

void TdmData::PrintList(const QString &templateName, db::DataSet *query,
                        const std::vector<report::ListColumn> &columns) {
    // The load must finish before the count is taken, or the test would judge rows that are still
    // coming in.
    if (query)
        query->finishLoad();
    if (!query || query->recordCount() == 0)
        return;
    bool readable = false;
    report::Report &r = prepareList(templateName, query, &readable);
    if (!readable)
        return;
    // The columns are applied to the template just loaded; done earlier, the load would replace
    // what they change.
    report::applyListColumns(r.tpl(), columns);
    r.showPreview(previewParent());
}

void TdmData::DesignList(const QString &templateName, db::DataSet *query,
                         TListVariables variables) {
    report::Report &r = prepareList(templateName, query);
    if (variables == TListVariables::WithMemoCaption)
        declare(r, {vCompany, vMemoDate, vMemoCaption});
    else
        declare(r, {vCompany, vMemoDate});
    r.design(previewParent());
}

void TdmData::DesignList(const QString &templateName, db::DataSet *query,
                         const std::vector<std::pair<QString, QString>> &variables) {
    // The variables are set after the preparation, and the old ones are cleared first, so the
    // designer lists just the caller's pairs in their order.
    report::Report &r = prepareList(templateName, query);
    r.clearVariables();
    r.addCategory(ReportVariableCategory);
    for (const auto &[name, value] : variables)
        r.addVariable(name, value, ReportVariableCategory);
    r.design(previewParent());
}

// A name not listed here leaves value untouched, so the caller keeps what it passed in.
void TdmData::frxReport1GetValue(const QString &varName, QVariant &value) {
    const Session &s = session();
    if (varName == QLatin1String("PageMaxRow"))
        value = s.PageRows;
    else if (varName == QLatin1String("sCurKHname"))
        value = s.CompanyName;
    else if (varName == QLatin1String("bsPhone"))
        value = s.CompanyPhone;
    else if (varName == QLatin1String("bsFax"))
        value = s.CompanyMobile;
}

// A call without an argument reads as 0 and gives "零元整"; another function name gives an invalid
// QVariant.
QVariant TdmData::frxReport1UserFunction(const QString &methodName, const QVariantList &params) {
    if (methodName.compare(QLatin1String("MoneyMinToBig"), Qt::CaseInsensitive) == 0)
        return MoneyToChineseUpper(params.value(0).toDouble());
    return {};
}

QString TdmData::MoneyToChineseUpper(double amount) {
    static const QString numerals = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    // Positions from the fen upwards; beyond 仟亿 the ten-thousands repeat for 万亿.
    static const QString units = QStringLiteral("分角元拾佰仟万拾佰仟亿拾佰仟万拾佰仟");
    // The sign is taken off before formatting, so s holds digits and a point only and can be
    // compared with "0.00" further down.
    const QString s = db::formatFloat(QStringLiteral("0.00"), std::fabs(amount));
    QString result;
    int k = 0;
    // Digits are read from the right while k counts them, and the point is skipped without moving
    // k. 1203.50 becomes 壹仟贰佰零拾叁元伍角零分: zeros are written out, not merged. Digits beyond the 18
    // units are written without one.
    for (int i = int(s.size()) - 1; i >= 0; --i) {
        const QChar c = s[i];
        if (!c.isDigit())
            continue;
        const QString unit = k < units.size() ? QString(units[k]) : QString();
        result = numerals[c.digitValue()] + unit + result;
        ++k;
    }
    // The four characters cut are "零角零分", two digits with their units. 20.00 thus ends as 贰拾零元整.
    if (s.endsWith(QLatin1String("00"))) {
        result.chop(4);
        result += QStringLiteral("整");
    }
    // A refund prints as a negative amount; its capitals must say so too, unless it rounds to 0.
    if (amount < 0 && s != QLatin1String("0.00"))
        result.prepend(QStringLiteral("负"));
    return result;
}

// A bound whose box is off is replaced by words and its date is ignored: with both off the text
// reads "统计日期：自 启用系统 至 记帐最后一天".
QString TdmData::DateRangeText(const QDate &from, bool fromChecked, const QDate &to,
                               bool toChecked) {
    const QString pattern = QStringLiteral("yyyy年MM月dd日");
    return QStringLiteral("统计日期：自 ") +
           (fromChecked ? from.toString(pattern) : QStringLiteral("启用系统")) +
           QStringLiteral(" 至 ") +
           (toChecked ? to.toString(pattern) : QStringLiteral("记帐最后一天"));
}
