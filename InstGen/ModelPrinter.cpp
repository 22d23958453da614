// InstGen/ModelPrinter.cpp
//
// The model of a saturated instance-generation run: the refusal tests, the
// collection of true literals and constants, the equality analysis that builds
// the domain, the enumeration of ground instances over it and the text of the
// three formulas.
#include "InstGen/ModelPrinter.hpp"

#include <algorithm>

#include "Lib/DArray.hpp"
#include "Lib/Environment.hpp"
#include "Lib/IntUnionFind.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/MatchingUtils.hpp"
#include "Kernel/ModelDefinitions.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/TermIterators.hpp"

#include "InstGen/IGAlgorithm.hpp"

namespace InstGen {

using namespace Kernel;

namespace {

/** Candidates between two looks at the clock. */
constexpr unsigned TIME_CHECK_PERIOD = 4096;

/** Counts one candidate; true when the time limit has passed. */
bool candidateOverTime()
{
  // The counter is static, so it runs on across all enumerations. The first 4095 calls answer
  // false without asking for the time, and the 4096th resets the counter and returns what the
  // clock says. An expired limit is therefore noticed up to 4095 candidates late.
  static unsigned counter = 0;
  if (++counter < TIME_CHECK_PERIOD) {
    return false;
  }
  counter = 0;
  return Lib::env.timeLimitReached();
}

// Sorts in place with std::sort, which leaves the order of literals that compare equal
// unspecified. The size test also keeps lits[0] from being touched on an empty stack.
template<class Comparator>
void sortLiterals(Lib::Stack<Literal*>& lits, Comparator cmp)
{
  if (lits.size() > 1) {
    std::sort(&lits[0], &lits[0] + lits.size(), cmp);
  }
}

} // namespace

// Puts the literals that should win a conflict ahead within each predicate, since
// generateNewInstances drops an instance whose complement is already there. With equal functor and
// weight, p(X,X) has one distinct variable and p(X,Y) has two, so p(X,X) goes first. Polarity
// plays no part.
bool ModelPrinter::InstLitComparator::operator()(Literal* a, Literal* b) const
{
  if (a->functor() != b->functor()) {
    return a->functor() < b->functor();
  }
  if (a->weight() != b->weight()) {
    return a->weight() > b->weight();
  }
  return a->computeDistinctVars() < b->computeDistinctVars();
}

// Collects the true literals, merges equal constants into domain elements, rewrites the literals
// to those elements and only then enumerates and prints. The member stacks and maps are filled but
// not cleared here, so one printer object serves one call.
bool ModelPrinter::tryOutput(std::ostream& out)
{
  // Both tests come before anything is collected or added to the signature. The steps below rely
  // on them: they build every function symbol as a term without arguments and look for constants
  // only directly below a literal.
  if (!isEprProblem() || !haveNonDefaultSorts()) {
    return false;
  }
  Signature* sig = Lib::env.signature;
  const Problem& prb = _alg.getProblem();

  const Problem::TrivialPredicateMap& trivial = prb.trivialPredicates();
  Problem::TrivialPredicateMap::Iterator tit(trivial);
  static Lib::Stack<TermList> args;
  while (tit.hasNext()) {
    unsigned pred;
    bool value = tit.next(pred);
    if (ModelDefinitions::defined(prb, false, pred)) {
      continue; // its definition was weakened before it became pure: the definition gives it
    }
    // A predicate with a fixed value becomes one literal over distinct variables with that value
    // as its polarity. A binary p fixed to false gives ~p(X0,X1), and the enumeration later turns
    // that into one false atom for each pair of elements.
    unsigned arity = sig->predicateArity(pred);
    args.reset();
    for (unsigned i = 0; i < arity; i++) {
      args.push(TermList(i, false));
    }
    _trueLits.push(Literal::create(pred, arity, value, false, arity ? &args[0] : nullptr));
  }

  collectTrueLits();
  collectOtherConstants();

  // The text is gathered here first because the enumeration of the atoms can still run out of time
  // after the domain and the constants are written. On such a refusal nothing has reached the
  // caller's stream.
  Lib::vostringstream text;
  if (sig->functionCount() > 0) {
    // A first-order domain can't be empty, so a problem that gives no constant gets a fresh one.
    // It goes into both the stack and the set, because the equality analysis skips any class whose
    // representative is not in the set.
    if (_usedConstants.isEmpty()) {
      unsigned f = sig->addFreshFunction(0, "c");
      _usedConstants.push(TermList(Term::create(f, 0, nullptr)));
      _usedConstantSet.insert(f, Lib::EmptyStruct());
    }
    if (!analyzeEqualityAndPopulateDomain()) {
      return false;
    }
    // Must follow the analysis, which fills the rewrites, and precede the enumeration, which finds
    // duplicates and complements by literal identity. If b belongs to the element "a", p(b) has to
    // become p("a"); otherwise ~p(X) would yield ~p("a") with nothing to stop it.
    rewriteLits(_trueLits);
    outputDomainSpec(text);
    outputFunInterpretations(text);
  }
  if (!outputPredInterpretations(text)) {
    return false;
  }
  ModelDefinitions::print(prb, text);
  out << text.str();
  out.flush();
  return true;
}

// True when every function symbol is a constant, which also holds for a signature without
// functions.
bool ModelPrinter::isEprProblem()
{
  Signature* sig = Lib::env.signature;
  for (unsigned f = 0; f < sig->functionCount(); f++) {
    if (sig->functionArity(f) != 0) {
      return false;
    }
  }
  return true;
}

// Answers true when all constants and all predicate arguments are of sort $i, and false as soon as
// another sort turns up; tryOutput goes on only when the answer is true.
bool ModelPrinter::haveNonDefaultSorts()
{
  Signature* sig = Lib::env.signature;
  for (unsigned f = 0; f < sig->functionCount(); f++) {
    // The two truth-value constants are left out of the test, so their sort does not cause a
    // refusal.
    if (f == Signature::FOOL_FALSE || f == Signature::FOOL_TRUE) {
      continue;
    }
    BaseType* type = sig->functionSymbol(f)->fnType();
    if (!type->isSingleSortType(Sorts::SORT_INDIVIDUAL)) {
      return false;
    }
  }
  // Starts at 1 because predicate 0 is equality, whose argument sort belongs to each literal and
  // not to the symbol.
  for (unsigned p = 1; p < sig->predicateCount(); p++) {
    BaseType* type = sig->predicateSymbol(p)->predType();
    for (unsigned i = 0; i < type->arity(); i++) {
      if (type->arg(i) != Sorts::SORT_INDIVIDUAL) {
        return false;
      }
    }
  }
  return true;
}

// Literals of an equality proxy count as equalities too: they help to merge constants and are kept
// out of the printed atoms.
bool ModelPrinter::isEquality(Literal* lit)
{
  return lit->functor() == 0 || Lib::env.signature->predicateSymbol(lit->functor())->equalityProxy();
}

void ModelPrinter::collectTrueLits()
{
  const Problem& prb = _alg.getProblem();
  Lib::VirtualIterator<Clause*> it = _alg.getActive();
  while (it.hasNext()) {
    Clause* cl = it.next();
    // The selected literals stand at the front of the clause, so the first numSelected() positions
    // are exactly those; collectOtherConstants takes the rest.
    for (unsigned i = 0; i < cl->numSelected(); i++) {
      Literal* lit = (*cl)[i];
      // Done before the literal is sorted into a stack, so the constants of a literal that is then
      // left to its definition still become known.
      collectConstants(lit);
      if (isEquality(lit)) {
        _trueEqs.push(lit);
      } else if (!ModelDefinitions::defined(prb, false, lit->functor())) {
        // A predicate whose definition was weakened is given by that definition.
        _trueLits.push(lit);
      }
    }
  }
}

void ModelPrinter::collectOtherConstants()
{
  // The model is one over the ground terms of the clauses, so a constant that
  // only unselected literals hold is an element too (or equal to one); and
  // every constant of the input needs a value, also one that no clause holds,
  // as does one that the definitions of eliminated symbols mention. A constant
  // whose definition was eliminated gets its value from that.
  Lib::VirtualIterator<Clause*> it = _alg.getActive();
  while (it.hasNext()) {
    Clause* cl = it.next();
    for (unsigned i = cl->numSelected(); i < cl->length(); i++) {
      collectConstants((*cl)[i]);
    }
  }
  Signature* sig = Lib::env.signature;
  const Problem& prb = _alg.getProblem();
  Lib::DHSet<unsigned> mentioned;
  Lib::DHSet<unsigned> mentionedPredicates;
  ModelDefinitions::collectSymbols(prb, mentioned, mentionedPredicates);
  for (unsigned f = 0; f < sig->functionCount(); f++) {
    // An introduced constant is added here only if a definition mentions it. One that occurs in an
    // active clause has already been collected by the loops over the clauses.
    if (f == Signature::FOOL_FALSE || f == Signature::FOOL_TRUE || ModelDefinitions::defined(prb, true, f) ||
        (sig->functionSymbol(f)->introduced() && !mentioned.find(f))) {
      continue;
    }
    if (_usedConstantSet.insert(f, Lib::EmptyStruct())) {
      _usedConstants.push(TermList(Term::create(f, 0, nullptr)));
    }
  }
}

// Records each constant once, keyed by its function number. That number identifies the term
// because tryOutput has already refused functions with arguments.
void ModelPrinter::collectConstants(Literal* lit)
{
  SubtermIterator sit(lit);
  while (sit.hasNext()) {
    TermList t = sit.next();
    if (t.isVar()) {
      continue;
    }
    if (_usedConstantSet.insert(t.term()->functor(), Lib::EmptyStruct())) {
      _usedConstants.push(t);
    }
  }
}

// Joins the constants of every positive equality instance and gives each resulting class one
// domain element. From a = b and b = c, the constants a, b and c form one class, which adds one
// element to the domain and three entries to the rewrites. False means that time ran out.
bool ModelPrinter::analyzeEqualityAndPopulateDomain()
{
  Signature* sig = Lib::env.signature;
  Lib::Stack<TermList> constants(_usedConstants);
  Lib::Stack<Literal*> instances;
  // Negative equalities take part as well, because they block instances. With a != b sorted ahead
  // of X = b over a, b and c, the instance a = b is dropped while c = b remains and joins c to b.
  if (!getInstances(_trueEqs, constants, instances)) {
    return false;
  }

  // The nodes are function numbers, so the structure is sized before classElement adds fresh
  // symbols to the signature. Those new symbols are never looked up in it.
  Lib::IntUnionFind classes(static_cast<int>(sig->functionCount()));
  for (unsigned i = instances.size(); i-- > 0;) {
    Literal* inst = instances[i];
    if (inst->isPositive()) {
      classes.doUnion(static_cast<int>(inst->nthArgument(0)->term()->functor()),
                      static_cast<int>(inst->nthArgument(1)->term()->functor()));
    }
  }
  // Has to come after the last union and before the iterators below, which walk the components
  // computed here.
  classes.evalComponents();

  Lib::IntUnionFind::ComponentIterator cit(classes);
  while (cit.hasNext()) {
    int root = cit.next();
    // Only used constants are ever joined, so a class whose representative is unused consists of
    // that constant alone and skipping it loses nothing.
    if (!_usedConstantSet.find(static_cast<unsigned>(root))) {
      continue;
    }
    TermList elem = classElement(classes, root);
    _rewrites.insert(TermList(Term::create(static_cast<unsigned>(root), 0, nullptr)), elem);
    _domain.push(elem);
    Lib::IntUnionFind::ElementIterator members(classes, root);
    while (members.hasNext()) {
      int m = members.next();
      if (m == root) {
        continue;
      }
      _rewrites.insert(TermList(Term::create(static_cast<unsigned>(m), 0, nullptr)), elem);
    }
  }
  return true;
}

namespace {

/** A distinct object or a numeral of $i: a constant that TPTP makes differ from every other such. */
bool denotesItself(unsigned constant)
{
  Signature::Symbol* sym = Lib::env.signature->functionSymbol(constant);
  return sym->defaultSortNumeral() || sym->distinctObject();
}

} // namespace

// Returns an existing member that denotes itself if the class has one; otherwise it adds a string
// constant to the signature. The caller must therefore ask once per class and store the answer.
TermList ModelPrinter::classElement(Lib::IntUnionFind& classes, int root)
{
  Signature* sig = Lib::env.signature;
  // A class with a distinct object is that object: an element of another name
  // would differ from it.
  Lib::IntUnionFind::ElementIterator members(classes, root);
  while (members.hasNext()) {
    unsigned m = static_cast<unsigned>(members.next());
    if (denotesItself(m)) {
      return TermList(Term::create(m, 0, nullptr));
    }
  }
  // Otherwise a distinct object named after the representative, unless one of
  // that name stands in the problem for another element.
  unsigned constant = static_cast<unsigned>(root);
  // TPTP writes distinct objects in double quotes, where a quote or a backslash needs a backslash
  // before it: the name a"b becomes a\"b.
  vstring text;
  for (char c : sig->functionName(static_cast<int>(constant))) {
    if (c == '"' || c == '\\') {
      text += '\\';
    }
    text += c;
  }
  unsigned e = sig->addFreshStringConstant(text);
  // The new element takes the sort of the representative, because generateNewInstances places an
  // element only where its result sort equals the wanted one.
  unsigned sort = SortHelper::getResultSort(Term::create(constant, 0, nullptr));
  sig->functionSymbol(e)->setType(BaseType::makeType0(sort));
  return TermList(Term::create(e, 0, nullptr));
}

// Replaces top-level arguments only, which is enough when every argument is a variable or a
// constant. Variables stay, and a literal without a replaced argument keeps its identity.
void ModelPrinter::rewriteLits(Lib::Stack<Literal*>& lits)
{
  static Lib::Stack<TermList> args;
  for (unsigned i = lits.size(); i-- > 0;) {
    Literal* lit = lits[i];
    unsigned n = lit->arity();
    if (n == 0) {
      continue;
    }
    args.reset();
    bool replaced = false;
    for (unsigned j = 0; j < n; j++) {
      TermList a = *lit->nthArgument(j);
      TermList r;
      if (a.isTerm() && _rewrites.find(a, r)) {
        args.push(r);
        replaced = true;
      } else {
        args.push(a);
      }
    }
    if (replaced) {
      lits[i] = Literal::create(lit, &args[0]);
    }
  }
}

// One set of instances serves all the literals of a call, so sorting must come first: whichever
// literal comes earlier decides an atom. The set is emptied on entry, whereas new instances are
// appended to whatever the caller's stack holds. After a false return that stack may be partly
// filled.
bool ModelPrinter::getInstances(Lib::Stack<Literal*>& lits, Lib::Stack<TermList>& domain,
                                Lib::Stack<Literal*>& instances)
{
  static Lib::DHSet<Literal*> instSet;
  instSet.reset();
  sortLiterals(lits, InstLitComparator());
  for (unsigned i = 0; i < lits.size(); i++) {
    if (!generateNewInstances(lits[i], domain, instSet, instances)) {
      return false;
    }
  }
  return true;
}

// Counts through the domain like an odometer, with one digit per variable position and the last
// one fastest. For p(X,Y) over a and b the order is (a,a), (a,b), (b,a), (b,b). A literal without
// variables yields a single candidate, even over an empty domain.
bool ModelPrinter::generateNewInstances(Literal* lit, Lib::Stack<TermList>& domain, Lib::DHSet<Literal*>& instSet,
                                        Lib::Stack<Literal*>& instances)
{
  static Lib::DArray<TermList> args;
  static Lib::DArray<bool> variables;
  static Lib::DArray<unsigned> nextIndexes;
  static MatchingUtils::MapBinder binder;

  const int n = static_cast<int>(lit->arity());
  const unsigned d = domain.size();
  args.ensure(n);
  variables.ensure(n);
  nextIndexes.ensure(n);

  // Equality has no fixed argument sorts, so the sort is read from the literal; for other
  // predicates it comes from the declared type, position by position.
  const bool equality = lit->isEquality();
  const unsigned eqSort = equality ? SortHelper::getEqualityArgumentSort(lit) : 0;
  BaseType* type = equality ? nullptr : Lib::env.signature->predicateSymbol(lit->functor())->predType();

  // The arrays are static and still hold values of the previous literal, so each position is set
  // anew: fixed arguments are copied once and the digits of variables start at 0.
  for (int i = 0; i < n; i++) {
    TermList a = *lit->nthArgument(i);
    variables[i] = a.isVar();
    if (a.isVar()) {
      nextIndexes[i] = 0;
    } else {
      args[i] = a;
    }
  }
  auto previousVariable = [&](int from) {
    int j = from - 1;
    while (j >= 0 && !variables[j]) {
      j--;
    }
    return j;
  };

  int i = 0;
  for (;;) {
    while (i < n && !variables[i]) {
      i++;
    }
    if (i == n) {
      if (candidateOverTime()) {
        return false;
      }
      Literal* inst = equality ? Literal::createEquality(lit->polarity(), args[0], args[1], eqSort)
                               : Literal::create(lit, args.array());
      // Skips an instance that is already there and one that contradicts an earlier literal. With
      // p(a) ahead of ~p(X) over a and b, ~p(a) is dropped and ~p(b) is kept.
      bool keep = !instSet.find(inst) && !instSet.find(Literal::complementaryLiteral(inst));
      if (keep && n != 0) {
        // Two occurrences of one variable must receive the same element.
        keep = Literal::headersMatch(lit, inst, false);
        if (keep) {
          binder.reset();
          keep = MatchingUtils::matchArgs(lit, inst, binder);
          // An instance of a commutative literal may hold its arguments the other way round, so X
          // = a must also be matched against a = b. The binder is reset because the failed attempt
          // can leave bindings behind.
          if (!keep && lit->commutative()) {
            binder.reset();
            keep = MatchingUtils::matchTerms(*lit->nthArgument(0), *inst->nthArgument(1), binder) &&
                   MatchingUtils::matchTerms(*lit->nthArgument(1), *inst->nthArgument(0), binder);
          }
        }
      }
      if (keep) {
        instSet.insert(inst);
        instances.push(inst);
      }
      // Goes back to the last variable without resetting its digit, so the next round tries its
      // following element. No variable at all means that the single candidate was the whole
      // enumeration.
      i = previousVariable(n);
      if (i < 0) {
        return true;
      }
      continue;
    }
    bool placed = false;
    while (nextIndexes[i] < d) {
      TermList e = domain[nextIndexes[i]++];
      unsigned want = equality ? eqSort : type->arg(static_cast<unsigned>(i));
      if (SortHelper::getResultSort(e.term()) == want) {
        args[i] = e;
        placed = true;
        break;
      }
    }
    if (placed) {
      i++;
      continue;
    }
    // This digit has run through the domain: it returns to 0 for the next value of the variable
    // before it. When there is no earlier variable, all combinations are done.
    nextIndexes[i] = 0;
    i = previousVariable(i);
    if (i < 0) {
      return true;
    }
  }
}

void ModelPrinter::outputDomainSpec(std::ostream& out)
{
  out << "fof(model1,interpretation_domain," << std::endl;
  out << "    ! [X] : ( ";
  for (unsigned i = 0; i < _domain.size(); i++) {
    if (i > 0) {
      out << " | ";
    }
    out << "X = " << _domain[i].toString();
  }
  out << " ) )." << std::endl;
}

// Gives one equation for each rewritten constant, in the order of the map's iterator. With no
// rewrites nothing is written, as the conjunction would be empty.
void ModelPrinter::outputFunInterpretations(std::ostream& out)
{
  if (_rewrites.size() == 0) {
    return;
  }
  out << "fof(model2,interpretation_terms," << std::endl;
  out << "    ( ";
  Lib::DHMap<TermList, TermList, TermListHash>::Iterator it(_rewrites);
  bool first = true;
  while (it.hasNext()) {
    TermList key;
    TermList value = it.next(key);
    if (!first) {
      out << " & ";
    }
    first = false;
    out << key.toString() << " = " << value.toString();
  }
  out << ") )." << std::endl;
}

// Enumerates over the domain elements, not the original constants, so the literals must have been
// rewritten before. Having no atoms is a success without output; false is returned only when the
// time limit passed.
bool ModelPrinter::outputPredInterpretations(std::ostream& out)
{
  Lib::Stack<Literal*> instances;
  if (!getInstances(_trueLits, _domain, instances)) {
    return false;
  }
  sortLiterals(instances, PredNumComparator());
  if (instances.isEmpty()) {
    return true;
  }
  out << "fof(model3,interpretation_atoms," << std::endl;
  out << "    ( " << instances[0]->toString();
  for (unsigned i = 1; i < instances.size(); i++) {
    out << " & " << std::endl << "      " << instances[i]->toString();
  }
  out << " ) )." << std::endl;
  return true;
}

} // namespace InstGen
