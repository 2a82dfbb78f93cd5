/*
 * Shows and saves the company's own data, which is kept in SysInfo. The constructor creates the
 * boxes and loads them at once; the edit button runs the same load again, and saving writes the
 * database first and then the session's company name and phone numbers. A double click on the
 * homepage or e-mail box is caught by an event filter and opens the address, provided
 * WebPageAddress or IsValidEmail accepts it. The field order is shared by the kFields table, the
 * two box arrays and the select list, so they have to change together.
 */
#include "core/FrmUserInfo.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "platform/db/Statement.h"
#include "platform/ui/Services.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

QPointer<TFrmUserInfo> FrmUserInfo;

// A plain check by characters and positions. Only ASCII letters, digits and - . _ @ may occur, so
// blanks, a question mark or an ampersand can never get into the mailto address built by
// OpenEmail.
bool IsValidEmail(const QString &text) {
    for (QChar c : text) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '@';
        if (!allowed)
            return false;
    }
    const qsizetype at = text.indexOf('@');
    if (at < 0 || text.contains(QLatin1String("..")))
        return false;
    const QString local = text.left(at);
    const QString domain = text.mid(at + 1);
    if (local.isEmpty() || domain.size() <= 3)
        return false;
    const qsizetype dot = domain.indexOf('.');
    // At least three characters must follow the domain's first dot. For ab.com the dot is at 2 and
    // the size is 6, so 3 < 4 holds.
    return dot >= 0 && dot + 1 < domain.size() - 2;
}

