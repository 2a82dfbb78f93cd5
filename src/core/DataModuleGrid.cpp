// Grid layouts from cfg_Grid, column formats and price hiding, custom-field captions, export and
// the printed copy of a grid: the data module's grid services.
#include "core/DataModule.h"
#include "core/DataModuleText.h"

#include "core/FrmDispFieldXZ.h"
#include "core/Session.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridPrinter.h"
#include "platform/ui/Services.h"

#include <QAction>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>

#include <stdexcept>

namespace {

using grid::GridColumn;

using datamodule::kOperationFailed;

// Turns the F_Alignment code of cfg_Grid into a column alignment. A code outside 0 to 2 gives
// Default instead of failing, so an unexpected row still loads. The numbers must stay in step with
// alignToStored, which writes them.
grid::Align alignFromStored(int v) {
    switch (v) {
    case 0:
        return grid::Align::Left;
    case 1:
        return grid::Align::Center;
    case 2:
        return grid::Align::Right;
    default:
        return grid::Align::Default;
    }
}

// Reduces Qt alignment flags to the stored codes. The flags are tested as bits, so a vertical part
// such as AlignVCenter does not matter. Whatever is neither right nor horizontally centred is
// stored as 0, the code for left.
int alignToStored(Qt::Alignment a) {
    if (a & Qt::AlignRight)
        return 2;
    if (a & Qt::AlignHCenter)
        return 1;
    return 0;
}

// The match is case-sensitive and the parts are written in lower case, so formatColumn passes a
// field name it has already lowered.
bool containsAny(const QString &name, std::initializer_list<const char *> parts) {
    for (const char *p : parts)
        if (name.contains(QLatin1String(p)))
            return true;
    return false;
}

// Cell and footer share one format, as they do after LoadGridLayout, so a total reads like the
// figures above it.
void setFormat(GridColumn &c, const QString &format) {
    c.displayFormat = format;
    c.footerFormat = format;
}

// The format a column gets under a format kind; the tests run in the order of the kind's rule,
// so a later match overrides an earlier one.
void formatColumn(GridColumn &c, TColumnFormat kind, const Session &s) {
    const QString f = c.fieldName.toLower();
    const QString &Q = s.QtyFormat, &P = s.PriceFormat, &A = s.AmountFormat;
    switch (kind) {
    case TColumnFormat::DocumentLines:
        if (f.contains(QLatin1String("_rate")))
            setFormat(c, Q);
        // The underscore matters: "f_price" matches here, while "f_totalprice" does not and gets
        // its format from the next test.
        if (f.contains(QLatin1String("_price")))
            setFormat(c, P);
        if (containsAny(f, {"totalprice", "cbprice"}))
            setFormat(c, A);
        if (f.contains(QLatin1String("amount")))
            setFormat(c, Q);
        break;
    case TColumnFormat::Amounts:
        if (f.contains(QLatin1String("totalprice")))
            setFormat(c, A);
        break;
    case TColumnFormat::StockFigures:
        // These short parts also match the money columns: "beginprice" first takes the quantity
        // format through "begin", then the test below replaces it with the amount format. Swapping
        // the two tests would leave money shown as quantities.
        if (containsAny(f, {"begin", "enter", "out", "end"}))
            setFormat(c, Q);
        if (containsAny(f, {"beginprice", "enterpric", "outpric", "endpric"}))
            setFormat(c, A);
        break;
    case TColumnFormat::OrderQuantities:
        // A rate column is settled here: the break leaves the switch, so the tests below cannot
        // change it even when its name also contains "wg2" or "th2".
        if (f.contains(QLatin1String("rate"))) {
            setFormat(c, Q);
            break;
        }
        if (containsAny(f, {"wg", "th"}))
            setFormat(c, Q);
        // A name with "wg2" has passed the "wg" test too, so this one has to come second for the
        // amount format to win.
        if (containsAny(f, {"wg2", "th2"}))
            setFormat(c, A);
        break;
    case TColumnFormat::MoneyFigures:
        if (containsAny(f, {"begin", "enter", "out", "end"}))
            setFormat(c, A);
        break;
    case TColumnFormat::PricesAsMoney:
        if (f.contains(QLatin1String("price")))
            setFormat(c, A);
        if (f.contains(QLatin1String("rate")))
            setFormat(c, Q);
        break;
    case TColumnFormat::SummedFigures:
        if (f.contains(QLatin1String("price"))) {
            setFormat(c, A);
            // Besides the format, this kind sets the footer to a sum and so replaces the footer
            // type the layout had loaded. The other kinds leave the footer type alone.
            c.footerType = grid::FooterType::Sum;
        }
        if (f.contains(QLatin1String("amount"))) {
            setFormat(c, Q);
            c.footerType = grid::FooterType::Sum;
        }
        break;
    case TColumnFormat::None:
        break;
    }
}

// Decides from the field name alone whether a column shows prices. Under PriceColumns only names
// containing "price" count. Under the other modes a digit 2 anywhere in the name counts as well,
// so "f_wg2" is a price column for Hidden but not for PriceColumns. A new field with a 2 in its
// name is therefore hidden along with the prices.
bool isPriceColumn(const QString &field, TPriceHiding priceMode) {
    const QString f = field.toLower();
    if (f.contains(QLatin1String("price")))
        return true;
    return priceMode != TPriceHiding::PriceColumns && f.contains(QLatin1Char('2'));
}

// The options of the last print: a fit mode other than 0 and 1 prints with them again.
grid::GridPrinter &lastPrintOptions() {
    // Being static, the printer keeps its options between calls and is shared by every grid
    // printed through PrintGrid.
    static grid::GridPrinter printer;
    return printer;
}

} // namespace

