/*
 * Exercises the data module's grid services on a grid bound to an in-memory data set: stored
 * column layouts, price hiding, number formats, footer totals, captions, the column chooser,
 * export and printing, plus the navigation buttons of a form. SetUp gives every test the same six
 * columns and two rows. A test then changes layout rows in cfg_Grid, session values or columns,
 * makes the call, and reads the result from the grid, the table, the written files or the recorded
 * messages. Session values and queued dialog answers must be in place before the call that uses
 * them.
 */
#include "CoreFixture.h"

#include "core/FrmDispFieldXZ.h"
#include "platform/db/DataSet.h"
#include "platform/grid/DataGrid.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>

namespace {

using grid::FooterType;

class GridServicesTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        lines.createInMemory({{"F_GoodCode", db::FieldType::Text},
                              {"F_GoodName", db::FieldType::Text},
                              {"F_Amount", db::FieldType::Double},
                              {"F_Price", db::FieldType::Currency},
                              {"F_TotalPrice", db::FieldType::Currency},
                              {"F_yinWG2", db::FieldType::Double}});
        // The amounts agree with quantity times price: 2 x 1.25 = 2.5 here and 3 x 10 = 30 in the
        // next row. The total of 32.5 is what the footer tests expect, so changing a row means
        // changing them too.
        lines.appendRecord({{"F_GoodCode", "G1"},
                            {"F_GoodName", "螺丝"},
                            {"F_Amount", 2},
                            {"F_Price", 1.25},
                            {"F_TotalPrice", 2.5},
                            {"F_yinWG2", 1}});
        lines.appendRecord({{"F_GoodCode", "G2"},
                            {"F_GoodName", "垫片"},
                            {"F_Amount", 3},
                            {"F_Price", 10},
                            {"F_TotalPrice", 30},
                            {"F_yinWG2", 2}});
        grid.setDataSet(&lines);
        grid.setColumns({{"F_GoodCode", "编号", 80},
                         {"F_GoodName", "名称", 120},
                         {"F_Amount", "数量", 60},
                         {"F_Price", "单价", 70},
                         {"F_TotalPrice", "金额", 80},
                         {"F_yinWG2", "应付", 70}});
    }

    // Adds one column to the stored layout 'testgrid'. Every row gets F_ReadOnly 0 and the display
    // format '0.00'. As the load test shows, align 1 is centre and 2 is right, while footerType 1
    // is a fixed text, 2 a sum and 3 none.
    void layoutRow(const QString &field, const QString &caption, int width, bool visible, int order,
                   int align, int footerType, const QString &footerValue = "") {
        sql("insert into cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, "
            "F_ReadOnly, F_Order, F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) "
            "values ('testgrid', :f, :c, :w, :v, 0, :o, :a, '0.00', :fv, :ft)",
            {{"f", field},
             {"c", caption},
             {"w", width},
             {"v", visible ? 1 : 0},
             {"o", order},
             {"a", align},
             {"fv", footerValue},
             {"ft", footerType}});
    }

    // Lists hidden columns as well, so a change in this list means that columns were removed,
    // added or reordered, not that one was hidden.
    QStringList fields() const {
        QStringList out;
        for (const auto &c : grid.columns())
            out << c.fieldName;
        return out;
    }

    // Both values decide about prices: operator "000" keeps the price columns even when seesPrices
    // is false, while "001" needs the right.
    void setOperator(const QString &code, bool seesPrices) {
        session().CurOperatorCode = code;
        session().CanSeePrices = seesPrices;
    }

    // Declared before grid, because members are destroyed in reverse order: the grid goes first
    // and the data set it shows outlives it.
    db::DataSet lines;
    grid::DataGrid grid;
};

