// Shell/TheoryFinder.cpp
//
// The matching interpreter and the programs of the recognised axioms. A
// program walks the object depth-first through a stack of items (the object,
// formulas, literals and argument positions); the orientation of an equation
// or equivalence and the choice of a clause literal are choice points to which
// a failing instruction returns. Bindings are not undone on backtracking:
// every pattern index a program tests is bound again before the test.
// Programs that would overflow the fixed item or choice-point storage fail.
#include "Shell/TheoryFinder.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Unit.hpp"
#include "Lib/List.hpp"
#include "Shell/Property.hpp"

namespace Shell {

using namespace Kernel;
using Lib::List;

namespace {

// The programs are plain bytes: an opcode followed directly by its operands. Only run and
// backtrack know how wide an instruction is, for example 3 bytes for NEW_FUNCTION, 2 for
// OLD_FUNCTION and 2 + n for UNIVERSAL with n variables. Changing an opcode's value or operand
// count therefore means rewriting the tables that use it. No length is passed along, so reading
// ends at SUCCESS, at an unknown opcode, or at a failure with no choice point left.
const unsigned char cCode[] = {
  0x0C, 0x11, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x12, 0x00, 0x01, 0x01, 0x01, 0x00, 0x19};
const unsigned char aCode[] = {
  0x0C, 0x11, 0x00, 0x02, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x12, 0x00, 0x01,
  0x00, 0x03, 0x00, 0x01, 0x01, 0x01, 0x02, 0x19};
const unsigned char idempotenceCode[] = {
  0x0C, 0x11, 0x00, 0x02, 0x00, 0x00, 0x01, 0x00, 0x13, 0x00, 0x19};
const unsigned char leftInverseCode[] = {
  0x0C, 0x11, 0x00, 0x02, 0x02, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x11, 0x02, 0x00, 0x19};
const unsigned char rightInverseCode[] = {
  0x0C, 0x11, 0x00, 0x02, 0x00, 0x00, 0x02, 0x01, 0x01, 0x01, 0x00, 0x11, 0x02, 0x00, 0x19};
const unsigned char leftIdentityCode[] = {
  0x0C, 0x11, 0x00, 0x02, 0x02, 0x01, 0x00, 0x00, 0x00, 0x13, 0x00, 0x19};
const unsigned char rightIdentityCode[] = {
  0x0C, 0x11, 0x00, 0x02, 0x00, 0x00, 0x02, 0x01, 0x00, 0x13, 0x00, 0x19};
const unsigned char leftDistributivityCode[] = {
  0x0C, 0x11, 0x00, 0x02, 0x02, 0x01, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x12, 0x01,
  0x03, 0x00, 0x01, 0x00, 0x01, 0x02, 0x03, 0x00, 0x01, 0x01, 0x01, 0x02, 0x19};
const unsigned char rightDistributivityCode[] = {
  0x0C, 0x11, 0x00, 0x02, 0x00, 0x00, 0x02, 0x01, 0x02, 0x00, 0x01, 0x00, 0x02, 0x12, 0x01,
  0x03, 0x00, 0x01, 0x00, 0x01, 0x01, 0x03, 0x00, 0x01, 0x00, 0x01, 0x02, 0x19};
const unsigned char associatorCode[] = {
  0x0C, 0x11, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x11, 0x01, 0x02, 0x02, 0x02,
  0x02, 0x03, 0x02, 0x01, 0x00, 0x01, 0x01, 0x01, 0x02, 0x02, 0x03, 0x01, 0x03, 0x02, 0x01,
  0x00, 0x03, 0x02, 0x01, 0x01, 0x01, 0x02, 0x19};
const unsigned char commutatorCode[] = {
  0x0C, 0x11, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x11, 0x01, 0x02, 0x02, 0x02, 0x02, 0x01,
  0x01, 0x01, 0x00, 0x02, 0x03, 0x01, 0x03, 0x02, 0x01, 0x00, 0x01, 0x01, 0x19};
const unsigned char absorptionCode[] = {
  0x0C, 0x11, 0x00, 0x02, 0x00, 0x00, 0x02, 0x01, 0x02, 0x01, 0x00, 0x00, 0x01, 0x13, 0x00,
  0x19};
const unsigned char alternativeCode1[] = {
  0x0C, 0x11, 0x00, 0x02, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x01, 0x12, 0x00, 0x01,
  0x00, 0x03, 0x00, 0x01, 0x00, 0x01, 0x01, 0x19};
const unsigned char alternativeCode2[] = {
  0x0C, 0x11, 0x00, 0x02, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x01, 0x12, 0x00, 0x01,
  0x00, 0x03, 0x00, 0x01, 0x01, 0x01, 0x01, 0x19};
const unsigned char robbinsCode1[] = {
  0x0C, 0x11, 0x00, 0x01, 0x02, 0x01, 0x02, 0x03, 0x00, 0x03, 0x01, 0x00, 0x00, 0x00, 0x01,
  0x03, 0x00, 0x03, 0x01, 0x01, 0x00, 0x03, 0x00, 0x01, 0x01, 0x13, 0x00, 0x19};
const unsigned char robbinsCode2[] = {
  0x0C, 0x11, 0x00, 0x01, 0x02, 0x01, 0x02, 0x03, 0x00, 0x03, 0x01, 0x00, 0x00, 0x00, 0x01,
  0x03, 0x00, 0x03, 0x01, 0x03, 0x00, 0x01, 0x00, 0x01, 0x01, 0x13, 0x01, 0x19};
const unsigned char robbinsCode3[] = {
  0x0C, 0x11, 0x00, 0x01, 0x02, 0x01, 0x02, 0x03, 0x00, 0x03, 0x01, 0x00, 0x00, 0x03, 0x00,
  0x00, 0x01, 0x03, 0x00, 0x03, 0x01, 0x01, 0x00, 0x01, 0x01, 0x13, 0x00, 0x19};
const unsigned char robbinsCode4[] = {
  0x0C, 0x02, 0x00, 0x01, 0x02, 0x01, 0x02, 0x03, 0x00, 0x03, 0x01, 0x03, 0x00, 0x00, 0x00,
  0x00, 0x01, 0x03, 0x00, 0x03, 0x01, 0x01, 0x00, 0x01, 0x01, 0x01, 0x01, 0x19};
const unsigned char combinatorSCode[] = {
  0x0C, 0x11, 0x00, 0x02, 0x03, 0x00, 0x03, 0x00, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01,
  0x00, 0x02, 0x12, 0x00, 0x03, 0x00, 0x01, 0x00, 0x01, 0x02, 0x03, 0x00, 0x01, 0x01, 0x01,
  0x02, 0x19};
const unsigned char combinatorBCode[] = {
  0x0C, 0x11, 0x00, 0x02, 0x03, 0x00, 0x03, 0x00, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01,
  0x00, 0x02, 0x12, 0x00, 0x01, 0x00, 0x03, 0x00, 0x01, 0x01, 0x01, 0x02, 0x19};
const unsigned char combinatorTCode[] = {
  0x0C, 0x11, 0x00, 0x02, 0x03, 0x00, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x12, 0x00,
  0x01, 0x01, 0x01, 0x00, 0x19};
const unsigned char combinatorOCode[] = {
  0x0C, 0x11, 0x00, 0x02, 0x03, 0x00, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x12, 0x00,
  0x01, 0x01, 0x03, 0x00, 0x01, 0x00, 0x01, 0x01, 0x19};
const unsigned char combinatorQCode[] = {
  0x0C, 0x11, 0x00, 0x02, 0x03, 0x00, 0x03, 0x00, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01,
  0x00, 0x02, 0x12, 0x00, 0x01, 0x01, 0x03, 0x00, 0x01, 0x00, 0x01, 0x02, 0x19};
const unsigned char subsetClauseCode[] = {
  0x16, 0x14, 0x00, 0x17, 0x00, 0x02, 0x02, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00,
  0x14, 0x01, 0x17, 0x01, 0x02, 0x01, 0x00, 0x01, 0x01, 0x19};
const unsigned char extensionalityClauseCode[] = {
  0x16, 0x15, 0x00, 0x17, 0x00, 0x02, 0x02, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00,
  0x15, 0x01, 0x18, 0x00, 0x03, 0x00, 0x01, 0x00, 0x01, 0x01, 0x01, 0x01, 0x14, 0x02, 0x0C,
  0x01, 0x00, 0x01, 0x01, 0x19};
const unsigned char condensedDetachment1Code[] = {
  0x16, 0x14, 0x00, 0x17, 0x00, 0x01, 0x00, 0x00, 0x15, 0x01, 0x18, 0x00, 0x00, 0x01, 0x15,
  0x02, 0x18, 0x00, 0x02, 0x00, 0x02, 0x01, 0x01, 0x01, 0x00, 0x19};
const unsigned char condensedDetachment2Code[] = {
  0x16, 0x14, 0x00, 0x17, 0x00, 0x01, 0x00, 0x00, 0x15, 0x01, 0x18, 0x00, 0x00, 0x01, 0x15,
  0x02, 0x18, 0x00, 0x02, 0x00, 0x02, 0x02, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00, 0x19};
const unsigned char fLD1Code[] = {
  0x16, 0x14, 0x00, 0x17, 0x00, 0x02, 0x02, 0x00, 0x02, 0x02, 0x01, 0x02, 0x00, 0x00, 0x00,
  0x01, 0x03, 0x01, 0x00, 0x02, 0x01, 0x01, 0x03, 0x01, 0x03, 0x00, 0x01, 0x00, 0x01, 0x02,
  0x01, 0x01, 0x15, 0x01, 0x17, 0x01, 0x01, 0x01, 0x00, 0x15, 0x02, 0x18, 0x01, 0x01, 0x02,
  0x15, 0x03, 0x18, 0x01, 0x01, 0x01, 0x19};
const unsigned char fLD2Code[] = {
  0x16, 0x14, 0x00, 0x17, 0x00, 0x03, 0x02, 0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00,
  0x00, 0x14, 0x01, 0x17, 0x01, 0x03, 0x02, 0x02, 0x00, 0x01, 0x00, 0x03, 0x02, 0x15, 0x02,
  0x17, 0x02, 0x01, 0x01, 0x00, 0x19};
const unsigned char knownExtensionalityArrayCode[] = {
  0x16, 0x15, 0x00, 0x0C, 0x11, 0x00, 0x02, 0x00, 0x00, 0x02, 0x01, 0x02, 0x01, 0x00, 0x00,
  0x01, 0x12, 0x00, 0x01, 0x01, 0x03, 0x01, 0x01, 0x00, 0x01, 0x01, 0x14, 0x01, 0x0C, 0x13,
  0x00, 0x13, 0x01, 0x19};
const unsigned char knownExtensionalitySetCode[] = {
  0x16, 0x15, 0x00, 0x17, 0x00, 0x02, 0x02, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00,
  0x15, 0x01, 0x18, 0x00, 0x03, 0x00, 0x01, 0x00, 0x01, 0x01, 0x01, 0x01, 0x14, 0x02, 0x0C,
  0x13, 0x00, 0x13, 0x01, 0x19};
const unsigned char knownExtensionalitySubsetCode[] = {
  0x16, 0x15, 0x00, 0x17, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x15, 0x01, 0x18, 0x00, 0x01,
  0x01, 0x01, 0x00, 0x14, 0x02, 0x0C, 0x13, 0x00, 0x13, 0x01, 0x19};
const unsigned char extensionalityFormulaCode1[] = {
  0x08, 0x0A, 0x01, 0x00, 0x08, 0x0D, 0x17, 0x00, 0x02, 0x01, 0x00, 0x00, 0x01, 0x0D, 0x18,
  0x00, 0x01, 0x00, 0x00, 0x02, 0x0D, 0x0C, 0x13, 0x01, 0x13, 0x02, 0x19};
const unsigned char extensionalityFormulaCode2[] = {
  0x06, 0x0A, 0x01, 0x00, 0x08, 0x0D, 0x17, 0x00, 0x02, 0x01, 0x00, 0x00, 0x01, 0x0D, 0x18,
  0x00, 0x01, 0x00, 0x00, 0x02, 0x0D, 0x0C, 0x13, 0x01, 0x13, 0x02, 0x19};
const unsigned char subsetFormulaCode[] = {
  0x08, 0x0D, 0x17, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x0A, 0x01, 0x02, 0x06, 0x0D, 0x17,
  0x01, 0x02, 0x01, 0x02, 0x01, 0x00, 0x0D, 0x18, 0x01, 0x01, 0x02, 0x01, 0x01, 0x19};
const unsigned char listConstructorsCode1[] = {
  0x05, 0x02, 0x0D, 0x0C, 0x00, 0x00, 0x11, 0x00, 0x02, 0x02, 0x01, 0x01, 0x01, 0x00, 0x02,
  0x02, 0x01, 0x01, 0x00, 0x0D, 0x0C, 0x13, 0x00, 0x11, 0x03, 0x00, 0x19};
const unsigned char listConstructorsCode2[] = {
  0x05, 0x02, 0x0D, 0x0C, 0x00, 0x00, 0x11, 0x00, 0x00, 0x0D, 0x0C, 0x13, 0x00, 0x11, 0x01,
  0x02, 0x02, 0x02, 0x01, 0x01, 0x00, 0x02, 0x03, 0x01, 0x01, 0x00, 0x19};

/** One entry of the matcher's item stack. */
struct Item {
  // OBJECT marks the untyped start object. It stands in for a formula or a literal, whichever the
  // first instruction asks for, while the other kinds are set by the instructions that push them.
  enum Kind { OBJECT, FORMULA, LITERAL, ARGUMENT } kind;
  const void* ptr; // ARGUMENT: a const TermList* into an argument list
};

/** A point to which a failing instruction returns. */
struct ChoicePoint {
  unsigned codePos;    // the instruction that made it
  unsigned itemHeight; // item-stack height to restore
  const void* object;  // the literal or formula of EQUALITY and EQUIVALENCE
  unsigned literal;    // the clause literal chosen by POSITIVE_LITERAL and NEGATIVE_LITERAL
};

// Items are pushed only for parts the program steps into, so the height reached depends on the
// program and not on how deeply the matched terms are nested. A full stack counts as an ordinary
// mismatch and may still lead to backtracking.
const unsigned MAX_ITEMS = 101;
const unsigned MAX_CHOICES = 20;
// Bound for the variable, function and predicate indexes. The three have separate arrays, so
// variable 0 and function 0 of a program have nothing to do with each other.
const unsigned MAX_INDEX = 12;
const unsigned MAX_LITERALS = 4;

// Runs one program on one object. The top item is the part to be matched next; instructions
// replace it by its components, and a failing one hands over to backtrack. An instance serves a
// single run, because run resets neither the stack nor the bindings that the constructor set up.
class Matcher {
public:
  explicit Matcher(const void* object) : _items(0), _choices(0), _clause(nullptr), _clauseLength(0)
  {
    for (unsigned i = 0; i < MAX_INDEX; i++) {
      _funBound[i] = _predBound[i] = false;
      // Variables have no bound flag, unlike functions and predicates. A program must bind a
      // variable before OLD_VAR tests it, since the initial 0 cannot be told from a real variable
      // 0.
      _vars[i] = _funs[i] = _preds[i] = 0;
    }
    for (unsigned i = 0; i < MAX_LITERALS; i++) {
      _litBound[i] = false;
      _lits[i] = 0;
    }
    push(Item::OBJECT, object);
  }

