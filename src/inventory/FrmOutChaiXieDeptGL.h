#pragma once

#include "inventory/AssemblyForm.h"

#include <QPointer>

// 货品拆卸管理: one finished good leaves the finished-goods depot and its materials enter the
// materials depot ("CXD").
class TfrmOutChaiXieDeptGL : public TAssemblyForm {
    Q_OBJECT
public:
    explicit TfrmOutChaiXieDeptGL(QWidget *parent = nullptr);

    static TDocumentDescription makeDescription();
};

extern QPointer<TfrmOutChaiXieDeptGL> frmOutChaiXieDeptGL;
