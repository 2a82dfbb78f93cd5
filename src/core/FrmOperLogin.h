#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

// The login window: operator code and password, three retries. At start-up a cancel or a fourth
// failure ends the program; at a re-login they leave the previous operator logged in.
class TfrmOperLogin : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOperLogin(QWidget *parent = nullptr);

    bool ReLogin = false;
    // True when the start-up login gave up: the program ends.
    bool Terminated() const { return terminated_; }
    // True once the window has closed itself through one of its buttons.
    bool Finished() const { return closing_; }

    QLabel *Label5;
    QLineEdit *edtOperCode;
    QLineEdit *edtOperName;
    QLineEdit *edtPassWord;
    QPushButton *btnOk;
    QPushButton *btnCancel;

    void btnOkClick();
    void btnCancelClick();

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void lookupName();
    bool operatorDisabled(const QString &code);
    void finish(int result);

    int failures_ = 0;
    bool terminated_ = false;
    bool closing_ = false;
};

extern QPointer<TfrmOperLogin> frmOperLogin;

// Shows the login modally. True when an operator logged in; false at start-up means the program
// ends, false at a re-login means nothing changed.
bool ShowLogin(bool reLogin);
