// The grid of every window lays itself out once and goes quiet, whatever number of rows it holds
// against the number it shows: a document form and a list window are driven through row counts
// around the count that fills the grid, at several window sizes, and the event loop must go idle.
#include "TradeTest.h"

#include "basedata/FrmGoodGl.h"
#include "trade/FrmInCaiGouDeptGl.h"
#include "trade/FrmOutXiaoshouDeptGl.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHeaderView>
#include <QScrollBar>

#include <memory>

namespace {

// Counts the events that reach a window or its children, leaving out timers and painting (a
// blinking cursor is not work): a window whose geometry has settled receives none. Past a bound
// far above what one layout takes, the counter holds back the window's events: a layout that
// keeps posting itself new work does so inside one round of the event loop, and this ends it
// so that the test fails instead of hanging.
class EventCounter : public QObject {
public:
    explicit EventCounter(QWidget *window) : window_(window) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~EventCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count() const { return count_; }
    bool runaway() const { return count_ > Bound; }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override {
        switch (event->type()) {
        case QEvent::Timer:
        case QEvent::Paint:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
            return false;
        default:
            break;
        }
        auto *widget = qobject_cast<QWidget *>(receiver);
        if (!widget || (widget != window_ && !window_->isAncestorOf(widget)))
            return false;
        ++count_;
        return runaway();
    }

private:
    static constexpr int Bound = 20000;
    QWidget *window_;
    int count_ = 0;
};

// Processes events until ten rounds in a row deliver nothing to the window; false when that has
// not happened within a bound far above what one layout needs.
bool settles(QWidget *window) {
    EventCounter counter(window);
    int quiet = 0;
    for (int round = 0; round < 200 && !counter.runaway(); ++round) {
        const int before = counter.count();
        QCoreApplication::processEvents();
        quiet = counter.count() == before ? quiet + 1 : 0;
        if (quiet == 10)
            return true;
    }
    return false;
}

// The rows that fit above the footer.
int shownRows(grid::DataGrid *grid) {
    return grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize();
}

// Once settled, the scroll range is what the rows need beyond the viewport, the scroll bar shows
// exactly when there is a range, and the footer sits right under the viewport.
void expectConsistent(grid::DataGrid *grid, int rows, const std::string &where) {
    const int needed = rows * grid->verticalHeader()->defaultSectionSize();
    const int range = std::max(0, needed - grid->viewport()->height());
    QScrollBar *bar = grid->verticalScrollBar();
    EXPECT_EQ(bar->maximum(), range) << where;
    EXPECT_EQ(bar->isVisible(), range > 0) << where;
    // The footer: the grid's own child beside the viewport, the headers and the scroll bars.
    const QWidget *footer = nullptr;
    for (const QWidget *child : grid->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child != grid->viewport() && !qobject_cast<const QHeaderView *>(child) &&
            !qobject_cast<const QAbstractButton *>(child) &&
            !child->objectName().startsWith(QLatin1String("qt_scrollarea")) &&
            child->isVisibleTo(grid))
            footer = child;
    ASSERT_NE(footer, nullptr) << where;
    EXPECT_EQ(footer->geometry().top(), grid->viewport()->geometry().bottom() + 1) << where;
}

const QSize Sizes[] = {{750, 535}, {1000, 700}, {1230, 600}, {1366, 720}, {640, 480}};

class GridSettles : public TradeTest {};

TEST_F(GridSettles, DocumentLinesAroundTheShownCount) {
    for (const QSize &size : Sizes) {
        for (bool sales : {false, true}) {
            std::unique_ptr<QWidget> form;
            if (sales)
                form = std::make_unique<TFrmOutXiaoshouDeptGl>();
            else
                form = std::make_unique<TFrmInCaiGouDeptGl>();
            form->resize(size);
            form->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
            form->findChild<QToolButton *>("tbNew")->click();
            auto *grid = form->findChild<grid::DataGrid *>("DBGridEh1");
            auto *addLine = form->findChild<QAction *>("actAdd");
            auto *deleteLine = form->findChild<QAction *>("actDel");
            ASSERT_TRUE(settles(form.get()));
            const int shown = shownRows(grid);
            ASSERT_GT(shown, 2);

            // Lines added one at a time up to two past the shown count, then deleted again down
            // to two below it, the layout settling after each.
            const std::string where = std::string(sales ? "delivery " : "receipt ") +
                                      std::to_string(size.width()) + "x" +
                                      std::to_string(size.height()) + ", rows ";
            const int codeColumn = grid->findColumn("F_GoodCode");
            const auto settled = [&] {
                const int rows = grid->model()->rowCount();
                ASSERT_TRUE(settles(form.get())) << where << rows;
                expectConsistent(grid, rows, where + std::to_string(rows));
            };
            // Each line takes a goods, as a clerk fills it, so that the next one can be added.
            for (int rows = grid->model()->rowCount(); rows < shown + 2; ++rows) {
                grid->model()->setData(grid->model()->index(grid->currentIndex().row(), codeColumn),
                                       "G001", Qt::EditRole);
                addLine->trigger();
                ASSERT_EQ(grid->model()->rowCount(), rows + 1) << where;
                ASSERT_NO_FATAL_FAILURE(settled());
            }
            for (int rows = grid->model()->rowCount(); rows > shown - 2; --rows) {
                if (sales)
                    prompts.answerYes(); // the delivery asks before it deletes a line
                deleteLine->trigger();
                ASSERT_EQ(grid->model()->rowCount(), rows - 1) << where;
                ASSERT_NO_FATAL_FAILURE(settled());
            }
            ASSERT_FALSE(HasFatalFailure());
        }
    }
}

TEST_F(GridSettles, ListRowsAroundTheShownCount) {
    for (const QSize &size : Sizes) {
        auto list = std::make_unique<TFrmGoodGl>();
        list->resize(size);
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        auto *grid = list->findChild<grid::DataGrid *>("DBGridEh1");
        list->RefreshList();
        ASSERT_TRUE(settles(list.get()));
        const int shown = shownRows(grid);
        ASSERT_GT(shown, 2);
        for (int rows = shown - 2; rows <= shown + 2; ++rows) {
            db::exec("delete from t_goods");
            db::exec("insert into t_goods(F_Code,F_Name,F_Flag) "
                     "with recursive n(i) as (select 1 union all select i + 1 from n "
                     "where i < :rows) select printf('H%03d', i), '螺栓', 0 from n",
                     {{"rows", rows}});
            list->RefreshList();
            const std::string where = "goods list " + std::to_string(size.width()) + "x" +
                                      std::to_string(size.height()) + ", rows " +
                                      std::to_string(rows);
            ASSERT_EQ(grid->model()->rowCount(), rows) << where;
            ASSERT_TRUE(settles(list.get())) << where;
            expectConsistent(grid, rows, where);
        }
    }
}

} // namespace