// Builds the whole column list first and hands it to the grid in one step at the end. A database
// error halfway through shows a message and leaves the grid with its present columns, never with
// half a layout.
void TdmData::LoadGridLayout(grid::DataGrid *grid, const QString &layoutName) {
    std::vector<GridColumn> columns;
    try {
        db::Statement st(QStringLiteral("select F_fieldname, F_Caption, F_Width, F_Visible, "
                                        "F_ReadOnly, F_DisplayFormat, F_FooterValue, "
                                        "F_FooterType, F_Alignment from cfg_Grid "
                                        "where F_name = :Name and F_fieldname <> '' "
                                        "order by F_Order"),
                         {{"Name", layoutName}}, *conn_);
        while (st.next()) {
            GridColumn c;
            c.fieldName = st.value(0).toString();
            c.title = st.value(1).toString();
            // A null width means the default of 64, whereas a stored 0 is kept as 0.
            c.width = st.value(2).isNull() ? 64 : st.value(2).toInt();
            c.visible = st.value(3).toInt() != 0;
            c.readOnly = st.value(4).toInt() != 0;
            c.displayFormat = st.value(5).toString();
            // The table holds one format per column, so the footer takes the same one.
            c.footerFormat = c.displayFormat;
            c.footerValue = st.value(6).toString();
            const int footer = st.value(7).toInt();
            // Code 1 is a text footer and 2 a sum; a null reads as 0 and, like other codes, gives
            // no footer. SaveGridLayout writes the same numbers.
            c.footerType = footer == 1   ? grid::FooterType::Text
                           : footer == 2 ? grid::FooterType::Sum
                                         : grid::FooterType::None;
            c.alignment =
                st.value(8).isNull() ? grid::Align::Default : alignFromStored(st.value(8).toInt());
            columns.push_back(c);
        }
    } catch (const db::DbError &) {
        ui::ShowMess(kOperationFailed, ui::mkError);
        return;
    }
    if (columns.empty())
        return; // the grid keeps the columns it was designed with
    grid->setColumns(columns);
}

