/*
 * Drives the report windows as a user would: a test opens a form, fills its named widgets, clicks
 * a tool button and reads back the grid column, record position, status text or button states. The
 * shared fixture supplies the session, the database connection, the queued dialog answers and the
 * current form, so rights, layout rows and extra documents are put in place before the step that
 * reads them. A statement trace on the connection shows which SQL a click sends, or that it sends
 * none. The statistics tests add a document and open their window in their own set-up, and the
 * closing test checks condition building without a window.
 */
#include "ReportTest.h"

#include "core/ReportServices.h"
#include "platform/db/Like.h"
#include "platform/db/NumberFormat.h"
#include "platform/report/Report.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>

#include <functional>

namespace {

using ReportShellTest = ReportTest;

// Adds one visible column to the stored layout of the grid named by key. The field name doubles as
// the caption, since :f is bound once and used twice. Call it before opening the window that loads
// the layout.
void layoutRow(const QString &key, const QString &field, int order) {
    db::exec("insert into cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_Order) "
             "values (:k, :f, :f, 80, 1, :o)",
             {{"k", key}, {"f", field}, {"o", order}});
}

TEST_F(ReportShellTest, ShowsDefaultsBeforeAnyRun) {
    for (const char *f : {"F_Code", "F_totalPrice", "F_amount", "F_client"})
        layoutRow("testcx", f, 0);
    // Operator and price right are set before the window opens, because the checks below read its
    // state without running a query.
    session().CurOperatorCode = "007";
    session().CanSeePrices = false;
    open<TFrmTestCX>();

    const QDate today = QDate::currentDate();
    auto *from = w<TCheckDatePicker>("dtpFromDate");
    auto *to = w<TCheckDatePicker>("dtpToDate");
    // The default range runs from the first of the current month to today, but both pickers start
    // unticked, so the dates are shown without filtering.
    EXPECT_EQ(from->date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(to->date(), today);
    EXPECT_FALSE(from->checked());
    EXPECT_FALSE(to->checked());
    for (const char *b : {"tbFirst", "tbPrior", "tbNext", "tbLast", "tbPrint", "tbset", "tbExport"})
        EXPECT_FALSE(enabled(b)) << b;
    EXPECT_TRUE(enabled("tbQuery"));

    // The loaded layout loses its price column for an operator without the price right.
    auto *grid = w<grid::DataGrid>("DBGridEh1");
    EXPECT_EQ(grid->findColumn("F_totalPrice"), -1);
    EXPECT_GE(grid->findColumn("F_amount"), 0);
    // Four fields were laid out and the price column is dropped, so exactly three remain; a higher
    // or lower count means the price rule removed too little or too much.
    EXPECT_EQ(grid->columnCount(), 3);

    auto *depots = w<QComboBox>("cbbDepot");
    ASSERT_EQ(depots->count(), 2);
    EXPECT_EQ(depots->itemText(0), "总仓");
    EXPECT_EQ(w<QComboBox>("cbbEmpName")->itemText(0), "张三");
    // The two trailing blanks are part of the expected status text.
    EXPECT_EQ(status(3), "Kestrow软件  ");
}

// Each filled control adds its condition, bound; an empty one adds none.
TEST_F(ReportShellTest, OnlyFilledControlsFilterAndValuesAreBound) {
    struct Case {
        const char *what;
        // Receives the fixture rather than a widget, because the window it fills is opened later,
        // inside the loop.
        std::function<void(ReportShellTest &)> fill;
        // Compared as a list, so the order of the rows counts as well as their presence.
        QStringList codes;
    };
    const QStringList all{"CGD20240105001", "CGD20240210001", "XSD20240211001"};
    // Builds a fill step for a box that may be a line edit or an editable combo: the line edit is
    // looked up by name first, and the combo is the fallback. Name and value are captured by copy
    // because the step runs after this call has returned.
    auto text = [](const char *name, const QString &value) {
        return [=](ReportShellTest &t) {
            if (auto *e = t.form->findChild<QLineEdit *>(name))
                e->setText(value);
            else
                t.w<QComboBox>(name)->setEditText(value);
        };
    };
    auto dates = [](QDate from, QDate to, bool fromOn, bool toOn) {
        return [=](ReportShellTest &t) {
            t.w<TCheckDatePicker>("dtpFromDate")->setDate(from);
            t.w<TCheckDatePicker>("dtpToDate")->setDate(to);
            // Ticks are set after the dates, so the state passed in is the final one whatever
            // setting a date does to the tick.
            t.w<TCheckDatePicker>("dtpFromDate")->setChecked(fromOn);
            t.w<TCheckDatePicker>("dtpToDate")->setChecked(toOn);
        };
    };
    // Some rows only prove something through their contrast. With 2024-02-11 ticked as start and
    // 2024-01-01 unticked as end, applying both would give an empty range, so finding
    // XSD20240211001 shows that the unticked date is ignored. Likewise " A" must keep its blank in
    // the reference box, while "  五金 " is trimmed in the partner box.
    const std::vector<Case> cases{
        {"nothing filled: pickers shown but unticked", [](ReportShellTest &) {}, all},
        {"blank text", text("edtoldcode", "   "), all},
        {"both dates, the last day included",
         dates({2024, 2, 1}, {2024, 2, 10}, true, true),
         {"CGD20240210001"}},
        {"only the ticked picker",
         dates({2024, 2, 11}, {2024, 1, 1}, true, false),
         {"XSD20240211001"}},
        {"a quote matches as text", text("edtoldcode", "O'Brien"), {"CGD20240105001"}},
        {"as typed: the blank counts", text("edtoldcode", " A"), {"CGD20240210001"}},
        {"a typed percent is text", text("edtoldcode", "%1"), {}},
        {"contains, trimmed", text("cbeClient", "  五金 "), {"CGD20240105001", "XSD20240211001"}},
        {"equal", text("cbbDepot", "总仓"), {"CGD20240105001", "XSD20240211001"}},
        {"type item",
         [](ReportShellTest &t) { t.w<QComboBox>("cbbtype")->setCurrentIndex(2); },
         {"XSD20240211001"}},
        {"goods code in the line sub-select", text("cbeGoodCode", "G002"), {"CGD20240210001"}},
        {"goods name contains", text("edtGoodName", "螺栓"), {"CGD20240105001", "XSD20240211001"}},
        {"goods code and name together",
         [&](ReportShellTest &t) {
             // Each call builds a step and runs it at once on the same window, so both goods
             // filters are set for a single query.
             text("cbeGoodCode", "G00")(t);
             text("edtGoodName", "垫圈")(t);
         },
         {"CGD20240210001"}},
        {"audited",
         [](ReportShellTest &t) { t.w<QRadioButton>("RadioGroup11")->click(); },
         {"CGD20240105001"}},
        {"not audited",
         [](ReportShellTest &t) { t.w<QRadioButton>("RadioGroup12")->click(); },
         {"CGD20240210001", "XSD20240211001"}},
        {"own depots",
         [](ReportShellTest &) {
             // Set after the window is open, so the query has to read the session's filter when it
             // runs. The fragment starts with its own "and" because it continues a where clause.
             session().DepotFilter =
                 "and ((F_depot in ('分仓'))Or(F_depot = '')or(F_depot is Null)) ";
         },
         {"CGD20240210001"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The session outlives each window, so the depot filter of an earlier case would otherwise
        // narrow the next one; the newly opened window does the same for the controls.
        session().DepotFilter.clear();
        open<TFrmTestCX>();
        c.fill(*this);
        QStringList statements;
        // The trace covers just the click, leaving out statements sent while opening. It refers to
        // a list local to this pass of the loop and must be removed before that list goes out of
        // scope.
        connection().setStatementTrace([&](const QString &sql) { statements << sql; });
        click("tbQuery");
        connection().setStatementTrace(nullptr);
        EXPECT_EQ(column("F_Code"), c.codes);
        for (const QString &sql : statements) {
            // A typed value may reach the database as a parameter, but its text must not show up
            // in the SQL itself.
            EXPECT_FALSE(sql.contains("O'Brien")) << sql.toStdString();
            EXPECT_FALSE(sql.contains("五金")) << sql.toStdString();
        }
    }
}

// A percent sign, an underscore or a backslash typed into a filter matches only itself, in a
// reference number's prefix and in a contained partner name alike, with or without letters.
TEST_F(ReportShellTest, TypedWildcardsMatchOnlyThemselves) {
    // The first four documents form pairs that an unescaped pattern could not tell apart: "50%"
    // would also find 5001, "A_" would also find AB1, and "A_B" would also find AxB商行. The fifth
    // covers the backslash.
    addDocument("CGD20240301001", 1, 1, "2024-03-01", "总仓", "A_B商行", "", "50%1", 1, 0, {});
    addDocument("CGD20240302001", 1, 1, "2024-03-02", "总仓", "AxB商行", "", "5001", 1, 0, {});
    addDocument("CGD20240303001", 1, 1, "2024-03-03", "总仓", "百分%店", "", "A_1", 1, 0, {});
    addDocument("CGD20240304001", 1, 1, "2024-03-04", "总仓", "百分之店", "", "AB1", 1, 0, {});
    addDocument("CGD20240305001", 1, 1, "2024-03-05", "总仓", "斜\\杠", "", "C\\1", 1, 0, {});
    struct Case {
        const char *box;
        QString text;
        QStringList codes;
    };
    // A lone "%" expects nothing in the reference box, which matches from the start of the number,
    // and no number here begins with a percent sign. A lone "_" finds A_B商行, because the partner
    // box matches anywhere in the name.
    const Case cases[] = {
        {"edtoldcode", "50%", {"CGD20240301001"}},
        {"edtoldcode", "A_", {"CGD20240303001"}},
        {"edtoldcode", "%", {}},
        {"edtoldcode", "C\\", {"CGD20240305001"}},
        {"cbeClient", "A_B", {"CGD20240301001"}},
        {"cbeClient", "_", {"CGD20240301001"}},
        {"cbeClient", "分%", {"CGD20240303001"}},
        {"cbeClient", "\\", {"CGD20240305001"}},
    };
    const auto set = [this](const char *box, const QString &text) {
        if (auto *edit = form->findChild<QLineEdit *>(box))
            edit->setText(text);
        else
            w<QComboBox>(box)->setEditText(text);
    };
    open<TFrmTestCX>();
    for (const Case &c : cases) {
        // One window serves all the cases, so both boxes are blanked before one is filled; a
        // leftover text would add a second condition and hide rows.
        SCOPED_TRACE(std::string(c.box) + " " + c.text.toStdString());
        set("edtoldcode", QString());
        set("cbeClient", QString());
        set(c.box, c.text);
        click("tbQuery");
        EXPECT_EQ(column("F_Code"), c.codes);
    }
}

TEST_F(ReportShellTest, AnEmptyResultEnablesTheButtonsAndCountsNothing) {
    open<TFrmTestCX>();
    w<QLineEdit>("edtoldcode")->setText("无此单号");
    click("tbQuery");
    // The same buttons are disabled before the first run, so it is the run that enables them, not
    // the presence of rows.
    for (const char *b : {"tbFirst", "tbPrior", "tbNext", "tbLast", "tbPrint", "tbset", "tbExport"})
        EXPECT_TRUE(enabled(b)) << b;
    EXPECT_EQ(status(2), "记录数/0");
    click("tbPrint"); // nothing to print: no preview

    // 设置 is the design right's.
    session().CanSet = false;
    // The design right is withdrawn while the window is open, so the next run has to apply it;
    // printing is not tied to that right and stays enabled.
    click("tbQuery");
    EXPECT_FALSE(enabled("tbset"));
    EXPECT_TRUE(enabled("tbPrint"));
}

// Title clicks sort the open result on the client: no statement reaches the database.
TEST_F(ReportShellTest, TitleClickCyclesTheSortWithoutAStatement) {
    open<TFrmTestCX>();
    click("tbQuery");
    auto *grid = w<grid::DataGrid>("DBGridEh1");
    QHeaderView *header = grid->horizontalHeader();
    int statements = 0;
    // Counts statements from here on, after the query has run, so that only the title clicks are
    // measured.
    connection().setStatementTrace([&](const QString &) { ++statements; });

    const int code = grid->findColumn("F_Code");
    const QStringList ascending{"CGD20240105001", "CGD20240210001", "XSD20240211001"};
    const QStringList descending{"XSD20240211001", "CGD20240210001", "CGD20240105001"};
    // The result arrives in ascending order, so a first click that sorts descending visibly
    // changes it; later clicks alternate. The signal is emitted directly, which avoids depending
    // on header geometry.
    Q_EMIT header->sectionClicked(code);
    EXPECT_EQ(column("F_Code"), descending);
    Q_EMIT header->sectionClicked(code);
    EXPECT_EQ(column("F_Code"), ascending);
    Q_EMIT header->sectionClicked(code);
    EXPECT_EQ(column("F_Code"), descending);

    // A remark column takes the marker and keeps the order.
    Q_EMIT header->sectionClicked(grid->findColumn("F_mem"));
    // Both halves matter: the rows stay in the order of the previous sort although the indicator
    // now stands on the remark column.
    EXPECT_EQ(column("F_Code"), descending);
    EXPECT_EQ(header->sortIndicatorSection(), grid->findColumn("F_mem"));

    // The trace ends before the second window is built and queried, since those statements are
    // legitimate and must not be counted.
    connection().setStatementTrace(nullptr);
    EXPECT_EQ(statements, 0);

    // Ascending first where the member says so.
    TReportDescription d = TFrmTestCX::describe();
    d.titleSort = TTitleSort::AscendingFirst;
    // Deleting the window invalidates the grid and header pointers taken above, which is why the
    // grid is looked up again below. The column number stays usable because the new window has the
    // same layout.
    delete form.data();
    form = new TFrmTestCX(d);
    click("tbQuery");
    Q_EMIT w<grid::DataGrid>("DBGridEh1")->horizontalHeader()->sectionClicked(code);
    EXPECT_EQ(column("F_Code"), ascending);
}

// A result larger than the first slice: the grid shows its first rows as soon as they are read
// and the rest between events, its footer and the status say so meanwhile, and a sort, the footer
// and an export give the whole result's figures. A new run or closing the window stops a load.
TEST_F(ReportShellTest, ALargeResultShowsItsFirstRowsAndWorksOnTheWholeOnceIn) {
    // Three slices' worth guarantees that rows are still outstanding after the first slice. Were a
    // slice 100 rows, 300 documents would be added and the fixture's three would bring the result
    // to 303.
    const int documents = 3 * db::DataSet::FirstSliceRows;
    // Amounts grow with the number, so the largest is among the last rows read.
    db::exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < :n) "
             "insert into DepotM (F_Code, F_Flag, F_OperFlag, F_MakeDate, F_Depot, F_Amount) "
             "select printf('QTD2025%06d', i), 6, 1, '2025-03-01', '总仓', i from n",
             {{"n", documents}});
    const double total = db::scalar("select sum(F_Amount) from DepotM").toDouble();
    const int all = documents + 3;
    layoutRow("testcx", "F_Code", 0);
    layoutRow("testcx", "F_amount", 1);
    // Gives the amount column a footer, which is compared below with the sum taken straight from
    // the database. It has to be stored before the window loads its layout.
    db::exec("update cfg_Grid set F_FooterType = 2 where F_name = 'testcx' and F_fieldname = "
             "'F_amount'");
    open<TFrmTestCX>();
    auto *grid = w<grid::DataGrid>("DBGridEh1");
    const int amount = grid->findColumn("F_amount");
    ASSERT_GE(amount, 0);

    run();
    // The remaining rows are read between events, so nothing from here to the wait may process
    // events, or the partial figures checked next would already have changed.
    ASSERT_TRUE(result()->loading());
    EXPECT_EQ(grid->model()->rowCount(), db::DataSet::FirstSliceRows);
    EXPECT_EQ(grid->footerText(amount), grid::DataSetModel::LoadingText);
    EXPECT_EQ(status(2), QStringLiteral("记录数/%1 读取中…").arg(db::DataSet::FirstSliceRows));
    // The spy is attached while the load is still pending, so the finishing signal cannot be
    // missed. Waiting runs the event loop that lets the load continue, for ten seconds at most.
    QSignalSpy finished(result(), &db::DataSet::loadFinished);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(grid->model()->rowCount(), all);
    EXPECT_EQ(status(2), QStringLiteral("记录数/%1").arg(all));
    EXPECT_EQ(grid->footerText(amount), db::formatFloat(grid->column(amount).displayFormat, total));

    // Sorted while loading: the rest is read first and the order is the whole result's.
    run();
    ASSERT_TRUE(result()->loading());
    Q_EMIT grid->horizontalHeader()->sectionClicked(amount);
    // No events have been processed since the click, so the sort itself must have read the
    // remaining rows before returning.
    EXPECT_FALSE(result()->loading());
    EXPECT_EQ(grid->model()->rowCount(), all);
    // The first click sorts descending, so the top row holds the largest amount, equal to the
    // number of added documents. That row lies beyond the first slice, and sorting only the rows
    // already shown would put a smaller amount here.
    EXPECT_EQ(result()->valueAt(0, "F_amount").toDouble(), documents);

    // Exported while loading: every row and the whole sum.
    run();
    ASSERT_TRUE(result()->loading());
    const QString file = dataFolder() + "rows.csv";
    // Both answers are queued before the click, because the export asks its questions while the
    // click is still being handled. The CSV filter is chosen before the file name.
    prompts.answerDialog([&](QDialog *d) {
        auto *dialog = static_cast<QFileDialog *>(d);
        dialog->selectNameFilter(QStringLiteral("CSV 文件 (*.csv)"));
        dialog->selectFile(file);
        return int(QDialog::Accepted);
    });
    prompts.answerNo();
    click("tbExport");
    const QStringList lines = QString::fromUtf8(readFile(file)).split('\n', Qt::SkipEmptyParts);
    // Empty parts are skipped, so a final line break adds no line to the count.
    ASSERT_EQ(lines.size(), 1 + all + 1); // titles, rows, footer
    EXPECT_TRUE(lines.last().contains(db::formatFloat(grid->column(amount).displayFormat, total)))
        << lines.last().toStdString();

    // 查询 again stops the load under way; so does closing the window.
    run();
    ASSERT_TRUE(result()->loading());
    // A guarded pointer turns null when the data set is destroyed, which shows below that closing
    // the window takes its data set with it.
    QPointer<db::DataSet> first = result();
    run();
    // Back to one slice: the second run starts afresh and does not add to the rows of the
    // interrupted one.
    EXPECT_EQ(grid->model()->rowCount(), db::DataSet::FirstSliceRows);
    delete form.data();
    // Gives a load step still queued from the deleted window the chance to run, so that a load not
    // properly stopped would show up here.
    QCoreApplication::processEvents();
    EXPECT_TRUE(first.isNull());
    db::Transaction t(connection()); // nothing holds a read open any more
    t.commit();
}

TEST_F(ReportShellTest, NavigationDisablesAnEndOnlyWhenPressedThere) {
    open<TFrmTestCX>();
    click("tbQuery");
    struct Step {
        const char *button;
        // Zero-based record position expected after the click.
        int row;
        bool first, prior, next, last;
    };
    // The steps build on each other, so their order matters. Jumping with tbFirst or tbLast
    // disables that end at once. Stepping does not: tbNext goes from 1 to 2 and then stays on 2
    // with everything enabled, and only the press after that disables tbNext and tbLast. Moving
    // away enables the end again.
    const Step steps[] = {
        {"tbLast", 2, true, true, false, false},
        {"tbPrior", 1, true, true, true, true},
        {"tbPrior", 0, true, true, true, true},
        {"tbPrior", 0, true, true, true, true},   // at the first row: moves nowhere
        {"tbPrior", 0, false, false, true, true}, // pressed again: that end is disabled
        {"tbNext", 1, true, true, true, true},
        {"tbNext", 2, true, true, true, true},
        {"tbNext", 2, true, true, true, true},
        {"tbNext", 2, true, true, false, false},
        {"tbFirst", 0, false, false, true, true},
    };
    int i = 0;
    for (const Step &s : steps) {
        SCOPED_TRACE(::testing::Message() << "step " << i++ << " " << s.button);
        click(s.button);
        EXPECT_EQ(result()->recNo(), s.row);
        EXPECT_EQ(enabled("tbFirst"), s.first);
        EXPECT_EQ(enabled("tbPrior"), s.prior);
        EXPECT_EQ(enabled("tbNext"), s.next);
        EXPECT_EQ(enabled("tbLast"), s.last);
    }
}

TEST_F(ReportShellTest, KeysRunMoveAndLeaveTheGrid) {
    TFrmTestCX *f = open<TFrmTestCX>();
    // Keyboard focus is reliable only in an active window, so the test stops here if activation
    // does not happen.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    auto *oldCode = w<QLineEdit>("edtoldcode");
    auto *grid = w<grid::DataGrid>("DBGridEh1");

    // The key goes to a text box, so the shortcut must work while a filter is being edited.
    QTest::keyClick(oldCode, Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(result()->active()) << "Ctrl+Q runs the query";
    EXPECT_EQ(result()->recordCount(), 3);

    struct Key {
        QWidget *target;
        int key;
        int row;
    };
    // Positions carry over from key to key: End goes to row 2, PageUp steps back a single row to
    // 1, Home goes to 0 and PageDown to 1. The last End is sent to the text box and must leave the
    // record at 1.
    const Key keys[] = {{grid, Qt::Key_End, 2},
                        {grid, Qt::Key_PageUp, 1},
                        {grid, Qt::Key_Home, 0},
                        {grid, Qt::Key_PageDown, 1},
                        {oldCode, Qt::Key_End, 1}}; // a text box keeps End for its text
    for (const Key &k : keys) {
        QTest::keyClick(k.target, Qt::Key(k.key));
        EXPECT_EQ(result()->recNo(), k.row) << k.key;
    }

    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), grid) << "Enter moves on from the result grid";

    auto *memo = w<QPlainTextEdit>("edtMem");
    memo->setFocus();
    // Enter leaves the grid but must stay in the memo, where it inserts a line break.
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), memo);
    EXPECT_EQ(memo->toPlainText(), "\n");

    QTest::keyClick(oldCode, Qt::Key_Escape);
    QApplication::processEvents();
    // Processing events does not by itself carry out deferred deletions posted at this level, so
    // they are delivered explicitly before the window is expected to be gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull()) << "Esc closes the window";
}

