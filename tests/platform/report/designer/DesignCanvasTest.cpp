// The canvas driven with the mouse and the keyboard as an operator would.
#include "DesignerFixture.h"

#include "platform/report/TemplateXml.h"

#include <QImage>
#include <QTest>
#include <QUndoStack>

using namespace report;
using namespace report::designer;

TEST_F(DesignerTest, DraggingMovesOnTheMillimetreGridAndAltPlacesFreely) {
    const Template t = fixtures::documentTemplate();
    open(&t);
    // DocCode stands at (0, 9), 110 × 6 mm: grab it and drag 20.4 mm right and 1.3 mm down.
    const QPoint grab = at(PageHeader, 30, 11);
    drag(grab, grab + QPoint(px(20.4), px(1.3)));
    EXPECT_EQ(20.0, obj(PageHeader, 1).left);
    EXPECT_EQ(10.0, obj(PageHeader, 1).top);
    // An unchanged width shows that the press took hold of the object's body and not of a grip.
    EXPECT_EQ(110.0, obj(PageHeader, 1).width);
    // The whole drag counts as one undo step, whatever mouse moves lie between press and release.
    EXPECT_EQ(1, model().undoStack()->count());

    // With Alt held the object follows the mouse to the pixel.
    const QPoint again = at(PageHeader, 50, 12);
    drag(again, again + QPoint(px(3.4), 0), Qt::AltModifier);
    // The mouse moves by whole pixels, so the expected shift is the pixel distance turned back
    // into millimetres and not exactly 3.4.
    EXPECT_NEAR(20.0 + px(3.4) / canvas().scale(), obj(PageHeader, 1).left, 1e-3);
    // Rules out that the free position fell on a whole millimetre by chance, in which case the
    // check above would prove nothing about the grid.
    EXPECT_NE(std::round(obj(PageHeader, 1).left), obj(PageHeader, 1).left);
    EXPECT_EQ(2, model().undoStack()->count());
}

TEST_F(DesignerTest, SeveralSelectedObjectsMoveTogether) {
    const Template t = fixtures::documentTemplate();
    open(&t);
    QTest::mouseClick(&canvas(), Qt::LeftButton, {}, at(PageHeader, 30, 11));
    QTest::mouseClick(&canvas(), Qt::LeftButton, Qt::ShiftModifier, at(PageHeader, 150, 11));
    ASSERT_EQ(2u, model().selection().objects.size());
    // The press lands on an object that is already selected. It has to keep the selection of two,
    // or only Client would move.
    const QPoint grab = at(PageHeader, 150, 11);
    drag(grab, grab + QPoint(-px(4.8), px(2.2)));
    EXPECT_EQ(-5.0, obj(PageHeader, 1).left);
    EXPECT_EQ(11.0, obj(PageHeader, 1).top);
    EXPECT_EQ(105.0, obj(PageHeader, 2).left);
    EXPECT_EQ(11.0, obj(PageHeader, 2).top);
    EXPECT_EQ(1, model().undoStack()->count());
}

TEST_F(DesignerTest, AGripResizesByWholeMillimetres) {
    const Template t = fixtures::documentTemplate();
    open(&t);
    // The object has to be selected first, since the drag below takes hold of its grip.
    QTest::mouseClick(&canvas(), Qt::LeftButton, {}, at(PageHeader, 30, 11));
    // The lower right grip of DocCode (0, 9, 110 × 6).
    const QPoint grip = at(PageHeader, 110, 15);
    // The right edge goes to 110 - 9.7 = 100.3 and the height to 6 + 2.2 = 8.2, rounded to 100 and
    // 8. Left and top stay, because the opposite corner is the fixed one.
    drag(grip, grip + QPoint(-px(9.7), px(2.2)));
    EXPECT_EQ(0.0, obj(PageHeader, 1).left);
    EXPECT_EQ(9.0, obj(PageHeader, 1).top);
    EXPECT_EQ(100.0, obj(PageHeader, 1).width);
    EXPECT_EQ(8.0, obj(PageHeader, 1).height);

    // The left middle grip moves the left edge and keeps the right one.
    const QPoint left = at(PageHeader, 0, 13);
    // The grip was taken at 13 because the object is now 8 high: 9 + 8 / 2. The left edge moves
    // from 0 to 5, so the width shrinks from 100 to 95 and the right edge remains at 100.
    drag(left, left + QPoint(px(5.1), 0));
    EXPECT_EQ(5.0, obj(PageHeader, 1).left);
    EXPECT_EQ(95.0, obj(PageHeader, 1).width);
}

