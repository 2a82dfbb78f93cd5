/*
 * Fills the shared Session from the database and config.ini. At a login, LoadSession reads the
 * operator's row, turns the stored depot list into names and back into SQL literals, and builds
 * from them the condition fragments that windows append to their statements.
 * ReadWorkstationSettings and ReadDatabaseOptions fill the remaining settings, the latter also
 * refreshing what is derived from them. The database reads go through dmData, which must exist
 * before they are called.
 */
#include "core/SessionLoad.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "platform/db/DataSet.h"
#include "platform/report/ReportModel.h"
#include "platform/ui/IniFile.h"

#include <algorithm>

namespace {

// Decides whether the quote just before pos ended a name. In "'A' , 'B'" the quote after A does,
// because a blank and a comma follow; in "'O'Neil'" the quote after O does not, because N follows.
bool isListBreak(const QString &text, int pos) {
    // After a closing quote only blanks and then a comma or the end may follow.
    for (int i = pos; i < text.size(); ++i) {
        if (text[i] == QLatin1Char(','))
            return true;
        if (!text[i].isSpace())
            return false;
    }
    return true;
}

} // namespace

QStringList ParseDepotList(const QString &list) {
    QStringList names;
    int i = 0;
    const int n = list.size();
    while (i < n) {
        // Blanks and commas between names are skipped together, so "'A',,'B'" gives two names and
        // no empty one.
        while (i < n && (list[i].isSpace() || list[i] == QLatin1Char(',')))
            ++i;
        if (i >= n)
            break;
        QString name;
        if (list[i] == QLatin1Char('\'')) {
            ++i;
            while (i < n) {
                if (list[i] == QLatin1Char('\'')) {
                    // The doubled quote is tested before the end of the name, so 'O''Neil' yields
                    // O'Neil instead of stopping after O.
                    if (i + 1 < n && list[i + 1] == QLatin1Char('\'')) {
                        name += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    // A quote that no list break follows belongs to the name and is added below. A
                    // name whose closing quote is missing runs to the end of the text.
                    if (isListBreak(list, i + 1)) {
                        ++i;
                        break;
                    }
                }
                name += list[i];
                ++i;
            }
        } else {
            // An unquoted name ends at the next comma and loses its outer blanks, while blanks
            // inside quotes are kept.
            while (i < n && list[i] != QLatin1Char(','))
                name += list[i++];
            name = name.trimmed();
        }
        names << name;
    }
    return names;
}

// The counterpart of ParseDepotList: the names O'Neil and B become 'O''Neil','B'. An empty list
// gives an empty string.
QString QuoteDepotList(const QStringList &names) {
    QStringList quoted;
    for (const QString &name : names)
        quoted << db::quoted(name);
    return quoted.join(QLatin1Char(','));
}

void BuildDepotFilters(Session &s) {
    // Clearing matters at a second login: fragments left from a restricted operator would
    // otherwise still narrow the next one's queries.
    if (s.OwnDepotsOnly != 1) {
        s.DepotNameFilter.clear();
        s.DepotFilter.clear();
        s.MasterDepotFilter.clear();
        s.NotDepotFilter.clear();
        return;
    }
    // The stored list is quoted again name by name, so a quote inside a depot name cannot end
    // the literal and break (or extend) the statements these fragments are appended to.
    const QString l = QuoteDepotList(ParseDepotList(s.OperDepotList));
    s.DepotNameFilter = QStringLiteral("and (F_name in (%1)) ").arg(l);
    // Rows with an empty or null depot stay visible to a restricted operator; only rows naming a
    // depot outside the list drop out. The next fragment is the same test for statements that call
    // the table m.
    s.DepotFilter =
        QStringLiteral("and ((F_depot in (%1))Or(F_depot = '')or(F_depot is Null)) ").arg(l);
    s.MasterDepotFilter =
        QStringLiteral("and ((m.F_depot in (%1))Or(m.F_depot = '')or(m.F_depot is Null)) ").arg(l);
    // This one begins with "or" and so widens the condition it is appended to, unlike the three
    // above.
    s.NotDepotFilter = QStringLiteral("or (not(F_depot in (%1))) ").arg(l);
}

void LoadSession(const QString &operatorCode, const QString &operatorName) {
    Session &s = session();
    s.CurOperatorCode = operatorCode;
    // The remaining steps work without config.ini; only remembering the code is skipped.
    if (s.ConfigIni)
        s.ConfigIni->writeString(QStringLiteral("Config"), QStringLiteral("CurOperCode"),
                                 operatorCode);
    s.CurOperName = operatorName;
    s.CurRoleCode =
        dmData->LookupString(QStringLiteral("select F_PartCode From OperList Where F_Code = :Code"),
                             {{QStringLiteral("Code"), operatorCode}});

    // The super user's rights do not depend on the OperList columns. The depot list and its switch
    // are reset too, so that BuildDepotFilters clears the fragments.
    if (operatorCode.trimmed() == QLatin1String("000")) {
        s.CanNew = s.CanEdit = s.CanDelete = s.CanCheck = s.CanSet = true;
        s.CanEditEmployees = s.CanEditGoods = s.CanEditPartners = true;
        s.CanSeePrices = true;
        s.OperDepotList.clear();
        s.OwnDepotsOnly = 0;
    } else {
        db::DataSet q;
        // True only if the query ran and returned a row; the order of the two tests keeps isEmpty
        // from being asked of a query that failed.
        const bool found =
            dmData->OpenQuery(QStringLiteral("select F_new,F_edit,F_del,F_check,F_set,F_YGedit,"
                                             "F_HPedit,F_KHedit,F_price,F_CKflag,F_depot "
                                             "from OperList where F_code = :Code"),
                              q, {{QStringLiteral("Code"), operatorCode}}) &&
            !q.isEmpty();
        // Without a row each right reads as false, so a failed query grants none of the rights
        // below.
        auto flag = [&](const char *field) {
            return found && q.asBool(QString::fromLatin1(field));
        };
        s.CanNew = flag("F_new");
        s.CanEdit = flag("F_edit");
        s.CanDelete = flag("F_del");
        s.CanCheck = flag("F_check");
        s.CanSet = flag("F_set");
        s.CanEditEmployees = flag("F_YGedit");
        s.CanEditGoods = flag("F_HPedit");
        s.CanEditPartners = flag("F_KHedit");
        s.CanSeePrices = flag("F_price");
        const QString stored = found ? q.asString(QStringLiteral("F_depot")) : QString();
        s.OwnDepotsOnly = found ? int(q.asInt(QStringLiteral("F_CKflag"))) : 0;
        // Kept in its safely quoted form: windows append it to statements as it is.
        s.OperDepotList =
            stored.trimmed().isEmpty() ? QString() : QuoteDepotList(ParseDepotList(stored));
    }
    // Must come after both branches, since it reads the OwnDepotsOnly and OperDepotList they set.
    BuildDepotFilters(s);
    LoadCompanyValues();
    LoadCustomFields();
    // Empty when prices may be seen, "1" when they are hidden; it needs the CanSeePrices set
    // above.
    s.PriceHiddenSuffix = s.CanSeePrices ? QString() : QStringLiteral("1");
}

void LoadCompanyValues() {
    Session &s = session();
    // F_handPhone is returned under the alias F_fax, which is why the mobile number is read from
    // F_fax below. If there is no row, all three values become empty.
    db::DataSet q;
    const bool found =
        dmData->OpenQuery(QStringLiteral("select F_code,F_handPhone as F_fax,F_phone from SysInfo"),
                          q) &&
        !q.isEmpty();
    s.CompanyName = found ? q.asString(QStringLiteral("F_code")) : QString();
    s.CompanyPhone = found ? q.asString(QStringLiteral("F_phone")) : QString();
    s.CompanyMobile = found ? q.asString(QStringLiteral("F_fax")) : QString();
}

void LoadCustomFields() {
    Session &s = session();
    // Emptied before the query, so slots without a row, or a query that fails, do not keep earlier
    // captions.
    s.CustomFieldCaptions.fill(QString());
    s.CustomFieldVisible.fill(false);
    db::DataSet q;
    if (!dmData->OpenQuery(QStringLiteral("select * from KeyValue order by F_ID"), q))
        return;
    // The array has 13 entries and slot 0 is unused, so the last slot is 12 and a thirteenth row
    // is ignored.
    const int lastSlot = int(s.CustomFieldCaptions.size()) - 1;
    int slot = 1;
    for (q.first(); !q.eof() && slot <= lastSlot; q.next(), ++slot) {
        s.CustomFieldCaptions[size_t(slot)] = q.asString(QStringLiteral("F_Value"));
        s.CustomFieldVisible[size_t(slot)] = q.asBool(QStringLiteral("F_Flag"));
    }
}

void ReadWorkstationSettings() {
    Session &s = session();
    if (!s.ConfigIni)
        return;
    const QString section = QStringLiteral("config");
    s.AutoBackupMode = s.ConfigIni->readInteger(section, QStringLiteral("ibak"), abNone);
    // A hand-edited file can hold any number, so the value is limited to 0 through
    // report::kMaxRowsPerPage; -3 becomes 0.
    s.PageRows = std::clamp(s.ConfigIni->readInteger(section, QStringLiteral("iPrintNum"), 5), 0,
                            report::kMaxRowsPerPage);
    s.BarcodeInput = s.ConfigIni->readBool(section, QStringLiteral("bTM"), false);
    s.AutoRefreshStock = s.ConfigIni->readBool(section, QStringLiteral("bRX"), false);
}

void ReadDatabaseOptions() {
    Session &s = session();
    db::DataSet q;
    // If the query fails or finds no row, the options keep the values they had.
    if (dmData->OpenQuery(QStringLiteral("select F_iAmount,F_iPrice,F_iTotal,F_b1,F_b2,F_b3,F_b4,"
                                         "F_iMode from sysInfo"),
                          q) &&
        !q.isEmpty()) {
        s.QtyDecimals = int(q.asInt(QStringLiteral("F_iAmount")));
        s.PriceDecimals = int(q.asInt(QStringLiteral("F_iPrice")));
        s.AmountDecimals = int(q.asInt(QStringLiteral("F_iTotal")));
        s.AllowNegativeStock = q.asBool(QStringLiteral("F_b1"));
        s.AutoGoodsCode = q.asBool(QStringLiteral("F_b2"));
        s.ShowLastPrice = q.asBool(QStringLiteral("F_b3"));
        s.ShowLastClientPrice = q.asBool(QStringLiteral("F_b4"));
        s.CostMode = int(q.asInt(QStringLiteral("F_iMode")));
    }
    // Both derived values are rebuilt even then, so they agree with whatever options the session
    // holds. They must follow the reads above.
    s.PriceRecallMode = DerivePriceRecallMode(s.ShowLastPrice, s.ShowLastClientPrice);
    BuildDisplayFormats();
}