// Opens the statistics window on data where one depot ends at zero, which gives the show-all box a
// row to hide and reveal. The base set-up comes first because the database must exist, and the
// window comes last so that it finds the document and the layout rows.
class StatisticsTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        // 分仓 goes back to zero.
        addDocument("XSD20240212001", -2, -1, "2024-02-12", "分仓", "宏达五金厂", "", "", 5, 0,
                    {{"G002", 5}});
        for (const char *f : {"F_Depot", "F_End", "F_endPrice"})
            layoutRow("testtj", f, 0);
        open<TFrmTestTJ>();
    }
};

TEST_F(StatisticsTest, RunRebuildsTheWorkTableAndShowAllActsOnTheClient) {
    click("tbQuery");
    // The run's progress bar and busy cursor must be gone once the click returns.
    EXPECT_FALSE(w<QProgressBar>("ProgressBar1")->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(column("F_Depot"), QStringList({"总仓"})) << "zero rows filtered at first";
    EXPECT_EQ(column("F_End"), QStringList({"6"}));
    EXPECT_EQ(status(2), "记录数/1");

    int statements = 0;
    connection().setStatementTrace([&](const QString &) { ++statements; });
    // The zero row appears and disappears with the box, while the trace confirms that the rows
    // were already on the client.
    w<QCheckBox>("CheckBox1")->click();
    EXPECT_EQ(column("F_Depot"), QStringList({"分仓", "总仓"}));
    w<QCheckBox>("CheckBox1")->click();
    EXPECT_EQ(result()->recordCount(), 1);
    connection().setStatementTrace(nullptr);
    EXPECT_EQ(statements, 0);

    // The audit filter of the filter table reaches the work-table statements.
    w<QRadioButton>("rgSH1")->click();
    click("tbQuery");
    // The figure rises from 6 to 10 without touching the zero filter, so the documents now left
    // out had a net effect of minus 4.
    EXPECT_EQ(column("F_End"), QStringList({"10"}));
}

TEST_F(StatisticsTest, GroupingClosesTheResultAndRenamesTheKeyColumn) {
    auto *grid = w<grid::DataGrid>("DBGridEh1");
    EXPECT_EQ(grid->column(grid->findColumn("F_Depot")).title, "仓    库");
    click("tbQuery");
    ASSERT_TRUE(result()->active());

    // Changing the grouping gives the F_Depot column a different meaning: the field name stays
    // while the title, and the caption handed to the report, switch from depot to goods. Keeping
    // the old rows would show depots under a goods title, so the result is closed.
    w<QRadioButton>("rgXM1")->click();
    EXPECT_FALSE(result()->active()) << "the grid empties until the next run";
    EXPECT_EQ(grid->column(grid->findColumn("F_Depot")).title, "货    品");
    EXPECT_TRUE(enabled("tbPrint"));
    EXPECT_EQ(form->reportValue("memoCaption").toString(), "货    品");

    // Show-all is ticked so that goods ending at zero would be listed too.
    w<QCheckBox>("CheckBox1")->click();
    click("tbQuery");
    EXPECT_EQ(column("F_Depot"), QStringList({"G001", "G002"}));
}

// A failing statement stops the run with the database's message; the window stays usable.
TEST_F(StatisticsTest, AFailingStatementRestoresTheCursorAndHidesTheBar) {
    // The failure applies to the next matching statement only, so the second click below runs
    // normally and proves that the window recovered.
    connection().failNextStatementContaining("sum(F_End), 1");
    click("tbQuery");
    EXPECT_EQ(prompts.lastMessage(), "injected failure");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(w<QProgressBar>("ProgressBar1")->isVisible());
    EXPECT_FALSE(result()->active());

    click("tbQuery");
    EXPECT_EQ(result()->recordCount(), 1);
}

// The pickers write their choice back; a cancel keeps the text, except the goods picker, which
// starts empty and so clears the goods filter.
TEST_F(ReportShellTest, PickersWriteBackAndTheGoodsPickerClearsOnCancel) {
    open<TFrmTestCX>();
    struct Case {
        const char *box;
        const char *typed;
        const char *choose; // the row to take; null: cancel
        const char *expected;
    };
    const Case cases[] = {
        {"cbeClient", "永信", "永信标准件", "永信标准件"},
        {"cbeClient", "永信", nullptr, "永信"},
        {"cbeGoodCode", "", "G002", "G002"},
        {"cbeGoodCode", "G001", nullptr, ""},
        {"cbeType", "\\紧固件", nullptr, "\\紧固件"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        w<QLineEdit>(c.box)->setText(c.typed);
        // The answer runs inside the trigger call below, within the same pass of the loop, so
        // holding the case by reference is sound.
        prompts.answerDialog([&c](QDialog *dialog) {
            if (!c.choose)
                return int(QDialog::Rejected);
            auto *rows = dialog->findChild<db::DataSet *>("QryTable");
            if (auto *all = dialog->findChild<QPushButton *>("BitBtn3"))
                all->click(); // the goods picker: list every goods
            // The row is sought by name first and then by code, because the cases give a partner
            // by name and goods by code. Locating it also makes it the current row, which
            // accepting the dialog then takes.
            EXPECT_TRUE(rows &&
                        (rows->locate("F_Name", c.choose) || rows->locate("F_Code", c.choose)));
            return int(QDialog::Accepted);
        });
        // The picker button is an action named after its box with "Button" appended.
        form->findChild<QAction *>(QString(c.box) + "Button")->trigger();
        EXPECT_EQ(w<QLineEdit>(c.box)->text(), c.expected);
    }
}

// A window with a second grid acts on the grid shown.
TEST_F(ReportShellTest, TheShownGridIsTheOneRunAndNavigated) {
    TReportDescription d = TFrmTestCX::describe();
    // A second layout key gives the window its second grid. The form is built directly because it
    // needs this altered description.
    d.secondLayoutKey = "testcx1";
    form = new TFrmTestCX(d);
    auto *second = w<db::DataSet>("QryTable1");
    form->showGrid(1);
    EXPECT_EQ(form->currentGrid(), w<grid::DataGrid>("DBGridEh2"));
    click("tbQuery");
    // The first grid's data set must stay closed, so the query ran for the shown grid alone.
    EXPECT_FALSE(result()->active());
    ASSERT_EQ(second->recordCount(), 3);
    click("tbLast");
    EXPECT_EQ(second->recNo(), 2);
}

TEST_F(ReportShellTest, PrintsWithThePriceFreeTemplateAndAnswersReportValues) {
    // The suffix is set before opening and ends up in the template name, giving frTestCX1 and the
    // file frTestCX1.fr3.
    session().PriceHiddenSuffix = "1";
    open<TFrmTestCX>();
    EXPECT_EQ(form->templateFile(), "frTestCX1");
    click("tbQuery");
    EXPECT_TRUE(previewsOn("tbPrint"));
    EXPECT_EQ(TdmData::frxReport1().fileName(), dataFolder() + "Qr/frTestCX1.fr3");

    // An unticked picker prints as a phrase instead of its date, so with neither ticked both ends
    // are worded; ticking the start replaces only that half.
    EXPECT_EQ(form->reportValue("memoDate").toString(), "统计日期：自 启用系统 至 记帐最后一天");
    w<TCheckDatePicker>("dtpFromDate")->setDate({2024, 2, 1});
    w<TCheckDatePicker>("dtpFromDate")->setChecked(true);
    EXPECT_EQ(form->reportValue("memoDate").toString(),
              "统计日期：自 2024年02月01日 至 记帐最后一天");
    EXPECT_EQ(form->reportValue("sCurKHname").toString(), "华东五金贸易有限公司");
    EXPECT_FALSE(form->reportValue("memoCaption").isValid()) << "not a value of this window";

    // 设置 opens the same template in the designer, with the window's variables declared.
    QString designed;
    // Starts as true so that the check below fails if the designer hook is never called.
    bool caption = true;
    report::setDesignerHook([&](report::Report &r, QWidget *) {
        designed = r.fileName();
        caption = r.tpl().findVariable("memoCaption") != nullptr;
    });
    click("tbset");
    // The hook refers to local variables and must be removed before the test ends.
    report::setDesignerHook(nullptr);
    EXPECT_EQ(designed, dataFolder() + "Qr/frTestCX1.fr3");
    EXPECT_FALSE(caption) << "design mode 0";
}

} // namespace

namespace {

// A group's parameters are renumbered into the outer statement's sequence, :p1 never taken for
// :p10.
TEST(ReportConditions, NestedGroupsKeepEveryValue) {
    db::Condition inner;
    // Eleven values are needed to reach two-digit parameter names, where :p1 is also the beginning
    // of :p10 and :p11.
    for (int i = 1; i <= 11; ++i)
        inner.addValue(QString("c%1").arg(i), db::Match::Equal, QString("v%1").arg(i));
    db::Condition outer;
    outer.addValue("a", db::Match::Prefix, "x");
    // The outer condition already holds :p1, so the inner numbers move up by one: c1 becomes :p2,
    // c10 becomes :p11 and c11 becomes :p12.
    outer.addGroup("and (", inner, ") ");
    ASSERT_EQ(outer.params().size(), 12u);
    EXPECT_TRUE(outer.text().startsWith(QString("and a like :p1") + db::kLikeEscape +
                                        " and (and c1 = :p2 "));
    EXPECT_TRUE(outer.text().contains("and c10 = :p11 and c11 = :p12 ) "));
    // The list is zero-based, so index 11 holds the value of :p12. The prefix match carries its
    // percent sign in the bound value, not in the SQL text.
    EXPECT_EQ(outer.params()[11].second.toString(), "v11");
    EXPECT_EQ(outer.params()[0].second.toString(), "x%");
}

} // namespace
