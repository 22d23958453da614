// Kernel/LargeNumerals.hpp
//
// The exact value of a numeral text of any size. The numeral types hold 32
// bits, but a numeral of the input beyond them still denotes one number: in a
// fof or cnf unit it is distinct from every numeral of another value and the
// same as every numeral of its own value. These readers give each value one
// canonical text, by which the signature keys such a numeral, and tell whether
// the value fits the numeral types after all (a fraction of large parts may
// reduce to a small one, a real written with many digits may be a short
// fraction), in which case it is that ordinary numeral.
#ifndef KERNEL_LARGENUMERALS_HPP
#define KERNEL_LARGENUMERALS_HPP

#include "Lib/VString.hpp"

#include "Kernel/NumericConstants.hpp"

namespace Kernel {

namespace LargeNumerals {

/**
 * An integer text, an optional sign and decimal digits: @b canonical becomes
 * the value's text, a minus sign for a negative value and the digits without
 * leading zeros ("0" for zero). False for any other text.
 */
bool canonicalInteger(const vstring& text, vstring& canonical);

/**
 * A fraction of an integer text and a text of decimal digits that is not zero:
 * @b canonical becomes the text of the reduced fraction, "n/d" or "-n/d"
 * ("0/1" for zero), the form RationalConstantType::toString gives. @b fits
 * tells whether that fraction is a RationalConstantType, which @b value then
 * holds. False for other texts.
 */
bool readRational(const vstring& numerator, const vstring& denominator, vstring& canonical, bool& fits,
                  RationalConstantType& value);

/**
 * A real text: an optional sign, digits with an optional point among or
 * after them, and an optional exponent "e" or "E" with an optional sign and
 * digits; at least one digit before the exponent. @b canonical becomes the
 * value in scientific form, the first significant digit, a point and the
 * others when there are others, "e" and the exponent ("1.5e-30", "-7e2",
 * "0.0" for zero): equal values give equal texts, and no real that fits the
 * numeral types has an exponent in its decimal text. @b fits and @b value as
 * for readRational. False for other texts.
 */
bool readReal(const vstring& text, vstring& canonical, bool& fits, RationalConstantType& value);

} // namespace LargeNumerals

} // namespace Kernel

#endif // KERNEL_LARGENUMERALS_HPP
