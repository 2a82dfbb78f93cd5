#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QSpinBox;
class QToolButton;

namespace report {

class Report;
class PageView;

// The print preview: page navigation, zoom, print, export and (where the caller allows it and a
// designer is installed) design. It reads the report's laid-out pages.
class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreviewDialog(Report &report, QWidget *parent = nullptr);

    int currentPage() const; // 1-based
    void showPage(int page);
    // Zoom entries: "50%" … "400%", "页宽", "整页".
    void setZoomText(const QString &text);

private:
    void refresh();
    void print();
    void exportAs(int kind);
    void design();
    void zoomChanged();

    Report &report_;
    PageView *view_ = nullptr;
    QToolButton *tbFirst_ = nullptr, *tbPrior_ = nullptr, *tbNext_ = nullptr, *tbLast_ = nullptr;
    QSpinBox *edtPage_ = nullptr;
    QLabel *lblPages_ = nullptr;
    QComboBox *cbbZoom_ = nullptr;
    QLabel *lblWarnings_ = nullptr;
};

} // namespace report
