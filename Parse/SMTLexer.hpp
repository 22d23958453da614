// Parse/SMTLexer.hpp
//
// The token lexer of the older SMT-LIB 1 parser: names, numbers, attributes
// (":name"), user values ("{...}"), parentheses and operator runs.
#ifndef PARSE_SMTLEXER_HPP
#define PARSE_SMTLEXER_HPP

#include "Parse/Lexer.hpp"

namespace Parse {

class SMTLexer : public Lexer {
public:
  USE_ALLOCATOR(SMTLexer);

  enum CharacterType { LETTER, DIGIT, POINT, COLON, BRACE, BLANK, PARENTHESIS, OPERATOR, ILLEGAL };

  explicit SMTLexer(std::istream& input) : Lexer(input) {}

  void readToken(Token& token) override;

  void skipWhiteSpacesAndComments();
  /** Collects the current character and the letters, digits and points after it. */
  void readName(Token& token);
  void readArith(Token& token);
  void readPar(Token& token);
  void readUserValue(Token& token);
  /** The class of the current character; an illegal one raises "illegal character". */
  CharacterType currentCharacterType() const;

  static CharacterType characterType(int c);
};

} // namespace Parse

#endif // PARSE_SMTLEXER_HPP