TEST_F(GridServicesTest, ALayoutNameWithoutRowsKeepsTheDesignedColumns) {
    dm->LoadGridLayout(&grid, "nosuchgrid");
    EXPECT_EQ((QStringList{"F_GoodCode", "F_GoodName", "F_Amount", "F_Price", "F_TotalPrice",
                           "F_yinWG2"}),
              fields());
    EXPECT_EQ("编号", grid.column(0).title);
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST_F(GridServicesTest, StatementErrorsShowTheFixedMessageAndLeaveTheGrid) {
    layoutRow("F_Amount", "数量", 55, true, 0, 2, 2);
    // Arms a single failure, which the load below uses up.
    dm->ADOcnn().failNextStatementContaining("cfg_Grid");
    dm->LoadGridLayout(&grid, "testgrid");
    EXPECT_EQ(QStringList{"操作失败，请检查数据连接... "}, prompts.messages());
    // The layout holds one row, so a load that had gone through would have left one column instead
    // of six.
    EXPECT_EQ(6, grid.columnCount());

    // This load succeeds and gives the grid its stored layout, so that the save after it is the
    // call that meets the next failure.
    dm->LoadGridLayout(&grid, "testgrid");
    dm->ADOcnn().failNextStatementContaining("cfg_grid");
    dm->SaveGridLayout(&grid, "testgrid");
    // One message comes from the failed load and one from the failed save; the good load between
    // them adds none.
    EXPECT_EQ(2, prompts.messages().size());
}

TEST_F(GridServicesTest, LayoutRowsRebuildTheColumnsInTheirOrder) {
    // The rows are inserted with the orders 2, 0, 1, so the expected sequence can only come from
    // F_Order and not from the order of insertion.
    layoutRow("F_TotalPrice", "金额", 90, true, 2, 2, 2);
    layoutRow("F_GoodCode", "货品编号", 100, true, 0, 7, 1, "合  计");
    layoutRow("F_Amount", "数量", 55, false, 1, 1, 3);
    layoutRow("", "无字段", 10, true, 3, 0, 0); // rows without a field are ignored
    dm->LoadGridLayout(&grid, "TestGrid");      // names compare without regard to case

    // The layout replaces the designed columns: F_GoodName, F_Price and F_yinWG2 have no row and
    // are gone.
    ASSERT_EQ((QStringList{"F_GoodCode", "F_Amount", "F_TotalPrice"}), fields());
    const grid::GridColumn &code = grid.column(0);
    EXPECT_EQ("货品编号", code.title);
    EXPECT_EQ(100, code.width);
    EXPECT_EQ(grid::Align::Default, code.alignment) << "7 is no alignment: the default stays";
    EXPECT_EQ(FooterType::Text, code.footerType);
    EXPECT_EQ("合  计", grid.footerText(0));
    EXPECT_FALSE(grid.column(1).visible);
    EXPECT_EQ(grid::Align::Center, grid.column(1).alignment);
    EXPECT_EQ(FooterType::None, grid.column(1).footerType) << "footer type 3 is none";
    EXPECT_EQ(grid::Align::Right, grid.column(2).alignment);
    EXPECT_EQ("0.00", grid.column(2).displayFormat);
    // 2.5 + 30 = 32.5, shown with two decimals as the layout's '0.00' asks.
    EXPECT_EQ("32.50", grid.footerText(2));
    // The header view is checked besides the column data, since a loaded layout has to reach both.
    EXPECT_TRUE(grid.isColumnHidden(1));
    EXPECT_EQ(90, grid.columnWidth(2));
}

TEST_F(GridServicesTest, SavingStoresTheOperatorsColumnOrderAndOnlyUpdates) {
    layoutRow("F_GoodCode", "货品编号", 100, true, 0, 0, 1, "合计");
    layoutRow("F_Amount", "数量", 55, true, 1, 2, 2);
    layoutRow("F_TotalPrice", "金额", 90, true, 2, 2, 2);
    dm->LoadGridLayout(&grid, "testgrid");
    grid.show();
    // moveSection takes visual positions: the third column, F_TotalPrice, goes to the front.
    grid.horizontalHeader()->moveSection(2, 0); // the operator drags 金额 to the front
    // The grid counts its columns anew after a drag: 1 is now F_GoodCode and no longer F_Amount,
    // and 2 in the next call is F_Amount. The stored rows checked below depend on this.
    grid.horizontalHeader()->resizeSection(1, 130);
    grid.setColumnVisible(2, false);
    // The row count before and after the save shows that it updates rows and inserts none.
    const qint64 before = db::scalar("select count(*) from cfg_Grid").toLongLong();
    dm->SaveGridLayout(&grid, "TestGrid");

    db::Statement st("select F_fieldname, F_Order, F_Width, F_Visible, F_FooterType, F_Caption,"
                     " F_Alignment from cfg_Grid where F_name = 'testgrid' order by F_Order");
    QStringList rows;
    // Each string reads field, order, width, visible, footer type, caption, alignment.
    while (st.next())
        rows << QString("%1 %2 %3 %4 %5 %6 %7")
                    .arg(st.value(0).toString())
                    .arg(st.value(1).toInt())
                    .arg(st.value(2).toInt())
                    .arg(st.value(3).toInt())
                    .arg(st.value(4).toInt())
                    .arg(st.value(5).toString())
                    .arg(st.value(6).toInt());
    // F_Order is rewritten from the order on screen, so F_TotalPrice moves from 2 to 0 and the
    // other two shift down by one. The hidden F_Amount keeps its width of 55.
    EXPECT_EQ((QStringList{"F_TotalPrice 0 90 1 2 金额 2", "F_GoodCode 1 130 1 1 货品编号 0",
                           "F_Amount 2 55 0 2 数量 2"}),
              rows);
    EXPECT_EQ(before, db::scalar("select count(*) from cfg_Grid").toLongLong());

    // A grid whose layout has no rows stores nothing and says nothing.
    dm->SaveGridLayout(&grid, "nosuchgrid");
    EXPECT_EQ(before, db::scalar("select count(*) from cfg_Grid").toLongLong());
    EXPECT_EQ(0, db::scalar("select count(*) from cfg_Grid where F_name = 'nosuchgrid'").toInt());
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST_F(GridServicesTest, PriceModesHideOrRemovePriceColumnsOnlyWithoutTheRight) {
    // Mode 0 leaves the columns alone, 1 removes F_Price and F_TotalPrice, 2 removes F_yinWG2 as
    // well, and 3 keeps all three in the grid but makes them invisible. With the right to see
    // prices, or as operator "000", even mode 2 changes nothing.
    struct Case {
        QString oper;
        bool seesPrices;
        int mode;
        QStringList remaining;
        QStringList hidden;
    } cases[] = {
        {"001",
         false,
         0,
         {"F_GoodCode", "F_GoodName", "F_Amount", "F_Price", "F_TotalPrice", "F_yinWG2"},
         {}},
        {"001", false, 1, {"F_GoodCode", "F_GoodName", "F_Amount", "F_yinWG2"}, {}},
        {"001", false, 2, {"F_GoodCode", "F_GoodName", "F_Amount"}, {}},
        {"001",
         false,
         3,
         {"F_GoodCode", "F_GoodName", "F_Amount", "F_Price", "F_TotalPrice", "F_yinWG2"},
         {"F_Price", "F_TotalPrice", "F_yinWG2"}},
        {"001",
         true,
         2,
         {"F_GoodCode", "F_GoodName", "F_Amount", "F_Price", "F_TotalPrice", "F_yinWG2"},
         {}},
        {"000",
         false,
         2,
         {"F_GoodCode", "F_GoodName", "F_Amount", "F_Price", "F_TotalPrice", "F_yinWG2"},
         {}},
    };
    // auto makes a copy here, so the six columns survive when a case removes some from the grid.
    const auto designed = grid.columns();
    for (const auto &c : cases) {
        // Removed columns do not come back by themselves; without this reset a case would start
        // from what the one before it left.
        grid.setColumns(designed);
        setOperator(c.oper, c.seesPrices);
        // The mode numbers of the table are cast straight to the enum, so renumbering TPriceHiding
        // would change what the cases test.
        dm->ApplyColumnFormats(&grid, TColumnFormat::DocumentLines, TPriceHiding(c.mode));
        const QString label = QString("%1 %2 mode %3").arg(c.oper).arg(c.seesPrices).arg(c.mode);
        EXPECT_EQ(c.remaining, fields()) << label.toStdString();
        QStringList hidden;
        for (const auto &col : grid.columns())
            if (!col.visible)
                hidden << col.fieldName;
        EXPECT_EQ(c.hidden, hidden) << label.toStdString();
    }
}

TEST_F(GridServicesTest, FormatKindsGiveQuantityPriceAndAmountFormats) {
    session().QtyDecimals = 1;
    session().PriceDecimals = 3;
    session().AmountDecimals = 2;
    // Has to run after the decimals are set and before the formats are applied, as it turns the
    // decimals into the format strings of the session.
    BuildDisplayFormats();
    // 1 quantity decimal gives one #, 3 price decimals give two zeros and one #, and 2 amount
    // decimals give two zeros.
    const QString Q = "0.#", P = ",0.00#", A = ",0.00";
    ASSERT_EQ(Q, session().QtyFormat);
    ASSERT_EQ(P, session().PriceFormat);
    ASSERT_EQ(A, session().AmountFormat);
    // The same field can get another format under another kind: F_Price has the price format in
    // kind 1, none in kinds 2 and 5, and the amount format in kind 6. In kind 4 F_yinWG2 is an
    // amount while F_WG is a quantity. Of the cases here, only the two formatted fields of kind 7
    // also get a summing footer.
    struct Case {
        int kind;
        QString field;
        QString format;
        bool sumFooter = false;
    } cases[] = {
        {1, "F_Rate", Q},         {1, "F_Price", P},
        {1, "F_totalprice", A},   {1, "F_CBprice", A},
        {1, "F_Amount", Q},       {1, "F_GoodCode", ""},
        {2, "F_TotalPrice", A},   {2, "F_Price", ""},
        {3, "F_Begin", Q},        {3, "F_BeginPrice", A},
        {3, "F_OutPrice", A},     {3, "F_Enter", Q},
        {4, "F_Rate", Q},         {4, "F_WG", Q},
        {4, "F_yinWG2", A},       {4, "F_TH2Rate", Q},
        {4, "F_TH", Q},           {5, "F_End", A},
        {5, "F_Price", ""},       {6, "F_Price", A},
        {6, "F_PriceRate", Q},    {7, "F_TotalPrice", A, true},
        {7, "F_Amount", Q, true}, {7, "F_Name", ""},
    };
    for (const auto &c : cases) {
        // A fresh column for each case, so that no format or footer is left over from the case
        // before.
        grid.setColumns({{c.field, "x", 60}});
        // TPriceHiding::None keeps the price columns in place whatever rights the session holds,
        // so column 0 can be read below.
        dm->ApplyColumnFormats(&grid, TColumnFormat(c.kind), TPriceHiding::None);
        const QString label = QString("kind %1 %2").arg(c.kind).arg(c.field);
        EXPECT_EQ(c.format, grid.column(0).displayFormat) << label.toStdString();
        // The footer takes the same format as the cells, and stays empty where they have none.
        EXPECT_EQ(c.format, grid.column(0).footerFormat) << label.toStdString();
        EXPECT_EQ(c.sumFooter, grid.column(0).footerType == FooterType::Sum) << label.toStdString();
    }
}

TEST_F(GridServicesTest, FooterTotalPriceCountsAlsoWhereTheAmountColumnWasRemoved) {
    // Without the right the price columns are removed, which leaves no F_TotalPrice column whose
    // footer could be read.
    setOperator("001", false);
    dm->ApplyColumnFormats(&grid, TColumnFormat::DocumentLines, TPriceHiding::PriceColumns);
    ASSERT_EQ(-1, grid.findColumn("F_TotalPrice"));
    const QStringList before = fields();
    // 2.5 + 30 = 32.5 comes from the bound rows, although the grid has no such column.
    EXPECT_DOUBLE_EQ(32.5, dm->FooterTotalPrice(&grid, 0));
    // Working out the total must leave no extra column behind in the grid.
    EXPECT_EQ(before, fields());

    setOperator("000", false);
    grid.setColumns({{"F_TotalPrice", "金额", 80}});
    grid.setColumnFooter(0, FooterType::Sum);
    EXPECT_DOUBLE_EQ(32.5, dm->FooterTotalPrice(&grid, 0));
    // With 1 as the second argument the result has to equal the sum the grid shows in its own
    // footer.
    EXPECT_DOUBLE_EQ(grid.footerSum(0), dm->FooterTotalPrice(&grid, 1));
}

TEST_F(GridServicesTest, CustomFieldCaptionsStopAtTheFirstMissingColumn) {
    // Captions are numbered from 1, so the index is used as it is and entry 0 stays unused here.
    // Odd numbers are visible and even ones hidden.
    for (int i = 1; i <= 11; ++i) {
        session().CustomFieldCaptions[size_t(i)] = QString("自定义%1").arg(i);
        session().CustomFieldVisible[size_t(i)] = i % 2 == 1;
    }
    // F_ZF2 stands before F_ZF1 on purpose: columns are found by name, so their position in the
    // grid does not matter.
    grid.setColumns({{"F_ZF2", "b", 60},
                     {"F_ZF1", "a", 60},
                     {"F_SZ1", "s", 60},
                     {"F_ZF4", "d", 60},
                     {"F_ZF5", "e", 60}});
    dm->ApplyCustomFieldCaptions(&grid);
    EXPECT_EQ("自定义2", grid.column(0).title);
    EXPECT_FALSE(grid.column(0).visible);
    EXPECT_EQ("自定义1", grid.column(1).title);
    EXPECT_TRUE(grid.column(1).visible);
    // F_ZF3 is missing: nothing after it changes.
    EXPECT_EQ("s", grid.column(2).title);
    // 4 is even, so a walk that went on past the gap would have renamed this column 自定义4 and
    // hidden it.
    EXPECT_EQ("d", grid.column(3).title);
    EXPECT_TRUE(grid.column(3).visible);
}

TEST_F(GridServicesTest, DetailGridBecomesEditableWithTheGoodsCopiesLocked) {
    grid.setColumns({{"F_GoodCode", "编号", 80},
                     {"F_goodName", "名称", 120},
                     {"F_Type", "类别", 60},
                     {"F_Spec", "规格", 60},
                     {"F_Address", "产地", 60},
                     {"F_Unit", "单位", 40},
                     {"F_Amount", "数量", 60}});
    // A lock set beforehand on a column outside the goods copies must be lifted by the call, which
    // is why F_GoodCode is missing from the locked list below.
    grid.setColumnReadOnly(0, true);
    dm->MakeDetailGridEditable(&grid);
    EXPECT_FALSE(grid.isReadOnly());
    QStringList locked;
    for (const auto &c : grid.columns())
        if (c.readOnly)
            locked << c.fieldName;
    EXPECT_EQ((QStringList{"F_goodName", "F_Type", "F_Spec", "F_Address", "F_Unit"}), locked);
    // The name column shows its edit button at all times, although its text is locked.
    EXPECT_EQ(grid::EditButton::Always, grid.column(1).button);

    // Column 3 is F_Spec, one of the goods copies. The method needs it to be there and throws when
    // it is absent instead of skipping it.
    grid.removeColumn(3);
    EXPECT_THROW(dm->MakeDetailGridEditable(&grid), std::runtime_error);
}

TEST_F(GridServicesTest, ColumnChooserSetsVisibilityOnOkOnly) {
    // Starts one column hidden, so that the first dialog can turn one column off and another one
    // on.
    grid.setColumnVisible(5, false);
    prompts.answerDialog([](QDialog *d) {
        // The list follows the column order, so item 3 is F_Price and item 5 the hidden F_yinWG2.
        // It shows titles, not field names.
        auto *list = d->findChild<QListWidget *>("CheckListBox1");
        EXPECT_EQ("字段列表", d->windowTitle());
        EXPECT_EQ(6, list->count());
        EXPECT_EQ("单价", list->item(3)->text());
        EXPECT_EQ(Qt::Unchecked, list->item(5)->checkState());
        list->item(3)->setCheckState(Qt::Unchecked);
        list->item(5)->setCheckState(Qt::Checked);
        d->findChild<QPushButton *>("BitBtn1")->click();
        return d->result();
    });
    dm->ChooseVisibleColumns(&grid);
    EXPECT_FALSE(grid.column(3).visible);
    EXPECT_TRUE(grid.column(5).visible);

    prompts.answerDialog([](QDialog *d) {
        // BitBtn2 cancels, so the unchecked first item must not reach the grid.
        d->findChild<QListWidget *>("CheckListBox1")->item(0)->setCheckState(Qt::Unchecked);
        d->findChild<QPushButton *>("BitBtn2")->click();
        return d->result();
    });
    dm->ChooseVisibleColumns(&grid);
    EXPECT_TRUE(grid.column(0).visible);
}

TEST_F(GridServicesTest, ExportWritesTheChosenFormAndOffersToOpenIt) {
    // Queues an answer for the save dialog that picks the type whose text begins with filterStart
    // and then the path. startIndex is the filter expected to be selected on opening, counted from
    // 1.
    auto answerSave = [this](const QString &path, const QString &filterStart, int startIndex) {
        // The values are copied, since the lambda runs only after answerSave has returned.
        prompts.answerDialog([=](QDialog *d) {
            auto *fd = qobject_cast<QFileDialog *>(d);
            EXPECT_EQ(5, fd->nameFilters().size());
            EXPECT_EQ(startIndex, fd->nameFilters().indexOf(fd->selectedNameFilter()) + 1);
            // Chosen as the clerk does, in the dialog's type box.
            auto *types = fd->findChild<QComboBox *>("fileTypeCombo");
            EXPECT_NE(types, nullptr);
            for (int i = 0; types && i < types->count(); ++i)
                if (types->itemText(i).startsWith(filterStart)) {
                    // Setting the index from code does not emit the signals a user's choice would,
                    // so both are emitted by hand to let the dialog switch its filter.
                    types->setCurrentIndex(i);
                    emit types->activated(i);
                    emit types->textActivated(types->itemText(i));
                }
            fd->selectFile(path);
            return int(QDialog::Accepted);
        });
    };
    // The name is appended directly, so dataFolder() has to end with a separator.
    const QString base = dataFolder() + "库存列表";
    answerSave(base, "Excel", 1);
    // Answers the question whether to open the file, which comes after the save dialog.
    prompts.answerYes();
    dm->ExportGrid(&grid, "库存列表", 1);
    EXPECT_TRUE(QFile::exists(base + ".xlsx"));
    EXPECT_EQ("导出 “库存列表.xlsx” 成功，打开该文件吗？", prompts.lastMessage());
    EXPECT_EQ(QStringList{base + ".xlsx"}, prompts.opened);

    // Text chosen for a name ending in .csv: the text extension is added.
    answerSave(base + ".csv", "文本", 1); // an index past the list starts on the first filter
    prompts.answerNo();
    dm->ExportGrid(&grid, "库存列表", 6);
    ASSERT_TRUE(QFile::exists(base + ".csv.txt"));
    QFile f(base + ".csv.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The text form starts with the column titles, separated by tabs.
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).startsWith("编号\t名称\t数量"));
    // Still the one file from the first export: after a No nothing is opened.
    EXPECT_EQ(1, prompts.opened.size());

    // A plain typed name takes the extension of the chosen format.
    const struct {
        const char *filter, *ext;
    } plain[] = {
        {"文本", "txt"}, {"HTML", "htm"}, {"RTF", "rtf"}, {"CSV", "csv"}, {"Excel", "xlsx"}};
    for (const auto &c : plain) {
        // Each format gets its own base name, such as plain-txt, so that the folder listing below
        // finds the files of this export alone. It must find exactly one, here plain-txt.txt,
        // which rules out a second file or a doubled extension.
        const QString name = dataFolder() + "plain-" + c.ext;
        answerSave(name, c.filter, 1);
        prompts.answerNo();
        dm->ExportGrid(&grid, "库存列表", 1);
        EXPECT_TRUE(QFile::exists(name + "." + c.ext)) << c.filter;
        EXPECT_EQ(QDir(dataFolder()).entryList({"plain-" + QString(c.ext) + ".*"}),
                  QStringList{"plain-" + QString(c.ext) + "." + c.ext})
            << c.filter;
    }

    // Only the dialog answer is queued, as no question may follow a cancelled save.
    prompts.answerDialog([](QDialog *) { return int(QDialog::Rejected); });
    dm->ExportGrid(&grid, "x", 1);
    // 7 = the first export, the text export and five plain names, with one question each.
    EXPECT_EQ(7, prompts.messages().size()) << "a cancelled export asks nothing";
}

TEST_F(GridServicesTest, PrintGridPrintsTitlesHeaderAndDateAndForgetsABlankHeader) {
    const QString pdf = dataFolder() + "print.pdf";
    // Queues an answer for the preview dialog that turns its printer to a PDF file and prints. The
    // printer has to be set up before print(), or the output would not land in that file.
    auto printToPdf = [&] {
        prompts.answerDialog([&](QDialog *d) {
            auto *dlg = qobject_cast<QPrintPreviewDialog *>(d);
            EXPECT_NE(nullptr, dlg);
            dlg->printer()->setOutputFormat(QPrinter::PdfFormat);
            dlg->printer()->setOutputFileName(pdf);
            dlg->findChild<QPrintPreviewWidget *>()->print();
            return int(QDialog::Accepted);
        });
    };
    // Needs the pdftotext program on the path; without it the text is empty and the contains
    // checks fail. Compatibility forms are folded and spaces removed, because the extracted text
    // may differ from the source strings in both.
    auto pdfText = [&] {
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput())
            .normalized(QString::NormalizationForm_KC)
            .remove(' ');
    };
    // The expected text is folded in the same way as the PDF's: the full-width colon becomes a
    // plain one, and without this step the two would never match.
    const QString date = ("打印日期：" + QDate::currentDate().toString("yyyy年MM月dd日"))
                             .normalized(QString::NormalizationForm_KC);

    printToPdf();
    dm->PrintGrid(&grid, "库存列表", "2026-01-01至2026-01-31", "date", 0);
    QString text = pdfText();
    EXPECT_TRUE(text.contains("库存列表"));
    EXPECT_TRUE(text.contains("2026-01-01至2026-01-31"));
    EXPECT_TRUE(text.contains(date));
    EXPECT_TRUE(text.contains("垫片"));

    printToPdf();
    // A header of spaces alone counts as blank, and an empty fourth argument leaves out the date
    // line. The first print's header must not show up again.
    dm->PrintGrid(&grid, "库存列表", "  ", "", 0);
    text = pdfText();
    EXPECT_TRUE(text.contains("库存列表"));
    EXPECT_FALSE(text.contains("2026-01-01")) << "a blank header prints none";
    EXPECT_FALSE(text.contains("打印日期"));
}

TEST_F(GridServicesTest, NavButtonsFollowUntilTheFirstMissingName) {
    QWidget form;
    // The buttons are children of form, which lets the call find them by object name and deletes
    // them when the test ends.
    auto add = [&](const char *name) {
        auto *b = new QToolButton(&form);
        b->setObjectName(name);
        return b;
    };
    // tbprior and TBNEXT are spelled in another case on purpose: the lookup ignores case, so both
    // still follow.
    QToolButton *first = add("tbFirst"), *prior = add("tbprior"), *next = add("TBNEXT"),
                *print = add("tbPrint");
    TdmData::EnableNavButtons(&form, false);
    EXPECT_FALSE(first->isEnabled());
    EXPECT_FALSE(prior->isEnabled());
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(print->isEnabled()) << "tbLast is missing: the names after it stay as they are";
    TdmData::EnableNavButtons(&form, true);
    EXPECT_TRUE(first->isEnabled());
}

} // namespace
