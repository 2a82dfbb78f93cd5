#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

// The column chooser ("字段列表"): one check box per grid column, checked for the shown ones.
// OK fills marks with "1" or "0" per column, in list order.
class TFrmDispFieldXZ : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDispFieldXZ(QWidget *parent = nullptr);

    void setColumns(const QStringList &titles, const QList<bool> &visible);
    QStringList marks;

    QListWidget *CheckListBox1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

private:
    void BitBtn1Click();
};
