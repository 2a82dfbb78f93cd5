/*
 * Asks for a closing day and a confirmation, then runs carry::CarryForward() on the application's
 * connection and shows how far it has come. The run reports back through a callback that reveals
 * the stage marks and moves the bar. It can end in three ways: done, declined because partners
 * with a balance have no record, or stopped by a database error. Messages for the last two wait
 * until the bar and the cursor are back to normal.
 */
#include "core/FrmAccountBeg.h"

#include "core/CarryForward.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "platform/db/Connection.h"
#include "platform/ui/Services.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<TFrmAccountBeg> FrmAccountBeg;

TFrmAccountBeg::TFrmAccountBeg(QWidget *parent) : TAdminDialog(parent) {
    setObjectName("FrmAccountBeg");
    setWindowTitle(QStringLiteral("本期数据结转"));
    auto *warning = new QLabel(QStringLiteral("    数据结转时，应该停止所有电脑对本软件的操作，"
                                              "对于结转过程中所录入数据的丢失，本公司不承担任何"
                                              "责任！"),
                               this);
    warning->setObjectName("lblWarning");
    warning->setWordWrap(true);

    auto *stages = new QGroupBox(this);
    auto *grid = new QGridLayout(stages);
    const char *texts[] = {"1.数据完整性检查；",     "2.数据初始；",
                           "3.删除所有库存单据；",   "4.删除所有收付款单据；",
                           "5.删除所有开发票单据；", "6.数据完整性检查；"};
    for (int i = 0; i < 6; ++i) {
        auto *mark = new QLabel(QStringLiteral("✔"), stages);
        // Names run from Image1 to Image6 while i runs from 0 to 5.
        mark->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        mark->setStyleSheet(QStringLiteral("color: green; font-weight: bold;"));
        // Hidden marks keep their room, so the list does not move as they appear.
        QSizePolicy keep = mark->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        mark->setSizePolicy(keep);
        mark->setVisible(false);
        grid->addWidget(mark, i, 0);
        grid->addWidget(new QLabel(QString::fromUtf8(texts[i]), stages), i, 1);
        // The order here is the stage order: the progress callback in btnOkClick() reaches the
        // marks by index.
        marks.push_back(mark);
    }
    grid->setColumnStretch(1, 1);

    dtpDate = new QDateEdit(QDate::currentDate(), this);
    dtpDate->setObjectName("dtpDate");
    dtpDate->setCalendarPopup(true);
    dtpDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel(QStringLiteral("结转日期：至"), this));
    dateRow->addWidget(dtpDate);
    dateRow->addStretch();

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setMaximum(44);
    // Shown by btnOkClick() for the length of a run.
    ProgressBar1->setVisible(false);
    btnOk = namedButton("btnOk", QStringLiteral("确定"));
    btnClose = namedButton("btnClose", QStringLiteral("关闭"));
    connect(btnOk, &QPushButton::clicked, this, &TFrmAccountBeg::btnOkClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(warning);
    lay->addWidget(stages);
    lay->addLayout(dateRow);
    lay->addWidget(ProgressBar1);
    lay->addLayout(buttonRow({btnOk, btnClose}));
}

void TFrmAccountBeg::btnOkClick() {
    // An answer other than 1 leaves before the database is touched.
    if (ui::ShowMess(QStringLiteral("库存结转将先统计库存的库存数量，然后把每个货品的库存数量 \n"
                                    "转入该货品的期初库存量,然后删除所有单据。再次提醒，该操作\n"
                                    "将删除所有单据。真的要进行结转操作吗？"),
                     ui::mkQuestion) != 1)
        return;
    btnOk->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
    // Declared outside the try block because the outcome is judged after the cursor has been
    // restored.
    carry::Result result;
    QString failure;
    try {
        result = carry::CarryForward(
            dmData->ADOcnn(), dtpDate->date(), session().CostMode,
            [this](int stage, int position) {
                // Marks are shown from the first up to the reported stage, so stage 3 shows Image1
                // to Image3 even if stage 2 was not reported on its own. The size test keeps a
                // larger stage number inside the vector.
                for (int i = 0; i < stage && i < int(marks.size()); ++i)
                    marks[size_t(i)]->setVisible(true);
                ProgressBar1->setValue(position);
                // The click handler does not return to the event loop until the run ends, so the
                // bar is painted here at once instead of waiting for a paint event.
                ProgressBar1->repaint();
            });
    } catch (const db::DbError &e) {
        failure = e.message();
    }
    // Reached after a normal return and after a caught DbError, so no message box opens under the
    // hourglass.
    ProgressBar1->setVisible(false);
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty()) {
        // Nothing was written: the marks of a run that was undone would mislead.
        for (QLabel *m : marks)
            m->setVisible(false);
        ui::ShowMess(QStringLiteral("数据结转失败，数据未作任何改动：\n") + failure, ui::mkError);
    } else if (!result.done) {
        // No error was thrown, yet the run did not take place: the result names the partners that
        // must get a record first.
        ui::ShowMess(QStringLiteral("以下往来单位的单据有余额，但客户或供应商资料中没有该单位，"
                                    "余额无处结转，请先建立其资料再结转：\n") +
                         result.partnersWithoutRecord.join(QStringLiteral("、")),
                     ui::mkError);
    }
}
