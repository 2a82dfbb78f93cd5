#pragma once

#include "trade/DocumentForm.h"

#include <QPointer>

// 生产入库管理: finished goods received from a production department ("SCD").
class TFrmInShenChanDeptGl : public TDocumentForm {
    Q_OBJECT
public:
    explicit TFrmInShenChanDeptGl(QWidget *parent = nullptr);

    static TDocumentDescription makeDescription();
};

extern QPointer<TFrmInShenChanDeptGl> FrmInShenChanDeptGl;
