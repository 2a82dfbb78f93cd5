#pragma once

#include "basedata/MasterListForm.h"

#include <QPointer>

class QTreeWidget;
class QTreeWidgetItem;

// "货品资料管理": the goods list with the category tree beside it. Lists the goods of the chosen
// category and those below it, deletes goods that no stock document uses (with their opening
// stock), moves the selected goods to another category at once, prints and exports the list.
// The list stays empty until a category is chosen and the list rebuilt.
class TFrmGoodGl : public TMasterListForm {
    Q_OBJECT
public:
    explicit TFrmGoodGl(QWidget *parent = nullptr);

    // 更改当前所选商品类型: the chosen category into F_Type of every selected row.
    void ChangeSelectedCategory();

    QTreeWidget *tvTree;
    QToolButton *SpeedButton2;
    QAction *N4;

protected:
    void createMemberControls() override;
    void listShown() override;
    bool listReady() const override;
    void readyForFirstListing() override;
    QString extraConditions(db::Params &params) override;
    QString currentUse() override;
    QString deleteConfirmText() const override;
    void afterDelete(const QString &code) override;
    void openEditor(int mode) override;
};

// The form reference of the goods list.
extern QPointer<TFrmGoodGl> FrmGoodGl;
