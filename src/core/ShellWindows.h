#pragma once

#include <QDialog>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The desktop "桌面": a picture filling the main window's client area.
class TFrmBtnImage : public QWidget {
    Q_OBJECT
public:
    explicit TFrmBtnImage(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QImage picture_;
};

// "关于我们".
class TfrmAboutInfo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAboutInfo(QWidget *parent = nullptr);
    QLabel *Label1;
    QLabel *lblWeb;
    QLabel *lblMail;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The super user's SQL console "项目备注": runs the typed statement, which is its purpose.
class TDlgZhiXingSQL : public QDialog {
    Q_OBJECT
public:
    explicit TDlgZhiXingSQL(QWidget *parent = nullptr);
    void Execute();
    QPlainTextEdit *Memo1;
    QPlainTextEdit *Memo2;
    QPushButton *btnExec;
    QPushButton *btnCancel;
};

// Opens the SQL console; refused (with a message) for any operator but "000".
void ShowSqlConsole(QWidget *parent);
void ShowAboutBox(QWidget *parent);

// Registers the desktop, About box and SQL console with the main window's tools.
void registerShellWindows();