// Returns an address fit for opening in the browser, or an empty string that tells OpenHomepage to
// do nothing.
QString WebPageAddress(const QString &text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // Matches a scheme only together with its "://". The pattern is static, so it is compiled on
    // the first call and then reused.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*)://"));
    const QRegularExpressionMatch m = scheme.match(t);
    QString address = t;
    if (!m.hasMatch())
        address = QStringLiteral("http://") + t;
    else if (m.captured(1).compare(QLatin1String("http"), Qt::CaseInsensitive) != 0 &&
             m.captured(1).compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return {};
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() ? address : QString();
}

namespace {

// The boxes in the order of their SysInfo columns.
struct CompanyField {
    const char *box;
    const char *caption;
    const char *column;
};
constexpr CompanyField kFields[] = {
    {"edtCode", "公司名称：", "F_Code"},           {"edtName", "联系地址：", "F_Name"},
    {"edtManager", "负 责 人：", "F_Manager"},     {"edtPhone", "联系电话：", "F_Phone"},
    {"edtMovePhone", "手    机：", "F_HandPhone"}, {"edtHomepage", "主    页：", "F_Homepage"},
    {"edtEmail", "电子邮箱：", "F_Email"},         {"edtEnroler", "注册法人：", "F_Enroler"},
};

} // namespace

TFrmUserInfo::TFrmUserInfo(QWidget *parent) : TAdminDialog(parent) {
    setObjectName("FrmUserInfo");
    setWindowTitle(QStringLiteral("公司信息"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    auto *main = new QWidget;
    auto *other = new QWidget;
    PageControl1->addTab(main, QStringLiteral(" 主要资料 "));
    PageControl1->addTab(other, QStringLiteral(" 其他资料 "));
    auto *mainForm = new QFormLayout(main);
    auto *otherForm = new QFormLayout(other);
    // Holds the addresses of the member pointers, so the loop can create each box and store it in
    // its own member. The order must match kFields.
    QLineEdit **boxes[] = {&edtCode,      &edtName,     &edtManager, &edtPhone,
                           &edtMovePhone, &edtHomepage, &edtEmail,   &edtEnroler};
    for (size_t i = 0; i < std::size(kFields); ++i) {
        auto *e = new QLineEdit(this);
        e->setObjectName(kFields[i].box);
        *boxes[i] = e;
        (e == edtEnroler ? otherForm : mainForm)->addRow(QString::fromUtf8(kFields[i].caption), e);
    }
    Mem = new QPlainTextEdit(other);
    Mem->setObjectName("Mem");
    otherForm->addRow(QStringLiteral("公司简介："), Mem);
    edtHomepage->setToolTip(QStringLiteral("双击打开主页"));
    edtEmail->setToolTip(QStringLiteral("双击发送邮件"));
    edtHomepage->installEventFilter(this);
    edtEmail->installEventFilter(this);

    btnEdit = namedButton("btnEdit", QStringLiteral("修改"));
    btnClear = namedButton("btnClear", QStringLiteral("重填"));
    btnSave = namedButton("btnSave", QStringLiteral("保存"));
    btnClose = namedButton("btnClose", QStringLiteral("关闭"));
    // Edit reads the stored values again, which discards whatever was typed since the last load.
    connect(btnEdit, &QPushButton::clicked, this, &TFrmUserInfo::LoadCompanyInfo);
    connect(btnClear, &QPushButton::clicked, this, &TFrmUserInfo::btnClearClick);
    connect(btnSave, &QPushButton::clicked, this, &TFrmUserInfo::btnSaveClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(PageControl1, 1);
    lay->addLayout(buttonRow({btnEdit, btnClear, btnSave, btnClose}));
    // A fixed window, as the company data always looked.
    setFixedSize(460, 340);
    // Must come after the loop and the creation of Mem, because it fills all of them.
    LoadCompanyInfo();
}

void TFrmUserInfo::LoadCompanyInfo() {
    try {
        db::Statement st(QStringLiteral("Select F_Code,F_Name,F_Manager,F_Phone,F_HandPhone,"
                                        "F_Homepage,F_Email,F_Enroler,F_Mem from SysInfo "
                                        "order by F_ID limit 1"),
                         dmData->ADOcnn());
        // With no SysInfo row the boxes stay as they are and no message appears.
        if (!st.next())
            return;
        QLineEdit *boxes[] = {edtCode,      edtName,     edtManager, edtPhone,
                              edtMovePhone, edtHomepage, edtEmail,   edtEnroler};
        // Columns 0 to 7 of the select go into the boxes in the same order; column 8 is F_Mem, the
        // multi-line text.
        for (int i = 0; i < 8; ++i)
            boxes[i]->setText(st.value(i).toString());
        Mem->setPlainText(st.value(8).toString());
    } catch (const db::DbError &) {
        ui::ShowMess(QStringLiteral("打开操作失败，请检查数据连接... "), ui::mkError);
    }
}

// Empties the boxes only. The stored data stays until Save is pressed, and Edit brings it back.
void TFrmUserInfo::btnClearClick() {
    for (QLineEdit *e :
         {edtCode, edtName, edtManager, edtPhone, edtMovePhone, edtHomepage, edtEmail, edtEnroler})
        e->clear();
    Mem->clear();
}

void TFrmUserInfo::btnSaveClick() {
    // These three are trimmed once and kept, so that the database and the session receive the same
    // text.
    const QString company = edtCode->text().trimmed();
    const QString phone = edtPhone->text().trimmed();
    const QString mobile = edtMovePhone->text().trimmed();
    const bool ok = dmData->ExecSql(
        QStringLiteral("Update SysInfo Set F_Code = :Code,F_Name = :Name,F_Manager = :Manager,"
                       "F_Phone = :Phone,F_HandPhone = :HandPhone,F_HomePage = :HomePage,"
                       "F_Email = :Email,F_Enroler = :Enroler,F_Mem = :Mem"),
        {{"Code", company},
         {"Name", edtName->text().trimmed()},
         {"Manager", edtManager->text().trimmed()},
         {"Phone", phone},
         {"HandPhone", mobile},
         {"HomePage", edtHomepage->text().trimmed()},
         {"Email", edtEmail->text().trimmed()},
         {"Enroler", edtEnroler->text().trimmed()},
         {"Mem", Mem->toPlainText().trimmed()}});
    // On failure the window stays open with its input and the session keeps the old values.
    if (!ok)
        return;
    Session &s = session();
    s.CompanyName = company;
    s.CompanyPhone = phone;
    s.CompanyMobile = mobile;
    ui::ShowMess(QStringLiteral("软件设置成功！"), ui::mkInformation);
    accept();
}

void TFrmUserInfo::OpenHomepage() {
    const QString address = WebPageAddress(edtHomepage->text());
    if (!address.isEmpty())
        ui::services().openUrl(address);
}

void TFrmUserInfo::OpenEmail() {
    const QString address = edtEmail->text().trimmed();
    if (IsValidEmail(address))
        ui::services().openUrl(QStringLiteral("mailto:") + address + QStringLiteral("?subject"));
}

// Returning true consumes the double click, so the line edit does not also select a word.
// Everything else goes on to the base class.
bool TFrmUserInfo::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == edtHomepage) {
            OpenHomepage();
            return true;
        }
        if (watched == edtEmail) {
            OpenEmail();
            return true;
        }
    }
    return TAdminDialog::eventFilter(watched, event);
}
