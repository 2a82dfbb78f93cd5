#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

class QWidget;
struct DocKindInfo;

// Opening the document behind a report row in its entry window, positioned on it.

// How the entry window is shown: the one in the main window, or a modal second instance beside
// it (the settlement windows from their queries).
enum class TOpenWay { InMainWindow, Modal };

// The kinds a report can open: the seventeen stock kinds, the two orders, the two invoices, the
// supplier payment and the customer receipt.
const std::vector<const DocKindInfo *> &drillDownKinds();

// The kind whose number prefix starts the number, among the drill-down kinds and, when prefixes
// is not empty, only those prefixes. Null when none.
const DocKindInfo *drillDownKindOfNumber(const QString &number, const QStringList &prefixes = {});

// The day a document number was drawn (a kind's prefix, yyyymmdd, the counter). Invalid for a
// text that is no number of a document kind or whose date is none.
QDate dayOfNumber(const QString &number);

// Shows the entry window of kind at the document numbered number, listed on day. Nothing
// happens without the right to the window's action, for a kind no report opens, or when the
// window is not part of this build. In the main window the entry window is brought forward or
// created, owned by the main window (closing the report leaves it open with its entries); the
// modal way creates another instance owned by source, shows it until it is closed and frees it.
// True when a window was shown.
bool OpenAtDocument(QWidget *source, const DocKindInfo &kind, const QString &number,
                    const QDate &day, TOpenWay way);