  bool run(const unsigned char* code);

private:
  bool push(Item::Kind kind, const void* ptr)
  {
    if (_items == MAX_ITEMS) {
      return false;
    }
    _stack[_items].kind = kind;
    _stack[_items].ptr = ptr;
    _items++;
    return true;
  }
  bool pushChoice(unsigned codePos, const void* object, unsigned literal)
  {
    if (_choices == MAX_CHOICES) {
      return false;
    }
    ChoicePoint& cp = _choicePoints[_choices++];
    cp.codePos = codePos;
    // The height is taken at the moment of the call, so an instruction has to remove the item it
    // expands before calling this, and push the components afterwards.
    cp.itemHeight = _items;
    cp.object = object;
    cp.literal = literal;
    return true;
  }
  bool topIs(Item::Kind kind) const
  {
    // An OBJECT passes for either kind, and the caller then casts the pointer to the type it asked
    // about. The first instruction of a program must therefore suit the type of object handed to
    // the matcher.
    return _items > 0 && (_stack[_items - 1].kind == kind || _stack[_items - 1].kind == Item::OBJECT);
  }
  bool topIsArgument() const { return _items > 0 && _stack[_items - 1].kind == Item::ARGUMENT; }
  // Reads below the stack when it is empty, so callers test topIs, topIsArgument or _items first.
  const void* top() const { return _stack[_items - 1].ptr; }

