#include "core/NumberBox.h"

TNumberBox::TNumberBox(QWidget *parent) : QDoubleSpinBox(parent) {
    // Any change of the value, typed or set, lets go of the stored one.
    connect(this, &QDoubleSpinBox::valueChanged, this, [this] { stored_.reset(); });
}

void TNumberBox::setStoredValue(double value) {
    setValue(value);
    stored_ = value;
}

double TNumberBox::storedValue() const {
    return stored_ ? *stored_ : value();
}
