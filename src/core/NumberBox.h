#pragma once

#include <QDoubleSpinBox>

#include <optional>

// A number box of a record or document. It shows a value at its decimals, yet gives back the value
// it was loaded with, exactly, until the box is changed: a save that changes nothing else writes
// every price, limit and amount back as it was stored (1.2345 stays 1.2345 in a box of two
// decimals), while a value the operator types is taken as typed.
class TNumberBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit TNumberBox(QWidget *parent = nullptr);

    // Shows value and remembers it as stored.
    void setStoredValue(double value);
    // The stored value while the box still holds it, otherwise the box's value.
    double storedValue() const;

private:
    std::optional<double> stored_;
};
