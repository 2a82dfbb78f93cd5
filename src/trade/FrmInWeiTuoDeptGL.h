#pragma once

#include "trade/DocumentForm.h"

#include <QPointer>

// 委托加工入库管理: goods back from an outside processor into a depot ("WRD").
class TfrmInWeiTuoDeptGL : public TDocumentForm {
    Q_OBJECT
public:
    explicit TfrmInWeiTuoDeptGL(QWidget *parent = nullptr);

    static TDocumentDescription makeDescription();
};

extern QPointer<TfrmInWeiTuoDeptGL> frmInWeiTuoDeptGL;
