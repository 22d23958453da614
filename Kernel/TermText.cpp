// Kernel/TermText.cpp
//
// One writer for terms, literals and formulas. Each pending piece on the stack
// is a term position, a run of arguments, a literal, a formula (with whether it
// stands as an operand and so may need parentheses), the rest of a junction's
// operands, or a fixed text. A piece appends what comes before its children at
// once and pushes the children and the texts between them in reverse, so the
// text grows strictly left to right.
// Inside a TPTP printer (Formula::TptpText) an equation of a boolean term with
// $true or $false is written as the term or its negation, and any other
// equation of boolean terms stands in parentheses wherever another connective
// or literal may be next to it, since readers would otherwise take
// "X = (q) => r" for "X = ((q) => r)" or refuse it; a numeral of sort $i
// (one read in fof or cnf) is written as a distinct object, which keeps its
// meaning in every kind of unit (Signature::defaultSortNumeralObject); and a
// real numeral is written exactly (RealConstantType::toTptpString), where its
// name, the short text of proofs and statistics, may round.
#include "Kernel/TermText.hpp"

#include "Lib/Environment.hpp"
#include "Lib/Int.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/QuantifiedVariableSorts.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"

#include "Shell/Options.hpp"

namespace Kernel {

using Lib::env;

namespace {

struct Piece {
  enum Kind { TEXT, TERM, ARGUMENTS, LITERAL, FORMULA, OPERAND, OPERANDS } kind;
  const void* item;
  /** A fixed text, or the separator of junction operands. */
  const char* text;
  /** The content of a term position. */
  uint64_t term;

  static Piece fixed(const char* t) { return Piece{ TEXT, nullptr, t, 0 }; }
  static Piece termAt(TermList t) { return Piece{ TERM, nullptr, nullptr, t.content() }; }
  static Piece arguments(const TermList* first) { return Piece{ ARGUMENTS, first, nullptr, 0 }; }
  static Piece literal(const Literal* l) { return Piece{ LITERAL, l, nullptr, 0 }; }
  static Piece formula(const Formula* f) { return Piece{ FORMULA, f, nullptr, 0 }; }
  static Piece operand(const Formula* f) { return Piece{ OPERAND, f, nullptr, 0 }; }
  static Piece operands(const FormulaList* rest, const char* sep) { return Piece{ OPERANDS, rest, sep, 0 }; }
};

/** The text between two operands of a junction or binary node. */
const char* separator(Connective c)
{
  switch (c) {
  case AND:
    return " & ";
  case OR:
    return " | ";
  case IMP:
    return " => ";
  case IFF:
    return " <=> ";
  case XOR:
    return " <~> ";
  default:
    return " ";
  }
}

/** The variable list of a quantifier, each variable with its annotation. */
void appendQuantifiedVariables(const Formula* f, QuantifiedVariableSorts& sorts, vstring& res)
{
  unsigned index = 0;
  for (const VarList* vs = f->vars(); vs; vs = vs->tail(), index++) {
    if (vs != f->vars()) {
      res += ',';
    }
    res += Term::variableToString(static_cast<unsigned>(vs->head()));
    unsigned sort;
    if (sorts.annotation(f, index, sort)) {
      res += " : ";
      res += env.sorts->sortName(sort);
    }
  }
}

/** The name and parameter list of a let's symbol, each parameter with its sort unless that is $i outside typed text. */
void appendLetHead(const Term* let, vstring& text)
{
  const Term::SpecialTermData* sd = let->getSpecialData();
  unsigned symbol = sd->getFunctor();
  BaseType* type;
  if (letDefinesPredicate(let)) {
    Signature::Symbol* sym = env.signature->predicateSymbol(symbol);
    text += sym->name();
    type = sym->predType();
  } else {
    text += env.signature->functionName(symbol);
    type = env.signature->functionSymbol(symbol)->fnType();
  }
  Lib::List<int>* vars = sd->getVariables();
  if (!vars) {
    return;
  }
  text += '(';
  unsigned position = 0;
  for (Lib::List<int>* v = vars; v; v = v->tail(), position++) {
    if (v != vars) {
      text += ", ";
    }
    text += Term::variableToString(static_cast<unsigned>(v->head()));
    if (position < type->arity() && (type->arg(position) != Sorts::SORT_INDIVIDUAL || Formula::TypedText::on())) {
      text += " : " + env.sorts->sortName(type->arg(position));
    }
  }
  text += ')';
}

class Writer {
public:
  explicit Writer(vstring& text) : _text(text), _todo(16), _sorts(nullptr) {}
  ~Writer() { delete _sorts; }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  /** Writes @b first and then whatever is pending. */
  void run(Piece first)
  {
    _todo.push(first);
    run();
  }

