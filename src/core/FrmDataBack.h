#pragma once

#include "core/AdminDialog.h"

#include <QDate>
#include <QPointer>

#include <functional>

class QLineEdit;
class QPushButton;
class QToolButton;
class TRadioGroup;

// "系统备份及恢复": dated backups of the connected database, its restore from a chosen backup,
// and the backup folder and automatic-backup mode that the main window applies on closing.
class TFrmDataBack : public TAdminDialog {
    Q_OBJECT
public:
    explicit TFrmDataBack(QWidget *parent = nullptr);

    void btnOkClick();
    void btnBackupClick();
    void btnRestoreClick();
    void btnSelectPathClick();

    // The day that names a backup.
    std::function<QDate()> Today = [] { return QDate::currentDate(); };
    // Ends the program after a restore when the operator wants to start it again.
    std::function<void()> Restart;

    QLineEdit *edtBackPath;
    QToolButton *btnSelectPath;
    TRadioGroup *rgAutoBackup;
    QPushButton *btnOk, *btnBackup, *btnRestore, *btnClose;

private:
    void restoreFrom(const QString &file);
};

extern QPointer<TFrmDataBack> FrmDataBack;
