#pragma once

#include "core/AdminDialog.h"

#include <QPointer>

#include <vector>

class QCheckBox;
class QProgressBar;
class QPushButton;

// "数据清理": deletes the chosen groups of data in one transaction; the super user may also empty
// every document and the opening stock in one step.
class TFrmDataClear : public TAdminDialog {
    Q_OBJECT
public:
    explicit TFrmDataClear(QWidget *parent = nullptr);

    void btnOkClick();
    void btnZeroClick();
    void SelectAll(bool checked);

    // CheckBox1 … CheckBox18 in the order of ClearGroups().
    std::vector<QCheckBox *> boxes;
    QPushButton *btnAll, *btnNone, *btnOk, *btnZero, *btnClose;
    QProgressBar *ProgressBar1;
};

extern QPointer<TFrmDataClear> FrmDataClear;
