#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

// The start-up picture with the progress text at its bottom left.
class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *parent = nullptr);

    QLabel *Label1;
    // Shows a progress text and paints it at once: the event loop is not running yet.
    void setProgress(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
};

extern QPointer<TfrmSplash> frmSplash;
