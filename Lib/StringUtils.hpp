// Lib/StringUtils.hpp
//
// Small services over vstring: character replacement, splitting at a delimiter,
// reading "name=value" equalities and lists of them, recognising unsigned
// integer and decimal numerals, making text safe as a name suffix, the
// escape that every printer and message applies to text taken from the input
// (names, file names, option names and values), so that such text can never
// start a line of the output, and the writing of any bytes as the body of a
// TPTP quoted atom or distinct object: as TPTP writes it, with each byte that
// TPTP text cannot hold as \xHH.
// The functions keep their scratch buffers in function-local statics that are
// reused by every call, so only the results allocate; none of them is
// re-entrant. Bad text is answered with false, never with an exception.
#ifndef LIB_STRINGUTILS_HPP
#define LIB_STRINGUTILS_HPP

#include <iosfwd>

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

  /**
   * The number of bytes of the character at @b s[i] that would start or break a
   * line: a control character (below 32, or 127) is one byte, a Unicode line
   * end in UTF-8 (U+0085, U+2028, U+2029) two or three; 0 for any other.
   */
  static size_t controlCharacterLength(const vstring& s, size_t i);

  /** The index of the first control character or Unicode line end of @b s, or vstring::npos. */
  static size_t findControlCharacter(const vstring& s);

  /**
   * @b s with every control character and Unicode line end written as a
   * visible escape (\n, \r, \t, \xNN, \uNNNN), every byte that is no part
   * of valid UTF-8 as \xNN, and every backslash doubled, so that the result
   * holds neither a line break nor an escape the text did not mean, and no
   * byte that a reader taking the text for Latin-1 could read as a line end.
   * With @b quote given (' or "), that character also gets a backslash.
   * Text without such characters comes back unchanged; other UTF-8 text stays.
   */
  static vstring escape(const vstring& s, char quote = 0);

  /** The text that escape(t, quote) was made from, for any quote: @b s = escape(t, quote) gives t. */
  static vstring unescape(const vstring& s);

  /** Writes escape(s, quote) to @b out; text without special characters is written as it is, without a copy. */
  static void writeEscaped(std::ostream& out, const vstring& s, char quote = 0);
  /** The same for @b size bytes at @b s; allocates nothing, so a signal's report may use it. */
  static void writeEscaped(std::ostream& out, const char* s, size_t size, char quote = 0);

  /** Whether escape(s, quote) differs from @b s. */
  static bool needsEscape(const vstring& s, char quote = 0);

  /** Whether every byte of @b s is printable ASCII (32 to 126): text TPTP can quote as it is. */
  static bool printableAscii(const vstring& s);

  /**
   * The body of the quoted atom (@b quote ') or distinct object (@b quote ")
   * of the bytes @b text, as TPTP writes it: every backslash and every
   * @b quote gets a backslash, every other byte stays. One to one; valid TPTP
   * text when @b text is printable ASCII.
   */
  static vstring tptpEscape(const vstring& text, char quote);

  /**
   * @b escaped (a body as tptpEscape writes it) with each byte outside
   * printable ASCII written as the text \xHH (two lower-case hexadecimal
   * digits, the backslash escaped): valid TPTP text, and @b escaped itself
   * when it is printable. Not one to one, since that text may be written as
   * it is too: the signature and the sort table give the names they encode
   * so a text that no other name of the run prints as.
   */
  static vstring tptpWritable(const vstring& escaped);

  /**
   * tptpWritable(tptpEscape(@b text, @b quote)): the bytes @b text as valid
   * text between the quotes, exactly as TPTP writes them when they are
   * printable ASCII (the body a\\b for the text a\b). For text that is no
   * name of the signature: file names and unit names.
   */
  static vstring tptpQuote(const vstring& text, char quote);

  /**
   * The text that the body @b body of a TPTP quoted atom (@b quote ') or
   * distinct object (@b quote ") stands for, as the TPTP reader kept it: \\
   * stands for a backslash and a backslash before @b quote for the quote;
   * any other backslash stands for itself.
   */
  static vstring tptpUnquote(const vstring& body, char quote);
};

} // namespace Lib

#endif // LIB_STRINGUTILS_HPP
