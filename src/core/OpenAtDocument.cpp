#include "core/OpenAtDocument.h"

#include "core/DocKinds.h"
#include "core/DocNumber.h"
#include "core/DocumentSurface.h"
#include "core/DocumentWindows.h"
#include "core/WindowDispatch.h"
#include "platform/ui/Services.h"

#include <QDialog>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

const std::vector<const DocKindInfo *> &drillDownKinds() {
    static const std::vector<const DocKindInfo *> kinds = [] {
        std::vector<const DocKindInfo *> out;
        for (const DocKindInfo &k : docKinds()) {
            const bool cash = k.table == TDocTable::Cash;
            // Of the money documents only payments and receipts settle stock documents; the fund
            // documents have report windows of their own.
            if (k.isNumbered() && (!cash || k.kind == TDocKind::dkSupplierPayment ||
                                   k.kind == TDocKind::dkCustomerReceipt))
                out.push_back(&k);
        }
        return out;
    }();
    return kinds;
}

const DocKindInfo *drillDownKindOfNumber(const QString &number, const QStringList &prefixes) {
    for (const DocKindInfo *k : drillDownKinds()) {
        const QString prefix = QString::fromLatin1(k->prefix);
        if (!prefixes.isEmpty() && !prefixes.contains(prefix))
            continue;
        if (number.startsWith(prefix))
            return k;
    }
    return nullptr;
}

QDate dayOfNumber(const QString &number) {
    const std::optional<TDocNumber> n = TDocNumber::parse(number);
    if (!n)
        return QDate();
    // Only a number of a document kind: letters of another system before a date are no day.
    for (const DocKindInfo &k : docKinds())
        if (k.isNumbered() && n->prefix == QLatin1String(k.prefix))
            return n->day;
    return QDate();
}

namespace {

bool isDrillDownKind(const DocKindInfo &kind) {
    for (const DocKindInfo *k : drillDownKinds())
        if (k == &kind)
            return true;
    return false;
}

// A modal window holding a second instance of a document window: the instance's pickers and
// hand-offs address the instance itself, so the one in the main window is left as it was.
bool showModal(QWidget *source, int action, const QString &number, const QDate &day) {
    auto host = std::make_unique<QDialog>(source);
    IDocumentSurface *surface = documents::createWindow(action, host.get());
    if (!surface)
        return false;
    QPointer<QWidget> form = surface->surfaceWidget();
    form->setParent(host.get(), Qt::Widget);
    form->setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(host.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form);
    host->setWindowTitle(form->windowTitle());
    host->resize(form->size());
    // The window's own 退出 closes (and frees) it; that ends the modal show.
    QObject::connect(form.data(), &QObject::destroyed, host.get(), &QDialog::reject);
    surface->openAtDocument(number, day);
    ui::DispFormPos(host.get(), 1);
    ui::services().execDialog(host.get());
    // The host frees the instance now; it is no longer to be told of that.
    if (form)
        QObject::disconnect(form.data(), nullptr, host.get(), nullptr);
    return true;
}

} // namespace

bool OpenAtDocument(QWidget *source, const DocKindInfo &kind, const QString &number,
                    const QDate &day, TOpenWay way) {
    if (!isDrillDownKind(kind) || !ActionRight(kind.action) || !day.isValid())
        return false;
    if (way == TOpenWay::Modal)
        return showModal(source, kind.action, number, day);
    IDocumentSurface *surface = documents::showWindow(kind.action, MainWindow());
    if (!surface)
        return false;
    surface->openAtDocument(number, day);
    ui::DispFormPos(surface->surfaceWidget(), 1);
    return true;
}
