/*
 * Sets a report description's date column and replaces its filter list with nine controls bound to
 * the columns the caller names.
 */
#include "reports/AssemblyReportParts.h"

namespace assemblyreports {

void describeFilters(TReportDescription &d, const QString &dateColumn, const QString &depotColumn,
                     const QString &outDepotColumn, const GoodsColumns &goods,
                     const QString &kindColumn, const QString &depotListSql) {
    using namespace filters;
    d.dateColumn = dateColumn;
    TFilterControl depot =
        combo("cbbDepot", "成品仓库：", depotColumn, db::Match::Prefix, depotListSql);
    TFilterControl outDepot =
        combo("cbbOutDepot", "物料仓库：", outDepotColumn, db::Match::Prefix, depotListSql);
    depot.fillOnFocus = outDepot.fillOnFocus = true;
    // The material's and the product's boxes are the same kinds of control on their own columns.
    auto named = [](TFilterControl f, const char *control, const char *label) {
        // Control names are plain ASCII, but the labels are Chinese in UTF-8 and would be garbled
        // if read as Latin-1.
        f.control = QString::fromLatin1(control);
        f.label = QString::fromUtf8(label);
        return f;
    };
    // The places in goods matter: 0 to 2 feed the material's boxes, 3 to 5 the product's. The
    // radio's two lists run in parallel: the first choice adds no condition, the second keeps kind
    // 12 and the third kind 13.
    d.filters = {depot,
                 outDepot,
                 named(goodsCode(goods[0]), "cbeGoodcode", "物料编码："),
                 named(goodsName(goods[1]), "edtgoodname", "物料名称："),
                 named(goodsType(goods[2]), "cbeType", "物料类型："),
                 named(goodsCode(goods[3]), "cbeGoodCode1", "成品编码："),
                 named(goodsName(goods[4]), "edtGoodName1", "成品名称："),
                 named(goodsType(goods[5]), "cbeType1", "成品类型："),
                 radio("RadioGroup1", "", {"全  部", "组  装", "拆  卸"},
                       {"", "and (" + kindColumn + " = 12) ", "and (" + kindColumn + " = 13) "})};
}

} // namespace assemblyreports
