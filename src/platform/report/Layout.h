#pragma once

#include "platform/report/PageList.h"
#include "platform/report/ReportModel.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <map>

namespace db {
class DataSet;
}

namespace report {

// A data set as a report sees it: all its rows, or only the row under its cursor (a document
// printed from a list of documents).
struct DataBinding {
    const db::DataSet *dataSet = nullptr;
    bool currentRowOnly = false;
};

// Answers a variable at print time: value holds the declared value (or is invalid for a name
// the template does not declare) and may be changed; leaving it unchanged keeps it.
using ValueHandler = std::function<void(const QString &name, QVariant &value)>;

struct LayoutInput {
    const Template *tpl = nullptr;
    std::map<QString, DataBinding> dataSets; // keyed by the lower-case user name ("frxdm")
    ValueHandler values;
};

// Lays the report out into pages. Never shows anything: faulty expressions print #ERR and add
// a warning to the result.
PageList layoutReport(const LayoutInput &input);

} // namespace report
