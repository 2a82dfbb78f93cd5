#pragma once

#include "platform/report/designer/DesignModel.h"

#include <QWidget>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

namespace report::designer {

class ExpressionCatalog;
struct CatalogEntry;

// The text of the selected text objects with buttons that insert a field of frxDM or frxDD, a
// variable or a function, and the first fault of its expressions shown as the operator types.
// The text goes to the objects when the editor loses the focus, when something is inserted and
// before the selection changes; with several text objects selected, all of them take it.
class TextEditPanel : public QWidget {
    Q_OBJECT
public:
    TextEditPanel(DesignModel *model, const ExpressionCatalog *catalog, QWidget *parent = nullptr);

    void load();
    void commit();
    void insert(const CatalogEntry &entry);
    QString errorText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMenu *makeMenu(QToolButton *button);
    void fillMenus();
    void showError();

    DesignModel *model_;
    const ExpressionCatalog *catalog_;
    QPlainTextEdit *memText_ = nullptr;
    QToolButton *tbField_ = nullptr, *tbVariable_ = nullptr, *tbFunction_ = nullptr;
    QLabel *lblError_ = nullptr;
    std::vector<ObjectRef> refs_;
    QString loaded_;
    bool loading_ = false;
};

} // namespace report::designer
