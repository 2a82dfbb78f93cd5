#pragma once

#include "trade/DocumentForm.h"

#include <QPointer>

// 委托加工出库管理: materials sent out of a depot to an outside processor ("WCD").
class TfrmOutWeiTuoDeptGL : public TDocumentForm {
    Q_OBJECT
public:
    explicit TfrmOutWeiTuoDeptGL(QWidget *parent = nullptr);

    static TDocumentDescription makeDescription();
};

extern QPointer<TfrmOutWeiTuoDeptGL> frmOutWeiTuoDeptGL;
