// Parse/SMTParser.hpp
//
// The older SMT-LIB 1 parser over SMTLexer tokens. It reads one benchmark of
// the logic QF_LRA into plain records (declarations, one formula, terms and
// annotations) and builds no terms or clauses of the prover. Formulas and
// terms are read with an explicit stack of open parentheses, never by
// recursion. The records come from the standard operator new and are never
// freed, as the s-expression nodes are.
#ifndef PARSE_SMTPARSER_HPP
#define PARSE_SMTPARSER_HPP

#include "Lib/Stack.hpp"
#include "Lib/VString.hpp"

#include "Parse/Parser.hpp"
#include "Parse/SMTLexer.hpp"

namespace Parse {

class SMTParser : public Parser {
public:
  enum Logic { LOGIC_UNSET, QF_LRA };
  enum Status { SAT = 0, UNSAT = 1, UNKNOWN = 2 };
  enum FormulaKind { ATOM = 0, NOT = 1, AND = 2, OR = 3, IMPLIES = 4, IFF = 5, XOR = 6 };
  enum TermKind { INTEGER_CONSTANT = 0, REAL_CONSTANT = 1, OPERATOR_APPLICATION = 2, SYMBOL = 3 };

  struct Annotation {
    vstring attribute;
    /** The user value after the attribute, empty when none follows. */
    vstring value;
    Annotation* next;
  };

  struct Term {
    TermKind kind;
    vstring text;
    Term* args;
    Term* next;
    Annotation* annotations;
  };

  struct Atom {
    vstring predicate;
    Term* args;
  };

  struct Formula {
    FormulaKind kind;
    Atom* atom;
    Formula* args;
    Formula* next;
  };

  struct FunctionDeclaration {
    vstring name;
    vstring sort;
    FunctionDeclaration* next;
  };

  struct PredicateDeclaration {
    vstring name;
    PredicateDeclaration* next;
  };

  struct Benchmark {
    vstring name;
    Logic logic;
    Status status;
    /** Newest first, as are the predicates and annotations. */
    FunctionDeclaration* functions;
    PredicateDeclaration* predicates;
    Annotation* annotations;
    Formula* formula;
  };

  explicit SMTParser(SMTLexer& lexer) : Parser(lexer) {}

  Benchmark* benchmark();
  /** Reads one formula into @b place. */
  void formula(Formula** place);
  /** Reads formulas until ")", linked from @b place. */
  void formulas(Formula** place);
  /** Reads one term into @b place. */
  void term(Term** place);
  /** Reads terms until ")" or an attribute, linked from @b place. */
  void terms(Term** place);
  void functions(FunctionDeclaration*& list);
  void predicates(PredicateDeclaration*& list);
  Annotation* annotation();

private:
  /** Drops the current token and reads the next one. */
  void advance()
  {
    consumeToken();
    readToken();
  }

  /** One open parenthesis: its record and where its next argument goes. */
  struct Frame {
    enum Kind { FORMULA_ARGS, ATOM_ARGS, TERM_ARGS } kind;
    void* node;
    void** nextArg;
  };

  /** Reads the form at the current token; a parenthesised one opens a frame. */
  void startFormula(Formula** place, Lib::Stack<Frame>& frames);
  void startTerm(Term** place, Lib::Stack<Frame>& frames);
  void readAnnotations(Term* t);
  /** Runs the open frames down to @b base. */
  void run(Lib::Stack<Frame>& frames, size_t base);
};

} // namespace Parse

#endif // PARSE_SMTPARSER_HPP
