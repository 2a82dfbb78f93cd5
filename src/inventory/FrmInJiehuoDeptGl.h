#pragma once

#include "trade/DocumentForm.h"

#include <QPointer>

// 其他入库管理: goods received from a partner outside trade, e.g. borrowed goods ("JRD").
class TFrmInJiehuoDeptGl : public TDocumentForm {
    Q_OBJECT
public:
    explicit TFrmInJiehuoDeptGl(QWidget *parent = nullptr);

    static TDocumentDescription makeDescription();
};

extern QPointer<TFrmInJiehuoDeptGl> FrmInJiehuoDeptGl;
