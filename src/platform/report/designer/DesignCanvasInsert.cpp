// What the canvas adds: objects placed by a tool or dropped from the data tree, and text typed
// in place.
#include "platform/report/designer/DesignCanvas.h"

#include "platform/report/TextMeasure.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>

#include <cmath>

namespace report::designer {

// The payload under this type is the expression in UTF-8. dropEvent adds the square brackets, so a
// dropped Qty becomes the text [Qty].
const char *const DesignCanvas::ExpressionMime = "application/x-depot-report-expression";

// Puts a new object of the given kind at a canvas point and announces its reference. A point
// outside the bands does nothing; one in a caption strip counts for that band.
void DesignCanvas::insertAt(QPointF pos, ObjectKind kind, const QString &text) {
    int b = bandAt(pos.y());
    if (b < 0)
        return;
    const QRectF area = bandRect(b);
    const double k = scale();
    ReportObject o;
    o.kind = kind;
    // Pixels become whole millimetres from the band's left edge, and the last 10 mm of the
    // printable width stay free: with 190 mm printable, a click at 188 gives left = 180.
    o.left = std::clamp(std::round((pos.x() - area.left()) / k), 0.0,
                        std::max(0.0, model_->page().printableWidth() - 10));
    o.top = std::max(0.0, std::round((pos.y() - area.top()) / k));
    switch (kind) {
    case ObjectKind::Text:
        o.width = 30;
        o.height = 6;
        o.vAlign = VAlign::Center;
        o.text = text;
        break;
    case ObjectKind::Line:
        o.width = 30;
        o.height = 0;
        break;
    case ObjectKind::Rect:
        o.width = 30;
        o.height = 15;
        break;
    case ObjectKind::Picture:
        o.width = 30;
        o.height = 20;
        break;
    }
    // Pulls the object up so that it ends inside the band: a text 6 mm high clicked at 8 mm in a
    // 10 mm band gets top = 4. In a band lower than the object, top is 0.
    if (kind != ObjectKind::Line)
        o.top = std::min(o.top, std::max(0.0, model_->band(b)->height - o.height));
    // The name is still empty here, and addObject picks a free one.
    const ObjectRef ref = model_->addObject(b, o);
    emit objectInserted(ref);
}

// Only the format is checked here, since Qt sends no move events to a widget that refused the
// enter. dragMoveEvent then judges the position.
void DesignCanvas::dragEnterEvent(QDragEnterEvent *event) {
    if (event->mimeData()->hasFormat(QString::fromLatin1(ExpressionMime)))
        event->acceptProposedAction();
}

void DesignCanvas::dragMoveEvent(QDragMoveEvent *event) {
    if (event->mimeData()->hasFormat(QString::fromLatin1(ExpressionMime)) &&
        bandAt(event->position().y()) >= 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void DesignCanvas::dropEvent(QDropEvent *event) {
    const QString expr =
        QString::fromUtf8(event->mimeData()->data(QString::fromLatin1(ExpressionMime)));
    if (expr.isEmpty() || bandAt(event->position().y()) < 0)
        return;
    insertAt(event->position(), ObjectKind::Text, QLatin1Char('[') + expr + QLatin1Char(']'));
    event->acceptProposedAction();
}

QPlainTextEdit *DesignCanvas::inPlaceEditor() const {
    return editor_;
}

void DesignCanvas::editInPlace(ObjectRef r) {
    const ReportObject *o = model_->object(r);
    if (!o || o->kind != ObjectKind::Text)
        return;
    closeEditor(true);
    model_->selectObjects({r});
    editing_ = r;
    editingText_ = o->text;
    editor_ = new QPlainTextEdit(this);
    editor_->setObjectName(QStringLiteral("edtInPlace"));
    editor_->setPlainText(o->text);
    QFont f = measure::font(o->font);
    // The font follows the zoom but stops at 6 points to stay readable: 10 points at 50 % would be
    // 5 and becomes 6.
    f.setPointSizeF(std::max(6.0, o->font.size * zoom_ / 100.0));
    editor_->setFont(f);
    const QRectF rect = objectRect(r);
    // Small objects get an editor large enough to type in.
    editor_->setGeometry(QRect(rect.topLeft().toPoint(), QSize(std::max(160, int(rect.width())),
                                                               std::max(40, int(rect.height())))));
    editor_->installEventFilter(this);
    editor_->show();
    editor_->setFocus();
    editor_->selectAll();
}

// The two closing keys are swallowed so that the editor doesn't handle them as well. Losing the
// focus keeps the text, and that event still goes on to the base class.
bool DesignCanvas::eventFilter(QObject *watched, QEvent *event) {
    if (watched == editor_) {
        if (event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            if (k->key() == Qt::Key_Escape) {
                closeEditor(false);
                return true;
            }
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                (k->modifiers() & Qt::ControlModifier)) {
                closeEditor(true);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            closeEditor(true);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DesignCanvas::commitInPlace() {
    closeEditor(true);
}

void DesignCanvas::closeEditor(bool keep) {
    if (!editor_)
        return;
    QPlainTextEdit *ed = editor_;
    // Cleared before the editor is hidden, because hiding can take its focus away; a nested call
    // then finds no editor and returns at once.
    editor_ = nullptr;
    ed->removeEventFilter(this);
    const QString text = ed->toPlainText();
    ed->hide();
    // Deletion waits for the event loop, as this may run inside one of the editor's own events.
    ed->deleteLater();
    // The object may have gone while the editor was open, so its reference is looked up again.
    // Unchanged text leaves no undo step, because change compares the templates.
    if (keep && model_->object(editing_))
        model_->change(QStringLiteral("编辑文本"), [&](Template &t, Selection &) {
            t.pages[size_t(model_->pageIndex())]
                .bands[size_t(editing_.band)]
                .objects[size_t(editing_.index)]
                .text = text;
        });
    setFocus();
}

} // namespace report::designer
