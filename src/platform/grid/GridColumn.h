#pragma once

#include <QString>
#include <QStringList>

namespace grid {

// What a column's footer cell shows.
enum class FooterType { None = 0, Text = 1, Sum = 2 };

// Cell and footer alignment; Default follows the field type (numbers right, the rest left).
enum class Align { Default = -1, Left = 0, Center = 1, Right = 2 };

// When a column shows its ellipsis button.
enum class EditButton { None, Always, OnCurrentCell };

// One column of a DataGrid: which field it shows and how.
struct GridColumn {
    QString fieldName;
    QString title; // the field's label when empty
    int width = 80;
    bool visible = true;
    bool readOnly = false;
    QString displayFormat; // number pattern of the cells (db::formatFloat); empty: the field's
    Align alignment = Align::Default; // cells and footer
    FooterType footerType = FooterType::None;
    QString footerValue;  // text of a static footer
    QString footerFormat; // pattern of a sum footer; the cells' pattern when empty
    EditButton button = EditButton::None;
    // Texts offered by the cell editor's drop-down; the cell still takes any typed text.
    QStringList pickList;

    GridColumn() = default;
    GridColumn(const QString &field, const QString &caption, int w = 80)
        : fieldName(field), title(caption), width(w) {}
};

// A column with a static footer text or a sum footer.
inline GridColumn textFooter(const QString &field, const QString &caption, const QString &text,
                             int width = 80) {
    GridColumn c(field, caption, width);
    c.footerType = FooterType::Text;
    c.footerValue = text;
    return c;
}
inline GridColumn sumFooter(const QString &field, const QString &caption, int width = 80) {
    GridColumn c(field, caption, width);
    c.footerType = FooterType::Sum;
    return c;
}

} // namespace grid
