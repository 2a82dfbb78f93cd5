#pragma once

#include "reports/ReportForm.h"

#include <QPointer>
#include <QSet>

class QPushButton;

// 货品库存异常处理: purchase and sales lines whose stored cost is implausible, edited in the grid
// or rewritten in bulk and written back in one transaction.
class TfrmDepotYiChangCL : public TReportForm {
    Q_OBJECT
public:
    explicit TfrmDepotYiChangCL(QWidget *parent = nullptr);
    static TReportDescription describe();

    // 网格编辑记录, 保存当前编辑, 取消当前编辑, 更改成本单价(取自货品资料), 更改成本等于金额.
    void Action1Execute();
    bool Action2Execute();
    void Action3Execute();
    void Action4Execute();
    void Action5Execute();
    bool editMode() const { return editing_; }

    // The columns that say which line of which goods it is: never edited here.
    static bool isIdentityColumn(const QString &field);
    // The listed lines of the 全部/采购/销售 choice (0, 1, 2) with the header dates between
    // :FromDate and :ToDate and the panel's conditions, without the order.
    static QString anomalyStatement(int kind, const QString &conditions);

protected:
    void createMemberControls() override;
    QString resultStatement(db::Params &params) override;
    void cellStyle(const db::DataSet &rows, int pos, const QString &field,
                   grid::CellStyle &style) override;
    bool rowDocument(const DocKindInfo *&kind, QString &number, QDate &day) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setEditMode(bool on);
    // Walks every row of the list with the bar showing the progress.
    void eachRow(const std::function<void(db::DataSet &)> &change);
    // True when nothing is pending or the operator gives the pending changes up.
    bool mayDropChanges();

    QPushButton *btnEdit = nullptr, *btnSave = nullptr, *btnCancel = nullptr,
                *Button1 = nullptr, *Button2 = nullptr;
    QAction *Action1 = nullptr, *Action2 = nullptr, *Action3 = nullptr, *Action4 = nullptr,
            *Action5 = nullptr;
    bool editing_ = false;
    // Numbers of the documents whose lines were changed since the list was read.
    QSet<QString> changedDocs_;
};

extern QPointer<TfrmDepotYiChangCL> frmDepotYiChangCL;
