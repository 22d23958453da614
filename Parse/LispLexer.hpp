// Parse/LispLexer.hpp
//
// The s-expression lexer under the SMT-LIB and Simplify readers: parentheses,
// numbers, names and quoted strings ({...} and |...|), with ";" comments.
#ifndef PARSE_LISPLEXER_HPP
#define PARSE_LISPLEXER_HPP

#include "Parse/Lexer.hpp"

namespace Parse {

class LispLexer : public Lexer {
public:
  USE_ALLOCATOR(LispLexer);

  explicit LispLexer(std::istream& input) : Lexer(input) {}

  void readToken(Token& token) override;

  void skipWhiteSpacesAndComments();
  /** Collects a name starting at the current character; the caller sets the type. */
  void readName(Token& token);
  /** Collects a quoted string with its delimiters into a NAME token. */
  void readQuotedString(Token& token, char opening, char closing);
};

} // namespace Parse

#endif // PARSE_LISPLEXER_HPP
