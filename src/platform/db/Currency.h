#pragma once

#include <QString>

#include <cstdint>

namespace db {

// Money as fixed point: a count of ten-thousandths. Every conversion from a double rounds half to
// even, so sums of stored amounts do not drift. A value or a result outside the range (and a
// value that is not a number) throws DbError rather than wrapping round to a wrong amount.
class Currency {
public:
    constexpr Currency() = default;
    static constexpr Currency fromUnits(std::int64_t tenThousandths) {
        Currency c;
        c.units_ = tenThousandths;
        return c;
    }
    static Currency fromDouble(double value);
    // The largest amount in either direction: 100 billion, far past any document yet well
    // inside what a double holds to the ten-thousandth.
    static constexpr std::int64_t kMaxUnits = 1'000'000'000'000'000;
    // Parses "1,234.5", "-0.25"; false on anything else.
    static bool parse(const QString &text, Currency &out);

    std::int64_t units() const { return units_; }
    double toDouble() const { return double(units_) / 10000.0; }
    QString toString() const; // plain, up to four decimals, no grouping

    Currency operator+(Currency o) const {
        Currency c = *this;
        return c += o;
    }
    Currency operator-(Currency o) const {
        Currency c = *this;
        return c -= o;
    }
    Currency operator-() const { return Currency() - *this; }
    Currency &operator+=(Currency o);
    Currency &operator-=(Currency o);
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
