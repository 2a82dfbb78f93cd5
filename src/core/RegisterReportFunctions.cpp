/*
 * Makes MoneyMinToBig callable from templates by handing its arguments to
 * TdmData::frxReport1UserFunction, which compares the name again, so both spellings must agree
 * apart from case.
 */
#include "core/RegisterReportFunctions.h"

#include "core/DataModule.h"
#include "platform/report/ReportFunctions.h"

void registerReportFunctions() {
    report::registerFunction(
        {QStringLiteral("MoneyMinToBig"),
         QStringLiteral("function MoneyMinToBig(rMoney: real): string;"), QStringLiteral("myTest"),
         QStringLiteral("金额小写转大写"), [](const QVariantList &args) {
             return TdmData::frxReport1UserFunction(QStringLiteral("MoneyMinToBig"), args);
         }});
}
