/*
 * Holds a template with its data sets, variables and value handler, and lays them out into pages.
 * Callers load a template and bind the data first; prepare then gathers these into a LayoutInput
 * and stores the result in pages_, which the preview reads. Designing goes through one hook shared
 * by all reports, with the preview as its substitute.
 */
#include "platform/report/Report.h"

#include "platform/report/PreviewDialog.h"
#include "platform/ui/Services.h"

#include <QObject>

namespace report {

namespace {
// A local static is built on first use, so a hook can be installed even during static
// initialisation.
DesignerHook &designerHook() {
    static DesignerHook hook;
    return hook;
}
} // namespace

void setDesignerHook(DesignerHook hook) {
    designerHook() = std::move(hook);
}
bool hasDesignerHook() {
    return bool(designerHook());
}

LoadStatus Report::loadFromFile(const QString &fileName) {
    // The name is kept whatever the load status, so a later save without a name goes to this file.
    fileName_ = fileName;
    exportName_.clear();
    const LoadResult r = loadTemplate(fileName, tpl_);
    if (!r.message.isEmpty())
        ui::ShowMess(r.message, ui::mkWarning);
    return r.status;
}

bool Report::saveToFile(const QString &fileName) {
    const QString target = fileName.isEmpty() ? fileName_ : fileName;
    QString error;
    if (!saveTemplate(target, tpl_, &error)) {
        ui::ShowMess(error, ui::mkError);
        return false;
    }
    // Changed after a successful save only; a failed one leaves the report tied to its former
    // file.
    fileName_ = target;
    return true;
}

void Report::clearVariables() {
    tpl_.variables.clear();
    tpl_.categories.clear();
}

void Report::addCategory(const QString &category) {
    if (std::find(tpl_.categories.begin(), tpl_.categories.end(), category) ==
        tpl_.categories.end())
        tpl_.categories.push_back(category);
}

void Report::addVariable(const QString &name, const QString &value, const QString &category) {
    // Names match without regard to case; a match keeps its place in the list but takes the new
    // spelling, category and value.
    for (auto &v : tpl_.variables)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0) {
            v = {name, category, value};
            return;
        }
    tpl_.variables.push_back({name, category, value});
}

void Report::setDataSet(const QString &userName, const db::DataSet *dataSet, bool currentRowOnly) {
    // Lower-case keys make user names case-insensitive, and binding a name again replaces the
    // earlier binding.
    dataSets_[userName.toLower()] = {dataSet, currentRowOnly};
}

const db::DataSet *Report::dataSet(const QString &userName) const {
    auto it = dataSets_.find(userName.toLower());
    return it == dataSets_.end() ? nullptr : it->second.dataSet;
}

void Report::setValueHandler(const QObject *owner, ValueHandler handler) {
    handler_ = std::move(handler);
    handlerOwner_ = const_cast<QObject *>(owner);
    // A QPointer is null both for no owner and for a destroyed one; this flag tells prepare which
    // it is.
    handlerHasOwner_ = owner != nullptr;
}

const PageList &Report::prepare() {
    LayoutInput in;
    in.tpl = &tpl_;
    in.dataSets = dataSets_;
    if (handler_ && !(handlerHasOwner_ && handlerOwner_.isNull()))
        in.values = handler_;
    pages_ = layoutReport(in);
    return pages_;
}

void Report::showPreview(QWidget *parent) {
    // Must come before the dialog is built, because its constructor reads the pages.
    prepare();
    PreviewDialog dlg(*this, parent);
    ui::services().execDialog(&dlg);
}

void Report::design(QWidget *parent) {
    if (designerHook())
        designerHook()(*this, parent);
    else
        showPreview(parent);
}

} // namespace report
