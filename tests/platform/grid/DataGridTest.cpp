/*
 * Drives a grid::DataGrid over a db::DataSet, both supplied by the fixture, and checks what the
 * grid shows, writes back and paints. Cell edits pass through the grid's model into the data set,
 * whose field hook may change further fields; cells and footer sums are then read back from the
 * grid. The cursor runs both ways between the two. gtest builds a fresh fixture for each test, so
 * rows, hooks and column settings do not carry over. The columns in order are code, name, amount,
 * price, total and flag.
 */
#include "GridFixture.h"

#include "platform/grid/GridDelegate.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

using grid::FooterType;

TEST_F(GridFixture, CellsShowFormattedValuesAndTheFooterSumsAllRows) {
    addThree();
    auto *m = grid->dataModel();
    ASSERT_EQ(3, m->rowCount());
    EXPECT_EQ("螺丝钉", m->index(0, 1).data().toString());
    // The amount shows as stored, while the price gets two decimals and the total also gets
    // thousands separators: 12.50 and 2,469.00.
    EXPECT_EQ("1234.5", m->index(1, 2).data().toString());
    EXPECT_EQ("12.50", m->index(0, 3).data().toString());
    EXPECT_EQ("2,469.00", m->index(1, 4).data().toString());
    EXPECT_EQ(Qt::Checked, m->index(1, 5).data(Qt::CheckStateRole).toInt());
    // The flag column answers through CheckStateRole alone. An empty DisplayRole keeps a text such
    // as "true" from being drawn beside the box.
    EXPECT_EQ(QVariant(), m->index(1, 5).data(Qt::DisplayRole));
    EXPECT_EQ(int(Qt::AlignRight | Qt::AlignVCenter),
              m->index(0, 4).data(Qt::TextAlignmentRole).value<Qt::Alignment>().toInt());
    EXPECT_EQ("金额", m->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString());

    EXPECT_TRUE(grid->footerVisible());
    EXPECT_EQ("合 计", grid->footerText(0));
    // The three totals are 62.50 + 2,469.00 + 1.00. The amount column has no footer of its own, so
    // its text is empty and not a zero.
    EXPECT_EQ("2,532.50", grid->footerText(4));
    EXPECT_EQ("", grid->footerText(2));

    // The sum follows changes, additions and deletions of rows.
    ds->moveTo(0);
    // The total of row 0 goes from 62.50 to 100, so the sum becomes 2,532.50 - 62.50 + 100 =
    // 2,570. The added line brings 1 x 30 and makes it 2,600, and removing that line, at
    // zero-based row 3, takes the 30 off again.
    ds->setValue("F_TotalPrice", 100.0);
    ds->post();
    EXPECT_DOUBLE_EQ(2570.0, grid->footerSum(4));
    addLine("G004", "x", 1, 30);
    EXPECT_EQ("2,600.00", grid->footerText(4));
    ds->moveTo(3);
    ds->remove();
    EXPECT_EQ("2,570.00", grid->footerText(4));
}

// A layout that sums without naming its footer gets the label in its first shown column without
// a footer; one that names it keeps its own.
TEST_F(GridFixture, AFooterOfSumsIsLabelled) {
    addThree();
    // The layout's own label, "合 计" with a space, sits in column 0. Taking it away leaves sums
    // without a name, and the label the grid then supplies is spelt "合计" without the space, so the
    // two cannot be confused here.
    grid->setColumnFooter(0, grid::FooterType::None);
    EXPECT_EQ("合计", grid->footerText(0));
    EXPECT_EQ("", grid->footerText(1));
    // A hidden column cannot carry the label, so it passes to the next shown column that has no
    // footer.
    grid->setColumnVisible(0, false);
    EXPECT_EQ("", grid->footerText(0));
    EXPECT_EQ("合计", grid->footerText(1));
    grid->setColumnFooter(2, grid::FooterType::Text, "小计");
    EXPECT_EQ("", grid->footerText(1));
    EXPECT_EQ("小计", grid->footerText(2));
    // No sums, no label.
    grid->setColumnFooter(2, grid::FooterType::None);
    grid->setColumnFooter(4, grid::FooterType::None);
    EXPECT_EQ("", grid->footerText(1));
    EXPECT_FALSE(grid->footerVisible());
}

