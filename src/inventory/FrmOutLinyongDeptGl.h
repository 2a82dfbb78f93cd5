#pragma once

#include "trade/DocumentForm.h"

#include <QPointer>

// 库存领用管理: goods a department takes out of a depot for its own use ("LCD").
class TFrmOutLinyongDeptGl : public TDocumentForm {
    Q_OBJECT
public:
    explicit TFrmOutLinyongDeptGl(QWidget *parent = nullptr);

    static TDocumentDescription makeDescription();
};

extern QPointer<TFrmOutLinyongDeptGl> FrmOutLinyongDeptGl;
