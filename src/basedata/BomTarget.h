#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QVariant>

class QWidget;

// What the bill-of-materials picker may do to the window that opened it: the material
// requirement analysis (pick mode 0) takes the finished good into its header; the assembly and
// disassembly forms (modes 1 and 2) take it into their product header and have their material
// lines replaced by the components. The picker goes through this surface only, never through a
// window reference, so any window (or a test) can serve.
class IBomTarget {
public:
    virtual ~IBomTarget() = default;

    virtual QWidget *targetWidget() = 0;
    // Sets a header control by its name (cbeMBcode, edtCode, cbeGoodCode, cePrice, dtpRQ1, …,
    // and ProductAddress, the product's origin kept by the assembly forms) as typed input would,
    // so the target's own change rules run. Date boxes take a QDate; an invalid one leaves the box
    // unticked (set to today). False when the target has no such control.
    virtual bool setHeaderValue(const QString &name, const QVariant &value) = 0;
    virtual QVariant headerValue(const QString &name) const = 0;

    // The material lines (modes 1 and 2): all of them removed, or one appended and posted with
    // the values assigned in the order given.
    virtual void removeMaterialLines() = 0;
    virtual void appendMaterialLine(const db::Params &values) = 0;
};
