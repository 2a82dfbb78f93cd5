/*
 * Places a tick box and a calendar date edit side by side and passes the accessors straight to
 * them. The two are independent: setDate leaves the tick alone, and date() returns the shown date
 * even while the box is unticked.
 */
#include "basedata/CheckDatePicker.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>

TCheckDatePicker::TCheckDatePicker(QWidget *parent)
    : QWidget(parent), check_(new QCheckBox(this)), edit_(new QDateEdit(this)) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(check_);
    layout->addWidget(edit_, 1);
    edit_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit_->setCalendarPopup(true);
    setFocusProxy(edit_);
}

QDate TCheckDatePicker::date() const {
    return edit_->date();
}

void TCheckDatePicker::setDate(const QDate &date) {
    edit_->setDate(date);
}

bool TCheckDatePicker::checked() const {
    return check_->isChecked();
}

void TCheckDatePicker::setChecked(bool on) {
    check_->setChecked(on);
}
