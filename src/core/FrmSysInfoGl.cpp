/*
 * Edits the program's options and the captions of the custom goods fields. The constructor builds
 * two tab pages and then fills them from the session; nothing is stored until OK is pressed.
 * Options are split by where they live: decimals, costing mode and the first four check boxes go
 * to SysInfo, captions to KeyValue, and print rows, barcode input and stock refresh to config.ini.
 * OK writes the database in one transaction, then the ini file, then the session, and finally
 * derives the price recall mode and the display formats again.
 */
#include "core/FrmSysInfoGl.h"

#include "core/DataModule.h"
#include "core/RadioGroup.h"
#include "core/Session.h"
#include "platform/db/Statement.h"
#include "platform/ui/IniFile.h"
#include "platform/ui/Services.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

QPointer<TfrmSysInfoGl> frmSysInfoGl;

namespace {

// Must equal the size of the captionBoxes and visibleBoxes arrays in the header, because loops up
// to this count index both.
constexpr int kCustomFields = 11;

struct CustomField {
    const char *edit;
    const char *box;
    const char *caption;
};
// The position in this table is the field's identity: entry i belongs to session slot i + 1 and to
// the KeyValue row at place i in F_ID order. Reordering the entries would attach captions to the
// wrong fields.
constexpr CustomField kCustom[kCustomFields] = {
    {"edtZF1", "cbZF1", "字符项一"}, {"edtZF2", "cbZF2", "字符项二"},
    {"edtZF3", "cbZF3", "字符项三"}, {"edtZF4", "cbZF4", "字符项四"},
    {"edtZF5", "cbZF5", "字符项五"}, {"edtSZ1", "cbSZ1", "数值项一"},
    {"edtSZ2", "cbSZ2", "数值项二"}, {"edtSZ3", "cbSZ3", "数值项三"},
    {"edtRQ1", "cbRQ1", "日期项一"}, {"edtRQ2", "cbRQ2", "日期项二"},
    {"edtRQ3", "cbRQ3", "日期项三"},
};

// The range also limits values set by code: QSpinBox pulls a number outside low and high to the
// nearer end, so a session value of 9 decimals in a box of 0 to 8 would show as 8.
QSpinBox *spin(const char *name, int low, int high, QWidget *parent) {
    auto *s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(low, high);
    return s;
}

} // namespace

