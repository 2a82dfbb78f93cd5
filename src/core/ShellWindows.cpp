/*
 * Provides three windows of the main shell: the desktop picture, the about box and the SQL
 * console. registerShellWindows hands their openers to the action registry, and an action then
 * calls its opener with the main window as parent. The two dialogs are created anew for each call
 * and run through ui::services(), while the desktop is an MDI child that is reused as long as it
 * is open. The windows delete themselves on closing, so nothing here keeps pointers to them.
 */
#include "core/ShellWindows.h"

#include "core/ActionRegistry.h"
#include "core/AppLinks.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "platform/db/Statement.h"
#include "platform/ui/Services.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The desktop picture: drawn, so the program ships no image file of its own.
QImage desktopPicture() {
    QImage img(1200, 800, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, img.height());
    g.setColorAt(0, QColor(34, 87, 150));
    g.setColorAt(1, QColor(178, 205, 235));
    p.fillRect(img.rect(), g);
    p.setPen(QColor(255, 255, 255, 230));
    QFont f(QStringLiteral("Noto Sans CJK SC"), 40, QFont::Bold);
    p.setFont(f);
    // Cutting 120 from the bottom centres the title at about y 340 of 800; cutting 120 from the
    // top for the second line centres that at about 460, so the two stand around the middle.
    p.drawText(img.rect().adjusted(0, 0, 0, -120), Qt::AlignCenter, ProductTitle);
    f.setPointSize(18);
    f.setBold(false);
    p.setFont(f);
    p.drawText(img.rect().adjusted(0, 120, 0, 0), Qt::AlignCenter,
               QStringLiteral("采购 · 销售 · 库存 · 资金"));
    return img;
}

} // namespace

// The picture is drawn once here and kept, so a repaint only has to scale it.
TFrmBtnImage::TFrmBtnImage(QWidget *parent) : QWidget(parent), picture_(desktopPicture()) {
    setObjectName("FrmBtnImage");
    setWindowTitle(QStringLiteral("桌面"));
    setAttribute(Qt::WA_DeleteOnClose);
}

void TFrmBtnImage::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // Stretches the picture to the whole widget without keeping its 3:2 proportions.
    p.drawImage(rect(), picture_);
}

TfrmAboutInfo::TfrmAboutInfo(QWidget *parent) : QDialog(parent) {
    setObjectName("frmAboutInfo");
    setWindowTitle(QStringLiteral("关于我们"));
    setAttribute(Qt::WA_DeleteOnClose);
    Label1 = new QLabel(ProductCaption, this);
    Label1->setObjectName("Label1");
    QFont big = Label1->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    Label1->setFont(big);
    // Builds a label that looks like a link. A plain QLabel has no clicked signal, so the dialog
    // filters its events and eventFilter does the opening.
    auto linkRow = [this](const QString &caption, const QString &target, const char *name) {
        auto *l = new QLabel(caption + target, this);
        l->setObjectName(name);
        l->setStyleSheet(QStringLiteral("color: #1a55a0; text-decoration: underline;"));
        l->installEventFilter(this);
        return l;
    };
    lblWeb = linkRow(QStringLiteral("Kestrow网站："), WebSiteAddress(), "lblWeb");
    QString mail = MailAddress();
    // The label shows the bare address; the prefix is 7 characters long. eventFilter puts it back
    // for the mail program.
    if (mail.startsWith(QLatin1String("mailto:")))
        mail = mail.mid(7);
    lblMail = linkRow(QStringLiteral("联系信箱："), mail, "lblMail");
    auto *memo = new QPlainTextEdit(this);
    memo->setObjectName("Memo1");
    memo->setReadOnly(true);
    memo->setPlainText(
        QStringLiteral("本软件用于中小型商贸与生产企业的进货、销售、库存与资金管理。\n"
                       "库存数量与成本由单据实时计算，不另行保存。\n"
                       "使用中如有问题，请通过上面的网站或信箱与我们联系。"));
    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName("btnOK");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(Label1);
    lay->addWidget(lblWeb);
    lay->addWidget(lblMail);
    lay->addWidget(memo);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    lay->addLayout(row);
    // The fixed size means the memo, not the window, has to take up a longer text, by scrolling.
    setFixedSize(460, 300);
}