void TdmData::ConfirmSaveGridLayout(grid::DataGrid *grid, const QString &layoutName) {
    if (ui::ShowMess(QStringLiteral("真的要保存当前网格设置吗？"), ui::mkQuestion) == 1)
        SaveGridLayout(grid, layoutName);
}

// Writes the grid's present state back to cfg_Grid with one update per column, matched by layout
// name and field name. An update inserts nothing, so a column takes part only if its row already
// exists.
void TdmData::SaveGridLayout(grid::DataGrid *grid, const QString &layoutName) {
    const QString name = layoutName.toLower();
    for (int i = 0; i < grid->columnCount(); ++i) {
        const GridColumn &c = grid->column(i);
        // The caption comes from the model's header, the text the operator sees, rather than from
        // the column's own title.
        const QString title =
            grid->dataModel()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        const int footer = c.footerType == grid::FooterType::Text  ? 1
                           : c.footerType == grid::FooterType::Sum ? 2
                                                                   : 0;
        // The position in the grid becomes F_order, and LoadGridLayout sorts by it, so columns the
        // user has moved come back in their new places. The alignment is the one the model
        // reports, so a column set to Default is stored with an explicit code.
        ExecSql(QStringLiteral("update cfg_grid set F_caption = :Caption, F_width = :Width, "
                               "F_readonly = :ReadOnly, F_visible = :Visible, F_order = :Ord, "
                               "F_alignMent = :Align, F_displayFormat = :Fmt, "
                               "F_footerValue = :FooterValue, F_footerType = :FooterType "
                               "where F_name = :Name and F_fieldname = :Field"),
                {{"Caption", title},
                 {"Width", c.width},
                 {"ReadOnly", c.readOnly ? 1 : 0},
                 {"Visible", c.visible ? 1 : 0},
                 {"Ord", i},
                 {"Align", alignToStored(grid->dataModel()->alignment(i))},
                 {"Fmt", c.displayFormat},
                 {"FooterValue", c.footerValue},
                 {"FooterType", footer},
                 {"Name", name},
                 {"Field", c.fieldName}});
    }
}

// Titles and visible flags go to the dialog in column order, and the marks come back by the same
// index. The columns must therefore not be reordered between filling the dialog and applying its
// result. Cancelling changes nothing.
void TdmData::ChooseVisibleColumns(grid::DataGrid *grid) {
    TFrmDispFieldXZ dlg(grid->window());
    QStringList titles;
    QList<bool> visible;
    for (int i = 0; i < grid->columnCount(); ++i) {
        titles << grid->dataModel()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        visible << grid->column(i).visible;
    }
    dlg.setColumns(titles, visible);
    if (ui::services().execDialog(&dlg) != QDialog::Accepted)
        return;
    grid->editColumns([&](std::vector<GridColumn> &cs) {
        // The loop stops at the shorter of the two lists, so a column without a mark keeps its
        // visibility. A mark other than "1" hides the column.
        for (int i = 0; i < int(cs.size()) && i < dlg.marks.size(); ++i)
            cs[size_t(i)].visible = dlg.marks[i] == QLatin1String("1");
    });
}

void TdmData::ApplyColumnFormats(grid::DataGrid *grid, TColumnFormat formatKind,
                                 TPriceHiding priceMode) {
    const Session &s = session();
    grid->editColumns([&](std::vector<GridColumn> &cs) {
        // Prices are withheld only when all three hold: the user lacks the price right, is not a
        // super user, and the caller asked for a hiding mode.
        if (!s.CanSeePrices && !s.isSuperUser() && priceMode != TPriceHiding::None) {
            // Runs from the last column to the first because erase shifts the columns behind the
            // erased one, and those have been visited by then. The decrement sits in the condition
            // since an unsigned index cannot go below 0 to end the loop.
            for (size_t i = cs.size(); i-- > 0;) {
                if (!isPriceColumn(cs[i].fieldName, priceMode))
                    continue;
                if (priceMode == TPriceHiding::Hidden)
                    cs[i].visible = false;
                else
                    cs.erase(cs.begin() + qsizetype(i));
            }
        }
        // Formatting follows the hiding, so removed columns are not formatted, while hidden ones
        // are and look right if shown later.
        for (GridColumn &c : cs)
            formatColumn(c, formatKind, s);
    });
}