  /**
   * Consumes the term at the top argument position: the item moves on to the
   * next argument, or goes when there is none or @b last; a term with
   * arguments then gets an item for its first argument on top.
   */
  bool consume(bool last, TermList& term)
  {
    Item& item = _stack[_items - 1];
    const TermList* pos = static_cast<const TermList*>(item.ptr);
    term = *pos;
    // Gives a preorder walk. For the arguments of f(x, g(y), z) the item starts at x and moves to
    // g(y); consuming g(y) moves it on to z and puts y on top; y has no successor, so its item
    // goes and z comes next. The order of terms is thus x, g(y), y, z. The item is moved before
    // the push because the new item has to lie above it.
    if (!last && !pos->next()->isEmpty()) {
      item.ptr = pos->next();
    } else {
      _items--;
    }
    if (term.isTerm() && term.term()->arity() > 0) {
      return push(Item::ARGUMENT, term.term()->args());
    }
    return true;
  }

  /** Pushes the literal's arguments for EQUALITY: @b firstOnTop chooses the order. */
  bool pushEqualitySides(const Literal* lit, bool firstOnTop)
  {
    const TermList* first = lit->nthArgument(0);
    const TermList* second = lit->nthArgument(1);
    // The side to be matched first is pushed last. Both items point into the same argument list,
    // where the left side is followed by the right one, so a program has to consume the left side
    // with a _LAST instruction; otherwise its item would move on to the right side, which has an
    // item of its own. If the second push fails, the first item stays behind until backtrack
    // resets the height.
    return firstOnTop ? push(Item::ARGUMENT, second) && push(Item::ARGUMENT, first)
                      : push(Item::ARGUMENT, first) && push(Item::ARGUMENT, second);
  }
  bool pushBinarySides(const Formula* f, bool leftOnTop)
  {
    return leftOnTop ? push(Item::FORMULA, f->right()) && push(Item::FORMULA, f->left())
                     : push(Item::FORMULA, f->left()) && push(Item::FORMULA, f->right());
  }

