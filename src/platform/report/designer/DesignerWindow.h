#pragma once

#include "platform/report/designer/DesignModel.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QScrollArea;
class QToolBar;
class QToolButton;
class QTreeWidget;

namespace report {
class Report;
}

namespace report::designer {

class DesignCanvas;
class ExpressionCatalog;
class PropertyPanel;

// The report designer: the page on a canvas, the data, variables and functions on the left, the
// properties of the selection on the right, and a tool bar to save, preview, undo and redo, add
// objects and bands, set up the page, align and order objects and zoom. It edits a copy of the
// report's template; saving writes the copy to the template file the report was loaded from
// (keeping the previous one as .bak), or, for a template that did not exist, to a file the
// operator chooses. The preview lays the copy out with the data bound for this print.
class DesignerWindow : public QDialog {
    Q_OBJECT
public:
    // start: what to edit (the report's template, or a starting layout when it has none).
    DesignerWindow(Report &report, const Template &start, QWidget *parent = nullptr);
    ~DesignerWindow() override;

    DesignModel *model() const { return model_; }
    DesignCanvas *canvas() const { return canvas_; }
    PropertyPanel *properties() const { return panel_; }

    bool save();
    void preview();
    void setZoomText(const QString &text);

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildToolBar(QToolBar *bar);
    QTreeWidget *buildDataTree();
    void commitEdits();
    void fillBandMenu();
    void pageSetup();
    void insertPicture(ObjectRef ref);
    void updateActions();
    void updateTitle();

    Report &report_;
    std::unique_ptr<ExpressionCatalog> catalog_;
    DesignModel *model_ = nullptr;
    DesignCanvas *canvas_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    PropertyPanel *panel_ = nullptr;
    QComboBox *cbbZoom_ = nullptr;
    QComboBox *cbbPage_ = nullptr;
    QToolButton *tbAddBand_ = nullptr;
    bool fileExists_ = false;
    bool shown_ = false;
};

// Opens the designer modally on a report (through ui::services().execDialog). A report whose
// template file is missing starts from a layout made from its bound data sets.
void openDesigner(Report &report, QWidget *parent = nullptr);
// Makes Report::design and the preview's design button open this designer.
void installDesigner();

} // namespace report::designer
