#pragma once

#include "basedata/LineInsertion.h"
#include "basedata/MasterRecordList.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class QTreeWidget;
namespace db {
class DataSet;
}
namespace grid {
class DataGrid;
}

// 货品选择: the one goods picker. Lists the active goods by code prefix, name, specification and
// category, with the per-depot stock of the current goods underneath. Entered either to choose
// one goods (SelectGoodsCode) or to add goods, one per double-click, as lines of the window that
// opened it (PickDocumentLines); in that mode the goods already on the target are left out.
class TDlgGoodXz : public QDialog, public IMasterRecordList {
    Q_OBJECT
public:
    explicit TDlgGoodXz(QWidget *parent = nullptr);
    ~TDlgGoodXz() override;

    // Which target and insert rule PickDocumentLines serves (see LineInsertion).
    TPickMode PickMode = TPickMode::None;
    // tempCode has been emptied by this instance's first listing (selection only).
    bool ExclusionCleared = false;
    // The all-goods stock table has been built by this instance.
    bool StockBuilt = false;

    // Shows the picker; code takes the chosen goods' code on OK with a listed row, and keeps
    // initial otherwise.
    void SelectGoodsCode(const QString &initial, QString &code);
    // Shows the picker in line mode for PickMode: a double-click adds the current goods to the
    // target and keeps the picker open, 确定 adds it and closes, 关闭 closes.
    void PickDocumentLines(const LineInsertion::Target &target);

    // Lists the goods by the filters and the chosen category; nothing while no category node is
    // current.
    void ListGoods();
    // What the goods editor opened by 新增商品 sees: the list, read again with its current
    // statement after a save and standing on the saved goods.
    db::DataSet &records() override { return *QryTable; }
    void reopenAt(const QString &code) override;

    // The stock pane's buttons and the tree's double-click.
    void btnQRClick();
    void tvTreeDblClick();

    db::DataSet *QryTable;
    db::DataSet *QryBegDepot;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void prepareToShow();
    void gridDoubleClick();
    void BitBtn1Click();
    void BitBtn4Click();
    void PositionAfterPick();
    void showCount();
    void insertCurrentGoods();
    void buildStockTable(bool allGoods, const QString &goodCode);
    void followCurrentGoods();
    QString currentGoodsCode() const;
    void showStockOf(const QString &code);
    // The pane's caption: the goods whose stock it now shows.
    void nameStockGoods();

    QTreeWidget *tvTree;
    QToolButton *SpeedButton2;
    QLineEdit *edtCode, *edtName, *edtSpec;
    QPushButton *BitBtn3;
    grid::DataGrid *DBGridEh1, *DBGridEh2;
    QLabel *Label2, *lblStockGoods;
    QPushButton *BitBtn4, *BitBtn1, *BitBtn2, *btnQR;
    QProgressBar *ProgressBar1;

    bool lineMode_ = false;
    QString stockCode_; // the goods the pane shows
    bool stockAsked_ = false; // 显示库存 was pressed: the pane follows the list
    LineInsertion::Target target_;
};

// The form reference of the goods picker while it is open.
extern QPointer<TDlgGoodXz> DlgGoodXz;

// What a goods-code box's ellipsis does: the picker at the box's text; the chosen code, or
// initial on cancel.
QString PickGoodsCode(QWidget *owner, const QString &initial);
// What a document's goods ellipsis, 货品资料 item or product box does: the picker in line mode
// for the window's pick mode, writing into target.
void PickGoodsLines(QWidget *owner, TPickMode pickMode, const LineInsertion::Target &target);
