#pragma once

#include "platform/report/PageList.h"

#include <QString>
#include <QStringList>

class QPrinter;

namespace report {

// Every output reads the laid-out pages; none lays out again. Each returns false with a message
// in error when the file cannot be written.
bool exportPdf(const PageList &pages, const QString &fileName, QString *error = nullptr);
// One PNG per page: the file name itself for a single page, otherwise name-1.png, name-2.png…
bool exportImages(const PageList &pages, const QString &fileName, double dpi,
                  QStringList *written = nullptr, QString *error = nullptr);
// Plain text: texts at their columns, rows by their height on the page, pages apart by a form feed.
bool exportText(const PageList &pages, const QString &fileName, QString *error = nullptr);
// HTML with every item at its place on its page.
bool exportHtml(const PageList &pages, const QString &fileName, QString *error = nullptr);
// RTF with each text in a frame at its place on its page.
bool exportRtf(const PageList &pages, const QString &fileName, QString *error = nullptr);

// Prints pages fromPage..toPage (1-based, 0 for all) on a set-up printer.
bool printPages(const PageList &pages, QPrinter &printer, int fromPage = 0, int toPage = 0);

QString textOfPages(const PageList &pages);

} // namespace report
