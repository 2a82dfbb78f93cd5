/*
 * Checks how the session is filled from decimals, flags, stored depot lists, config.ini and
 * database rows. The SessionFormats and DepotList tests call the building functions directly and
 * have no fixture, while those on SessionLoadTest write rows or keys first, run a loader and then
 * read the result. Both kinds meet in the one shared session(), so a test without the fixture has
 * to put back what it changes there.
 */
#include "ShellFixture.h"

#include "core/SessionLoad.h"
#include "platform/db/Statement.h"

namespace {

class SessionLoadTest : public ShellTest {};

TEST(SessionFormats, DisplayFormatsFollowTheDecimals) {
    struct Case {
        int decimals;
        QString qty;
        QString money;
    };
    // Quantity decimals are all optional digits, while money keeps at most two fixed ones and
    // makes the rest optional: 4 decimals give two zeros and two # signs.
    const Case cases[] = {
        {0, "0.", ",0."},         {1, "0.#", ",0.0"},         {2, "0.##", ",0.00"},
        {4, "0.####", ",0.00##"}, {5, "0.#####", ",0.00###"},
    };
    // No fixture resets the shared session here, so the whole struct is copied and put back after
    // the loop. The checks inside use EXPECT, not ASSERT, so that a mismatch still reaches the
    // restore.
    const Session saved = session();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.decimals);
        session().QtyDecimals = session().PriceDecimals = session().AmountDecimals = c.decimals;
        BuildDisplayFormats();
        EXPECT_EQ(session().QtyFormat, c.qty);
        EXPECT_EQ(session().PriceFormat, c.money);
        EXPECT_EQ(session().AmountFormat, c.money);
    }
    session() = saved;
}

TEST(SessionFormats, PriceRecallMode) {
    EXPECT_EQ(DerivePriceRecallMode(false, false), int(pmDefaultPrice));
    EXPECT_EQ(DerivePriceRecallMode(true, false), int(pmLastPrice));
    EXPECT_EQ(DerivePriceRecallMode(false, true), int(pmLastPartnerPrice));
    // With both flags set the first one wins over the partner's price.
    EXPECT_EQ(DerivePriceRecallMode(true, true), int(pmLastPrice));
}

