#pragma once

#include "reports/ReportDescription.h"

#include <QString>

// What the summaries and details of the payments, receipts and invoices share: which book they
// read, the statements of the two shapes and the descriptions of the four windows of each book.
namespace settlementstats {

enum class Book {
    Payments, // cashPayM / cashPayD: supplier payments (-1), customer receipts (1)
    Invoices, // KPdepotM / KPdepotD: purchase invoices (-1), sales invoices (1)
};

struct Source {
    Book book = Book::Payments;
    int flag = -1; // F_Flag of the headers read: -1 the supplier side, 1 the client side

    bool clients() const { return flag == 1; }
    QString header() const;
    QString lines() const;
};

// The headers of the source grouped by key (as F_name) with their summed amounts; conditions
// (over m, each starting with "and") go before the group clause.
QString summaryStatement(const Source &s, const QString &key, const QString &conditions);
// Every header of the source with each of its lines (one row with empty line columns for a
// header without any), in date order.
QString detailStatement(const Source &s, const QString &conditions);

// The key expressions of the summaries' grouping, item by item.
QStringList groupKeys(const Source &s);

TReportDescription describeSummary(const Source &s);
TReportDescription describeDetail(const Source &s);

} // namespace settlementstats
