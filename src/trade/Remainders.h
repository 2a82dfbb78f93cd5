#pragma once

#include <QString>

#include <map>

struct TDocumentDescription;
namespace db {
class DataSet;
}

// What a document's lines take of another document: a settlement line takes part of a stock
// document's unsettled remainder, a receipt or delivery line part of an order's outstanding
// quantity, a processing line part of what an issue or a client's materials still owe. The
// window notes the remainder each line was offered (when a picker, a hand-off or the clerk put
// the line there, or when an existing document is opened for change); the save reads it again
// under the write lock, and stops where another workstation has taken part of it meanwhile and
// the lines now take more than is left. A line that knowingly takes more than it was offered is
// left alone, as before.
namespace remainders {

// The remainders one document's lines were offered, by key.
using TOffered = std::map<QString, double>;

// The key of what line pos takes (the document it names, and for goods lines the goods); empty
// when the line takes nothing of another document.
QString keyOf(const TDocumentDescription &d, const db::DataSet &lines, int pos);

// What is left now of key for the document numbered code, its own saved lines left out. The
// referred document must exist: a missing one throws the refusal that names it.
double leftOf(const TDocumentDescription &d, const QString &key, const QString &code);

// Notes what is left of the key of line pos unless it was noted already.
void note(const TDocumentDescription &d, const db::DataSet &lines, int pos, const QString &code,
          TOffered &offered);

// In the save's transaction, before anything is written: every key the lines take is read
// again; one another workstation took part of since it was offered, and of which the lines
// now take more than is left, throws the refusal that says what is left. After the message the
// first line of that key takes what is left, and that is what it was offered.
void check(const TDocumentDescription &d, db::DataSet &lines, const QString &code,
           TOffered &offered);

} // namespace remainders
