/*
 * Builds the preview window around a Report whose pages have already been laid out, and passes the
 * user's choices on to the page view, the printer or an export function. Every page change goes
 * through showPage, which keeps the view, the page box and the navigation buttons in step. The
 * zoom box drives the view through zoomChanged, and the scroll area reports its size for the fit
 * modes. After a design session the report is prepared again and refresh reloads all that depends
 * on its pages.
 */
#include "platform/report/PreviewDialog.h"

#include "platform/report/PageView.h"
#include "platform/report/Report.h"
#include "platform/report/ReportExport.h"
#include "platform/ui/Services.h"
#include "platform/ui/WindowPlacement.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QDir>
#include <QMenu>
#include <QRegularExpression>
#include <QPrintDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {

namespace {

// The values serve as indexes into exportEntries, so both must keep the same order.
enum ExportKind { exPdf, exPng, exText, exHtml, exRtf };

// The caption goes into the export menu, the filter into the save dialog, and the suffix onto the
// proposed file name.
struct ExportEntry {
    ExportKind kind;
    const char *caption;
    const char *filter;
    const char *suffix;
};
const ExportEntry exportEntries[] = {
    {exPdf, "PDF 文件", "PDF 文件 (*.pdf)", "pdf"},
    {exPng, "图片文件 (PNG)", "PNG 图片 (*.png)", "png"},
    {exText, "文本文件", "文本文件 (*.txt)", "txt"},
    {exHtml, "HTML 文件", "HTML 文件 (*.htm *.html)", "htm"},
    {exRtf, "RTF 文件", "RTF 文件 (*.rtf)", "rtf"},
};

// The scroll area tells the page view how large its viewport is, for the fit modes.
class PreviewScroll : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    // Null until the dialog has created its page view; resize events before that are ignored.
    PageView *view = nullptr;

protected:
    void resizeEvent(QResizeEvent *e) override {
        // The base class goes first, so that the viewport size is read after its own handling of
        // the resize.
        QScrollArea::resizeEvent(e);
        if (view)
            view->setViewportSize(viewport()->size());
    }
};

// Adds a button to the bar and returns it for connecting. The bar wraps it in an action of its
// own, which is what hides or shows it.
QToolButton *button(QToolBar *bar, const char *name, const QString &text, const char *icon) {
    auto *b = new QToolButton(bar);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(text);
    b->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addWidget(b);
    return b;
}

} // namespace