// Names are split at commas, blanks around them are dropped and doubled quotes become one. Names
// without quotes are accepted too, and an empty text gives no names rather than one empty name.
TEST(DepotList, ParsesStoredLists) {
    struct Case {
        QString stored;
        QStringList names;
    };
    const Case cases[] = {
        {"", {}},
        {"'A','B'", {"A", "B"}},
        {" 'A' , 'B' ", {"A", "B"}},
        {"'O''Neil','B'", {"O'Neil", "B"}},
        {"'O'Neil','B'", {"O'Neil", "B"}}, // written without doubling: still one name
        {"'一号仓'", {"一号仓"}},
        {"A, B", {"A", "B"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseDepotList(c.stored), c.names) << c.stored.toStdString();
    EXPECT_EQ(QuoteDepotList({"A", "O'Neil"}), "'A','O''Neil'");
}

TEST(DepotList, FragmentsOnlyForOwnDepots) {
    Session s;
    s.OperDepotList = "'A','B'";
    // When the operator is not restricted, all four fragments are empty even though a list is
    // stored, so appending them leaves a query as it was.
    s.OwnDepotsOnly = 0;
    BuildDepotFilters(s);
    EXPECT_EQ(s.DepotNameFilter, "");
    EXPECT_EQ(s.DepotFilter, "");
    EXPECT_EQ(s.MasterDepotFilter, "");
    EXPECT_EQ(s.NotDepotFilter, "");

    // Each fragment starts with its own "and" or "or" and ends with a blank, because it is
    // appended to an existing condition. Documents whose depot is empty or null stay visible to a
    // restricted operator.
    s.OwnDepotsOnly = 1;
    BuildDepotFilters(s);
    EXPECT_EQ(s.DepotNameFilter, "and (F_name in ('A','B')) ");
    EXPECT_EQ(s.DepotFilter, "and ((F_depot in ('A','B'))Or(F_depot = '')or(F_depot is Null)) ");
    EXPECT_EQ(s.MasterDepotFilter,
              "and ((m.F_depot in ('A','B'))Or(m.F_depot = '')or(m.F_depot is Null)) ");
    EXPECT_EQ(s.NotDepotFilter, "or (not(F_depot in ('A','B'))) ");

    // A restricted operator without depots gets "in ()", which SQLite accepts and which matches no
    // row, instead of a missing filter that would show every depot.
    s.OperDepotList = "";
    BuildDepotFilters(s);
    EXPECT_EQ(s.DepotNameFilter, "and (F_name in ()) ");
}

TEST_F(SessionLoadTest, DepotNamesWithQuotesKeepStatementsWhole) {
    sql("insert into T_depot (F_Code, F_Name) values ('001', 'O''Neil'), ('002', 'B'), "
        "('003', 'C')");
    // A stored list written without doubling the quote, and a name built to widen a filter.
    addOperator("005", "赵六", "", "");
    sql("update OperList set F_CKflag = 1, F_depot = :d where F_Code = '005'",
        {{"d", "'O'Neil','x'') or (1=1'"}});
    LoadSession("005", "赵六");
    // The list is parsed and quoted again: the single quote in O'Neil gets doubled, and the rest
    // stays inside one literal as the name x') or (1=1.
    EXPECT_EQ(session().OperDepotList, "'O''Neil','x'') or (1=1'");
    const QString count = "select count(*) from T_depot where 1=1 " + session().DepotNameFilter;
    // Only the O'Neil row matches. If the second name ended its literal early, the "or (1=1" part
    // would let in B and C as well.
    EXPECT_EQ(db::scalar(count).toInt(), 1);
    const QString docs = "select count(*) from DepotM where 1=1 " + session().DepotFilter;
    EXPECT_NO_THROW(db::scalar(docs));
    // This fragment names its columns with m., so the query must give the header table that alias.
    const QString master = "select count(*) from DepotM m where 1=1 " + session().MasterDepotFilter;
    EXPECT_NO_THROW(db::scalar(master));
}

TEST_F(SessionLoadTest, OperatorCompanyAndCustomFields) {
    sql("update SysInfo set F_Code = '星光商贸', F_Phone = '010-1', F_HandPhone = '139'");
    sql("delete from KeyValue");
    sql("insert into KeyValue (F_Value, F_Flag) values ('颜色', 1), ('尺码', 0), ('批号', 1)");
    addOperator("001", "张三", "", "R1");
    // The depot list is stored but F_CKflag is 0, so the filter has to stay empty.
    sql("update OperList set F_new = 1, F_del = 1, F_price = 1, F_CKflag = 0, F_depot = 'A' "
        "where F_Code = '001'");
    LoadSession("001", "张三");
    const Session &s = session();
    EXPECT_EQ(s.CurOperatorCode, "001");
    EXPECT_EQ(s.CurRoleCode, "R1");
    EXPECT_TRUE(s.CanNew);
    EXPECT_FALSE(s.CanEdit);
    EXPECT_TRUE(s.CanDelete);
    EXPECT_TRUE(s.CanSeePrices);
    EXPECT_EQ(s.PriceHiddenSuffix, "");
    EXPECT_EQ(s.OwnDepotsOnly, 0);
    EXPECT_EQ(s.DepotFilter, "");
    EXPECT_EQ(s.CompanyName, "星光商贸");
    EXPECT_EQ(s.CompanyPhone, "010-1");
    EXPECT_EQ(s.CompanyMobile, "139");
    // Captions start at slot 1, and a row with flag 0 still takes its slot: 尺码 is hidden in slot 2
    // and 批号 stays in slot 3.
    EXPECT_EQ(s.CustomFieldCaptions[1], "颜色");
    EXPECT_EQ(s.CustomFieldCaptions[3], "批号");
    EXPECT_TRUE(s.CustomFieldVisible[1]);
    EXPECT_FALSE(s.CustomFieldVisible[2]);
    for (int i = 4; i <= 12; ++i) {
        EXPECT_EQ(s.CustomFieldCaptions[size_t(i)], "") << i;
        EXPECT_FALSE(s.CustomFieldVisible[size_t(i)]) << i;
    }
}

TEST_F(SessionLoadTest, CustomFieldsStopAtTwelveSlots) {
    for (int i = 0; i < 4; ++i)
        sql("insert into KeyValue (F_Value, F_Flag) values (:v, 1)",
            {{"v", QString("多余%1").arg(i)}});
    // At least one row more than the twelve slots is needed, or the loader would never meet the
    // limit.
    ASSERT_GE(db::scalar("select count(*) from KeyValue").toInt(), 13);
    LoadCustomFields();
    EXPECT_FALSE(session().CustomFieldCaptions[12].isEmpty());
    EXPECT_EQ(session().CustomFieldCaptions[0], "");
}

TEST_F(SessionLoadTest, SettingsOfTheWorkstationAndTheDatabase) {
    // Without the keys the defaults hold.
    QFile::remove(dataFolder() + "config.ini");
    ini = std::make_unique<ui::IniFile>(dataFolder() + "config.ini");
    // The assignment above destroyed the IniFile the session pointed to, so the pointer has to be
    // set anew.
    session().ConfigIni = ini.get();
    ReadWorkstationSettings();
    EXPECT_EQ(session().AutoBackupMode, int(abNone));
    EXPECT_EQ(session().PageRows, 5);
    EXPECT_FALSE(session().BarcodeInput);
    EXPECT_FALSE(session().AutoRefreshStock);

    // The section is spelled in two ways here, and all four settings must still be read.
    ini->writeString("CONFIG", "IBAK", "3");
    ini->writeString("config", "iPrintNum", "8");
    ini->writeString("config", "bTM", "1");
    ini->writeString("config", "bRX", "1");
    ReadWorkstationSettings();
    EXPECT_EQ(session().AutoBackupMode, int(abOnFirstOfMonth));
    EXPECT_EQ(session().PageRows, 8);
    EXPECT_TRUE(session().BarcodeInput);
    EXPECT_TRUE(session().AutoRefreshStock);
    // A page never asks for more blank rows than it can hold.
    for (const auto &[stored, rows] :
         {std::pair{"1000000", 100}, std::pair{"-3", 0}, std::pair{"100", 100}}) {
        // The stored number is held within 0 to 100: 1000000 becomes 100, -3 becomes 0, and 100
        // itself passes.
        ini->writeString("config", "iPrintNum", stored);
        ReadWorkstationSettings();
        EXPECT_EQ(session().PageRows, rows) << stored;
    }

    // The three decimals differ, so a mix-up of the columns would show in the formats.
    // ReadDatabaseOptions has to build those itself, as nothing else is called before they are
    // checked.
    sql("update SysInfo set F_iAmount = 0, F_iPrice = 4, F_iTotal = 1, F_iMode = 2, F_b1 = 1, "
        "F_b2 = 0, F_b3 = 0, F_b4 = 1");
    ReadDatabaseOptions();
    EXPECT_EQ(session().QtyFormat, "0.");
    EXPECT_EQ(session().PriceFormat, ",0.00##");
    EXPECT_EQ(session().AmountFormat, ",0.0");
    EXPECT_EQ(session().CostMode, int(cmAverageCost));
    EXPECT_TRUE(session().AllowNegativeStock);
    EXPECT_FALSE(session().AutoGoodsCode);
    EXPECT_EQ(session().PriceRecallMode, int(pmLastPartnerPrice));
}

} // namespace
