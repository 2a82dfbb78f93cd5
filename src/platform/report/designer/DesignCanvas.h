#pragma once

#include "platform/report/designer/DesignModel.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QPlainTextEdit;

namespace report::designer {

// The page at scale: paper, margins, the bands stacked one under the other with a caption strip
// above each, and their objects. The mouse selects (click, Shift/Ctrl-click, rubber band), moves
// objects on a 1 mm grid (Alt or Ctrl held: no snapping), resizes them by their grips, resizes a
// band by its lower edge and moves objects into another band; the arrow keys move the selection by
// 1 mm (Alt or Ctrl: 0.1 mm; with Shift they resize it). Every gesture becomes one undo step.
class DesignCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr int PageMargin = 20; // pixels around the paper
    static constexpr int CaptionHeight = 18;
    static constexpr int BandGap = 4;
    static constexpr int GripSize = 7;

    DesignCanvas(DesignModel *model, QWidget *parent = nullptr);

    void setZoom(double percent);
    double zoom() const { return zoom_; }
    // Pixels per millimetre at the present zoom.
    double scale() const;

    // Where things are on the canvas, in pixels.
    QRectF paperRect() const;
    QRectF bandRect(int band) const;
    QRectF captionRect(int band) const;
    QPointF toPixels(int band, QPointF mm) const;
    QRectF objectRect(ObjectRef r) const;
    // The band whose area (or caption strip) holds a canvas height; -1 above or below them all.
    int bandAt(double y, bool *inCaption = nullptr) const;

    // The next click in a band puts an object of that kind there.
    void setInsertKind(std::optional<ObjectKind> kind);
    std::optional<ObjectKind> insertKind() const { return insertKind_; }

    // Edits a text object's text in place; Ctrl+Enter or leaving the editor keeps the text,
    // Esc drops it.
    void editInPlace(ObjectRef r);
    QPlainTextEdit *inPlaceEditor() const;
    void commitInPlace();

    // Text objects made when a field, variable or function is dropped on the canvas carry this
    // type: the expression without brackets.
    static const char *const ExpressionMime;

    QSize sizeHint() const override;

signals:
    void objectInserted(report::designer::ObjectRef ref);
    void zoomChanged(double percent);
    // The mouse's place in millimetres, or the size of what is being dragged.
    void statusText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Drag { None, Pending, Move, Resize, BandHeight, Rubber };
    struct Origin {
        ObjectRef ref;
        double left, top, width, height;
    };

    double bandTopPx(int band) const;
    double contentBottom() const;
    std::optional<ObjectRef> objectAt(QPointF pos) const;
    int gripAt(QPointF pos, ObjectRef *ref) const;
    int bandEdgeAt(QPointF pos) const;
    std::vector<QRectF> grips(const QRectF &r) const;
    void startDrag(QPointF pos, Drag kind);
    void dragMove(QPointF pos, bool snap);
    void finishMove(bool snap);
    void insertAt(QPointF pos, ObjectKind kind, const QString &text = {});
    void updateCursor(QPointF pos);
    void showPosition(QPointF pos);
    void relayout();
    void paintBand(QPainter &p, int band);
    void paintSelection(QPainter &p);
    void closeEditor(bool keep);

    DesignModel *model_;
    double zoom_ = 100;
    std::optional<ObjectKind> insertKind_;

    Drag drag_ = Drag::None;
    QPointF pressPos_;
    QPointF dragPos_;
    std::vector<Origin> origins_;
    ObjectRef grabbed_;
    int grip_ = -1;
    int band_ = -1;
    double bandOrigin_ = 0;
    double rawDy_ = 0;
    QRectF rubber_;
    Selection rubberBase_;

    QPointer<QPlainTextEdit> editor_;
    ObjectRef editing_;
    QString editingText_;
};

} // namespace report::designer
