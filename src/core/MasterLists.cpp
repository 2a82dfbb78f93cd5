/*
 * Turns the statement that fills a lookup list into the menu path of the window where its rows are
 * entered, and builds the texts shown when such a list is empty. refusalText goes through
 * emptyListHint to windowOf, which picks an action number by table name and lets menuPath read the
 * captions. An empty string stands for "no window known" and is passed up, so the hint is left
 * out. startGuidance uses the same paths but counts the rows in the database itself.
 */
#include "core/MasterLists.h"

#include "core/ActionRegistry.h"
#include "core/DataModule.h"
#include "platform/db/Statement.h"

#include <QComboBox>
#include <QRegularExpression>

namespace masterlists {

namespace {

constexpr int kEmployees = 201, kSuppliers = 202, kClients = 203, kAccounts = 205, kDepots = 206,
              kOptions = 208;

// "基本资料 → 帐户资料管理": the menu and the entry a clerk clicks.
QString menuPath(int action) {
    const actions::ActionInfo *a = actions::find(action);
    if (!a)
        return QString();
    QString entry = a->caption;
    entry.remove(QStringLiteral("..."));
    return a->category() + QStringLiteral(" → ") + entry;
}

// The kind is compared with regard to case, so it must be spelled as in optionKinds. "goodunit" is
// entry 1 and adds "计量单位"; an unknown or empty kind yields the settings window without a tab.
QString optionWindow(const QString &kind) {
    const qsizetype i = optionKinds().indexOf(kind, 0);
    if (i < 0)
        return menuPath(kOptions);
    return menuPath(kOptions) + QStringLiteral(" → ") + optionCaptions()[i];
}

bool isEmpty(db::Connection &c, const QString &sql) {
    return db::scalar(sql, {}, c).toInt() == 0;
}

} // namespace

// Entry i here belongs to caption i in optionCaptions, so both lists must change together and keep
// the same length.
const QStringList &optionKinds() {
    static const QStringList kinds{"empduty", "goodunit", "department", "paymode", "itemname",
                                   "paytype", "kptype",   "clttype",    "suptype", "abSheet1"};
    return kinds;
}

const QStringList &optionCaptions() {
    static const QStringList captions{"员工职务", "计量单位", "部门资料", "支付方式",   "项目名称",
                                      "发生类型", "票据类型", "客户类型", "供应商类型", "特殊符号"};
    return captions;
}

// Only the first table after "from" decides, in lower case, so T_depot and t_depot are alike. A
// statement without a match captures an empty name and falls through to the empty result.
QString windowOf(const QString &listSql) {
    static const QRegularExpression table(QStringLiteral("\\bfrom\\s+(\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kind(QStringLiteral("f_type\\s*=\\s*'(\\w+)'"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression partnerKind(QStringLiteral("f_operflag\\s*=\\s*(\\d)"),
                                                QRegularExpression::CaseInsensitiveOption);
    const QString name = table.match(listSql).captured(1).toLower();
    if (name == QLatin1String("t_depot"))
        return menuPath(kDepots);
    if (name == QLatin1String("t_account"))
        return menuPath(kAccounts);
    if (name == QLatin1String("t_employee"))
        return menuPath(kEmployees);
    // Clients and suppliers share this table. A statement that does not test F_operFlag for 1, or
    // does not test it at all, is taken as a supplier list.
    if (name == QLatin1String("t_client"))
        return menuPath(partnerKind.match(listSql).captured(1) == QLatin1String("1") ? kClients
                                                                                     : kSuppliers);
    if (name == QLatin1String("t_code"))
        return optionWindow(kind.match(listSql).captured(1));
    return QString();
}

QString emptyListHint(const QString &listSql) {
    const QString window = windowOf(listSql);
    if (window.isEmpty())
        return QString();
    return QStringLiteral("可选的列表还是空的，请先在“%1”中添加。").arg(window);
}

QString refusalText(const QString &text, const QWidget *box) {
    const auto *combo = qobject_cast<const QComboBox *>(box);
    // A box that is no combo, or a combo that has items, was merely left unfilled, so its refusal
    // needs no hint.
    if (!combo || combo->count() > 0)
        return text;
    const QString hint = emptyListHint(TdmData::ComboListSql(combo));
    return hint.isEmpty() ? text : text + QLatin1Char('\n') + hint;
}

QString startGuidance(db::Connection &c) {
    // The depot count alone decides whether guidance appears: with one depot saved, an empty
    // account or unit list no longer brings it up.
    if (!isEmpty(c, QStringLiteral("select count(*) from T_depot")))
        return QString();
    QStringList steps{QStringLiteral("仓库：%1").arg(menuPath(kDepots))};
    if (isEmpty(c, QStringLiteral("select count(*) from t_Account")))
        steps << QStringLiteral("收付款帐户：%1").arg(menuPath(kAccounts));
    if (isEmpty(c, QStringLiteral("select count(*) from t_code where F_type = 'goodunit'")))
        steps << QStringLiteral("计量单位：%1").arg(optionWindow(QStringLiteral("goodunit")));
    return QStringLiteral("这是一个新的帐套，还没有录入基础资料。开单之前请先设置：\n") +
           steps.join(QLatin1Char('\n')) +
           QStringLiteral("\n\n设置好以后，货品、往来单位和员工也在“基本资料”菜单中录入。");
}

} // namespace masterlists
