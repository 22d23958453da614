// Parse/SMTParser.cpp
//
// The benchmark, declarations, formulas, terms and annotations of the older
// SMT-LIB 1 parser.
#include "Parse/SMTParser.hpp"

#include "Lib/Stack.hpp"

namespace Parse {

using Lib::Stack;

// Builds a tree of heap-allocated nodes for one benchmark out of the token stream. The methods
// work on the current token and move on with advance(). Nested formulas and terms are parsed
// without recursion: startFormula and startTerm create a node and push a frame if arguments may
// follow, and run() fills in those arguments until the frames are used up. Links are passed around
// as the address of the pointer to fill, so arguments keep their input order, while declarations
// and annotations are prepended and come out reversed.
SMTParser::Benchmark* SMTParser::benchmark()
{
  readToken(LEFT_PARENTHESIS);
  advance();
  expectToken(NAME);
  expectKeyword("benchmark");
  advance();
  expectToken(NAME, "benchmark name expected");
  Benchmark* b = new Benchmark{currentToken().text, LOGIC_UNSET, UNKNOWN, nullptr, nullptr, nullptr, nullptr};
  advance();
  for (;;) {
    if (currentToken().type == RIGHT_PARENTHESIS) {
      advance();
      return b;
    }
    expectToken(ATTRIBUTE);
    const vstring attr = currentToken().text;
    if (attr == ":logic") {
      advance();
      expectToken(NAME, "logic name expected");
      if (currentToken().text != "QF_LRA") {
        terminate("unknown logic: '" + currentToken().text + "'");
      }
      b->logic = QF_LRA;
      advance();
    } else if (attr == ":assumption" || attr == ":extrasorts" || attr == ":notes") {
      terminate("not implemented");
    } else if (attr == ":formula") {
      advance();
      formula(&b->formula);
    } else if (attr == ":extrafuns") {
      advance();
      expectToken(LEFT_PARENTHESIS);
      advance();
      functions(b->functions);
    } else if (attr == ":extrapreds") {
      advance();
      expectToken(LEFT_PARENTHESIS);
      advance();
      predicates(b->predicates);
    } else if (attr == ":status") {
      advance();
      expectToken(NAME, "status description expected");
      const vstring& s = currentToken().text;
      if (s == "sat") {
        b->status = SAT;
      } else if (s == "unsat") {
        b->status = UNSAT;
      } else if (s == "unknown") {
        b->status = UNKNOWN;
      } else {
        terminate("unknown status: '" + s + "'");
      }
      advance();
    } else {
      Annotation* a = annotation();
      a->next = b->annotations;
      b->annotations = a;
    }
  }
}

// Entered with the outer opening parenthesis already consumed, and consumes the matching closing
// one itself. Each declaration goes to the front, so "((x Real) (y Real))" yields y, then x. Since
// list refers to the benchmark's own field, a further :extrafuns adds to the same list.
void SMTParser::functions(FunctionDeclaration*& list)
{
  while (currentToken().type == LEFT_PARENTHESIS) {
    advance();
    expectToken(NAME, "function name expected");
    list = new FunctionDeclaration{currentToken().text, "", list};
    advance();
    expectToken(NAME, "sort name expected");
    if (currentToken().text != "Real") {
      terminate("unknown sort: '" + currentToken().text + "'");
    }
    list->sort = "Real";
    advance();
    // Only a name with a single sort fits; in "(f Real Real)" the second sort is met here and
    // refused.
    expectToken(RIGHT_PARENTHESIS, "complex function declarations not implemented");
    advance();
  }
  expectToken(RIGHT_PARENTHESIS, "function declaration expected");
  advance();
}

// Follows the same parenthesis protocol as functions(), but accepts a bare name only, as in "(p)".
void SMTParser::predicates(PredicateDeclaration*& list)
{
  while (currentToken().type == LEFT_PARENTHESIS) {
    advance();
    expectToken(NAME, "predicate name expected");
    list = new PredicateDeclaration{currentToken().text, list};
    advance();
    expectToken(RIGHT_PARENTHESIS, "complex predicate declarations not implemented");
    advance();
  }
  expectToken(RIGHT_PARENTHESIS, "predicate declaration expected");
  advance();
}

// The current token must be the attribute, which both callers check first. The value stays empty
// when no user value follows.
SMTParser::Annotation* SMTParser::annotation()
{
  Annotation* a = new Annotation{currentToken().text, "", nullptr};
  advance();
  if (currentToken().type == USER_VALUE) {
    a->value = currentToken().text;
    advance();
  }
  return a;
}

void SMTParser::readAnnotations(Term* t)
{
  while (currentToken().type == ATTRIBUTE) {
    Annotation* a = annotation();
    a->next = t->annotations;
    t->annotations = a;
  }
}

void SMTParser::formula(Formula** place)
{
  static Stack<Frame> frames;
  // The static stack outlives the call, so it is emptied first; run() with base 0 would otherwise
  // go on with leftover frames.
  frames.reset();
  startFormula(place, frames);
  run(frames, 0);
}

void SMTParser::formulas(Formula** place)
{
  static Stack<Frame> frames;
  frames.reset();
  while (currentToken().type != RIGHT_PARENTHESIS) {
    startFormula(place, frames);
    run(frames, 0);
    // startFormula has already filled *place, so the next field of that formula is the slot for
    // the following one. The closing parenthesis is left for the caller.
    place = &(*place)->next;
  }
}

void SMTParser::term(Term** place)
{
  static Stack<Frame> frames;
  frames.reset();
  startTerm(place, frames);
  run(frames, 0);
}

void SMTParser::terms(Term** place)
{
  static Stack<Frame> frames;
  frames.reset();
  // An attribute also ends the list, since annotations may follow the arguments of a term.
  while (currentToken().type != RIGHT_PARENTHESIS && currentToken().type != ATTRIBUTE) {
    startTerm(place, frames);
    run(frames, 0);
    place = &(*place)->next;
  }
}

// Consumes the opening parenthesis and the head, stores the new node in *place and pushes one
// frame. The arguments and the closing parenthesis are left to run().
void SMTParser::startFormula(Formula** place, Stack<Frame>& frames)
{
  expectToken(LEFT_PARENTHESIS);
  advance();
  TokenType type = currentToken().type;
  // ARITH is accepted because an operator can be the predicate, as in "(< x 1)".
  if (type != NAME && type != ARITH) {
    terminate("connective or predicate name expected");
  }
  const vstring head = currentToken().text;
  advance();
  static const struct {
    const char* name;
    FormulaKind kind;
  } connectives[] = {{"and", AND}, {"or", OR}, {"implies", IMPLIES}, {"iff", IFF}, {"not", NOT}, {"xor", XOR}};
  for (const auto& c : connectives) {
    if (head == c.name) {
      Formula* f = new Formula{c.kind, nullptr, nullptr, nullptr};
      *place = f;
      // nextArg holds a Formula** or a Term** behind one type; the frame's kind tells run() which
      // one to cast it back to.
      frames.push(Frame{Frame::FORMULA_ARGS, f, reinterpret_cast<void**>(&f->args)});
      return;
    }
  }
  if (head == "if_then_else") {
    terminate("if-then-else formulas are not supported");
  }
  Atom* atom = new Atom{head, nullptr};
  *place = new Formula{ATOM, atom, nullptr, nullptr};
  frames.push(Frame{Frame::ATOM_ARGS, atom, reinterpret_cast<void**>(&atom->args)});
}

// Stores the new term in *place before returning, which callers rely on to reach its next field. A
// bare name or number, or a number in parentheses, is finished here without a frame; only an
// application pushes one.
void SMTParser::startTerm(Term** place, Stack<Frame>& frames)
{
  TokenType type = currentToken().type;
  if (type == INTEGER || type == REAL || type == NAME) {
    *place = new Term{type == INTEGER ? INTEGER_CONSTANT : type == REAL ? REAL_CONSTANT : SYMBOL,
                      currentToken().text, nullptr, nullptr, nullptr};
    advance();
    return;
  }
  if (type != LEFT_PARENTHESIS) {
    terminate("term expected");
  }
  advance();
  type = currentToken().type;
  Term* t;
  if (type == INTEGER || type == REAL) {
    t = new Term{type == INTEGER ? INTEGER_CONSTANT : REAL_CONSTANT, currentToken().text, nullptr, nullptr, nullptr};
    *place = t;
    advance();
    readAnnotations(t);
    advance();  // the closing token
    return;
  }
  if (type != ARITH && type != NAME) {
    terminate("beginning of term expected");
  }
  t = new Term{type == ARITH ? OPERATOR_APPLICATION : SYMBOL, currentToken().text, nullptr, nullptr, nullptr};
  *place = t;
  advance();
  frames.push(Frame{Frame::TERM_ARGS, t, reinterpret_cast<void**>(&t->args)});
}

// Works until the stack is back down to base frames, handling one argument or one closing per
// round. The top frame is always the innermost unfinished node.
void SMTParser::run(Stack<Frame>& frames, size_t base)
{
  while (frames.size() > base) {
    Frame& top = frames.top();
    TokenType type = currentToken().type;
    switch (top.kind) {
    case Frame::FORMULA_ARGS:
      if (type == RIGHT_PARENTHESIS) {
        advance();
        frames.pop();
        break;
      }
      {
        Formula** place = reinterpret_cast<Formula**>(top.nextArg);
        // The parent is remembered by index because startFormula pushes a frame: top() would then
        // be the child, and the reference top may no longer be valid if the stack has moved its
        // storage.
        size_t parent = frames.size() - 1;
        startFormula(place, frames);
        // The next argument is linked behind this one. For "(and (p) (q))", p goes into the args
        // of the conjunction, the slot becomes p's next field, and q is stored there once p's
        // frame is popped.
        frames[parent].nextArg = reinterpret_cast<void**>(&(*place)->next);
      }
      break;
    case Frame::ATOM_ARGS:
    case Frame::TERM_ARGS:
      if (type != RIGHT_PARENTHESIS && type != ATTRIBUTE) {
        Term** place = reinterpret_cast<Term**>(top.nextArg);
        size_t parent = frames.size() - 1;
        // This may or may not push a frame, so the parent index taken before the call is right in
        // both cases.
        startTerm(place, frames);
        frames[parent].nextArg = reinterpret_cast<void**>(&(*place)->next);
        break;
      }
      if (top.kind == Frame::ATOM_ARGS) {
        // The loop over arguments also stops at an attribute, but an atom takes no annotations, so
        // only the closing parenthesis is accepted here.
        expectToken(RIGHT_PARENTHESIS);
        advance();
      } else {
        readAnnotations(static_cast<Term*>(top.node));
        advance();  // the closing token
      }
      frames.pop();
      break;
    }
  }
}

} // namespace Parse
