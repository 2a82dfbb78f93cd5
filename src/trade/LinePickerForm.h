#pragma once

#include "platform/db/Connection.h"
#include "platform/grid/GridColumn.h"
#include "trade/DocumentDescription.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class IDocumentSurface;
class QMenu;
class QToolBar;
class QToolButton;
class QGroupBox;
namespace db {
class DataSet;
}
namespace grid {
class DataGrid;
struct CellStyle;
} // namespace grid

// The fixed values of one line picker: which documents it lists, which of their lines are still
// outstanding, its filters and how a picked line becomes a line of the target document.
struct TLinePickerDescription {
    QString formName; // objectName, e.g. "DLGcgthXZ"
    QString caption;
    // The documents above: the statement up to its conditions (it ends in a WHERE clause), and
    // its order. Empty: the picker lists lines only, in one grid DBGridEh1.
    QString documentsSql;
    QString documentsOrder;
    // Stock and order documents are listed only for the operator's depots.
    bool operatorsDepotsOnly = false;
    // The outstanding lines of the current document below; :Code is the document's number.
    // With a work table, the statement lists its rowid as F_RowId, so that 单选 can take the
    // picked row out of it.
    QString linesSql;
    QString linesOrder;

    // The connection's work table the lines are computed into, set-based, by fillSql (run in
    // order after the table is emptied, with the partner's exact name bound as :Partner). The
    // list is built at the first 查询 and again whenever the partner box names another partner.
    // Without a partner box the partner is the target document's.
    QString workTable;
    QStringList fillSql;
    // The work-table column holding the number of the document a line answers: lines already on
    // the target are not listed. A listed line's key is that number joined with its goods code
    // (the work table's leaveOutGoodsColumn; empty: the number alone), a target line's key its
    // leaveOutLineColumns joined; a target line without a key leaves nothing out. Empty: all are.
    QString leaveOutKey;
    QString leaveOutGoodsColumn = QStringLiteral("F_code");
    QStringList leaveOutLineColumns{QStringLiteral("F_JHcode"), QStringLiteral("F_GoodCode")};
    // The work-table column holding the number of a line's document: only the documents with a
    // line that passes the line filters are listed. Empty: the document filters alone decide.
    QString workTableDocument;
    // The work-table column whose sign the boxes 大于零 (ticked at first), 等于零 and 小于零
    // choose; none ticked lists nothing. Empty: the picker has no such boxes.
    QString outstandingColumn;
    // The lines are listed as soon as the picker opens (else at the first 查询).
    bool listOnOpen = false;

    // A filter box: its text (or its date, when ticked) adds a bound condition on a column of
    // the documents or of their lines; an empty box adds none.
    struct Filter {
        // Partner: the documents of exactly that partner, none when the box is empty; a partner
        // whose name merely contains the text is another partner. InCategory: the category path
        // and those below it.
        enum class Test { StartsWith, Contains, From, To, Partner, InCategory };
        // What the box's ellipsis opens; Employees and Depots make the box a list of the active
        // employees, or of the operator's active depots.
        enum class Chooser { None, Partner, Category, Goods, Employees, Depots };
        QString box; // objectName, e.g. "cbeClient"
        QString label;
        QString column;
        Test test = Test::Contains;
        bool onLines = false;
        Chooser chooser = Chooser::None;
        // The objectNames of the box's label and of a date's tick, for a window whose own code
        // finds them; empty: the label has none, the tick is the box's name + "Check".
        QString labelName, tickName;
    };
    std::vector<Filter> filters;
    // The partner picker's list behind a Chooser::Partner box.
    TPartnerKind partnerKind = pkSupplier;
    // The filter box that starts at the target's paper number; empty: none does.
    QString paperNumberBox;

    std::vector<grid::GridColumn> documentColumns, lineColumns;
    QString documentsGridKey, linesGridKey; // cfg_Grid layouts; empty: the columns above
    TColumnFormat linesFormat = TColumnFormat::DocumentLines;
    // Price and amount columns are hidden from an operator without the price right.
    bool hidePrices = true;
    // How a listed line is drawn (e.g. one with nothing left to take).
    std::function<void(const db::DataSet &lines, int pos, grid::CellStyle &style)> lineStyle;

    // The values of the target's new line for the current listed line of the current document,
    // in the order the target's field rules need them.
    std::function<db::Params(const db::DataSet &line, const db::DataSet &document)> lineValues;
};