// Handles hover and click for the two link labels and passes everything else on to QDialog. The
// cursor changes are passed on as well; only a handled mouse release is swallowed.
bool TfrmAboutInfo::eventFilter(QObject *watched, QEvent *event) {
    auto *label = qobject_cast<QLabel *>(watched);
    if (label && (label == lblWeb || label == lblMail)) {
        if (event->type() == QEvent::Enter)
            label->setCursor(Qt::PointingHandCursor);
        else if (event->type() == QEvent::Leave)
            label->unsetCursor();
        else if (event->type() == QEvent::MouseButtonRelease) {
            if (label == lblWeb) {
                ui::services().openUrl(WebSiteAddress());
            } else {
                // The address is read again rather than taken from the label, whose text also
                // contains the caption.
                QString mail = MailAddress();
                if (!mail.startsWith(QLatin1String("mailto:")))
                    mail = QStringLiteral("mailto:") + mail;
                ui::services().openUrl(mail + QStringLiteral("?subject"));
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Builds the console with an input memo above a read-only result memo. The input gets three parts
// of the height and the result two. Running a script leaves the dialog open, so its text can be
// changed and run again.
TDlgZhiXingSQL::TDlgZhiXingSQL(QWidget *parent) : QDialog(parent) {
    setObjectName("DlgZhiXingSQL");
    setWindowTitle(QStringLiteral("项目备注"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 480);
    auto *tabs = new QTabWidget(this);
    // Created without a parent because addTab takes the page over.
    auto *page = new QWidget;
    tabs->addTab(page, QStringLiteral(" SQL语句 "));
    auto *box1 = new QGroupBox(QStringLiteral(" 需要执行的SQL语句 "), page);
    Memo1 = new QPlainTextEdit(box1);
    Memo1->setObjectName("Memo1");
    (new QVBoxLayout(box1))->addWidget(Memo1);
    auto *box2 = new QGroupBox(QStringLiteral(" 执行反馈结果 "), page);
    Memo2 = new QPlainTextEdit(box2);
    Memo2->setObjectName("Memo2");
    Memo2->setReadOnly(true);
    (new QVBoxLayout(box2))->addWidget(Memo2);
    auto *hint =
        new QLabel(QStringLiteral("SQL代码复制->粘贴到上面的文本框中，点执行按纽得到结果"), page);
    auto *pl = new QVBoxLayout(page);
    pl->addWidget(box1, 3);
    pl->addWidget(box2, 2);
    pl->addWidget(hint);
    btnExec = new QPushButton(QStringLiteral("执行"), this);
    btnExec->setObjectName("btnExec");
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName("btnCancel");
    connect(btnExec, &QPushButton::clicked, this, &TDlgZhiXingSQL::Execute);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(tabs);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(btnExec);
    row->addWidget(btnCancel);
    lay->addLayout(row);
}

void TDlgZhiXingSQL::Execute() {
    const QString text = Memo1->toPlainText();
    // Blank input returns early and leaves the previous result on display.
    if (text.trimmed().isEmpty())
        return;
    try {
        // Whatever the text holds runs as typed, inside a transaction so that a script that
        // fails half-way leaves the database as it was.
        db::Transaction t;
        db::Connection::current().execScript(text);
        // Commit comes before the success text, so an error raised by the commit itself reaches
        // the handler and is shown instead.
        t.commit();
        Memo2->setPlainText(QStringLiteral("语句执行成功！"));
    } catch (const db::DbError &e) {
        // The engine's message is shown unchanged, since whoever types SQL needs its exact words.
        // Other exception types are not caught here.
        Memo2->setPlainText(e.message());
    }
}

void ShowSqlConsole(QWidget *parent) {
    // The console checks the operator itself, whatever opened it.
    if (!session().isSuperUser()) {
        // The refusal comes before the dialog is created, so nothing has to be released.
        ui::ShowMess(QStringLiteral("只有系统管理员（000）可以使用SQL语句执行窗口！"),
                     ui::mkWarning);
        return;
    }
    auto *dlg = new TDlgZhiXingSQL(parent);
    ui::DispFormPos(dlg, 1);
    // Do not use dlg after this call: with WA_DeleteOnClose it may already be gone.
    ui::services().execDialog(dlg);
}

void ShowAboutBox(QWidget *parent) {
    auto *dlg = new TfrmAboutInfo(parent);
    ui::DispFormPos(dlg, 1);
    ui::services().execDialog(dlg);
}

// Until this has run, the three tools have no opener from here. The main window arrives as an
// argument at each call, so it need not exist yet at registration.
void registerShellWindows() {
    actions::setToolOpener(actions::Tool::SqlConsole, [](QWidget *main) { ShowSqlConsole(main); });
    actions::setToolOpener(actions::Tool::About, [](QWidget *main) { ShowAboutBox(main); });
    actions::setToolOpener(actions::Tool::Desktop, [](QWidget *main) {
        // Without a main window or an MDI area inside it there is nowhere to put the desktop, and
        // the action does nothing.
        QMdiArea *area = main ? main->findChild<QMdiArea *>() : nullptr;
        if (!area)
            return;
        for (QMdiSubWindow *w : area->subWindowList()) {
            // The open desktop is recognised by the type of its inner widget. Bringing it to the
            // front keeps a second click from adding another copy.
            if (qobject_cast<TFrmBtnImage *>(w->widget())) {
                area->setActiveSubWindow(w);
                w->showMaximized();
                return;
            }
        }
        // The area takes over the new subwindow, which in turn owns the picture widget.
        QMdiSubWindow *sub = area->addSubWindow(new TFrmBtnImage);
        // Set on the frame as well as on the widget inside it, so closing the desktop removes the
        // subwindow from the list searched above and the next call builds a new one.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->showMaximized();
    });
}
