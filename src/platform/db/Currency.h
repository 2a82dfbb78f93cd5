#pragma once

#include <QString>

#include <cstdint>

namespace db {

// Money as fixed point: a count of ten-thousandths. Every conversion from a double rounds half to
// even, so sums of stored amounts do not drift.
class Currency {
public:
    constexpr Currency() = default;
    static constexpr Currency fromUnits(std::int64_t tenThousandths) {
        Currency c;
        c.units_ = tenThousandths;
        return c;
    }
    static Currency fromDouble(double value);
    // Parses "1,234.5", "-0.25"; false on anything else.
    static bool parse(const QString &text, Currency &out);

    std::int64_t units() const { return units_; }
    double toDouble() const { return double(units_) / 10000.0; }
    QString toString() const; // plain, up to four decimals, no grouping

    Currency operator+(Currency o) const { return fromUnits(units_ + o.units_); }
    Currency operator-(Currency o) const { return fromUnits(units_ - o.units_); }
    Currency operator-() const { return fromUnits(-units_); }
    Currency &operator+=(Currency o) {
        units_ += o.units_;
        return *this;
    }
    Currency &operator-=(Currency o) {
        units_ -= o.units_;
        return *this;
    }
    // Product with a quantity or rate, rounded half-even to ten-thousandths.
    Currency operator*(double factor) const;
    auto operator<=>(const Currency &) const = default;
    bool isZero() const { return units_ == 0; }

private:
    std::int64_t units_ = 0;
};

// A double rounded half-even to the given decimals (money columns use 4).
double roundHalfEven(double value, int decimals = 4);

} // namespace db
