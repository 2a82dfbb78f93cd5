#pragma once

#include "trade/DocumentForm.h"

#include <QPointer>

// 外协代加工入库管理: a client's materials received into a depot for processing ("DRD").
class TfrmInDaiGongDeptGL : public TDocumentForm {
    Q_OBJECT
public:
    explicit TfrmInDaiGongDeptGL(QWidget *parent = nullptr);

    static TDocumentDescription makeDescription();
};

extern QPointer<TfrmInDaiGongDeptGL> frmInDaiGongDeptGL;