void TdmData::ApplyCustomFieldCaptions(grid::DataGrid *grid) {
    static const char *const fields[] = {"F_ZF1", "F_ZF2", "F_ZF3", "F_ZF4", "F_ZF5", "F_SZ1",
                                         "F_SZ2", "F_SZ3", "F_RQ1", "F_RQ2", "F_RQ3"};
    const Session &s = session();
    grid->editColumns([&](std::vector<GridColumn> &cs) {
        auto find = [&](const char *field) -> GridColumn * {
            for (GridColumn &c : cs)
                if (c.fieldName.compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
                    return &c;
            return nullptr;
        };
        // Slots count from 1 as in the session's arrays, while the field list starts at 0: slot 6
        // is fields[5], F_SZ1, and takes caption and visibility number 6.
        for (int slot = 1; slot <= 11; ++slot) {
            GridColumn *c = find(fields[slot - 1]);
            if (!c)
                break; // the first missing column ends it; what was set stays
            c->title = s.CustomFieldCaptions[size_t(slot)];
            c->visible = s.CustomFieldVisible[size_t(slot)];
        }
    });
}

double TdmData::FooterTotalPrice(grid::DataGrid *grid, int) {
    // Summed straight from the data set, so the operator's price columns — shown, hidden or
    // removed — do not change the total.
    db::DataSet *ds = grid->dataSet();
    // Without an open data set, or without the total price field, the footer shows 0 instead of
    // failing.
    if (!ds || !ds->active())
        return 0.0;
    const int f = ds->fieldIndex(QStringLiteral("F_totalPrice"));
    if (f < 0)
        return 0.0;
    db::Currency total;
    for (int pos = 0; pos < ds->recordCount(); ++pos) {
        const QVariant v = ds->valueAt(pos, f);
        // Each amount becomes Currency before it is added, and the sum turns back into a double
        // just once, at the end. Null amounts count as nothing.
        if (!v.isNull())
            total += db::Currency::fromDouble(v.toDouble());
    }
    return total.toDouble();
}

void TdmData::MakeDetailGridEditable(grid::DataGrid *grid) {
    grid->setReadOnly(false);
    const int goodName = grid->fieldColumn(QStringLiteral("F_goodName"));
    std::vector<int> locked = {goodName};
    for (const char *f : {"F_type", "F_spec", "F_address", "F_unit"})
        locked.push_back(grid->fieldColumn(QLatin1String(f)));
    grid->editColumns([&](std::vector<GridColumn> &cs) {
        // Everything is unlocked before the listed columns are locked again; in the opposite order
        // the first loop would undo the locks.
        for (GridColumn &c : cs)
            c.readOnly = false;
        for (int i : locked)
            cs[size_t(i)].readOnly = true;
        cs[size_t(goodName)].button = grid::EditButton::Always;
    });
}

void TdmData::ExportGrid(grid::DataGrid *grid, const QString &defaultFileName, int filterIndex) {
    const QStringList filters = {
        QStringLiteral("Excel 文档 (*.xlsx)"), QStringLiteral("文本文件 (*.txt)"),
        QStringLiteral("HTML 文件 (*.htm)"), QStringLiteral("RTF 文档 (*.rtf)"),
        QStringLiteral("CSV 文件 (*.csv)")};
    QFileDialog dlg(grid->window());
    dlg.setObjectName(QStringLiteral("SaveDialog1"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setNameFilters(filters);
    // A plain typed name takes the extension of the chosen filter, also when the choice changes.
    auto kindOf = [&filters](const QString &filter) {
        // The position in the filter list plus one is the export kind, so the list must keep the
        // order of ExportKind. An unknown filter gives -1 + 1 = 0, which is raised to 1, the first
        // kind.
        return static_cast<grid::ExportKind>(std::max<int>(1, int(filters.indexOf(filter)) + 1));
    };
    connect(&dlg, &QFileDialog::filterSelected, &dlg, [&dlg, kindOf](const QString &filter) {
        dlg.setDefaultSuffix(grid::exportExtension(kindOf(filter)));
    });
    // An index past the list starts on the first filter.
    dlg.selectNameFilter(filters.value(filterIndex - 1, filters.first()));
    // Sets the suffix for the starting filter; the handler above looks after later choices by the
    // user.
    dlg.setDefaultSuffix(grid::exportExtension(kindOf(dlg.selectedNameFilter())));
    dlg.selectFile(defaultFileName);
    if (ui::services().execDialog(&dlg) != QDialog::Accepted)
        return;
    QString path = dlg.selectedFiles().value(0);
    if (path.isEmpty())
        return;
    const auto kind = kindOf(dlg.selectedNameFilter());
    const QString ext = grid::exportExtension(kind);
    // The dialog adds its default suffix only to a name without one, so a name such as "report.v2"
    // arrives unchanged and gets the extension here. Case is ignored, so a name typed with the
    // extension in capitals is not given a second one.
    if (path.right(ext.size()).toUpper() != ext.toUpper())
        path += QLatin1Char('.') + ext;
    try {
        grid::exportGrid(*grid, kind, path);
    } catch (const std::exception &e) {
        ui::ShowMess(QString::fromUtf8(e.what()), ui::mkError);
        return;
    }
    const QString question = QStringLiteral("导出 “") + QFileInfo(path).fileName() +
                             QStringLiteral("” 成功，打开该文件吗？");
    if (ui::ShowMess(question, ui::mkQuestion) == 1)
        ui::services().openUrl(path);
}

void TdmData::PrintGrid(grid::DataGrid *grid, const QString &title, const QString &headerText,
                        const QString &footerText, int fitMode) {
    grid::GridPrinter &p = lastPrintOptions();
    if (fitMode == 0 || fitMode == 1) {
        p.fitToWidth = true;
        p.coloured = true;
        // Mode 0 stretches the rows and mode 1 does not; both fit the width and print in colour.
        p.stretchRows = fitMode == 0;
    }
    p.titleLines = {QString(), title, QString()};
    // A blank header or footer prints none (not the text of the print before).
    p.headerLeft = headerText.trimmed().isEmpty() ? QString() : headerText;
    QString footer = footerText.trimmed().isEmpty() ? QString() : footerText;
    // The word "date" is a request, not text: a footer of exactly that word prints today's date
    // with its label.
    if (footer == QLatin1String("date"))
        footer = QStringLiteral("打印日期：") +
                 QDate::currentDate().toString(QStringLiteral("yyyy年MM月dd日"));
    p.footerRight = footer;
    p.preview(*grid, grid->window());
}

// Looks the buttons up by object name, ignoring case, among all descendants of the form. The order
// of the names matters: the first one not found ends the call, so on a form without tbSet the five
// before it are switched and tbExport is not.
void TdmData::EnableNavButtons(QWidget *form, bool enabled) {
    static const char *const names[] = {"tbFirst", "tbPrior", "tbNext",  "tbLast",
                                        "tbPrint", "tbSet",   "tbExport"};
    const QList<QObject *> all = form->findChildren<QObject *>();
    for (const char *name : names) {
        QObject *found = nullptr;
        for (QObject *o : all)
            if (o->objectName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
                found = o;
                break;
            }
        if (!found)
            return;
        // A button may be a widget or a toolbar action, and the two share no base class with
        // setEnabled.
        if (auto *w = qobject_cast<QWidget *>(found))
            w->setEnabled(enabled);
        else if (auto *a = qobject_cast<QAction *>(found))
            a->setEnabled(enabled);
    }
}
