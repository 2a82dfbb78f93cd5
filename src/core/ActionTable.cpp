/*
 * Holds the fixed data of the registry: how each action is named and opened, where the menus show
 * it, and how the group bar lists it. Plain rows and number lists are turned into Qt values by the
 * build functions, each of which runs once, when all, menus or groups is first called. Action
 * numbers and menu object names are the only ties between the three tables, so a change in one has
 * to be carried into the others by hand. A new action needs a row, a place in a menu and, from
 * mi300 on, a place in a group.
 */
#include "core/ActionRegistry.h"

namespace actions {
namespace {

// One-letter names keep each action on one line of the table. Most rows are A; T is used by 206
// and 701 to 703.
constexpr auto A = OpenWay::MdiChild;
constexpr auto T = OpenWay::TopLevel;
constexpr auto B = OpenWay::Modal;
// 106, 107 and 110 are of this kind because they share one window class and differ only in what is
// imported, which a class name alone cannot tell; 111 and 112 have no class at all.
constexpr auto C = OpenWay::Special;

// The rows are filled by position. windowClass and windowCaption have the same type, so swapping
// them in a row would still compile.
struct Row {
    int number;
    const char *caption;
    OpenWay way;
    const char *windowClass;
    const char *windowCaption;
};

// The action table: caption, way of opening, window class and the window's own caption.
const Row rows[] = {
    {101, "公司信息资料", B, "TFrmUserInfo", "公司信息"},
    {102, "更改用户密码", B, "TfrmModPass", "更改密码"},
    {103, "角色权限管理", B, "TFrmOperGl", "操作员管理"},
    {104, "数据备份恢复", B, "TFrmDataBack", "系统备份及恢复"},
    {105, "系统数据清理", B, "TFrmDataClear", "数据清理"},
    {106, "导入货品资料", C, "TfrmExcelImport", "Excel 数据导入"},
    {107, "导入客户资料", C, "TfrmExcelImport", "Excel 数据导入"},
    {108, "期末库存结转", B, "TFrmAccountBeg", "本期数据结转"},
    {109, "系统当前配置", B, "TfrmSysInfoGl", "软件当前设置"},
    {110, "导供应商资料", C, "TfrmExcelImport", "Excel 数据导入"},
    {111, "压缩修复数据", C, "", ""},
    {112, "连接网络数据", C, "", ""},
    {201, "员工档案管理", A, "TfrmEmpMan", "员工资料管理"},
    {202, "供应商档案", A, "TfrmCltMan", "供应商资料管理"},
    {203, "客户资料管理", A, "TfrmCltMan", "客户资料管理"},
    {204, "货品资料管理", A, "TFrmGoodGl", "货品资料管理"},
    {205, "帐户资料管理", A, "TFrmAccountGl", "帐户资料管理"},
    {206, "仓库资料管理", T, "TfrmDepotGL", "仓库资料管理"},
    {207, "货品类型设置", B, "TFrmTreeCodeMan", "商品类型资料"},
    {208, "选项...", C, "TFrmCodeMan", "选项设置"},
    {209, "货品(BOM)管理", A, "TfrmGoodDetailGl", "货品(BOM)资料管理"},
    {210, "物料需求管理", A, "TfrmWLxuqiuFXgl", "物料需求分析统计"},
    {301, "采购订单管理", A, "TFrmInCaigouDdGl", "采购订单管理"},
    {302, "采购进货管理", A, "TFrmInCaiGouDeptGl", "采购进货管理"},
    {303, "采购退货管理", A, "TFrmOutCaigouDeptGl", "采购退货管理"},
    {304, "采购开票管理", A, "TfrmKPcaigouDeptGL", "采购开票管理"},
    {305, "采购付款管理", A, "TfrmFkCaiGouDeptGl", "采购付款管理"},
    {306, "采购订单查询", A, "TfrmInCaiGouDdCx", "采购订单查询"},
    {307, "采购单据查询", A, "TFrmInCaiGouDeptCX", "采购进货查询"},
    {308, "采购付款查询", A, "TfrmFkCaigouCX", "采购付款单查询"},
    {309, "采购开票查询", A, "TfrmKPcaigouCX", "采购开票查询"},
    {310, "委托加工出库", A, "TfrmOutWeiTuoDeptGL", "委托加工出库管理"},
    {311, "委托加工入库", A, "TfrmInWeiTuoDeptGL", "委托加工入库管理"},
    {401, "销售订单管理", A, "TFrmOutXiaoshouDdGl", "销售订单管理"},
    {402, "销售出库管理", A, "TFrmOutXiaoshouDeptGl", "销售出库管理"},
    {403, "销售退货管理", A, "TFrmInXiaoShouDeptGl", "销售退货入库管理"},
    {404, "销售开票管理", A, "TfrmKPxiaoshouDeptGL", "销售开票管理"},
    {405, "销售收款管理", A, "TfrmSkXiaoshouDeptGl", "销售收款管理"},
    {406, "销售订单查询", A, "TFrmOutXiaoshouDdCx", "销售订单查询"},
    {407, "销售单据查询", A, "TFrmOutXiaoshouDeptCX", "销售出库查询"},
    {408, "销售收款查询", A, "TfrmSKxiaoshouCX", "销售收款单查询"},
    {409, "销售开票查询", A, "TfrmKPxiaoshouCX", "销售开票查询"},
    {410, "代工入库管理", A, "TfrmInDaiGongDeptGL", "外协代加工入库管理"},
    {411, "代工出库管理", A, "TfrmOutDaiGongDeptGL", "外协代加工出库管理"},
    {501, "生产入库管理", A, "TFrmInShenChanDeptGl", "仓库生产入库管理"},
    {502, "库存领用管理", A, "TFrmOutLinyongDeptGl", "领用出库管理"},
    {503, "领用退货管理", A, "TFrmInLinyongDeptGl", "领用退货入库管理"},
    {504, "其他入库管理", A, "TFrmInJiehuoDeptGl", "其他入库管理"},
    {505, "其他出库管理", A, "TFrmOutJieHuoDeptGl", "其他出库管理"},
    {506, "库存调拨管理", A, "TFrmInDiaoboDeptGl", "库存调拨管理"},
    {507, "库存盘点管理", A, "TFrmInPandianDeptGl", "库存盘点管理"},
    {508, "库存单据查询", A, "TFrmInDanjuDeptCX", "库存进货查询"},
    {509, "货品组装管理", A, "TfrmInZuZhuangDeptGL", "货品组装管理"},
    {510, "货品拆卸管理", A, "TfrmOutChaiXieDeptGL", "货品拆卸管理"},
    {601, "采购订单执行汇总", A, "TFrmCaigouDdTotalTj", "采购订货执行汇总统计"},
    {602, "采购订单执行明细", A, "TFrmCaigouDdDetailTj", "采购订单执行明细统计"},
    {603, "销售订单执行汇总", A, "TFrmXiaoshouDdTotalTj", "销售订单执行汇总统计"},
    {604, "销售订单执行明细", A, "TfrmXiaoshouDdDetailTj", "销售订单执行明细统计"},
    {605, "供应商供货汇总", A, "TFrmGYScaigouTotalTj", "供应商供货汇总统计"},
    {606, "供应商供货明细", A, "TfrmGYScaigouDetailTJ", "供应商供货明细统计"},
    {607, "货品采购汇总统计", A, "TFrmHPcaigouTotalTj", "货品采购汇总统计"},
    {608, "货品采购明细统计", A, "TfrmHPcaigouDetailTJ", "货品采购明细统计"},
    {609, "客户销售汇总统计", A, "TFrmKHxiaoshouTotalTj", "客户销售汇总统计"},
    {610, "客户销售明细统计", A, "TfrmKHxiaoshouDetailTJ", "客户销售明细统计"},
    {611, "货品销售汇总统计", A, "TfrmHPxiaoshouTotalTJ", "商品销售汇总统计"},
    {612, "货品销售明细统计", A, "TfrmHPxiaoshouDetailTJ", "货品销售明细统计"},
    {613, "业务员销售汇总", A, "TFrmEMPxiaoshouTotalTj", "业务员销售汇总统计"},
    {614, "业务员销售明细", A, "TFrmEMPxiaoshouDetailTJ", "业务员销售明细统计"},
    {615, "生产入库汇总", A, "TFrmShengChanTotalTj", "生产入库汇总统计"},
    {616, "生产入库明细", A, "TFrmShengChanDetailTj", "生产入库明细统计"},
    {617, "部门领用汇总", A, "TfrmLingyongTotalTJ", "部门领用查询汇总统计"},
    {618, "部门领用明细", A, "TFrmLingyongDetailTj", "部门领用查询明细统计"},
    {619, "其他出入库汇总", A, "TFrmJieHuoTotalTj", "其他出入库汇总统计"},
    {620, "其他出入库明细", A, "TFrmJieHuoDetailTj", "其他出入库明细统计"},
    {621, "库存调拨汇总", A, "TfrmDiaoboTotalTJ", "库存调拨汇总统计"},
    {622, "库存调拨明细", A, "TfrmDiaoboDetailTJ", "库存调拨明细统计"},
    {623, "库存盘点汇总", A, "TfrmPandianTotalTJ", "库存盘点汇总统计"},
    {624, "库存盘点明细", A, "TfrmPandianDetailTJ", "库存盘点明细统计"},
    {625, "采购付款汇总", A, "TfrmFKcaigouTotalTJ", "采购付款汇总统计"},
    {626, "采购付款明细", A, "TfrmFKcaigouDetailTJ", "采购付款明细统计"},
    {627, "销售收款汇总", A, "TfrmSKxiaoshouTotalTJ", "销售收款汇总统计"},
    {628, "销售收款明细", A, "TfrmSKxiaoshouDetailTJ", "销售收款明细统计"},
    {629, "库存发生汇总", A, "TFrmDepotChangeFx", "仓库本期发生汇总统计"},
    {630, "库存发生明细", A, "TFrmDepotDetailFx", "仓库本期发生明细统计"},
    {631, "库存货品查询", A, "TfrmDepotBegTj", "货品当前库存统计"},
    {632, "商品库存报警", A, "TFrmDepotalarmTj", "库存商品报警统计"},
    {633, "组装拆卸汇总", A, "TfrmZzcxTotalTJ", "组装拆卸汇总统计"},
    {634, "组装拆卸明细", A, "TfrmZzcxDetailTJ", "组装拆卸明细统计"},
    {635, "采购开票汇总统计", A, "TfrmKPcaigouTotalTJ", "采购开票汇总统计"},
    {636, "采购开票明细统计", A, "TfrmKPcaigouDetailTJ", "采购开票明细统计"},
    {637, "销售开票汇总统计", A, "TfrmKPxiaoshouTotalTJ", "销售开票汇总统计"},
    {638, "销售开票明细统计", A, "TfrmKPxiaoshouDetailTJ", "销售开票明细统计"},
    {639, "采购订货查询明细", A, "TFrmDDcaigouDetailTJ", "采购订货查询明细统计"},
    {640, "销售订货查询明细", A, "TfrmDDxiaoshouDetailTJ", "销售订货查询明细统计"},
    {641, "委托加工完成汇总", A, "TfrmWeituoZZtotalTJ", "委托加工完成汇总统计"},
    {642, "委托加工完成明细", A, "TfrmWeituoZZdetailTJ", "委托加工完成明细统计"},
    {643, "代加工完成汇总表", A, "TfrmDaiGongZZtotalTJ", "代加工完成汇总统计"},
    {644, "代加工完成明细表", A, "TfrmDaiGongZZdetailTJ", "代加工完成明细统计"},
    {645, "委托加工汇总统计", A, "TfrmWeituoTotalTJ", "委托加工汇总统计"},
    {646, "委托加工明细统计", A, "TfrmWeituoDetailTJ", "委托加工明细统计"},
    {647, "代加工汇总统计表", A, "TfrmDaigongTotalTJ", "代加工汇总统计"},
    {648, "代加工明细统计表", A, "TfrmDaigongDetailTJ", "代加工明细统计"},
    {701, "帐户转帐管理", T, "TfrmAccountMoveMan", "帐户转帐管理"},
    {702, "其他收入管理", T, "TfrmOtherEnterMan", "其他收入管理"},
    {703, "其他支出管理", T, "TfrmOtherOutMan", "其他支出管理"},
    {704, "帐户本期发生汇总", A, "TFrmCashChangeFx", "帐户本期发生汇总"},
    {705, "现金日常发生明细", A, "TFrmCashDetailTj", "现金日常发生明细统计"},
    {801, "日旬月销售图表", A, "TFrmSaleLiRunFx", "商品销售毛利润分析"},
    {802, "营业综合统计详单", A, "TfrmJingYingTotalTJ", "营业综合统计详单"},
    {803, "销售利润汇总统计", A, "TFrmLirunTotalTj", "销售利润汇总统计"},
    {804, "销售利润明细统计", A, "TFrmLirunDetailTj", "销售利润明细统计"},
    {805, "货品销售排行统计", A, "TfrmGoodXSdetailTJ", "货品销售排行统计"},
    {806, "销售收款汇总分析", A, "TfrmSKchangeTotalFx", "本期应收帐款汇总统计"},
    {807, "销售收款明细分析", A, "TfrmSKchangeDetailFx", "本期应收帐款明细统计"},
    {808, "采购付款汇总分析", A, "TFrmFKchangeTotalFx", "本期应付帐款汇总统计"},
    {809, "采购付款明细分析", A, "TFrmFKchangeDetailFx", "本期应付帐款明细统计"},
    {810, "往来单位对帐统计", A, "TfrmCltDZdetailTJ", "往来单位对帐单统计"},
    {811, "进销存综合统计表", A, "TfrmGoodJXCdetailTJ", "货品进销存发生汇总统计"},
    {812, "销售开票统计分析", A, "TfrmKPxiaoshouFx", "销售开票统计分析"},
    {813, "采购开票统计分析", A, "TfrmKPcaigouFx", "采购开票统计分析"},
    {814, "库存货品异常处理", A, "TfrmDepotYiChangCL", "货品库存异常处理"},
};

// Keeps the order of the rows, which all() promises to be number order, so a new row belongs at
// its number. The order also decides findByClass where a class occurs twice: TfrmCltMan stands at
// 202 and 203, and the search stops at 202.
std::vector<ActionInfo> buildAll() {
    std::vector<ActionInfo> out;
    for (const Row &r : rows)
        out.push_back({r.number, QString::fromUtf8(r.caption), r.way,
                       QString::fromUtf8(r.windowClass), QString::fromUtf8(r.windowCaption)});
    return out;
}

// The braces fill MenuEntry by position: kind, action, caption, objectName, entries. Two of these
// are QString, so reordering them in the struct would compile and mix up captions and names here.
MenuEntry act(int n) {
    return {MenuEntry::Action, n, {}, {}, {}};
}
// The 0 is only a filler; collect looks at the kind first and passes the entry over.
MenuEntry sep() {
    return {MenuEntry::Separator, 0, {}, {}, {}};
}
// Each number becomes an action, so a 0 in this list would not make a separator as it does in
// acts. The object name may be left out; of the submenus below only nImport has one.
MenuEntry sub(const char *caption, std::initializer_list<int> numbers, const char *name = "") {
    MenuEntry e{MenuEntry::Submenu, 0, QString::fromUtf8(caption), QString::fromUtf8(name), {}};
    for (int n : numbers)
        e.entries.push_back(act(n));
    return e;
}
// A command has no action number, so it takes no part in rights: menuVisible and
// actionsInMenuOrder do not see it, and its object name is what tells it apart.
MenuEntry cmd(const char *caption, const char *name) {
    return {MenuEntry::Command, 0, QString::fromUtf8(caption), QString::fromUtf8(name), {}};
}
// A 0 in the list stands for a separator, which is free for that use because action numbers start
// at 101. For example {701, 702, 703, 0, 704, 705} gives six entries: three actions, a separator
// and two more actions.
std::vector<MenuEntry> acts(std::initializer_list<int> numbers) {
    std::vector<MenuEntry> out;
    for (int n : numbers)
        out.push_back(n == 0 ? sep() : act(n));
    return out;
}
// Both ends are included: range(701, 705) gives five numbers. When last is below first the result
// is empty. It suits only stretches without gaps, since each number in between is taken as an
// action.
std::vector<int> range(int first, int last) {
    std::vector<int> out;
    for (int n = first; n <= last; ++n)
        out.push_back(n);
    return out;
}

// The order of the pushes is the order of the menu bar, and the order of the numbers is the order
// on screen. Each action has to stand in the menu of its own hundred, because ActionInfo::category
// derives the menu name from the number. It also has to stand there just once, or
// actionsInMenuOrder would repeat it.
std::vector<MenuDef> buildMenus() {
    std::vector<MenuDef> m;

    // Built in steps, because acts makes only actions and separators while this menu ends with a
    // submenu and two commands. 106, 107 and 110 are missing from the list here because the
    // submenu holds them.
    MenuDef m100{"mi100", "系统管理", acts({101, 102, 103, 108, 109, 0, 104, 105, 111, 112})};
    m100.entries.push_back(sub("Excel 数据导入", {106, 107, 110}, "nImport"));
    m100.entries.push_back(sep());
    m100.entries.push_back(cmd("重新登录", "miReLogin"));
    m100.entries.push_back(cmd("退出系统", "miExit"));
    m.push_back(m100);

    m.push_back({"mi200", "基本资料", acts({201, 202, 203, 204, 205, 206, 0, 209, 210, 207, 208})});
    m.push_back(
        {"mi300", "采购管理", acts({301, 302, 303, 310, 311, 304, 305, 0, 306, 307, 309, 308})});
    m.push_back(
        {"mi400", "销售管理", acts({401, 402, 403, 410, 411, 404, 405, 0, 406, 407, 409, 408})});
    m.push_back({"mi500", "库存管理", acts({501, 502, 503, 504, 505, 506, 507, 509, 510, 0, 508})});
    // Pushed ahead of mi600 on purpose: the menu bar shows this menu before the reports, against
    // the number order.
    m.push_back({"mi700", "现金管理", acts({701, 702, 703, 0, 704, 705})});

    // The 48 reports are split into six submenus holding 40 of them, and eight entries placed
    // directly in the menu.
    MenuDef m600{"mi600", "报表中心", {}};
    m600.entries.push_back(sub("采购订货报表", {601, 602, 639}));
    m600.entries.push_back(sub("销售订货报表", {603, 604, 640}));
    m600.entries.push_back(sub("外协加工报表", {641, 642, 643, 644}));
    m600.entries.push_back(sep());
    m600.entries.push_back(sub("采购报表", {605, 606, 607, 608, 645, 646, 635, 636}));
    m600.entries.push_back(sub("销售报表", {609, 610, 611, 612, 613, 614, 647, 648, 637, 638}));
    m600.entries.push_back(
        sub("库存报表", {615, 616, 617, 618, 619, 620, 621, 622, 623, 624, 633, 634}));
    // The leading 0 sets a separator between the last submenu and the direct entries; the second
    // one parts 625 to 628 from 629 to 632.
    for (const MenuEntry &e : acts({0, 625, 626, 627, 628, 0, 629, 630, 631, 632}))
        m600.entries.push_back(e);
    m.push_back(m600);

    // 812 and 813 are shown before 810 and 811, so this list cannot be replaced by a range.
    m.push_back({"mi800", "经营分析",
                 acts({801, 802, 803, 804, 805, 0, 806, 807, 808, 809, 812, 813, 810, 811, 814})});
    return m;
}

// A group is a flat list of numbers, so the separators and submenus of its menu are dropped. The
// third field must equal the object name of a menu, as the group is shown or hidden with it. mi100
// and mi200 have no group.
std::vector<GroupDef> buildGroups() {
    std::vector<GroupDef> g;
    g.push_back(
        {"rzg300", "采购管理", "mi300", {301, 302, 303, 310, 311, 304, 305, 306, 307, 309, 308}});
    g.push_back(
        {"rzg400", "销售管理", "mi400", {401, 402, 403, 410, 411, 404, 405, 406, 407, 409, 408}});
    g.push_back(
        {"rzg500", "库存管理", "mi500", {501, 502, 503, 504, 505, 506, 507, 509, 510, 508}});
    GroupDef g600{"rzg600", "报表中心", "mi600", {601, 602, 639, 603, 604, 640, 641, 642, 643, 644,
                                                  605, 606, 607, 608, 645, 646, 635, 636, 609, 610,
                                                  611, 612, 613, 614, 647, 648, 637, 638}};
    // The 28 numbers above, these 18 and the two below make up the same 48 actions as the menu.
    // The order differs at the end: 633 and 634 come last here, while the menu shows them right
    // after 624.
    for (int n : range(615, 632))
        g600.actions.push_back(n);
    g600.actions.push_back(633);
    g600.actions.push_back(634);
    g.push_back(g600);
    g.push_back({"rzg700", "现金管理", "mi700", range(701, 705)});
    // In plain number order, unlike the menu, where 812 and 813 come before 810.
    g.push_back({"rzg800", "经营分析", "mi800", range(801, 814)});
    return g;
}

} // namespace

// The table is built on the first call and lives until the program ends without changing, so the
// pointers that find and findByClass return into it stay valid and may be kept.
const std::vector<ActionInfo> &all() {
    static const std::vector<ActionInfo> table = buildAll();
    return table;
}

// findMenu returns pointers into this table, which last just as long.
const std::vector<MenuDef> &menus() {
    static const std::vector<MenuDef> table = buildMenus();
    return table;
}

const std::vector<GroupDef> &groups() {
    static const std::vector<GroupDef> table = buildGroups();
    return table;
}

} // namespace actions
