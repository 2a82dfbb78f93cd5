#pragma once

#include "trade/DocumentForm.h"

#include <QPointer>

// 外协代加工出库管理: processed goods delivered back to the client ("DCD").
class TfrmOutDaiGongDeptGL : public TDocumentForm {
    Q_OBJECT
public:
    explicit TfrmOutDaiGongDeptGL(QWidget *parent = nullptr);

    static TDocumentDescription makeDescription();
};

extern QPointer<TfrmOutDaiGongDeptGL> frmOutDaiGongDeptGL;
