#pragma once

#include "platform/report/ReportModel.h"

#include <QByteArray>
#include <QString>

namespace report {

// The template file format: XML with a format name and a version. Only values that differ from
// the defaults are written, attributes this program does not know are written back unchanged,
// so a file saved, loaded and saved again is byte-identical.
constexpr int TemplateFormatVersion = 1;

enum class LoadStatus { Ok, Missing, NotOurFormat, NewerVersion, Unreadable };

struct LoadResult {
    LoadStatus status = LoadStatus::Ok;
    QString message; // empty for Ok and Missing
};

QByteArray templateToXml(const Template &t);
// Parses a template; on any status but Ok the template is left empty.
LoadResult templateFromXml(const QByteArray &xml, Template &out, const QString &fileName = {});

// A missing file gives an empty template and status Missing (no message).
LoadResult loadTemplate(const QString &fileName, Template &out);
// Writes to a temporary file first, keeps the previous file as fileName + ".bak" and then puts
// the new one in place. False with a message when the folder cannot be written.
bool saveTemplate(const QString &fileName, const Template &t, QString *error = nullptr);

} // namespace report
