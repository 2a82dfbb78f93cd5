#pragma once

#include <QString>

namespace db {
class DataSet;
}

// What a record editor sees of the list window it edits for: the list's rows, whose current row
// a change-mode editor loads and whose cursor its navigator moves, and a way to show a saved
// record. The editor never reaches the list window itself, so any list (or a test) can serve.
class IMasterRecordList {
public:
    virtual ~IMasterRecordList() = default;
    // The list's query; its current row is the record being changed.
    virtual db::DataSet &records() = 0;
    // Opens the list again with its last statement and stands on the record with this code, or
    // on the first row when the code is not (or no longer) within the list.
    virtual void reopenAt(const QString &code) = 0;
};
