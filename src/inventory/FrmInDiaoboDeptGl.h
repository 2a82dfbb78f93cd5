#pragma once

#include "trade/DocumentForm.h"

#include <QPointer>

// 库存调拨管理: goods moved from one depot (cbbDept, kept in F_Client) to another (cbbDepot,
// F_Depot) in one document ("DBD").
class TFrmInDiaoboDeptGl : public TDocumentForm {
    Q_OBJECT
public:
    explicit TFrmInDiaoboDeptGl(QWidget *parent = nullptr);

    static TDocumentDescription makeDescription();
};

extern QPointer<TFrmInDiaoboDeptGl> FrmInDiaoboDeptGl;