TfrmSysInfoGl::TfrmSysInfoGl(QWidget *parent) : TAdminDialog(parent) {
    setObjectName("frmSysInfoGl");
    setWindowTitle(QStringLiteral("软件当前设置"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->addTab(buildOptionsPage(), QStringLiteral(" 软件设置 "));
    PageControl1->addTab(buildCustomFieldsPage(), QStringLiteral("自定义字段"));
    btnOk = namedButton("btnOk", QStringLiteral("确定"));
    btnClose = namedButton("btnClose", QStringLiteral("关闭"));
    connect(btnOk, &QPushButton::clicked, this, &TfrmSysInfoGl::btnOkClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(PageControl1, 1);
    lay->addLayout(buttonRow({btnOk, btnClose}));
    // Comes last because it writes to controls that both page builders create.
    ShowCustomFieldSettings();
}

QWidget *TfrmSysInfoGl::buildOptionsPage() {
    auto *page = new QWidget;
    auto *decimals = new QGroupBox(QStringLiteral("保留小数点位数"), page);
    rceAmount = spin("rceAmount", 0, 8, decimals);
    rcePrice = spin("rcePrice", 0, 8, decimals);
    rceTotal = spin("rceTotal", 0, 8, decimals);
    auto *df = new QFormLayout(decimals);
    df->addRow(QStringLiteral("数量："), rceAmount);
    df->addRow(QStringLiteral("单价："), rcePrice);
    df->addRow(QStringLiteral("金额："), rceTotal);
    RadioGroup1 = new TRadioGroup(
        "RadioGroup1", QStringLiteral("商品计价方式"),
        {QStringLiteral("固定单价"), QStringLiteral("移动加权平均"), QStringLiteral("平均成本法")},
        page);
    auto check = [page](const char *name, const QString &caption) {
        auto *c = new QCheckBox(caption, page);
        c->setObjectName(name);
        return c;
    };
    CheckBox1 = check("CheckBox1", QStringLiteral("是否支持负库存"));
    CheckBox2 = check("CheckBox2", QStringLiteral("自动生成货品编码"));
    CheckBox3 = check("CheckBox3", QStringLiteral("显示上次单价"));
    CheckBox4 = check("CheckBox4", QStringLiteral("显示上次本客户单价"));
    CheckBox5 = check("CheckBox5", QStringLiteral("启用条码输入"));
    CheckBox6 = check("CheckBox6", QStringLiteral("自动刷新选择货品库存"));
    // The two last-price options exclude each other.
    connect(CheckBox3, &QCheckBox::clicked, this, [this](bool checked) {
        // Ticking this box while the other is ticked clears the other. Clearing it never ticks the
        // other, so both may be off.
        if (CheckBox4->isChecked())
            CheckBox4->setChecked(!checked);
    });
    connect(CheckBox4, &QCheckBox::clicked, this, [this](bool checked) {
        if (CheckBox3->isChecked())
            CheckBox3->setChecked(!checked);
    });
    auto *notice =
        new QLabel(QStringLiteral("    * 注意：如果选择自动货品编号，最好在使用些设置前，"
                                  "清空货品资料重新录入，否则有可能造成数据编号的错误！"),
                   page);
    notice->setWordWrap(true);
    rsPrintNum = spin("rsPrintNum", 1, 99, page);
    auto *printRow = new QHBoxLayout;
    printRow->addWidget(new QLabel(QStringLiteral("打印固定行数："), page));
    printRow->addWidget(rsPrintNum);
    printRow->addStretch();

    auto *lay = new QGridLayout(page);
    lay->addWidget(decimals, 0, 0);
    lay->addWidget(RadioGroup1, 0, 1);
    auto *checks = new QVBoxLayout;
    for (QCheckBox *c : {CheckBox1, CheckBox2})
        checks->addWidget(c);
    checks->addWidget(notice);
    for (QCheckBox *c : {CheckBox3, CheckBox4, CheckBox5, CheckBox6})
        checks->addWidget(c);
    lay->addLayout(checks, 1, 0, 1, 2);
    lay->addLayout(printRow, 2, 0, 1, 2);
    lay->setRowStretch(3, 1);
    return page;
}

QWidget *TfrmSysInfoGl::buildCustomFieldsPage() {
    auto *page = new QWidget;
    auto *hint =
        new QLabel(QStringLiteral("货品资料中的自定义项目，根据你的需要，可以自定义字段名称 \r\n"
                                  "字符项1--字符项5为文本型;  数值项1--数值项3为数值型;  \r\n"
                                  "日期项1--日期项3为日期型"),
                   page);
    auto *grid = new QGridLayout;
    for (int i = 0; i < kCustomFields; ++i) {
        visibleBoxes[i] = new QCheckBox(QString::fromUtf8(kCustom[i].caption), page);
        visibleBoxes[i]->setObjectName(kCustom[i].box);
        captionBoxes[i] = new QLineEdit(page);
        captionBoxes[i]->setObjectName(kCustom[i].edit);
        QLineEdit *edit = captionBoxes[i];
        // Uses toggled, which also fires when code changes the box, so the caption box follows the
        // tick while the session values are being loaded.
        connect(visibleBoxes[i], &QCheckBox::toggled, edit, &QLineEdit::setEnabled);
        grid->addWidget(visibleBoxes[i], i, 0);
        grid->addWidget(captionBoxes[i], i, 1);
    }
    auto *lay = new QVBoxLayout(page);
    lay->addWidget(hint);
    lay->addLayout(grid);
    lay->addStretch();
    return page;
}

void TfrmSysInfoGl::ShowCustomFieldSettings() {
    const Session &s = session();
    rceAmount->setValue(s.QtyDecimals);
    rcePrice->setValue(s.PriceDecimals);
    rceTotal->setValue(s.AmountDecimals);
    // The button's position in the group is the stored costing mode itself, counted from 0, so the
    // order of the captions must not change.
    RadioGroup1->setItemIndex(s.CostMode);
    CheckBox1->setChecked(s.AllowNegativeStock);
    CheckBox2->setChecked(s.AutoGoodsCode);
    CheckBox3->setChecked(s.ShowLastPrice);
    CheckBox4->setChecked(s.ShowLastClientPrice);
    CheckBox5->setChecked(s.BarcodeInput);
    CheckBox6->setChecked(s.AutoRefreshStock);
    rsPrintNum->setValue(s.PageRows);
    for (int i = 0; i < kCustomFields; ++i) {
        // Session slots for custom fields count from 1 and the arrays here from 0, so
        // captionBoxes[0] takes CustomFieldCaptions[1] and the last box, 10, takes slot 11.
        captionBoxes[i]->setText(s.CustomFieldCaptions[i + 1]);
        visibleBoxes[i]->setChecked(s.CustomFieldVisible[i + 1]);
        // Set directly as well, because toggled fires only on a change: a new box is already
        // unticked, and a hidden field would otherwise keep its caption box enabled.
        captionBoxes[i]->setEnabled(s.CustomFieldVisible[i + 1]);
    }
}

// The database rows are written together first, then config.ini, then the session: when the
// database refuses, nothing has changed anywhere.
void TfrmSysInfoGl::btnOkClick() {
    // A negative index, meaning no button is chosen, is stored as mode 0.
    const int costMode = std::max(0, RadioGroup1->itemIndex());
    try {
        db::Connection &c = dmData->ADOcnn();
        // Covers the caption rows and the options together. An exception before commit jumps to
        // the handler, which returns before the ini file and the session are touched and leaves
        // the window open with the user's input.
        db::Transaction t(c);
        // The n-th row in F_ID order holds custom field n; a table with fewer rows keeps fewer.
        std::vector<qint64> ids;
        {
            // The block ends the reading statement before the updates on the same table begin.
            // Stopping at kCustomFields keeps the row number a valid index into the box arrays,
            // even when the table holds more rows.
            db::Statement rows(QStringLiteral("select F_ID from KeyValue order by F_ID"), c);
            while (rows.next() && int(ids.size()) < kCustomFields)
                ids.push_back(rows.value(0).toLongLong());
        }
        for (size_t n = 0; n < ids.size(); ++n)
            db::exec(QStringLiteral("update KeyValue set F_Value = :Value, F_Flag = :Flag "
                                    "where F_ID = :ID"),
                     {{"Value", captionBoxes[n]->text()},
                      {"Flag", visibleBoxes[n]->isChecked()},
                      {"ID", ids[n]}},
                     c);
        // There is no where clause, so the options are written to every row of SysInfo.
        db::exec(QStringLiteral("update SysInfo Set F_iAmount = :iAmount,F_iPrice = :iPrice, "
                                "F_iTotal = :iTotal, F_b1 = :b1,F_b2 = :b2,F_b3 = :b3,F_b4 = :b4, "
                                "F_iMode = :iMode "),
                 {{"iAmount", rceAmount->value()},
                  {"iPrice", rcePrice->value()},
                  {"iTotal", rceTotal->value()},
                  {"b1", CheckBox1->isChecked()},
                  {"b2", CheckBox2->isChecked()},
                  {"b3", CheckBox3->isChecked()},
                  {"b4", CheckBox4->isChecked()},
                  {"iMode", costMode}},
                 c);
        t.commit();
    } catch (const db::DbError &) {
        ui::ShowMess(QStringLiteral("保存失败，请检测数据库连接！"), ui::mkError);
        return;
    }

    Session &s = session();
    // These three settings have no column in the SysInfo update. Without an ini file they reach
    // the session only and last as long as it does.
    if (s.ConfigIni) {
        s.ConfigIni->writeInteger(QStringLiteral("config"), QStringLiteral("iprintNum"),
                                  rsPrintNum->value());
        s.ConfigIni->writeBool(QStringLiteral("config"), QStringLiteral("bTM"),
                               CheckBox5->isChecked());
        s.ConfigIni->writeBool(QStringLiteral("config"), QStringLiteral("bRX"),
                               CheckBox6->isChecked());
    }

    // From here on nothing can refuse the change, so the running program takes over the values
    // just stored.
    for (int i = 0; i < kCustomFields; ++i) {
        s.CustomFieldCaptions[i + 1] = captionBoxes[i]->text();
        s.CustomFieldVisible[i + 1] = visibleBoxes[i]->isChecked();
    }
    s.QtyDecimals = rceAmount->value();
    s.PriceDecimals = rcePrice->value();
    s.AmountDecimals = rceTotal->value();
    s.AllowNegativeStock = CheckBox1->isChecked();
    s.AutoGoodsCode = CheckBox2->isChecked();
    s.ShowLastPrice = CheckBox3->isChecked();
    s.ShowLastClientPrice = CheckBox4->isChecked();
    s.BarcodeInput = CheckBox5->isChecked();
    s.AutoRefreshStock = CheckBox6->isChecked();
    s.CostMode = costMode;
    s.PageRows = rsPrintNum->value();
    // Computed from the two last-price flags, so it must follow their assignment above.
    s.PriceRecallMode = DerivePriceRecallMode(s.ShowLastPrice, s.ShowLastClientPrice);
    // Comes after the new decimal counts are in the session.
    BuildDisplayFormats();
    ui::ShowMess(QStringLiteral("当前软件设置更改成功！"), ui::mkInformation);
    accept();
}