  void run()
  {
    while (!_todo.isEmpty()) {
      Piece p = _todo.pop();
      switch (p.kind) {
      case Piece::TEXT:
        _text += p.text;
        break;
      case Piece::TERM:
        term(TermList::fromContent(p.term));
        break;
      case Piece::ARGUMENTS:
        arguments(static_cast<const TermList*>(p.item));
        break;
      case Piece::LITERAL:
        literal(static_cast<const Literal*>(p.item));
        break;
      case Piece::FORMULA:
        formula(static_cast<const Formula*>(p.item), false);
        break;
      case Piece::OPERAND:
        formula(static_cast<const Formula*>(p.item), true);
        break;
      case Piece::OPERANDS: {
        const FormulaList* rest = static_cast<const FormulaList*>(p.item);
        if (rest) {
          _text += p.text;
          _todo.push(Piece::operands(rest->tail(), p.text));
          _todo.push(Piece::operand(rest->head()));
        }
        break;
      }
      }
    }
  }

  /**
   * Whether TPTP text puts @b lit in parentheses as an operand or a clause
   * literal: an equation of boolean terms that is not written as the term or
   * its negation.
   */
  static bool parenthesisedEquation(const Literal* lit)
  {
    return Formula::TptpText::on() && lit->isEquality() && !writtenAsBooleanTerm(lit) &&
           SortHelper::getEqualityArgumentSort(lit) == Sorts::SORT_BOOLEAN;
  }

  /** A non-special term or atom: its symbol and arguments. */
  void application(const Term* t, bool predicate)
  {
    if (predicate) {
      _text += env.signature->predicateName(t->functor());
    } else if (!Formula::TptpText::on()) {
      _text += env.signature->functionName(t->functor());
    } else {
      const Signature::Symbol* sym = env.signature->functionSymbol(t->functor());
      if (sym->defaultSortNumeral()) {
        _text += env.signature->defaultSortNumeralObject(t->functor());
      } else if (sym->realConstant()) {
        _text += sym->realValue().toTptpString();
      } else {
        _text += env.signature->functionName(t->functor());
      }
    }
    if (t->arity()) {
      _text += '(';
      _todo.push(Piece::arguments(t->args()));
    }
  }

private:
  void term(TermList t)
  {
    if (t.isEmpty()) {
      _text += "<empty TermList>";
      return;
    }
    if (t.isVar()) {
      _text += Term::variableToString(t);
      return;
    }
    const Term* s = t.term();
    if (s->isSpecial()) {
      special(s);
      return;
    }
    application(s, false);
  }

  void arguments(const TermList* ts)
  {
    if (ts->isEmpty()) {
      _text += ')';
      return;
    }
    const TermList* next = ts->next();
    _todo.push(Piece::arguments(next));
    if (!next->isEmpty()) {
      _todo.push(Piece::fixed(","));
    }
    _todo.push(Piece::termAt(*ts));
  }

  void special(const Term* t)
  {
    const Term::SpecialTermData* sd = t->getSpecialData();
    switch (t->functor()) {
    case Term::SF_FORMULA:
      if (env.options->showFool()) {
        _text += "$term{";
        _todo.push(Piece::fixed("}"));
      } else if (Formula::TypedText::on()) {
        // Typed text keeps a formula argument apart from a term of the same name.
        _text += '(';
        _todo.push(Piece::fixed(")"));
      }
      _todo.push(Piece::formula(sd->getFormula()));
      return;
    case Term::SF_ITE:
      _text += "$ite(";
      _todo.push(Piece::fixed(")"));
      _todo.push(Piece::termAt(*t->nthArgument(1)));
      _todo.push(Piece::fixed(","));
      _todo.push(Piece::termAt(*t->nthArgument(0)));
      _todo.push(Piece::fixed(","));
      _todo.push(Piece::formula(sd->getCondition()));
      return;
    case Term::SF_LET:
      _text += "$let(";
      appendLetHead(t, _text);
      _text += " := ";
      _todo.push(Piece::fixed(")"));
      _todo.push(Piece::termAt(*t->nthArgument(0)));
      _todo.push(Piece::fixed(", "));
      _todo.push(Piece::termAt(sd->getBinding()));
      return;
    default:
      _text += "<unknown special term>";
      return;
    }
  }

  void literal(const Literal* lit)
  {
    if (lit->isEquality()) {
      if (Formula::TptpText::on() && writtenAsBooleanTerm(lit)) {
        booleanEquation(lit);
        return;
      }
      _todo.push(Piece::termAt(*lit->nthArgument(1)));
      _todo.push(Piece::fixed(lit->isPositive() ? " = " : " != "));
      _todo.push(Piece::termAt(*lit->nthArgument(0)));
      return;
    }
    if (!lit->isPositive()) {
      _text += '~';
    }
    application(lit, true);
  }