// A footer sum beyond what money holds is said to be out of range, never wrapped round to a
// wrong figure; it comes back once the rows fit again.
TEST_F(GridFixture, AFooterSumOutOfRangeIsSaidNotWrapped) {
    // One total of 8.0e14 still fits, but two make 1.6e15, which does not. Removing either row
    // brings the sum back into range.
    addLine("G001", "x", 1, 8.0e14);
    addLine("G002", "y", 1, 8.0e14);
    EXPECT_EQ("超出范围", grid->footerText(4));
    ds->moveTo(1);
    ds->remove();
    EXPECT_EQ("800,000,000,000,000.00", grid->footerText(4));
}

// Whichever side moves, the other must follow: first the data set's cursor leads, then the grid's
// current cell. A refused move is the case where both have to stay put.
TEST_F(GridFixture, CurrentRowAndDataSetCursorFollowEachOther) {
    addThree();
    ds->moveTo(2);
    EXPECT_EQ(2, grid->currentIndex().row());
    grid->setCurrentIndex(grid->dataModel()->index(1, 1));
    EXPECT_EQ(1, ds->recNo());
    EXPECT_EQ("G002", ds->asString("F_Code"));
    // Sorting reorders the rows; the grid stays on the data set's row.
    ds->setSort("F_Code DESC");
    EXPECT_EQ(ds->recNo(), grid->currentIndex().row());
    EXPECT_EQ("G003", grid->dataModel()->index(0, 0).data().toString());

    // A move the data set refuses (its post check said no) leaves the grid on its row.
    ds->first();
    ds->beforePost = [](db::DataSet &) { throw db::Abort(); };
    // Setting a value opens an edit on row 0, so leaving the row has to post it first. The hook
    // throws there, and the cursor never gets to row 2.
    ds->setValue("F_Name", "改");
    grid->setCurrentIndex(grid->dataModel()->index(2, 1));
    EXPECT_EQ(0, ds->recNo());
    EXPECT_EQ(0, grid->currentIndex().row());
    grid->setReadOnly(false);
    // Writing to row 1 needs the cursor on that row, which the pending edit on row 0 still
    // prevents. The model reports this by returning false and lets no exception out.
    EXPECT_FALSE(grid->dataModel()->setData(grid->dataModel()->index(1, 1), "x", Qt::EditRole));
    // Under F_Code DESC the rows run G003, G002, G001, so row 1 is still G002 and keeps its old
    // name.
    EXPECT_EQ("Bolt, large", ds->valueAt(1, "F_Name").toString());
    ds->beforePost = nullptr;
    ds->cancel();
}