  /** The first clause literal from @b from on with the polarity, not chosen for an index below @b k. */
  bool findLiteral(unsigned from, bool positive, unsigned k, unsigned& found) const
  {
    // Positions are compared, not literals, so two equal literals of a clause can serve two
    // different indexes. Choices for index k and above are ignored, as they may be left over from
    // an abandoned attempt.
    for (unsigned i = from; i < _clauseLength; i++) {
      const Literal* lit = (*_clause)[i];
      if (lit->isPositive() != positive) {
        continue;
      }
      bool taken = false;
      for (unsigned j = 0; j < k && j < MAX_LITERALS; j++) {
        if (_litBound[j] && _lits[j] == i) {
          taken = true;
          break;
        }
      }
      if (!taken) {
        found = i;
        return true;
      }
    }
    return false;
  }
  bool bindLiteral(unsigned k, unsigned index)
  {
    _lits[k] = index;
    _litBound[k] = true;
    return push(Item::LITERAL, (*_clause)[index]);
  }

  /** Replaces the literal on top by its first argument position (or removes it). */
  bool enterLiteral(const Literal* lit)
  {
    // The polarity is not looked at here; the instruction that put the literal on the stack has to
    // have settled it. A predicate without arguments leaves no item, as there is nothing more to
    // match in it.
    _items--;
    if (lit->arity() > 0) {
      return push(Item::ARGUMENT, lit->args());
    }
    return true;
  }

  /** Makes the next alternative of the latest choice point; false when none is left. */
  bool backtrack(unsigned& pc, const unsigned char* code);

