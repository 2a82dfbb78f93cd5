#pragma once

#include "platform/report/Layout.h"
#include "platform/report/PageList.h"
#include "platform/report/ReportModel.h"
#include "platform/report/TemplateXml.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <map>

class QObject;
class QWidget;

namespace db {
class DataSet;
}

namespace report {

class Report;

// Opens a template in the report designer. Until one is installed, designing shows the preview.
using DesignerHook = std::function<void(Report &report, QWidget *parent)>;
void setDesignerHook(DesignerHook hook);
bool hasDesignerHook();

// The report component: a template loaded from its file, the data sets bound under their user
// names ("frxDM", "frxDD"), the variables and the value handler of the calling window.
class Report {
public:
    Template &tpl() { return tpl_; }
    const Template &tpl() const { return tpl_; }
    const QString &fileName() const { return fileName_; }

    // A missing file gives an empty report quietly; a file of another format or of a newer
    // version shows its message as a warning and gives an empty report too.
    LoadStatus loadFromFile(const QString &fileName);
    // Saves safely under fileName (empty: the file loaded); a failure shows its message.
    bool saveToFile(const QString &fileName = {});

    void clearVariables();
    void addCategory(const QString &category);
    void addVariable(const QString &name, const QString &value, const QString &category);

    void setDataSet(const QString &userName, const db::DataSet *dataSet,
                    bool currentRowOnly = false);
    void clearDataSets() { dataSets_.clear(); }
    const db::DataSet *dataSet(const QString &userName) const;

    // The handler stops answering once owner is destroyed (owner may be null).
    void setValueHandler(const QObject *owner, ValueHandler handler);
    void clearValueHandler() { setValueHandler(nullptr, nullptr); }

    // Lays the report out anew.
    const PageList &prepare();
    const PageList &pages() const { return pages_; }

    // The name an export proposes for its file: the document number or the window's title.
    // Loading a template clears it; empty, the template's name is proposed.
    void setExportName(const QString &name) { exportName_ = name; }
    const QString &exportName() const { return exportName_; }

    // Whether the preview offers the design button (when a designer is installed).
    void setDesignAllowed(bool on) { designAllowed_ = on; }
    bool designAllowed() const { return designAllowed_; }

    // Prepares and shows the preview modally (through ui::services().execDialog).
    void showPreview(QWidget *parent = nullptr);
    // Opens the designer on this report (the preview while none is installed).
    void design(QWidget *parent = nullptr);

private:
    Template tpl_;
    QString fileName_;
    QString exportName_;
    std::map<QString, DataBinding> dataSets_;
    ValueHandler handler_;
    QPointer<QObject> handlerOwner_;
    bool handlerHasOwner_ = false;
    bool designAllowed_ = false;
    PageList pages_;
};

} // namespace report
