#pragma once

#include "inventory/AssemblyForm.h"

#include <QPointer>

// 货品组装管理: materials leave the materials depot and one finished good enters the finished-goods
// depot ("ZZD").
class TfrmInZuZhuangDeptGL : public TAssemblyForm {
    Q_OBJECT
public:
    explicit TfrmInZuZhuangDeptGL(QWidget *parent = nullptr);

    static TDocumentDescription makeDescription();
};

extern QPointer<TfrmInZuZhuangDeptGL> frmInZuZhuangDeptGL;
