// Lib/StringUtils.hpp
//
// Small services over vstring: character replacement, splitting at a delimiter,
// reading "name=value" equalities and lists of them, recognising unsigned
// integer and decimal numerals, and making text safe as a name suffix.
// The functions keep their scratch buffers in function-local statics that are
// reused by every call, so only the results allocate; none of them is
// re-entrant. Bad text is answered with false, never with an exception.
#ifndef LIB_STRINGUTILS_HPP
#define LIB_STRINGUTILS_HPP

#include "Lib/DHMap.hpp"
#include "Lib/Hash.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VString.hpp"

namespace Lib {

class StringUtils {
public:
  /** @b s with every @b from replaced by @b to. */
  static vstring replaceChar(vstring s, char from, char to);

  /** @b s with each of the characters " $ % ' ( ) , . replaced by "_". */
  static vstring sanitizeSuffix(vstring s);

  /**
   * Appends the parts of @b s between delimiters to @b parts (which is not
   * cleared first): k delimiters give k + 1 parts, empty ones included.
   */
  static void splitStr(const char* s, char delimiter, Stack<vstring>& parts);

  /**
   * Reads "left<sign>right". False, with @b left and @b right unchanged, unless
   * @b s holds the sign exactly once; either side may be empty.
   */
  static bool readEquality(const char* s, char eqChar, vstring& left, vstring& right);

  /**
   * Reads equalities separated by @b delimiter into @b pairs, replacing values of
   * names already there. The parts are taken last first, so a name given twice
   * keeps its first value; on failure the pairs after the faulty part are set.
   */
  static bool readEqualities(const char* s, char delimiter, char eqChar,
                             DHMap<vstring, vstring, Hash, Hash>& pairs);

  /** A non-negative integer numeral without sign and without leading zeros. */
  static bool isPositiveInteger(vstring str);

  /** A non-negative decimal numeral: digits with at most one point, a leading
   *  zero only right before the point ("0", "0.5", "12.", "17"). */
  static bool isPositiveDecimal(vstring str);
};

} // namespace Lib

#endif // LIB_STRINGUTILS_HPP
