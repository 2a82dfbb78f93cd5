#pragma once

#include <QDate>
#include <QWidget>

class QCheckBox;
class QDateEdit;

// A date picker with a check box: the date counts only while the box is ticked, so a filter can
// show a date without applying it.
class TCheckDatePicker : public QWidget {
    Q_OBJECT
public:
    explicit TCheckDatePicker(QWidget *parent = nullptr);

    QDate date() const;
    void setDate(const QDate &date);
    bool checked() const;
    void setChecked(bool on);

    QCheckBox *checkBox() const { return check_; }
    QDateEdit *dateEdit() const { return edit_; }

private:
    QCheckBox *check_;
    QDateEdit *edit_;
};