  /** $false or $true, as their own names print unless show_fool is on. */
  static bool booleanConstant(TermList t)
  {
    return t.isTerm() && !t.term()->isSpecial() && t.term()->functor() <= Signature::FOOL_TRUE &&
           t.term()->arity() == 0;
  }

  /** An equation of a boolean term with $true or $false, which TPTP text writes as the term or its negation. */
  static bool writtenAsBooleanTerm(const Literal* lit)
  {
    return !env.options->showFool() && (booleanConstant(*lit->nthArgument(0)) || booleanConstant(*lit->nthArgument(1)));
  }

  /**
   * An equation of a boolean term with $true or $false (writtenAsBooleanTerm)
   * as the term itself or its negation, the form TPTP readers take.
   */
  void booleanEquation(const Literal* lit)
  {
    TermList left = *lit->nthArgument(0);
    TermList right = *lit->nthArgument(1);
    bool leftConstant = booleanConstant(left);
    TermList constant = leftConstant ? left : right;
    TermList t = leftConstant ? right : left;
    // t = $true and t != $false say t; t = $false and t != $true say ~t.
    if ((constant.term()->functor() == Signature::FOOL_TRUE) != lit->isPositive()) {
      _text += '~';
    }
    if (t.isTerm() && t.term()->isSpecial() && t.term()->functor() == Term::SF_FORMULA &&
        !Formula::TypedText::on()) {
      // Typed text parenthesises a formula term itself; the bare formula could
      // lose its connective to the negation.
      _text += '(';
      _todo.push(Piece::fixed(")"));
      _todo.push(Piece::formula(t.term()->getSpecialData()->getFormula()));
      return;
    }
    _todo.push(Piece::termAt(t));
  }

  void formula(const Formula* f, bool operand)
  {
    Connective c = f->connective();
    if (operand && (f->parenthesesRequired(c) || (c == LITERAL && parenthesisedEquation(f->literal())))) {
      _text += '(';
      _todo.push(Piece::fixed(")"));
    }
    switch (c) {
    case LITERAL:
      literal(f->literal());
      break;
    case AND:
    case OR: {
      const FormulaList* args = f->args();
      _todo.push(Piece::operands(args->tail(), separator(c)));
      _todo.push(Piece::operand(args->head()));
      break;
    }
    case IMP:
    case IFF:
    case XOR:
      _todo.push(Piece::operand(f->right()));
      _todo.push(Piece::fixed(separator(c)));
      _todo.push(Piece::operand(f->left()));
      break;
    case NOT:
      _text += '~';
      _todo.push(Piece::operand(f->uarg()));
      break;
    case FORALL:
    case EXISTS:
      _text += c == FORALL ? "! [" : "? [";
      if (!_sorts) {
        _sorts = new QuantifiedVariableSorts();
      }
      appendQuantifiedVariables(f, *_sorts, _text);
      _text += "] : ";
      _todo.push(Piece::operand(f->qarg()));
      break;
    case BOOL_TERM:
      if (env.options->showFool()) {
        _text += "$formula{";
        _todo.push(Piece::fixed("}"));
      }
      _todo.push(Piece::termAt(f->getBooleanTerm()));
      break;
    case FALSE:
      _text += "$false";
      break;
    case TRUE:
      _text += "$true";
      break;
    }
  }

  vstring& _text;
  Lib::Stack<Piece> _todo;
  /** Made at the first quantifier. */
  QuantifiedVariableSorts* _sorts;
};

} // namespace

namespace TermText {

void appendTerm(TermList t, vstring& text)
{
  Writer w(text);
  w.run(Piece::termAt(t));
}

void appendTerm(const Term* t, vstring& text)
{
  Writer w(text);
  if (t->isSpecial()) {
    w.run(Piece::termAt(TermList(const_cast<Term*>(t))));
    return;
  }
  w.application(t, t->isLiteral());
  w.run();
}

void appendLiteral(const Literal* lit, vstring& text)
{
  // A literal printed alone is a clause's: others, or split names, may stand beside it.
  bool parenthesised = Writer::parenthesisedEquation(lit);
  if (parenthesised) {
    text += '(';
  }
  Writer w(text);
  w.run(Piece::literal(lit));
  if (parenthesised) {
    text += ')';
  }
}

void appendFormula(const Formula* f, vstring& text)
{
  Writer w(text);
  w.run(Piece::formula(f));
}

} // namespace TermText

} // namespace Kernel
