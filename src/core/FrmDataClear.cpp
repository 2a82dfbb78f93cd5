/*
 * Builds a dialog with one check box per entry of ClearGroups() and turns the ticked boxes into a
 * list of indexes for ClearData. The vector boxes ties the parts together: the constructor fills
 * it in group order, and SelectAll and btnOkClick walk it by position. A second path, open only to
 * operator code "000", runs ZeroStock after a password and a confirmation. Both paths return
 * before touching data when the operator declines.
 */
#include "core/FrmDataClear.h"

#include "core/DataMaintenance.h"
#include "core/Session.h"
#include "platform/db/Connection.h"
#include "platform/ui/Services.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<TFrmDataClear> FrmDataClear;

TFrmDataClear::TFrmDataClear(QWidget *parent) : TAdminDialog(parent) {
    setObjectName("FrmDataClear");
    setWindowTitle(QStringLiteral("数据清理"));
    auto *group = new QGroupBox(QStringLiteral("清理项目"), this);
    auto *grid = new QGridLayout(group);
    for (const ClearGroup &g : ClearGroups()) {
        auto *box = new QCheckBox(g.caption, group);
        box->setObjectName(g.box);
        // The box count before the push gives the cell in a two-column grid: the fifth box sees a
        // size of 4 and goes to row 2, column 0. Pushing before addWidget would shift each box by
        // one cell.
        grid->addWidget(box, int(boxes.size()) / 2, int(boxes.size()) % 2);
        boxes.push_back(box);
    }
    btnAll = namedButton("btnAll", QStringLiteral("全选"));
    btnNone = namedButton("btnNone", QStringLiteral("不选"));
    btnOk = namedButton("btnOk", QStringLiteral("确定"));
    btnZero = namedButton("btnZero", QStringLiteral("一键库存清零"));
    btnClose = namedButton("btnClose", QStringLiteral("关闭"));
    connect(btnAll, &QPushButton::clicked, this, [this] { SelectAll(true); });
    connect(btnNone, &QPushButton::clicked, this, [this] { SelectAll(false); });
    connect(btnOk, &QPushButton::clicked, this, &TFrmDataClear::btnOkClick);
    connect(btnZero, &QPushButton::clicked, this, &TFrmDataClear::btnZeroClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setVisible(false);

    auto *note = new QLabel(
        QStringLiteral("    清理掉不需要的数据，及测试数据，数据被清理将不能恢复，请做好备份"),
        this);
    note->setWordWrap(true);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(note);
    lay->addWidget(group);
    lay->addWidget(ProgressBar1);
    QHBoxLayout *row = buttonRow({btnZero, btnOk, btnClose});
    // Both inserts use position 0, so the later one, btnAll, ends up to the left of btnNone.
    row->insertWidget(0, btnNone);
    row->insertWidget(0, btnAll);
    lay->addLayout(row);
    btnZero->setVisible(session().CurOperatorCode.toLower() == QLatin1String("000"));
}

void TFrmDataClear::SelectAll(bool checked) {
    for (QCheckBox *b : boxes)
        b->setChecked(checked);
}

void TFrmDataClear::btnOkClick() {
    if (ui::ShowMess(QStringLiteral("数据清理，将删除所有列表框所选中的所有数据表的数据，\n"
                                    "建议您在清理之前，备份当前数据，真的要清除当前数据吗？"),
                     ui::mkQuestion) != 1)
        return;
    // A box's position in boxes equals its group's position in ClearGroups(), so ticking the first
    // and third boxes gives {0, 2}. Reordering the boxes alone would clear the wrong groups.
    std::vector<size_t> chosen;
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i]->isChecked())
            chosen.push_back(i);
    if (ClearData(chosen))
        ui::ShowMess(QStringLiteral("数据清理成功！"), ui::mkInformation);
    else
        ui::ShowMess(QStringLiteral("操作失败，请检查连接..."), ui::mkError);
}

void TFrmDataClear::btnZeroClick() {
    // The button shows only for the super user; the handler holds to the same rule.
    if (session().CurOperatorCode.toLower() != QLatin1String("000"))
        return;
    QString code;
    if (!ui::services().inputBox(QStringLiteral("密码提示"), QStringLiteral("请输入清零密码：  "),
                                 code, true))
        return;
    if (code != StockZeroCode()) {
        ui::ShowMess(QStringLiteral("对不起,清零密码错误，你没有清零库存的权限！"), ui::mkError);
        return;
    }
    if (ui::ShowMess(QStringLiteral("一键库存清零，将清空所有的单据，所有的收付款记录，所有\n"
                                    "的期初库存，仅保存员工资料，客户资料，仓库资料，货品资料。\n"
                                    "建议您在清理之前，备份当前数据，真的要清零当前库存吗？"),
                     ui::mkQuestion) != 1)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProgressBar1->setMaximum(12);
    ProgressBar1->setValue(1);
    ProgressBar1->setVisible(true);
    bool ok = true;
    // A DbError is caught here so that hiding the bar and restoring the cursor also run after a
    // failure. The override cursor is a stack, so each set needs its restore. Success shows no
    // message.
    try {
        ZeroStock([this](int position) { ProgressBar1->setValue(position); });
    } catch (const db::DbError &) {
        ok = false;
    }
    ProgressBar1->setVisible(false);
    QApplication::restoreOverrideCursor();
    if (!ok)
        ui::ShowMess(QStringLiteral("操作失败，请检查连接..."), ui::mkError);
}
