#pragma once

#include "platform/db/Connection.h"
#include "platform/grid/GridColumn.h"

#include <QDialog>

#include <functional>
#include <vector>

class IDocumentSurface;
class QToolBar;
class QToolButton;
class QGroupBox;
namespace db {
class DataSet;
}
namespace grid {
class DataGrid;
}

// The fixed values of one line picker: which documents it lists, which of their lines are still
// outstanding, its filters and how a picked line becomes a line of the target document.
struct TLinePickerDescription {
    QString formName; // objectName, e.g. "DLGcgthXZ"
    QString caption;
    // The documents above: the statement up to its conditions (it ends in a WHERE clause), and
    // its order.
    QString documentsSql;
    QString documentsOrder;
    // Stock and order documents are listed only for the operator's depots.
    bool operatorsDepotsOnly = false;
    // The outstanding lines of the current document below; :Code is the document's number.
    QString linesSql;
    QString linesOrder;

    // A filter box: its text (or its date, when ticked) adds a bound condition on a column of
    // the documents or of their lines; an empty box adds none.
    struct Filter {
        enum class Test { StartsWith, Contains, From, To };
        QString box; // objectName, e.g. "cbeClient"
        QString label;
        QString column;
        Test test = Test::Contains;
        bool onLines = false;
    };
    std::vector<Filter> filters;

    std::vector<grid::GridColumn> documentColumns, lineColumns;
    QString documentsGridKey, linesGridKey; // cfg_Grid layouts; empty: the columns above

    // The values of the target's new line for the current listed line of the current document,
    // in the order the target's field rules need them.
    std::function<db::Params(const db::DataSet &line, const db::DataSet &document)> lineValues;
};

// The line-picker template: documents above, their outstanding lines below, filters over both;
// 单选 appends the current line to the target document, 整单 every listed line of the current
// document. Amounts stay hidden from an operator without the price right. Lines reach the target
// only through its surface, so its own field rules run and its save writes them.
class TLinePickerForm : public QDialog {
    Q_OBJECT
public:
    TLinePickerForm(const TLinePickerDescription &description, IDocumentSurface &target,
                    QWidget *parent = nullptr);

    // The caller's starting filters (the target's partner, its paper number).
    void setFilterText(const QString &box, const QString &text);

    // 查询: lists the documents and the current one's lines under the filters.
    void query();
    // 单选 and 整单.
    void pickLine();
    void pickDocument();

    // Lines appended so far.
    int pickedCount() const { return picked_; }

protected:
    const TLinePickerDescription &description() const { return d; }

private:
    void buildFilters(QGroupBox *box);
    void listLines();
    bool appendCurrentLine();

    const TLinePickerDescription d;
    IDocumentSurface &target_;
    QToolBar *ToolBar1 = nullptr;
    QToolButton *tbQuery = nullptr, *tbDanXuan = nullptr, *tbQuanXuan = nullptr, *tbExit = nullptr;
    grid::DataGrid *DBGridEh1 = nullptr, *DBGridEh2 = nullptr;
    db::DataSet *QryMain = nullptr, *QryTable = nullptr;
    db::Params lineConditionParams_;
    QString lineConditions_;
    int picked_ = 0;
};
