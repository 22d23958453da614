// Parse/LispParser.hpp
//
// The s-expression layer: the parser that builds a tree of atoms and lists in
// one pass over the tokens, and the list reader, a cursor over the elements
// of one list with which the SMT-LIB and Simplify readers walk the tree and
// report an offending expression. Nothing here recurses over the input.
#ifndef PARSE_LISPPARSER_HPP
#define PARSE_LISPPARSER_HPP

#include "Lib/Exception.hpp"
#include "Lib/List.hpp"
#include "Lib/VString.hpp"

#include "Parse/LispLexer.hpp"

namespace Parse {

class LispParser {
public:
  USE_ALLOCATOR(LispParser);

  enum Tag { ATOM = 0, LIST = 1 };

  struct Expression;
  typedef Lib::List<Expression*> List;

  /**
   * A node of the tree. Nodes and their list cells live until the process
   * ends: readers keep pointers into the tree in their units' messages.
   */
  struct Expression {
    Tag tag;
    /** The token text of an atom; "?" for a list. */
    vstring str;
    /** The elements of a list, null when it is empty or an atom. */
    List* list;

    explicit Expression(Tag t) : tag(t), str("?"), list(nullptr) {}
    Expression(Tag t, const vstring& s) : tag(t), str(s), list(nullptr) {}

    bool isAtom() const { return tag == ATOM; }
    bool isList() const { return tag == LIST; }
    /** The text; with @b outerParentheses false a list is printed one element per line. */
    vstring toString(bool outerParentheses = true) const;
    bool get1Arg(const vstring& name, Expression*& arg) const;
    bool get2Args(const vstring& name, Expression*& arg1, Expression*& arg2) const;
    bool getPair(Expression*& el1, Expression*& el2) const;
    bool getSingleton(Expression*& el) const;
  };

  /** A structural error; the message names the line and the token. */
  class Exception : public Lib::Exception {
  public:
    Exception(const vstring& message, const Token& token);
    void cry(std::ostream& out) const override;
  };

  explicit LispParser(LispLexer& lexer) : _lexer(&lexer), _balance(0) {}

  /** The whole input as one list whose elements are its top-level expressions. */
  Expression* parse();
  /** Reads the input's expressions into the list at @b at. */
  void parse(List** at);

private:
  LispLexer* _lexer;
  int _balance;
};

/** A cursor over the elements of one list. */
class LispListReader {
public:
  typedef LispParser::Expression Expression;
  typedef LispParser::List List;

  explicit LispListReader(List* list) : _list(list) {}
  explicit LispListReader(const Expression* expr);

  bool hasNext() const { return _list != nullptr; }
  Expression* peekAtNext() const;
  Expression* readNext();
  bool tryReadAtom(vstring& atom);
  bool tryAcceptAtom(const vstring& atom);
  bool lookAheadAtom(const vstring& atom) const;
  bool tryReadListExpr(Expression*& e);
  bool tryReadList(List*& list);
  bool tryAcceptList();
  bool tryAcceptCurlyBrackets();
  vstring readAtom();
  void acceptAtom(const vstring& atom);
  Expression* readListExpr();
  List* readList();
  void acceptList();
  void acceptEOL();

  /** A user error: @b message, ": " and @b expr (or "<eol>" when null). */
  [[noreturn]] static void lispError(const Expression* expr, const vstring& message);
  /** lispError at the next element, or at the end of the list. */
  [[noreturn]] void lispCurrError(const vstring& message) const;

private:
  List* _list;
};

} // namespace Parse

#endif // PARSE_LISPPARSER_HPP
