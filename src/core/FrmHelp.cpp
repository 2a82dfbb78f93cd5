/*
 * Turns a window or an action number into a page name with an optional "#" section, and shows that
 * page in a single help window. HelpPageFor finds the page for a window, partly through
 * HelpPageOfAction, and ShowHelp checks that the contents page exists, creates the window if
 * needed and hands the name to showPage. The file-local FrmHelp pointer is the shared state: it
 * turns null when the window is destroyed, and the next ShowHelp builds a new one.
 */
#include "core/FrmHelp.h"

#include "core/ActionRegistry.h"
#include "core/Session.h"
#include "core/WindowDispatch.h"
#include "platform/ui/Services.h"
#include "platform/ui/WindowPlacement.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString Contents = QStringLiteral("index.html");

QPointer<TFrmHelp> FrmHelp;

} // namespace

// The manual has one page per menu; each window's section is named after its action.
QString HelpPageOfAction(int number) {
    static const char *const pages[] = {nullptr,         "system.html", "basedata.html",
                                        "purchase.html", "sales.html",  "inventory.html",
                                        "reports.html",  "funds.html",  "analysis.html"};
    // The hundreds of an action number pick the menu: 302 / 100 is 3, which gives
    // "purchase.html#a302". Slot 0 of the table only fills the gap, and the range test below keeps
    // numbers under 100 or from 900 up out of the table.
    const int menu = number / 100;
    if (menu < 1 || menu > 8)
        return Contents;
    return QString::fromLatin1(pages[menu]) + QStringLiteral("#a%1").arg(number);
}

QString HelpFolder() {
    return session().ProgramFolder + QStringLiteral("help/");
}

// Walks from the window up through its parents, and the nearest one that gives an answer wins, so
// a child without an action of its own gets its opener's section. The help window answers with its
// current page, so asking for help there keeps the place. A null window skips the loop and gets
// the contents.
QString HelpPageFor(const QWidget *window) {
    for (const QWidget *w = window; w; w = w->parentWidget()) {
        if (w == MainWindow())
            return Contents;
        if (const auto *help = qobject_cast<const TFrmHelp *>(w))
            return help->currentPage();
        const actions::ActionInfo *info =
            actions::findByClass(QString::fromLatin1(w->metaObject()->className()));
        if (info)
            return HelpPageOfAction(info->number);
    }
    return Contents;
}

bool ShowHelp(const QString &page) {
    const QString contents = HelpFolder() + Contents;
    if (!QFileInfo::exists(contents)) {
        ui::ShowMess(
            QStringLiteral("找不到帮助文件：%1\n请把程序自带的 help 文件夹放在程序文件夹中。")
                .arg(QDir::toNativeSeparators(contents)),
            ui::mkWarning);
        return false;
    }
    // The pointer is null before the first use and again after the window has closed. Only a new
    // window is centred, so one that the user has moved stays where it is.
    const bool created = !FrmHelp;
    if (created) {
        FrmHelp = new TFrmHelp(MainWindow());
        ui::centreOn(FrmHelp, ui::openingArea(MainWindow()));
    }
    if (!FrmHelp->showPage(page))
        return false;
    dispatch::showExisting(FrmHelp);
    return true;
}

TFrmHelp::TFrmHelp(QWidget *parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmHelp"));
    setWindowTitle(QStringLiteral("帮助 - ") + ProductTitle);
    // Closing by button, shortcut or title bar destroys the window, which is what resets the
    // FrmHelp pointer. Without this, closing would only hide it.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(ui::sizeOnScreen(this, QSize(960, 720)));

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto button = [bar](const char *name, const char *caption, const char *icon) {
        QAction *a =
            bar->addAction(QIcon::fromTheme(QString::fromLatin1(icon)), QString::fromUtf8(caption));
        auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(a));
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    tbContents = button("tbContents", "目录", "go-home");
    tbBack = button("tbBack", "后退", "go-previous");
    tbForward = button("tbForward", "前进", "go-next");
    bar->addSeparator();
    tbClose = button("tbClose", "关闭", "window-close");

    Browser = new QTextBrowser(this);
    Browser->setObjectName(QStringLiteral("Browser"));
    // Links between the pages stay in this window; the manual links to nothing outside.
    Browser->setOpenExternalLinks(false);
    Browser->setSearchPaths({HelpFolder()});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(Browser, 1);

    tbBack->setEnabled(false);
    tbForward->setEnabled(false);
    connect(tbContents, &QToolButton::clicked, this, [this] { showPage(Contents); });
    connect(tbBack, &QToolButton::clicked, Browser, &QTextBrowser::backward);
    connect(tbForward, &QToolButton::clicked, Browser, &QTextBrowser::forward);
    connect(tbClose, &QToolButton::clicked, this, &QWidget::close);
    connect(Browser, &QTextBrowser::backwardAvailable, tbBack, &QWidget::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, tbForward, &QWidget::setEnabled);
    // This also runs when a link or the back and forward buttons change the page, so the title
    // follows the reader.
    connect(Browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = Browser->documentTitle();
        setWindowTitle(QStringLiteral("帮助 - ") + (title.isEmpty() ? ProductTitle : title));
    });
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &QWidget::close);
}

bool TFrmHelp::showPage(const QString &page) {
    const QString folder = HelpFolder();
    // Splits "purchase.html#a302" into the file "purchase.html" and the anchor "a302"; without a
    // "#" the whole text is the file. If the file is empty or missing, the contents page takes its
    // place and the anchor is dropped, since it belonged to the other page.
    const qsizetype hash = page.indexOf(QLatin1Char('#'));
    QString file = hash < 0 ? page : page.left(hash);
    QString anchor = hash < 0 ? QString() : page.mid(hash + 1);
    if (file.isEmpty() || !QFileInfo::exists(folder + file)) {
        file = Contents;
        anchor.clear();
    }
    if (!QFileInfo::exists(folder + file))
        return false;
    QUrl url = QUrl::fromLocalFile(folder + file);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    // Fragments are removed before comparing, so a request for "purchase.html#a302" while
    // "purchase.html#a301" is open counts as the same page and scrolls to the section.
    if (Browser->source().adjusted(QUrl::RemoveFragment) == url.adjusted(QUrl::RemoveFragment) &&
        !anchor.isEmpty())
        Browser->scrollToAnchor(anchor);
    Browser->setSource(url);
    return true;
}

QString TFrmHelp::currentPage() const {
    const QUrl source = Browser->source();
    // Only the file name is kept, without the folder, because showPage puts HelpFolder() in front
    // again. Before a page has loaded the name is empty and the contents page is returned.
    QString page = QFileInfo(source.toLocalFile()).fileName();
    if (page.isEmpty())
        return Contents;
    if (source.hasFragment())
        page += QLatin1Char('#') + source.fragment();
    return page;
}