// The line-picker template: documents above, their outstanding lines below, filters over both;
// 单选 appends the current line to the target document and takes it out of the list, 整单 appends
// every listed line of the current document and closes. Amounts stay hidden from an operator
// without the price right. Lines reach the target only through its surface, so its own field
// rules run and its save writes them.
class TLinePickerForm : public QDialog {
    Q_OBJECT
public:
    TLinePickerForm(const TLinePickerDescription &description, IDocumentSurface &target,
                    QWidget *parent = nullptr);

    // The caller's starting filters (the target's partner, its paper number).
    void setFilterText(const QString &box, const QString &text);

    // 查询: lists the documents and the current one's lines under the filters; false, having
    // said why, when the work table could not be built.
    bool query();
    // 单选 and 整单.
    void pickLine();
    void pickDocument();

    // Lines appended so far.
    int pickedCount() const { return picked_; }

protected:
    const TLinePickerDescription &description() const { return d; }
    // The work table is built by other statements from now on (a picker whose kind is set after
    // it was made): the next 查询 builds it again.
    void setFillSql(const QStringList &sql);
    // The partner the work table is built for.
    virtual QString workTablePartner() const;
    // The grid of the lines and the data set it shows.
    grid::DataGrid *linesGrid() const { return DBGridEh2; }
    db::DataSet &listedLines() const { return *QryTable; }

private:
    using Filter = TLinePickerDescription::Filter;
    void buildFilters(QGroupBox *box);
    void buildSignBoxes(QGroupBox *box);
    QString signCondition() const;
    void leaveOutTargetLines();
    QString filterText(const Filter &f) const;
    void chooseFor(const Filter &f);
    // Builds the work table for the partner in its box when it was built for another one.
    void fillWorkTable();
    void listLines();
    bool appendCurrentLine();
    void enableMoves();
    void addGridMenu(grid::DataGrid *grid, const QString &layoutKey, const QString &suffix);

    TLinePickerDescription d;
    IDocumentSurface &target_;
    QToolBar *ToolBar1 = nullptr;
    QToolButton *tbQuery = nullptr, *tbDanXuan = nullptr, *tbQuanXuan = nullptr, *tbExit = nullptr;
    QToolButton *tbFirst = nullptr, *tbPrior = nullptr, *tbNext = nullptr, *tbLast = nullptr;
    grid::DataGrid *DBGridEh1 = nullptr, *DBGridEh2 = nullptr;
    db::DataSet *QryMain = nullptr, *QryTable = nullptr;
    db::Params lineConditionParams_;
    QString lineConditions_;
    std::optional<QString> filledFor_; // the partner the work table holds
    int picked_ = 0;
};

namespace linepickers {
// A document's action that opens a line picker on the document being entered, at the
// document's partner and paper number; without a partner it says partnerMessage and puts the
// focus in the partner box.
TDocumentDescription::MemberAction opener(const QString &name, const QString &caption, int key,
                                          const QString &partnerMessage,
                                          std::function<TLinePickerDescription()> describe);

// What documents still owe, per owing document and goods: the quantities the owing lines carry
// (F_yinWG), less what lines naming the document in F_JHcode took (F_yiWG), plus what lines naming
// it gave back (F_yiTH), into F_weiWG, in one statement over tempDdGood for the documents of the
// partner bound as :Partner. The price is one of the owing lines' prices.
struct TOutstanding {
    enum class Role { Owed, Taken, GivenBack };
    struct Source {
        QString headerTable, lineTable;
        int flag = 0;
        Role role = Role::Owed;
    };
    std::vector<Source> sources;
    // The tempDdGood column that holds the owing document's number.
    QString keyColumn = QStringLiteral("F_JHcode");
    // Copied goods columns (F_name, F_type, F_spec, F_address, F_unit) that split a goods of one
    // document into rows of their own; the others are read from the owing lines.
    QStringList splitBy;
};
QString outstandingSql(const TOutstanding &o);

// The target's new goods line for a tempDdGood row: the document it answers from keyColumn, the
// goods and the price, the quantity from quantityColumn, rate 1. The target's own rules then give
// the amount and the cost.
db::Params workTableLine(const db::DataSet &line, const QString &keyColumn,
                         const QString &quantityColumn);
} // namespace linepickers
