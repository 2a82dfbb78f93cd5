#pragma once

#include "trade/DocumentForm.h"

#include <QPointer>

// 其他出库管理: goods handed to a partner outside trade, e.g. borrowed goods returned ("JCD").
class TFrmOutJieHuoDeptGl : public TDocumentForm {
    Q_OBJECT
public:
    explicit TFrmOutJieHuoDeptGl(QWidget *parent = nullptr);

    static TDocumentDescription makeDescription();
};

extern QPointer<TFrmOutJieHuoDeptGl> FrmOutJieHuoDeptGl;