// Expects report to outlive the dialog and to have been prepared, since the constructor already
// reads its pages.
PreviewDialog::PreviewDialog(Report &report, QWidget *parent) : QDialog(parent), report_(report) {
    setObjectName(QStringLiteral("PreviewDialog"));
    setWindowTitle(QStringLiteral("打印预览"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(ui::sizeOnScreen(this, QSize(1000, 760)));

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    auto *tbPrint = button(bar, "tbPrint", QStringLiteral("打印"), "document-print");
    auto *tbExport = button(bar, "tbExport", QStringLiteral("导出"), "document-save-as");
    auto *menu = new QMenu(tbExport);
    // The kind is copied into each handler, because the loop variable is gone by the time the menu
    // is used.
    for (const auto &e : exportEntries)
        connect(menu->addAction(QString::fromUtf8(e.caption)), &QAction::triggered, this,
                [this, kind = e.kind] { exportAs(kind); });
    tbExport->setMenu(menu);
    tbExport->setPopupMode(QToolButton::InstantPopup);
    // Offered when the caller allows designing and a designer is installed; without one
    // Report::design would just open another preview.
    auto *tbDesign = button(bar, "tbDesign", QStringLiteral("设计"), "document-edit");
    // A widget in a tool bar is shown and hidden through its action.
    for (QAction *a : bar->actions())
        if (bar->widgetForAction(a) == tbDesign)
            a->setVisible(report_.designAllowed() && hasDesignerHook());
    bar->addSeparator();
    tbFirst_ = button(bar, "tbFirst", QStringLiteral("首页"), "go-first");
    tbPrior_ = button(bar, "tbPrior", QStringLiteral("上页"), "go-previous");
    edtPage_ = new QSpinBox(bar);
    edtPage_->setObjectName(QStringLiteral("edtPage"));
    bar->addWidget(edtPage_);
    lblPages_ = new QLabel(bar);
    lblPages_->setObjectName(QStringLiteral("lblPages"));
    bar->addWidget(lblPages_);
    tbNext_ = button(bar, "tbNext", QStringLiteral("下页"), "go-next");
    tbLast_ = button(bar, "tbLast", QStringLiteral("末页"), "go-last");
    bar->addSeparator();
    cbbZoom_ = new QComboBox(bar);
    cbbZoom_->setObjectName(QStringLiteral("cbbZoom"));
    for (int z : {50, 75, 100, 125, 150, 200, 300, 400})
        cbbZoom_->addItem(QStringLiteral("%1%").arg(z));
    cbbZoom_->addItem(QStringLiteral("页宽"));
    cbbZoom_->addItem(QStringLiteral("整页"));
    bar->addWidget(cbbZoom_);
    bar->addSeparator();
    auto *tbClose = button(bar, "tbClose", QStringLiteral("关闭"), "window-close");

    auto *scroll = new PreviewScroll(this);
    scroll->setObjectName(QStringLiteral("ScrollBox1"));
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette desk = scroll->palette();
    desk.setColor(QPalette::Window, PageView::deskColor());
    scroll->setPalette(desk);
    scroll->viewport()->setAutoFillBackground(true);
    // Created without a parent, since setWidget hands it to the scroll area, which then owns it.
    view_ = new PageView;
    scroll->view = view_;
    scroll->setWidget(view_);

    lblWarnings_ = new QLabel(this);
    lblWarnings_->setObjectName(QStringLiteral("lblWarnings"));

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(bar);
    lay->addWidget(scroll, 1);
    lay->addWidget(lblWarnings_);

    // The handlers don't check the page number, because showPage brings it into range.
    connect(tbFirst_, &QToolButton::clicked, this, [this] { showPage(1); });
    connect(tbPrior_, &QToolButton::clicked, this, [this] { showPage(currentPage() - 1); });
    connect(tbNext_, &QToolButton::clicked, this, [this] { showPage(currentPage() + 1); });
    connect(tbLast_, &QToolButton::clicked, this, [this] { showPage(report_.pages().count()); });
    connect(edtPage_, &QSpinBox::valueChanged, this, [this](int v) { showPage(v); });
    connect(cbbZoom_, &QComboBox::currentIndexChanged, this, [this] { zoomChanged(); });
    connect(tbPrint, &QToolButton::clicked, this, [this] { print(); });
    connect(tbDesign, &QToolButton::clicked, this, [this] { design(); });
    connect(tbClose, &QToolButton::clicked, this, &QDialog::reject);

    // The signals are connected by now, so this already runs zoomChanged, with no pages in the
    // view yet. refresh then loads the pages, and the last call applies the fit to them.
    cbbZoom_->setCurrentText(QStringLiteral("页宽"));
    refresh();
    zoomChanged();
}

// Reloads everything taken from the report's pages and goes back to page 1. It has to run after
// each prepare made while the dialog is open.
void PreviewDialog::refresh() {
    const PageList &pages = report_.pages();
    // The address stays the same from one prepare to the next, but the call is still needed: it
    // resets the view's index and discards the picture of the old page.
    view_->setPages(&pages);
    // An empty report still gets the valid range 1 to 1, while the label shows 0 pages.
    const int n = std::max(1, pages.count());
    // A new range can change the value, which would call showPage halfway through the refresh.
    edtPage_->blockSignals(true);
    edtPage_->setRange(1, n);
    edtPage_->blockSignals(false);
    lblPages_->setText(QStringLiteral(" / %1 ").arg(pages.count()));
    if (pages.warnings.isEmpty()) {
        lblWarnings_->hide();
    } else {
        // The label has room for the count and the first warning; the tooltip lists them all.
        lblWarnings_->setText(QStringLiteral("  报表中有 %1 处错误，显示为 #ERR：%2")
                                  .arg(pages.warnings.size())
                                  .arg(pages.warnings.front()));
        lblWarnings_->setToolTip(pages.warnings.join(QLatin1Char('\n')));
        lblWarnings_->show();
    }
    showPage(1);
}

int PreviewDialog::currentPage() const {
    return view_->page() + 1;
}

// Brings the number into range, so 7 of 5 pages shows page 5 and 0 shows page 1. In an empty
// report the number is 1 and all four buttons are off, as 1 > 1 and 1 < 0 both fail.
void PreviewDialog::showPage(int page) {
    const int n = report_.pages().count();
    if (n == 0)
        page = 1;
    page = std::clamp(page, 1, std::max(1, n));
    view_->setPage(page - 1);
    // setValue would otherwise signal valueChanged and enter this method again.
    edtPage_->blockSignals(true);
    edtPage_->setValue(page);
    edtPage_->blockSignals(false);
    tbFirst_->setEnabled(page > 1);
    tbPrior_->setEnabled(page > 1);
    tbNext_->setEnabled(page < n);
    tbLast_->setEnabled(page < n);
}

// The box isn't editable, so a text that is not among its entries leaves the zoom as it is.
void PreviewDialog::setZoomText(const QString &text) {
    cbbZoom_->setCurrentText(text);
}

// Tells the entries apart by their text, so the two fit captions must match those added in the
// constructor. Others lose their percent sign and are read as a number: "75%" becomes 75.
void PreviewDialog::zoomChanged() {
    const QString t = cbbZoom_->currentText();
    if (t == QStringLiteral("页宽"))
        view_->setFit(PageView::Fit::Width);
    else if (t == QStringLiteral("整页"))
        view_->setFit(PageView::Fit::WholePage);
    else
        view_->setZoom(QString(t).remove(QLatin1Char('%')).toDouble());
}

void PreviewDialog::print() {
    const PageList &pages = report_.pages();
    if (pages.empty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dlg(&printer, this);
    dlg.setMinMax(1, pages.count());
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (ui::services().execDialog(&dlg) != QDialog::Accepted)
        return;
    // Both stay 0 unless the dialog chose a page range or the current page. Page numbers are
    // 1-based here, as in currentPage.
    int from = 0, to = 0;
    if (printer.printRange() == QPrinter::PageRange) {
        from = printer.fromPage();
        to = printer.toPage();
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        from = to = currentPage();
    }
    if (!printPages(pages, printer, from, to))
        ui::ShowMess(QStringLiteral("打印失败，请检查打印机。"), ui::mkError);
}

void PreviewDialog::exportAs(int kind) {
    const ExportEntry &e = exportEntries[kind];
    // The file is named after what it holds (the document number, the report's title), not
    // after the template; characters a file name cannot hold give way.
    QString base = report_.exportName().trimmed();
    // A run of such characters becomes one underscore: "A/1 B: C" turns into "A_1_B_C". If no name
    // is left, the template's file name is used, then a fixed word.
    base.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|\\s]+")), QStringLiteral("_"));
    if (base.isEmpty())
        base = QFileInfo(report_.fileName()).completeBaseName();
    if (base.isEmpty())
        base = QStringLiteral("报表");
    const QString file = ui::services().saveFileName(
        this, QStringLiteral("导出"), base + QLatin1Char('.') + QString::fromLatin1(e.suffix),
        QString::fromUtf8(e.filter));
    // No name means that the user cancelled, so nothing is written or reported.
    if (file.isEmpty())
        return;
    const PageList &pages = report_.pages();
    // Filled by the export functions; if a failure leaves it empty, a general message naming the
    // file is shown.
    QString error;
    bool ok = false;
    switch (e.kind) {
    case exPdf:
        ok = exportPdf(pages, file, &error);
        break;
    case exPng:
        ok = exportImages(pages, file, 150, nullptr, &error);
        break;
    case exText:
        ok = exportText(pages, file, &error);
        break;
    case exHtml:
        ok = exportHtml(pages, file, &error);
        break;
    case exRtf:
        ok = exportRtf(pages, file, &error);
        break;
    }
    if (!ok) {
        ui::ShowMess(error.isEmpty() ? QStringLiteral("文件“%1”无法写入").arg(file) : error,
                     ui::mkError);
        return;
    }
    ui::ShowMess(QStringLiteral("已导出到：%1").arg(QDir::toNativeSeparators(file)),
                 ui::mkInformation);
}

// The designer may have changed the template, so the pages are laid out again before refresh reads
// them.
void PreviewDialog::design() {
    report_.design(this);
    report_.prepare();
    refresh();
}

} // namespace report