TEST_F(DesignerTest, DraggingABandsLowerEdgeChangesItsHeight) {
    const Template t = fixtures::documentTemplate();
    open(&t);
    const QRectF rows = canvas().bandRect(Rows);
    // The edge is a line between pixels, so its position is rounded to the nearest pixel row; the
    // press has to hit close to it to resize the band.
    const QPoint edge(int(rows.center().x()), qRound(rows.bottom()));
    const QPointF titlesBefore = canvas().bandRect(ColumnTitles).topLeft();
    drag(edge, edge + QPoint(0, px(4.2)));
    // Band heights snap to whole millimetres just as objects do.
    EXPECT_EQ(10.0, model().page().bands[Rows].height);
    // Bands above stay; the objects in the band keep their places.
    EXPECT_EQ(titlesBefore, canvas().bandRect(ColumnTitles).topLeft());
    EXPECT_EQ(0.0, obj(Rows, 0).top);
    EXPECT_EQ(1, model().undoStack()->count());
}

TEST_F(DesignerTest, AnObjectDroppedOverAnotherBandMovesIntoIt) {
    const Template t = fixtures::documentTemplate();
    open(&t);
    // Client (110, 9) goes from the page header down into the data rows, 2 mm below their top.
    const QPoint grab = at(PageHeader, 150, 10);
    const QPoint target = at(Rows, 150, 3);
    // The object was grabbed 1 mm below its top edge, and that distance is kept: dropped at 3, its
    // top comes to 2. There is no sideways move, so the left stays 110.
    drag(grab, target);
    EXPECT_EQ(2u, model().page().bands[PageHeader].objects.size());
    ASSERT_EQ(5u, model().page().bands[Rows].objects.size());
    // The band had four cells, so the newcomer is appended at index 4. An index is valid only
    // within its band, and the selection therefore has to be rewritten to the new pair of band and
    // index.
    const ReportObject &moved = obj(Rows, 4);
    EXPECT_EQ("Client", moved.name);
    EXPECT_EQ(110.0, moved.left);
    EXPECT_EQ(2.0, moved.top);
    ASSERT_EQ(1u, model().selection().objects.size());
    EXPECT_EQ((ObjectRef{Rows, 4}), model().selection().objects.front());

    // Leaving one band and entering the other is one step: a single undo takes it out of the rows
    // and puts it back at its old index.
    model().undoStack()->undo();
    EXPECT_EQ(3u, model().page().bands[PageHeader].objects.size());
    EXPECT_EQ("Client", obj(PageHeader, 2).name);
}

TEST_F(DesignerTest, ARubberBandSelectsWhatItTouches) {
    const Template t = fixtures::documentTemplate();
    open(&t);
    // From the empty paper left of the column titles across the first two titles.
    const QPoint from = at(ColumnTitles, -5, 1);
    drag(from, at(Rows, 20, 3));
    std::vector<ObjectRef> sel = model().selection().objects;
    // The order in which the objects were collected does not matter here, so the copy is sorted
    // before the comparison.
    std::sort(sel.begin(), sel.end());
    EXPECT_EQ((std::vector<ObjectRef>{{ColumnTitles, 0}, {ColumnTitles, 1}, {Rows, 0}, {Rows, 1}}),
              sel);
    // Selecting changes nothing in the template and must not fill the undo list.
    EXPECT_EQ(0, model().undoStack()->count());
}

