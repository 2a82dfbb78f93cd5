#pragma once

#include "core/AdminDialog.h"

#include <QPointer>

#include <vector>

class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;

// "本期数据结转": closes the period up to the chosen day (core/CarryForward), ticking off its
// stages as the run passes them.
class TFrmAccountBeg : public TAdminDialog {
    Q_OBJECT
public:
    explicit TFrmAccountBeg(QWidget *parent = nullptr);

    void btnOkClick();

    QDateEdit *dtpDate;
    // The marks beside the six stages, Image1 … Image6.
    std::vector<QLabel *> marks;
    QPushButton *btnOk, *btnClose;
    QProgressBar *ProgressBar1;
};

extern QPointer<TFrmAccountBeg> FrmAccountBeg;