  // Items from 0 to _items - 1 are live, with the next one to match at the top.
  Item _stack[MAX_ITEMS];
  unsigned _items;
  ChoicePoint _choicePoints[MAX_CHOICES];
  unsigned _choices;
  unsigned _vars[MAX_INDEX];
  unsigned _funs[MAX_INDEX];
  bool _funBound[MAX_INDEX];
  unsigned _preds[MAX_INDEX];
  bool _predBound[MAX_INDEX];
  // Positions in _clause, not pointers, so that findLiteral can tell which literals are in use and
  // backtrack can resume the search after the current one.
  unsigned _lits[MAX_LITERALS];
  bool _litBound[MAX_LITERALS];
  // Set by CLAUSE_START. While it is null, POSITIVE_LITERAL and NEGATIVE_LITERAL fail.
  const Clause* _clause;
  unsigned _clauseLength;
};

bool Matcher::backtrack(unsigned& pc, const unsigned char* code)
{
  // The latest choice point is tried first; one with no alternative left is dropped and the loop
  // goes on to the one before it. The search ends because an orientation is swapped once and the
  // literal position of a choice point only grows.
  while (_choices > 0) {
    ChoicePoint cp = _choicePoints[--_choices];
    _items = cp.itemHeight;
    switch (code[cp.codePos]) {
    case TheoryFinder::EQUALITY:
      // The other orientation, once.
      if (pushEqualitySides(static_cast<const Literal*>(cp.object), false)) {
        // Continues after the opcode, not at it: running EQUALITY again would make a fresh choice
        // point and swap the sides forever. With x = f(x, e), a program that begins with a
        // function fails on x in the first orientation and finds f(x, e) on top in this one.
        pc = cp.codePos + 1;
        return true;
      }
      break;
    case TheoryFinder::EQUIVALENCE:
      if (pushBinarySides(static_cast<const Formula*>(cp.object), false)) {
        pc = cp.codePos + 1;
        return true;
      }
      break;
    case TheoryFinder::POSITIVE_LITERAL:
    case TheoryFinder::NEGATIVE_LITERAL: {
      // The index is read from the program again, which is why the choice point does not store it.
      unsigned k = code[cp.codePos + 1];
      unsigned next;
      // Take a clause with negative literals at 0 and 2 and a program asking for two negative
      // ones. It first binds (0, 2). On failure the second choice finds nothing from 3 on and is
      // dropped; the first moves from 0 to 2, and the second instruction, searching from 0 again,
      // finds 0 free. So (2, 0) is tried as well.
      if (findLiteral(cp.literal + 1, code[cp.codePos] == TheoryFinder::POSITIVE_LITERAL, k, next)) {
        // The slot was popped just above and still holds its other fields, so raising the count
        // revives it, and there is room for it without a test.
        _choicePoints[_choices++].literal = next; // the same choice point, moved on
        if (bindLiteral(k, next)) {
          pc = cp.codePos + 2;
          return true;
        }
        // The item stack was full, so the revived choice point is given up and the loop turns to
        // an older one.
        _choices--;
      }
      break;
    }
    default:
      break;
    }
  }
  return false;
}

bool Matcher::run(const unsigned char* code)
{
  unsigned pc = 0;
  for (;;) {
    bool ok = false;
    unsigned char op = code[pc];
    switch (op) {
    case TheoryFinder::NEW_VAR:
    case TheoryFinder::OLD_VAR:
    case TheoryFinder::OLD_VAR_LAST: {
      unsigned v = code[pc + 1];
      TermList t;
      // The order of the tests matters: consume reads the top item and so must not run before
      // topIsArgument has found one. A term consumed in vain does no harm, since a failure ends
      // the run or resets the height.
      if (v < MAX_INDEX && topIsArgument() && consume(op == TheoryFinder::OLD_VAR_LAST, t) && t.isVar()) {
        if (op == TheoryFinder::NEW_VAR) {
          _vars[v] = t.var();
          ok = true;
        } else {
          ok = _vars[v] == t.var();
        }
      }
      // The position moves on after a failure too. That has no effect, because backtrack then sets
      // a new position or the run ends.
      pc += 2;
      break;
    }
    case TheoryFinder::NEW_FUNCTION:
    case TheoryFinder::NEW_FUNCTION_LAST: {
      unsigned k = code[pc + 1];
      unsigned arity = code[pc + 2];
      TermList t;
      if (k < MAX_INDEX && topIsArgument() && consume(op == TheoryFinder::NEW_FUNCTION_LAST, t) && t.isTerm() &&
          t.term()->arity() == arity) {
        unsigned f = t.term()->functor();
        ok = true;
        // Distinct function indexes must stand for distinct symbols, so a symbol already bound at
        // a lower index is refused. Higher indexes are not compared, as they may hold symbols from
        // an abandoned attempt; a program should therefore introduce its functions in ascending
        // order.
        for (unsigned j = 0; j < k; j++) {
          if (_funBound[j] && _funs[j] == f) {
            ok = false;
            break;
          }
        }
        if (ok) {
          _funs[k] = f;
          _funBound[k] = true;
        }
      }
      pc += 3;
      break;
    }
    case TheoryFinder::OLD_FUNCTION:
    case TheoryFinder::OLD_FUNCTION_LAST: {
      unsigned k = code[pc + 1];
      TermList t;
      // The arity needs no operand here, as NEW_FUNCTION checked it when the symbol was bound. An
      // index not bound yet fails before a term is consumed.
      ok = k < MAX_INDEX && _funBound[k] && topIsArgument() &&
           consume(op == TheoryFinder::OLD_FUNCTION_LAST, t) && t.isTerm() && t.term()->functor() == _funs[k];
      pc += 2;
      break;
    }
    case TheoryFinder::DISJUNCTION: {
      unsigned n = code[pc + 1];
      if (topIs(Item::FORMULA)) {
        const Formula* f = static_cast<const Formula*>(top());
        if (f->connective() == OR && List<Formula*>::length(f->args()) == n) {
          _items--;
          ok = true;
          // The last disjunct ends on top and is matched first: for A | B the program meets B,
          // then A. No choice point is made, so a program fixes the order of the disjuncts.
          for (List<Formula*>* l = f->args(); l && ok; l = l->tail()) {
            ok = push(Item::FORMULA, l->head());
          }
        }
      }
      pc += 2;
      break;
    }
    case TheoryFinder::IMPLICATION:
    case TheoryFinder::EQUIVALENCE: {
      if (topIs(Item::FORMULA)) {
        const Formula* f = static_cast<const Formula*>(top());
        if (f->connective() == (op == TheoryFinder::IMPLICATION ? IMP : IFF)) {
          _items--;
          // An implication has one reading, with the left side on top. An equivalence is also
          // tried with the right side on top, and its choice point comes before the sides are
          // pushed so that the recorded height excludes them.
          ok = (op == TheoryFinder::IMPLICATION || pushChoice(pc, f, 0)) && pushBinarySides(f, true);
        }
      }
      pc += 1;
      break;
    }
    case TheoryFinder::UNIVERSAL: {
      unsigned n = code[pc + 1];
      if (topIs(Item::FORMULA)) {
        const Formula* f = static_cast<const Formula*>(top());
        // The quantifier must bind exactly n variables. This also keeps the loop below from
        // running off the end of the list.
        if (f->connective() == FORALL && List<int>::length(f->vars()) == n) {
          ok = true;
          List<int>* vs = f->vars();
          for (unsigned i = 0; i < n; i++, vs = vs->tail()) {
            unsigned v = code[pc + 2 + i];
            if (v >= MAX_INDEX) {
              ok = false;
              break;
            }
            // Variables are bound by their place in the quantifier's list, so the body can test
            // them with OLD_VAR without a NEW_VAR before it.
            _vars[v] = static_cast<unsigned>(vs->head());
          }
          if (ok) {
            _items--;
            ok = push(Item::FORMULA, f->qarg());
          }
        }
      }
      pc += 2 + n;
      break;
    }
    case TheoryFinder::EQUALITY: {
      if (topIs(Item::LITERAL)) {
        const Literal* lit = static_cast<const Literal*>(top());
        if (lit->isEquality()) {
          _items--;
          // The sign of the literal is not tested. A program for a formula or clause settles it
          // through POSITIVE_ATOM or the literal instructions; for a single literal, matchAll does
          // so before the programs run.
          ok = pushChoice(pc, lit, 0) && pushEqualitySides(lit, true);
        }
      }
      pc += 1;
      break;
    }
    case TheoryFinder::POSITIVE_ATOM: {
      if (topIs(Item::FORMULA)) {
        const Formula* f = static_cast<const Formula*>(top());
        if (f->connective() == LITERAL && f->literal()->isPositive()) {
          _items--;
          ok = push(Item::LITERAL, f->literal());
        }
      }
      pc += 1;
      break;
    }
    case TheoryFinder::POSITIVE_LITERAL:
    case TheoryFinder::NEGATIVE_LITERAL: {
      unsigned k = code[pc + 1];
      unsigned found;
      if (_clause && k < MAX_LITERALS && findLiteral(0, op == TheoryFinder::POSITIVE_LITERAL, k, found)) {
        // No object is stored, because the alternatives come from _clause. The choice point
        // precedes the literal's item so that its height leaves that item out.
        ok = pushChoice(pc, nullptr, found) && bindLiteral(k, found);
      }
      pc += 2;
      break;
    }
    case TheoryFinder::CLAUSE_START: {
      // Only the start object will do, since an item of another kind does not point to a clause.
      // From here on the literals are fetched by position and not from the stack.
      if (_items > 0 && _stack[_items - 1].kind == Item::OBJECT) {
        _clause = static_cast<const Clause*>(top());
        _clauseLength = _clause->length();
        _items--;
        ok = true;
      }
      pc += 1;
      break;
    }
    case TheoryFinder::NEW_PREDICATE:
    case TheoryFinder::OLD_PREDICATE: {
      unsigned k = code[pc + 1];
      if (k < MAX_INDEX && topIs(Item::LITERAL)) {
        const Literal* lit = static_cast<const Literal*>(top());
        unsigned p = lit->functor();
        if (op == TheoryFinder::NEW_PREDICATE) {
          // The third byte is read for NEW_PREDICATE alone; OLD_PREDICATE is 2 bytes long and has
          // the arity fixed by the earlier binding.
          ok = lit->arity() == code[pc + 2];
          for (unsigned j = 0; j < k && ok; j++) {
            if (_predBound[j] && _preds[j] == p) {
              ok = false;
            }
          }
          if (ok) {
            _preds[k] = p;
            _predBound[k] = true;
          }
        } else {
          ok = _predBound[k] && _preds[k] == p;
        }
        if (ok) {
          ok = enterLiteral(lit);
        }
      }
      pc += op == TheoryFinder::NEW_PREDICATE ? 3 : 2;
      break;
    }
    case TheoryFinder::SUCCESS:
      // Items still on the stack and clause literals that were not chosen are not looked at, so a
      // program has to visit whatever it wants to constrain.
      return true;
    default:
      // An unknown opcode fails for good: nothing after it can be read.
      return false;
    }
    if (!ok && !backtrack(pc, code)) {
      return false;
    }
  }
}

/** The formula below its leading universal quantifiers. */
const Formula* stripUniversals(const Formula* f)
{
  // Handles nested prefixes such as ![X]: ![Y]: F as well as ![X, Y]: F. The result has no
  // universal quantifier at its head, so stripping it again changes nothing.
  while (f->connective() == FORALL) {
    f = f->qarg();
  }
  return f;
}

} // namespace

TheoryFinder::TheoryFinder(const List<Unit*>* units, Property* property)
  : _units(units), _property(property)
{
}

bool TheoryFinder::matchCode(const void* object, const unsigned char* code)
{
  // A fresh matcher for each program, so nothing bound by a failed program reaches the next one.
  // The object travels as an untyped pointer and must have been passed as exactly the type the
  // program's first instruction casts it to.
  Matcher m(object);
  return m.run(code);
}

bool TheoryFinder::matchCode(const void* object, const unsigned char* code, unsigned long long bits)
{
  if (!matchCode(object, code)) {
    return false;
  }
  // The result reports the match alone: with no bits or no property it is still true, and nothing
  // is recorded.
  if (bits && _property) {
    _property->addProp(bits);
  }
  return true;
}

int TheoryFinder::search()
{
  // Counts units, not axioms: a unit adds at most 1, and an axiom that occurs in two units adds 2.
  // An empty list gives 0.
  int found = 0;
  for (const List<Unit*>* l = _units; l; l = l->tail()) {
    if (matchAll(l->head())) {
      found++;
    }
  }
  return found;
}

bool TheoryFinder::matchAll(const Unit* unit)
{
  if (unit->isClause()) {
    return matchAll(static_cast<const Clause*>(unit));
  }
  return matchAll(static_cast<const Formula*>(static_cast<const FormulaUnit*>(unit)->formula()));
}

bool TheoryFinder::matchAll(const Literal* lit)
{
  // The programs for single literals rely on this test, as EQUALITY ignores the sign: without it
  // f(x, y) != f(y, x) could pass for commutativity.
  if (!lit->isPositive()) {
    return false;
  }
  // The chain stops at the first match. Those up to matchRobbins record nothing in the property,
  // so a literal accepted by one of them never reaches the combinator tests, which do.
  return matchC(lit) || matchA(lit) || matchIdempotence(lit) || matchLeftInverse(lit) ||
         matchLeftIdentity(lit) || matchRightInverse(lit) || matchRightIdentity(lit) ||
         matchLeftDistributivity(lit) || matchRightDistributivity(lit) || matchAssociator(lit) ||
         matchCommutator(lit) || matchAlternative(lit) || matchAbsorption(lit) || matchRobbins(lit) ||
         matchCombinatorS(lit) || matchCombinatorB(lit) || matchCombinatorT(lit) || matchCombinatorO(lit) ||
         matchCombinatorQ(lit);
}

bool TheoryFinder::matchAll(const Clause* clause)
{
  // The interpreter does not compare the length of a clause with the number of literals a program
  // visits. This switch is what keeps a longer clause from matching on some of its literals.
  switch (clause->length()) {
  case 1:
    return matchAll((*clause)[0]);
  case 2:
    return matchSubset(clause);
  case 3:
    return matchFLD2(clause) || matchCondensedDetachment1(clause) || matchCondensedDetachment2(clause) ||
           matchExtensionality(clause);
  case 4:
    return matchFLD1(clause);
  default:
    return false;
  }
}

bool TheoryFinder::matchAll(const Formula* formula)
{
  // Variables of the stripped prefix need no record, as programs bind variables where they meet
  // them in the body. A quantified equation thus ends at the same literal programs as a unit
  // clause.
  formula = stripUniversals(formula);
  if (formula->connective() == LITERAL) {
    const Literal* lit = formula->literal();
    return lit->isPositive() && matchAll(lit);
  }
  return matchExtensionality(formula) || matchSubset(formula) || matchListConstructors(formula);
}

bool TheoryFinder::matchKnownExtensionality(const Clause* clause)
{
  // Stands apart from matchAll, which does not call it: it answers for a single clause and leaves
  // the property alone. The length picks the programs, as in matchAll.
  switch (clause->length()) {
  case 2:
    return matchCode(clause, knownExtensionalityArrayCode);
  case 3:
    return matchCode(clause, knownExtensionalitySetCode) || matchCode(clause, knownExtensionalitySubsetCode);
  default:
    return false;
  }
}

bool TheoryFinder::matchC(const Literal* lit) { return matchCode(lit, cCode); }
bool TheoryFinder::matchA(const Literal* lit) { return matchCode(lit, aCode); }
bool TheoryFinder::matchIdempotence(const Literal* lit) { return matchCode(lit, idempotenceCode); }
bool TheoryFinder::matchLeftInverse(const Literal* lit) { return matchCode(lit, leftInverseCode); }
bool TheoryFinder::matchRightInverse(const Literal* lit) { return matchCode(lit, rightInverseCode); }
bool TheoryFinder::matchLeftIdentity(const Literal* lit) { return matchCode(lit, leftIdentityCode); }
bool TheoryFinder::matchRightIdentity(const Literal* lit) { return matchCode(lit, rightIdentityCode); }
bool TheoryFinder::matchLeftDistributivity(const Literal* lit) { return matchCode(lit, leftDistributivityCode); }
bool TheoryFinder::matchRightDistributivity(const Literal* lit) { return matchCode(lit, rightDistributivityCode); }
bool TheoryFinder::matchAssociator(const Literal* lit) { return matchCode(lit, associatorCode); }
bool TheoryFinder::matchCommutator(const Literal* lit) { return matchCode(lit, commutatorCode); }
bool TheoryFinder::matchAbsorption(const Literal* lit) { return matchCode(lit, absorptionCode); }

bool TheoryFinder::matchAlternative(const Literal* lit)
{
  // The interpreter swaps the sides of an equation but not the arguments of a function, so
  // variants that differ in the order of arguments each need a program.
  return matchCode(lit, alternativeCode1) || matchCode(lit, alternativeCode2);
}

bool TheoryFinder::matchRobbins(const Literal* lit)
{
  return matchCode(lit, robbinsCode1) || matchCode(lit, robbinsCode2) || matchCode(lit, robbinsCode3) ||
         matchCode(lit, robbinsCode4);
}

bool TheoryFinder::matchCombinatorS(const Literal* lit)
{
  return matchCode(lit, combinatorSCode, Property::HAS_COMBINATORS);
}
// Passes a bit of its own, whereas S, T, O and Q share HAS_COMBINATORS and cannot be told apart by
// that bit.
bool TheoryFinder::matchCombinatorB(const Literal* lit)
{
  return matchCode(lit, combinatorBCode, Property::HAS_COMBINATOR_B);
}
bool TheoryFinder::matchCombinatorT(const Literal* lit)
{
  return matchCode(lit, combinatorTCode, Property::HAS_COMBINATORS);
}
bool TheoryFinder::matchCombinatorO(const Literal* lit)
{
  return matchCode(lit, combinatorOCode, Property::HAS_COMBINATORS);
}
bool TheoryFinder::matchCombinatorQ(const Literal* lit)
{
  return matchCode(lit, combinatorQCode, Property::HAS_COMBINATORS);
}

bool TheoryFinder::matchSubset(const Clause* clause)
{
  return matchCode(clause, subsetClauseCode, Property::HAS_SUBSET);
}
bool TheoryFinder::matchExtensionality(const Clause* clause)
{
  return matchCode(clause, extensionalityClauseCode, Property::HAS_EXTENSIONALITY);
}
bool TheoryFinder::matchCondensedDetachment1(const Clause* clause)
{
  return matchCode(clause, condensedDetachment1Code, Property::HAS_CONDENSED_DETACHMENT_1);
}
bool TheoryFinder::matchCondensedDetachment2(const Clause* clause)
{
  return matchCode(clause, condensedDetachment2Code, Property::HAS_CONDENSED_DETACHMENT_2);
}
bool TheoryFinder::matchFLD1(const Clause* clause)
{
  return matchCode(clause, fLD1Code, Property::HAS_FLD1);
}
bool TheoryFinder::matchFLD2(const Clause* clause)
{
  return matchCode(clause, fLD2Code, Property::HAS_FLD2);
}

bool TheoryFinder::matchSubset(const Formula* formula)
{
  // Strips the prefix itself, so it also works when called directly and not through matchAll,
  // where the formula arrives already stripped.
  return matchCode(stripUniversals(formula), subsetFormulaCode, Property::HAS_SUBSET);
}
bool TheoryFinder::matchExtensionality(const Formula* formula)
{
  formula = stripUniversals(formula);
  // The second program runs only when the first fails, so the bit is passed on at most once per
  // call.
  return matchCode(formula, extensionalityFormulaCode1, Property::HAS_EXTENSIONALITY) ||
         matchCode(formula, extensionalityFormulaCode2, Property::HAS_EXTENSIONALITY);
}
bool TheoryFinder::matchListConstructors(const Formula* formula)
{
  formula = stripUniversals(formula);
  return matchCode(formula, listConstructorsCode1, Property::HAS_LIST_CONSTRUCTORS) ||
         matchCode(formula, listConstructorsCode2, Property::HAS_LIST_CONSTRUCTORS);
}

} // namespace Shell