// The cases build on each other, starting from (0, 9) with 110 × 6: every row is the state after
// all keys so far. A plain arrow moves by 1 mm and Alt by 0.1 mm, so 1 becomes 0.9. Shift keeps
// the upper left corner and changes the width to 111, then the height to 5.
TEST_F(DesignerTest, ArrowKeysMoveAndShiftArrowsResize) {
    const Template t = fixtures::documentTemplate();
    open(&t);
    QTest::mouseClick(&canvas(), Qt::LeftButton, {}, at(PageHeader, 30, 11));
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        double left, top, width, height;
    };
    const Case cases[] = {
        {Qt::Key_Right, {}, 1, 9, 110, 6},
        {Qt::Key_Down, {}, 1, 10, 110, 6},
        {Qt::Key_Left, Qt::AltModifier, 0.9, 10, 110, 6},
        {Qt::Key_Right, Qt::ShiftModifier, 0.9, 10, 111, 6},
        {Qt::Key_Up, Qt::ShiftModifier, 0.9, 10, 111, 5},
    };
    for (const auto &c : cases) {
        QTest::keyClick(&canvas(), c.key, c.mods);
        const ReportObject &o = obj(PageHeader, 1);
        EXPECT_NEAR(c.left, o.left, 1e-9) << int(c.key);
        EXPECT_NEAR(c.top, o.top, 1e-9) << int(c.key);
        EXPECT_NEAR(c.width, o.width, 1e-9) << int(c.key);
        EXPECT_NEAR(c.height, o.height, 1e-9) << int(c.key);
    }
    // Key presses are not merged: five keys can be undone one by one.
    EXPECT_EQ(5, model().undoStack()->count());
    QTest::keyClick(&canvas(), Qt::Key_Delete);
    EXPECT_EQ(2u, model().page().bands[PageHeader].objects.size());
}

TEST_F(DesignerTest, AToolPlacesANewObjectWhereTheBandIsClicked) {
    const Template t = fixtures::documentTemplate();
    open(&t);
    window->findChild<QAction *>("actAddLine")->trigger();
    // The click goes beside the grid on purpose: 40.2 and 14.9 become 40 and 15.
    QTest::mouseClick(&canvas(), Qt::LeftButton, {}, at(PageHeader, 40.2, 14.9));
    ASSERT_EQ(4u, model().page().bands[PageHeader].objects.size());
    const ReportObject &line = obj(PageHeader, 3);
    EXPECT_EQ(ObjectKind::Line, line.kind);
    EXPECT_EQ("Line1", line.name);
    EXPECT_EQ(40.0, line.left);
    EXPECT_EQ(15.0, line.top);
    // A new line lies flat, which is stored as a height of zero.
    EXPECT_EQ(0.0, line.height);
    EXPECT_EQ((ObjectRef{PageHeader, 3}), model().selection().objects.front());
    // The tool is used once; the next click selects again.
    EXPECT_FALSE(canvas().insertKind());
}

TEST_F(DesignerTest, ANewPictureAsksForItsFile) {
    const Template t = fixtures::documentTemplate();
    open(&t);
    // Width and height differ, so that swapped sides would be noticed in the size check.
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString png = dir.path() + "/logo.png";
    ASSERT_TRUE(img.save(png));
    // The answer has to be waiting before the click, because the file question comes up while the
    // click is being handled.
    prompts.answerOpenFile(png);
    window->findChild<QAction *>("actAddPicture")->trigger();
    QTest::mouseClick(&canvas(), Qt::LeftButton, {}, at(PageHeader, 2, 0));
    ASSERT_EQ(4u, model().page().bands[PageHeader].objects.size());
    const ReportObject &pic = obj(PageHeader, 3);
    EXPECT_EQ(ObjectKind::Picture, pic.kind);
    // The object holds encoded image data and not pixels; decoding it has to give the original
    // size.
    EXPECT_EQ(QSize(20, 10), QImage::fromData(pic.picture).size());
    // Placing it and loading its picture are two steps.
    EXPECT_EQ(2, model().undoStack()->count());
}