TEST_F(GridFixture, EditingWritesThroughTheDataSetAndFiresFieldChange) {
    addThree();
    grid->setReadOnly(false);
    grid->setColumnReadOnly(1, true);
    QStringList changed;
    // Setting the total inside the hook fires the hook again, this time for F_TotalPrice. The
    // field test ends the recursion there, and it is why the list of changes holds exactly two
    // names in this order.
    ds->onFieldChange = [&](db::DataSet &d, const QString &field) {
        changed << field;
        if (field.compare("F_Amount", Qt::CaseInsensitive) == 0)
            d.setValue("F_TotalPrice", d.asFloat("F_Amount") * d.asFloat("F_Price"));
    };
    auto *m = grid->dataModel();
    EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
    ASSERT_TRUE(m->flags(m->index(2, 2)) & Qt::ItemIsEditable);
    // The model moves the cursor to row 2 and opens the edit by itself. With a price of 4 the hook
    // makes the total 3 x 4 = 12.00.
    EXPECT_TRUE(m->setData(m->index(2, 2), 3.0, Qt::EditRole));
    EXPECT_EQ(2, ds->recNo());
    EXPECT_EQ(db::DataSet::State::Edit, ds->state());
    EXPECT_EQ((QStringList{"F_Amount", "F_TotalPrice"}), changed);
    EXPECT_EQ("12.00", m->index(2, 4).data().toString());
    EXPECT_TRUE(m->setData(m->index(2, 5), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(ds->asBool("F_Flag"));
    // A click on the centred check box toggles it.
    grid->show();
    const QPoint box = grid->visualRect(m->index(0, 5)).center();
    // One click both moves the cursor from row 2 to row 0 and toggles the box, with no first click
    // needed to select the cell.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, box);
    EXPECT_EQ(0, ds->recNo());
    EXPECT_TRUE(ds->asBool("F_Flag"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, box);
    EXPECT_FALSE(ds->asBool("F_Flag"));
    // Read-only on the whole grid wins over the columns: the amount cell that took a value above
    // now refuses one.
    grid->setReadOnly(true);
    EXPECT_FALSE(m->setData(m->index(2, 2), 9.0, Qt::EditRole));
}

TEST_F(GridFixture, EnterInACellEditorWritesTheValueBeforeTheKeyHookRuns) {
    addThree();
    grid->setReadOnly(false);
    grid->show();
    // The start value of -1 shows whether the hook ran at all, and a stale amount would show that
    // it ran before the editor's text was written.
    double seen = -1;
    int enters = 0;
    grid->onKeyPress = [&](QKeyEvent *e) {
        if (e->key() != Qt::Key_Return)
            return false;
        ++enters;
        seen = ds->asFloat("F_Amount");
        return true;
    };
    const QModelIndex idx = grid->dataModel()->index(0, 2);
    grid->setCurrentIndex(idx);
    grid->edit(idx);
    auto *editor = grid->findChild<QLineEdit *>();
    ASSERT_NE(nullptr, editor);
    editor->setText("7");
    QTest::keyClick(editor, Qt::Key_Return);
    // The key reaches both the editor and the grid's handling, yet the hook must hear of it once
    // only.
    EXPECT_EQ(1, enters);
    EXPECT_DOUBLE_EQ(7.0, seen);
    // Without an editor the hook sees the key too.
    QTest::keyClick(grid.get(), Qt::Key_Return);
    EXPECT_EQ(2, enters);
}

TEST_F(GridFixture, NumberEditorsTakeBoundedDigitsAndNoInfinity) {
    addThree();
    grid->setReadOnly(false);
    grid->show();
    // Types into a cell of row 0 key by key, so that the validator judges each character, and
    // returns what the editor held just before Return committed it.
    auto typeInto = [&](int column, const QString &typed) {
        const QModelIndex idx = grid->dataModel()->index(0, column);
        grid->setCurrentIndex(idx);
        grid->edit(idx);
        auto *editor = grid->findChild<QLineEdit *>();
        EXPECT_NE(nullptr, editor);
        // A fatal ASSERT returns without a value, which a lambda returning QString cannot do, so a
        // missing editor is noted above and left here by hand.
        if (!editor)
            return QString();
        editor->clear();
        QTest::keyClicks(editor, typed);
        const QString shown = editor->text();
        QTest::keyClick(editor, Qt::Key_Return);
        // Qt deletes a closed editor only later. Without flushing that deletion, findChild could
        // return the old editor on the next call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return shown;
    };
    // Refused characters are dropped one at a time and the rest stay: twelve whole digits, six
    // decimals, and no letters. So "1e308" loses its "e" and becomes 1308, and "-nan" leaves a
    // lone minus.
    struct Case {
        int column;
        const char *typed;
        const char *kept;
    } cases[] = {
        {3, "12345678901234567890", "123456789012"},
        {3, "1,234,567.1234567", "1,234,567.123456"},
        {3, "inf", ""},
        {3, "-nan", "-"},
        {2, "1e308", "1308"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(typeInto(c.column, c.typed), c.kept) << c.typed;
    EXPECT_DOUBLE_EQ(ds->asFloat("F_Amount"), 1308.0);

    // A text set by a program bypasses the validator; the cell keeps its value.
    const QModelIndex price = grid->dataModel()->index(0, 3);
    const double before = ds->asFloat("F_Price");
    grid->setCurrentIndex(price);
    grid->edit(price);
    auto *editor = grid->findChild<QLineEdit *>();
    ASSERT_NE(nullptr, editor);
    // The text stands for 1e400, beyond the largest double of about 1.8e308, so it has no finite
    // value to store.
    editor->setText("1" + QString(400, '0'));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(ds->asFloat("F_Price"), before);
}

TEST_F(GridFixture, AKeyHookThatFailsIsShownAndTheGridGoesOn) {
    ui::ScriptedServices prompts;
    installScriptedServices(prompts);
    addThree();
    ds->first();
    grid->show();
    int calls = 0;
    // The exception must not escape into Qt's event handling. The grid turns each one into a
    // message, and Down does not move the cursor either, since a failed hook uses up its key.
    grid->onKeyPress = [&](QKeyEvent *) -> bool {
        ++calls;
        throw db::DbError("database is locked");
    };
    QTest::keyClick(grid.get(), Qt::Key_Return);
    QTest::keyClick(grid.get(), Qt::Key_Down);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(prompts.messages(),
              QStringList({"操作失败：database is locked", "操作失败：database is locked"}));
    EXPECT_EQ(ds->recNo(), 0) << "a key whose hook failed is spent";
    // Puts the shared prompts back before the local ones go out of scope. The checks above are
    // non-fatal, so this line is reached even when one of them fails.
    installScriptedServices(fallbackPrompts());
}

TEST_F(GridFixture, MovingAColumnInTheHeaderMovesTheColumnAndItsFooter) {
    addThree();
    grid->show();
    QSignalSpy changed(grid.get(), &grid::DataGrid::columnsChanged);
    grid->horizontalHeader()->moveSection(4, 1); // the operator drags 金额 to second place
    ASSERT_EQ(6, grid->columnCount());
    EXPECT_EQ("F_Code", grid->column(0).fieldName);
    EXPECT_EQ("F_TotalPrice", grid->column(1).fieldName);
    EXPECT_EQ("F_Name", grid->column(2).fieldName);
    // The grid reorders its own columns and sets the header back to its natural order, so logical
    // and visual positions agree again. Otherwise column 1 of the model and of the screen would
    // differ after a drag.
    EXPECT_EQ(1, grid->horizontalHeader()->visualIndex(1));
    EXPECT_EQ("2,532.50", grid->footerText(1));
    EXPECT_GE(changed.count(), 1);

    grid->horizontalHeader()->resizeSection(2, 150);
    EXPECT_EQ(150, grid->column(2).width);
}

TEST_F(GridFixture, TitleClicksSortWithAMarkerOnlyWhereAsked) {
    addThree();
    grid->show();
    // Emits the header's signal directly in place of a mouse click. Until title sorting is
    // switched on it must leave the sort empty.
    grid->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ("", ds->sort());
    grid->setTitleSort(true);
    grid->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ("F_Amount", ds->sort());
    // G003 has the smallest amount and G002, with 1234.5, the largest, so the first row tells the
    // sort direction.
    EXPECT_EQ("G003", grid->dataModel()->index(0, 0).data().toString());
    EXPECT_TRUE(grid->horizontalHeader()->isSortIndicatorShown());
    EXPECT_EQ(2, grid->horizontalHeader()->sortIndicatorSection());
    grid->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ("F_Amount DESC", ds->sort());
    EXPECT_EQ(Qt::DescendingOrder, grid->horizontalHeader()->sortIndicatorOrder());
    EXPECT_EQ("G002", grid->dataModel()->index(0, 0).data().toString());
}

TEST_F(GridFixture, EllipsisButtonSignalsItsColumn) {
    addThree();
    grid->show();
    grid->setColumnButton(1, grid::EditButton::Always);
    grid->setColumnButton(2, grid::EditButton::OnCurrentCell);
    QSignalSpy clicked(grid.get(), &grid::DataGrid::editButtonClicked);
    const QRect cell = grid->visualRect(grid->dataModel()->index(1, 1));
    const QPoint at = grid::GridDelegate::buttonRect(cell).center();
    // A press alone sends the signal, without waiting for the release, and also brings the cursor
    // to the pressed row.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(1, clicked.count());
    EXPECT_EQ(1, clicked.at(0).at(0).toInt());
    EXPECT_EQ(1, ds->recNo());

    auto *d = static_cast<grid::GridDelegate *>(grid->itemDelegate());
    grid->setCurrentIndex(grid->dataModel()->index(1, 1));
    // Being on the current row is not enough for OnCurrentCell: with column 1 current, column 2 of
    // the same row shows no button.
    EXPECT_FALSE(d->showsButton(grid->dataModel()->index(1, 2)));
    grid->setCurrentIndex(grid->dataModel()->index(1, 2));
    EXPECT_TRUE(d->showsButton(grid->dataModel()->index(1, 2)));
}

TEST_F(GridFixture, WithoutDesignedColumnsTheGridShowsEveryField) {
    grid::DataGrid plain;
    db::DataSet other;
    other.createInMemory({{"F_A", db::FieldType::Text}, {"F_B", db::FieldType::Integer}});
    // The label is set before the grid is attached, because the columns built at that point take
    // their titles from it.
    other.field(1).displayLabel = "乙";
    plain.setDataSet(&other);
    ASSERT_EQ(2, plain.columnCount());
    EXPECT_TRUE(plain.autoColumns());
    EXPECT_EQ("乙", plain.column(1).title);
    EXPECT_EQ(-1, plain.findColumn("F_C"));
    // Column lookup ignores case. findColumn answers -1 for an unknown field, whereas fieldColumn
    // throws.
    EXPECT_EQ(0, plain.findColumn("f_a"));
    EXPECT_THROW(plain.fieldColumn("F_C"), std::runtime_error);
}

TEST_F(GridFixture, AHundredThousandRowsOpenAndScrollToTheEnd) {
    // Keeps the grid from following each of the 100,000 additions; it catches up once when the
    // controls are enabled again.
    ds->disableControls();
    for (int i = 0; i < 100000; ++i)
        addLine(QString("G%1").arg(i, 6, 10, QChar('0')), "货品", i % 7, 1.5);
    ds->enableControls();
    grid->show();
    QApplication::processEvents();
    EXPECT_EQ(100000, grid->dataModel()->rowCount());
    ds->first();
    EXPECT_EQ(0, grid->verticalScrollBar()->value());
    ds->last();
    EXPECT_EQ(99999, grid->currentIndex().row());
    QApplication::processEvents();
    EXPECT_EQ(grid->verticalScrollBar()->maximum(), grid->verticalScrollBar()->value());
    // The last row is above the footer, not under it.
    const QRect last = grid->visualRect(grid->dataModel()->index(99999, 0));
    EXPECT_LE(last.bottom(), grid->viewport()->height());
    // The amounts repeat 0 to 6, which add up to 21 per cycle. 14,285 full cycles give 299,985 and
    // the last five rows add 10, so 299,995 x 1.5 = 449,992.5.
    EXPECT_DOUBLE_EQ(449992.5, grid->footerSum(4));
}

TEST_F(GridFixture, GroupedTitlesTakeASecondTitleRow) {
    addThree();
    grid->resize(600, 200);
    grid->show();
    QApplication::processEvents();
    QHeaderView *h = grid->horizontalHeader();
    const int oneRow = h->height();
    // The part before the bar names the group and the part after it the column. Both columns share
    // one group here.
    grid->setColumnTitle(3, "金额|单价");
    grid->setColumnTitle(4, "金额|合计");
    QApplication::processEvents();
    EXPECT_GE(h->height(), oneRow * 3 / 2);
    // The viewport must start right where the taller header ends, or the header would cover the
    // first row.
    EXPECT_EQ(grid->viewport()->geometry().top() - h->geometry().top(), h->height());
    // The header paints (the group once over both columns) and the titles stay as written, for
    // the exports and the print.
    const QPixmap shot = grid->grab();
    EXPECT_FALSE(shot.isNull());
    if (qEnvironmentVariableIsSet("DEPOT_HEADER_SHOT"))
        shot.save(qEnvironmentVariable("DEPOT_HEADER_SHOT"));
    EXPECT_EQ("金额|合计",
              grid->dataModel()->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString());
    grid->setColumnTitle(3, "单价");
    grid->setColumnTitle(4, "金额");
    QApplication::processEvents();
    EXPECT_EQ(h->height(), oneRow);
}

TEST_F(GridFixture, ThePaintingHookColoursRowsOnScreen) {
    addThree();
    // The hook receives a data set position, which valueAt reads without moving the cursor. Only
    // row 1, with 1234.5, passes the limit.
    grid->setCellStyleHook([this](int pos, int, grid::CellStyle &s) {
        if (ds->valueAt(pos, "F_Amount").toDouble() > 1000)
            s.foreground = Qt::red;
    });
    grid->resize(420, 200); // narrower than the columns: the footer sits above the scroll bar
    grid->show();
    // Puts the current row on 0, so that its highlight does not colour rows 1 and 2, which are
    // compared below.
    ds->moveTo(0);
    QApplication::processEvents();
    const QImage shot = grid->grab().toImage();
    if (qEnvironmentVariableIsSet("DEPOT_GRID_SHOT"))
        shot.save(qEnvironmentVariable("DEPOT_GRID_SHOT"));
    auto reddish = [&](const QRect &r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // Counts strongly red pixels only. Pure red text passes, while a half-blended edge
                // on white, about (255, 128, 128), does not.
                n += c.red() > 150 && c.green() < 90 && c.blue() < 90;
            }
        return n;
    };
    // The picture covers the whole grid with its header, but visualRect counts from the viewport's
    // corner, so the rectangles are shifted by this offset.
    const QPoint off = grid->viewport()->mapTo(grid.get(), QPoint(0, 0));
    const QRect red = grid->visualRect(grid->dataModel()->index(1, 1)).translated(off);
    const QRect plain = grid->visualRect(grid->dataModel()->index(2, 1)).translated(off);
    EXPECT_GT(reddish(red), 5);
    EXPECT_EQ(0, reddish(plain));
}

} // namespace
