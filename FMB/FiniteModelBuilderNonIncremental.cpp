// FMB/FiniteModelBuilderNonIncremental.cpp
//
// init flattens, splits, renames and sort-infers the clauses once; every size
// then gets a new variable numbering, a new solver and the whole propositional
// problem. Every position ranges over 1..min(n, bound of its inferred sort):
// the model is read back through the same ranges, an argument above its
// bound reading as element 1, so the printed model satisfies the input.
// At the end, the builder Kernel::MainLoop calls for saturation_algorithm fmb.
#include "FMB/FiniteModelBuilderNonIncremental.hpp"

#include <algorithm>
#include <cstdint>
#include <iostream>

#include "Lib/Environment.hpp"
#include "Lib/Int.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/System.hpp"
#include "Lib/TimeCounter.hpp"
#include "Lib/Timer.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/ModelDefinitions.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Renaming.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Term.hpp"

#include "SAT/MinisatInterfacingNewSimp.hpp"
#include "SAT/Preprocess.hpp"
#include "SAT/SATSolver.hpp"
#include "SAT/SATSolverFactory.hpp"

#include "Shell/GeneralSplitting.hpp"
#include "Shell/Options.hpp"
#include "Shell/Property.hpp"
#include "Shell/Statistics.hpp"
#include "Shell/UIHelper.hpp"

#include "FMB/ClauseFlattening.hpp"
#include "FMB/SortInference.hpp"

namespace FMB {

using namespace Kernel;
using Lib::DArray;
using Lib::Stack;
using SAT::SATClause;
using SAT::SATLiteral;

namespace {

const unsigned MAX_SAT_VAR = 2147483647u;

bool isTwoVarEquality(const Literal* l)
{
  return l->isEquality() && l->nthArgument(0)->isVar() && l->nthArgument(1)->isVar();
}

/** The function term and the variable of a shallow equality that is not a two-variable one. */
void splitEquality(Literal* l, Term*& fun, unsigned& var)
{
  TermList first = *l->nthArgument(0);
  TermList second = *l->nthArgument(1);
  if (first.isVar()) {
    fun = second.term();
    var = first.var();
  } else {
    fun = first.term();
    var = second.var();
  }
}

/** Advances the odometer @b g (entry 0 slowest) over 1..max[i]; false after the last tuple. */
bool nextTuple(DArray<unsigned>& g, const DArray<unsigned>& max, unsigned len)
{
  for (unsigned i = len; i > 0; i--) {
    if (g[i - 1] < max[i - 1]) {
      g[i - 1]++;
      return true;
    }
    g[i - 1] = 1;
  }
  return false;
}

/** Whether some tuple exists (no range is empty). */
bool startTuple(DArray<unsigned>& g, const DArray<unsigned>& max, unsigned len)
{
  for (unsigned i = 0; i < len; i++) {
    if (max[i] == 0) {
      return false;
    }
    g[i] = 1;
  }
  return true;
}

/** Whether $$false or $$true (functions 0 and 1) is @b f. */
bool isBooleanConstant(unsigned f)
{
  Signature* sig = Lib::env.signature;
  if (f > 1 || f >= sig->functionCount() || sig->functionArity(f) != 0) {
    return false;
  }
  const vstring& name = sig->functionSymbol(f)->name();
  return name == "$$false" || name == "$$true";
}

/** Marks the functions and the predicates of a flattened clause. */
void collectSymbols(Clause* c, DArray<unsigned>& usedFunctions, DArray<unsigned>& usedPredicates)
{
  for (unsigned i = 0; i < c->length(); i++) {
    Literal* l = (*c)[i];
    if (!l->isEquality()) {
      usedPredicates[l->functor()] = 1;
      continue;
    }
    if (isTwoVarEquality(l)) {
      continue;
    }
    Term* f;
    unsigned v;
    splitEquality(l, f, v);
    usedFunctions[f->functor()] = 1;
  }
}

/** The element of @b t if some argument of its function has the sort of its value, else 0. */
unsigned ownSortArgument(const InferredSorts& sorts, const GroundedTerm& t)
{
  const DArray<unsigned>& positionSorts = sorts.functionSorts[t.function];
  for (size_t i = 1; i < positionSorts.size(); i++) {
    if (positionSorts[i] == positionSorts[0]) {
      return t.element;
    }
  }
  return 0;
}

/**
 * The place of every sort in the relabelling of takeFunctionTerms, where the
 * function terms of a sort may have any argument of a sort placed before it:
 * sorts are placed one at a time, each time the one with the fewest functions
 * that take arguments of other sorts not yet placed (and having functions),
 * the lowest number first.
 */
void placeSorts(const InferredSorts& sorts, DArray<unsigned>& place)
{
  unsigned count = sorts.sortCount;
  place.ensure(count);
  for (unsigned s = 0; s < count; s++) {
    place[s] = UINT_MAX;
  }
  for (unsigned k = 0; k < count; k++) {
    unsigned best = 0;
    unsigned bestCost = UINT_MAX;
    for (unsigned s = 0; s < count; s++) {
      if (place[s] != UINT_MAX) {
        continue;
      }
      unsigned cost = 0;
      const Stack<unsigned>& fs = sorts.functionsOfSort[s];
      for (size_t l = 0; l < fs.size(); l++) {
        const DArray<unsigned>& argSorts = sorts.functionSorts[fs[l]];
        for (size_t i = 1; i < argSorts.size(); i++) {
          unsigned a = argSorts[i];
          if (a != s && place[a] == UINT_MAX && !sorts.functionsOfSort[a].isEmpty()) {
            cost++;
            break;
          }
        }
      }
      if (cost < bestCost) {
        best = s;
        bestCost = cost;
      }
    }
    place[best] = k;
  }
}

/**
 * Appends to @b terms (the constants of sort @b s) the function terms of
 * @b candidates that its symmetry clauses may use, in the order given, each
 * put off until its arguments are fixed.
 *
 * The ordering and canonicity clauses hold in a relabelling of any model.
 * First the constants of every sort, then sort by sort in the order of
 * @b place the function terms, each term of a sort in turn: the elements of
 * the sort up to its argument are fixed as they stand, and its value, if not
 * fixed yet, swaps with the next element. The constants thus hold 1..m, m at
 * least 1. A function term with q function terms of its sort before it is
 * taken once its argument of the sort is at most q + 1; before it the
 * elements 1..max(W, V) are fixed, W the largest such argument so far and V
 * the largest value, and its value is at most one more: at most m + q + 1 (so
 * at most its place), and above W + 1 one more than the value of an earlier
 * term. Only elements not yet fixed are swapped, so a term's clauses hold to
 * the end if its arguments are fixed when it is taken: an argument of a sort
 * placed before or of a sort without functions always is (nothing relabels it
 * any more), one of a sort placed after only as element 1 (its constants
 * fixed that), and one of sort s up to q + 1. A term whose argument is not
 * fixed (f(2) right after one constant, say) would lose the models where it
 * takes a large value.
 */
void takeFunctionTerms(const InferredSorts& sorts, const DArray<unsigned>& place, unsigned s,
    const Stack<GroundedTerm>& candidates, Stack<GroundedTerm>& terms)
{
  // waiting[d]: the candidates that may be taken once d function terms of s
  // are, in candidate order; next[d] the first of them not yet taken.
  static Stack<Stack<unsigned>> waiting;
  static Stack<size_t> next;
  for (size_t d = 0; d < waiting.size(); d++) {
    waiting[d].reset();
  }
  size_t levels = 0;
  for (size_t c = 0; c < candidates.size(); c++) {
    const GroundedTerm& t = candidates[c];
    const DArray<unsigned>& argSorts = sorts.functionSorts[t.function];
    unsigned after = 0;
    bool fixable = true;
    for (size_t i = 1; i < argSorts.size(); i++) {
      unsigned a = argSorts[i];
      if (place[a] < place[s] || sorts.functionsOfSort[a].isEmpty()) {
        continue;
      }
      if (a == s) {
        after = std::max(after, t.element - 1);
      } else if (t.element != 1) {
        fixable = false;
      }
    }
    if (!fixable) {
      continue;
    }
    while (waiting.size() <= after) {
      waiting.push(Stack<unsigned>());
    }
    waiting[after].push(static_cast<unsigned>(c));
    levels = std::max(levels, static_cast<size_t>(after) + 1);
  }
  next.reset();
  for (size_t d = 0; d < levels; d++) {
    next.push(0);
  }
  for (size_t taken = 0;; taken++) {
    size_t best = SIZE_MAX;
    size_t bestLevel = 0;
    for (size_t d = 0; d < levels && d <= taken; d++) {
      if (next[d] < waiting[d].size() && waiting[d][next[d]] < best) {
        best = waiting[d][next[d]];
        bestLevel = d;
      }
    }
    if (best == SIZE_MAX) {
      return;
    }
    terms.push(candidates[best]);
    next[bestLevel]++;
  }
}

} // namespace

FiniteModelBuilderNonIncremental::FiniteModelBuilderNonIncremental(Problem& prb, const Shell::Options& opt)
  : MainLoop(prb, opt), _solver(nullptr), _groundClauses(nullptr), _clauses(nullptr), _inferredSorts(nullptr),
    _startModelSize(1), _isComplete(true), _maxModelSize(UINT_MAX), _constantCount(0),
    _startWithConstants(false), _maxArity(0), _symmetryRatio(1.0f)
{
  if (!opt.complete(prb)) {
    _isComplete = false;
    return;
  }
  _startModelSize = opt.fmbStartSize();
  _symmetryRatio = opt.fmbSymmetryRatio();
  _startWithConstants = opt.fmbStartWithConstants();
  Signature* sig = Lib::env.signature;
  for (unsigned f = 0; f < sig->functionCount(); f++) {
    _maxArity = std::max(_maxArity, sig->functionArity(f));
  }
}

FiniteModelBuilderNonIncremental::~FiniteModelBuilderNonIncremental()
{
  delete _solver;
  destroyClausesToBeAdded();
  Lib::DHMap<Clause*, DArray<unsigned>*>::Iterator bit(_clauseVariableBounds);
  while (bit.hasNext()) {
    delete bit.next();
  }
  delete _inferredSorts;
  Lib::List<Clause*>::destroy(_clauses);
  Lib::List<Clause*>::destroy(_groundClauses);
}

void FiniteModelBuilderNonIncremental::init()
{
  if (!_isComplete) {
    return;
  }
  Lib::env.statistics->phase = Shell::Statistics::FMB_PREPROCESSING;
  Signature* sig = Lib::env.signature;

  // Flatten; the variable constraint: a clause of only positive equalities
  // between distinct variables (or no literals) bounds the model size.
  Lib::VirtualIterator<Clause*> cit = _prb.clauseIterator();
  while (cit.hasNext()) {
    Clause* c = ClauseFlattening::flatten(cit.next());
    if (isRefutation(c)) {
      throw RefutationFoundException(c);
    }
    if (c->varCnt() == 0) {
      _groundClauses = Lib::List<Clause*>::push(c, _groundClauses);
      continue;
    }
    _clauses = Lib::List<Clause*>::push(c, _clauses);
    bool constraint = true;
    for (unsigned i = 0; i < c->length(); i++) {
      Literal* l = (*c)[i];
      if (!(isTwoVarEquality(l) && l->isPositive() && *l->nthArgument(0) != *l->nthArgument(1))) {
        constraint = false;
        break;
      }
    }
    if (constraint) {
      _maxModelSize = std::min(_maxModelSize, c->varCnt());
    }
  }

  {
    Lib::TimeCounter tc(Lib::TimeCounterUnit::FMB_SPLITTING);
    Shell::GeneralSplitting splitter;
    splitter.apply(_clauses);
  }

  // Variables 0..k-1 in order of first occurrence.
  for (Lib::List<Clause*>::Iterator it(_clauses); it.hasNext();) {
    Clause* c = it.next();
    Renaming r;
    for (unsigned i = 0; i < c->length(); i++) {
      r.normalizeVariables((*c)[i]);
      (*c)[i] = r.apply((*c)[i]);
    }
  }

  // Left out: eliminated functions, predicates with a recorded definition that
  // no clause holds (one whose definition was weakened still occurs), and
  // $$false/$$true unless some clause uses them.
  unsigned funs = sig->functionCount();
  unsigned preds = sig->predicateCount();
  DArray<unsigned> used(funs);
  DArray<unsigned> usedPreds(preds);
  for (int round = 0; round < 2; round++) {
    for (Lib::List<Clause*>::Iterator it(round == 0 ? _clauses : _groundClauses); it.hasNext();) {
      collectSymbols(it.next(), used, usedPreds);
    }
  }
  del_f.ensure(funs);
  for (unsigned f = 0; f < funs; f++) {
    del_f[f] = (_prb.eliminatedFunctions().find(f) || (isBooleanConstant(f) && !used[f])) ? 1 : 0;
  }
  del_p.ensure(preds);
  for (unsigned p = 0; p < preds; p++) {
    del_p[p] = (_prb.eliminatedPredicates().find(p) && !usedPreds[p]) ? 1 : 0;
  }

  {
    Lib::TimeCounter tc(Lib::TimeCounterUnit::FMB_SORT_INFERENCE);
    Stack<Clause*> all;
    for (Lib::List<Clause*>::Iterator it(_clauses); it.hasNext();) {
      all.push(it.next());
    }
    for (Lib::List<Clause*>::Iterator it(_groundClauses); it.hasNext();) {
      all.push(it.next());
    }
    _inferredSorts = SortInference::apply(all, del_f, del_p);
  }

  placeSorts(*_inferredSorts, _sortPlace);

  // Symbol order of symmetry breaking.
  Shell::Options::FMBSymbolOrders order = Lib::env.options->fmbSymmetrySymbolOrder();
  if (order != Shell::Options::FMBSymbolOrders::PREPROCESSED_USAGE) {
    for (unsigned f = 0; f < sig->functionCount(); f++) {
      sig->functionSymbol(f)->resetUsageCount();
    }
    for (int round = 0; round < 2; round++) {
      for (Lib::List<Clause*>::Iterator it(round == 0 ? _clauses : _groundClauses); it.hasNext();) {
        Clause* c = it.next();
        for (unsigned i = 0; i < c->length(); i++) {
          Literal* l = (*c)[i];
          if (l->isEquality() && !isTwoVarEquality(l)) {
            Term* f;
            unsigned v;
            splitEquality(l, f, v);
            sig->functionSymbol(f->functor())->incUsageCount();
          }
        }
      }
    }
    if (order != Shell::Options::FMBSymbolOrders::OCCURENCE) {
      auto byUsage = [sig](unsigned a, unsigned b) {
        return sig->functionSymbol(a)->usageCount() > sig->functionSymbol(b)->usageCount();
      };
      for (unsigned s = 0; s < _inferredSorts->sortCount; s++) {
        Stack<unsigned>& cs = _inferredSorts->constantsOfSort[s];
        Stack<unsigned>& fs = _inferredSorts->functionsOfSort[s];
        if (cs.size() > 1) {
          std::stable_sort(&cs[0], &cs[0] + cs.size(), byUsage);
        }
        if (fs.size() > 1) {
          std::stable_sort(&fs[0], &fs[0] + fs.size(), byUsage);
        }
      }
    }
  }

  // Fresh constants of sort inference take part.
  unsigned allFuns = sig->functionCount();
  if (allFuns > funs) {
    DArray<unsigned> old(funs);
    for (unsigned f = 0; f < funs; f++) {
      old[f] = del_f[f];
    }
    del_f.ensure(allFuns);
    for (unsigned f = 0; f < allFuns; f++) {
      del_f[f] = f < funs ? old[f] : 0;
    }
  }
  f_offsets.ensure(allFuns);
  p_offsets.ensure(preds);

  for (unsigned f = 0; f < allFuns; f++) {
    if (del_f[f] == 0 && sig->functionArity(f) == 0) {
      _constantCount++;
    }
  }

  // Per clause, the bound of each variable from the first position it fills.
  for (Lib::List<Clause*>::Iterator it(_clauses); it.hasNext();) {
    Clause* c = it.next();
    unsigned vars = c->varCnt();
    DArray<unsigned>* bounds = new DArray<unsigned>(vars);
    for (unsigned v = 0; v < vars; v++) {
      (*bounds)[v] = 0;
    }
    for (unsigned i = 0; i < c->length(); i++) {
      Literal* l = (*c)[i];
      if (isTwoVarEquality(l)) {
        continue;
      }
      if (l->isEquality()) {
        Term* f;
        unsigned y;
        splitEquality(l, f, y);
        const DArray<unsigned>& fb = _inferredSorts->functionBounds[f->functor()];
        if ((*bounds)[y] == 0) {
          (*bounds)[y] = fb[0];
        }
        unsigned k = 1;
        for (const TermList* a = f->args(); !a->isEmpty(); a = a->next(), k++) {
          if ((*bounds)[a->var()] == 0) {
            (*bounds)[a->var()] = fb[k];
          }
        }
        continue;
      }
      const DArray<unsigned>& pb = _inferredSorts->predicateBounds[l->functor()];
      unsigned k = 0;
      for (const TermList* a = l->args(); !a->isEmpty(); a = a->next(), k++) {
        if ((*bounds)[a->var()] == 0) {
          (*bounds)[a->var()] = pb[k];
        }
      }
    }
    _clauseVariableBounds.insert(c, bounds);
  }
}

unsigned FiniteModelBuilderNonIncremental::functionRange(unsigned f, unsigned i, unsigned n) const
{
  return std::min(n, _inferredSorts->functionBounds[f][i]);
}

unsigned FiniteModelBuilderNonIncremental::predicateRange(unsigned p, unsigned i, unsigned n) const
{
  return std::min(n, _inferredSorts->predicateBounds[p][i]);
}

bool FiniteModelBuilderNonIncremental::reset(unsigned n)
{
  Signature* sig = Lib::env.signature;
  unsigned long long offset = 1;
  auto blockSize = [n](unsigned exponent) {
    unsigned long long b = 1;
    for (unsigned i = 0; i < exponent; i++) {
      b *= n;
      if (b > MAX_SAT_VAR) {
        return static_cast<unsigned long long>(MAX_SAT_VAR) + 1;
      }
    }
    return b;
  };
  for (unsigned f = 0; f < sig->functionCount(); f++) {
    if (del_f[f]) {
      continue;
    }
    unsigned long long block = blockSize(sig->functionArity(f) + 2);
    if (offset + block > MAX_SAT_VAR) {
      return false;
    }
    f_offsets[f] = static_cast<unsigned>(offset);
    offset += block;
  }
  for (unsigned p = 1; p < sig->predicateCount(); p++) {
    if (del_p[p]) {
      continue;
    }
    unsigned long long block = blockSize(sig->predicateArity(p) + 1);
    if (offset + block > MAX_SAT_VAR) {
      return false;
    }
    p_offsets[p] = static_cast<unsigned>(offset);
    offset += block;
  }

  delete _solver;
  _solver = nullptr;
  if (_opt.satSolver() == Shell::Options::SatSolver::MINISAT) {
    // Each size is solved once from scratch: MiniSat's simplifying solver, whose
    // adapter keeps MiniSat's own allocations within the memory limit.
    try {
      _solver = new SAT::MinisatInterfacingNewSimp(_opt, true);
    } catch (Minisat::OutOfMemoryException&) {
      SAT::MinisatInterfacingNewSimp::reportMinisatOutOfMemory();
    }
  } else {
    _solver = SAT::createSATSolver(_opt, true);
  }
  _solver->ensureVarCount(static_cast<unsigned>(offset + 1));

  unsigned sorts = _inferredSorts->sortCount;
  _sortedGroundedTerms.ensure(sorts);
  static Stack<GroundedTerm> candidates;
  Shell::Options::FMBWidgetOrders widgets = Lib::env.options->fmbSymmetryWidgetOrder();
  for (unsigned s = 0; s < sorts; s++) {
    Stack<GroundedTerm>& terms = _sortedGroundedTerms[s];
    terms.reset();
    const Stack<unsigned>& cs = _inferredSorts->constantsOfSort[s];
    for (size_t i = 0; i < cs.size(); i++) {
      terms.push(GroundedTerm{cs[i], 0});
    }
    const Stack<unsigned>& fs = _inferredSorts->functionsOfSort[s];
    auto pushTerm = [&](unsigned f, unsigned w) {
      const DArray<unsigned>& b = _inferredSorts->functionBounds[f];
      if (b[0] < n) {
        return;
      }
      for (unsigned i = 1; i <= sig->functionArity(f); i++) {
        if (b[i] < w) {
          return;
        }
      }
      candidates.push(GroundedTerm{f, w});
    };
    candidates.reset();
    switch (widgets) {
    case Shell::Options::FMBWidgetOrders::FUNCTION_FIRST:
      for (size_t l = 0; l < fs.size(); l++) {
        for (unsigned w = 1; w <= n; w++) {
          pushTerm(fs[l], w);
        }
      }
      break;
    case Shell::Options::FMBWidgetOrders::ARGUMENT_FIRST:
      for (unsigned m = 1; m <= n; m++) {
        for (size_t l = 0; l < fs.size(); l++) {
          pushTerm(fs[l], m);
        }
      }
      break;
    case Shell::Options::FMBWidgetOrders::DIAGONAL:
      for (unsigned m = 1; m <= n; m++) {
        for (size_t l = 0; l < fs.size(); l++) {
          pushTerm(fs[l], static_cast<unsigned>((m + l) % n) + 1);
        }
      }
      break;
    }
    takeFunctionTerms(*_inferredSorts, _sortPlace, s, candidates, terms);
  }
  return true;
}

SATLiteral FiniteModelBuilderNonIncremental::getSATLiteral(unsigned symbol, const DArray<unsigned>& grounding,
    bool polarity, bool isFunction, unsigned n) const
{
  // A symbol left out of the numbering has no block, and a grounding of the
  // wrong length or outside 1..n would name a variable of another symbol.
  ASS(isFunction ? !del_f[symbol] : symbol != 0 && !del_p[symbol]);
  ASS_EQ(grounding.size(), isFunction ? Lib::env.signature->functionArity(symbol) + 1
                                      : Lib::env.signature->predicateArity(symbol));
  unsigned var = isFunction ? f_offsets[symbol] : p_offsets[symbol];
  unsigned mult = 1;
  for (size_t i = 0; i < grounding.size(); i++) {
    ASS(grounding[i] >= 1 && grounding[i] <= n);
    var += (grounding[i] - 1) * mult;
    mult *= n;
  }
  return SATLiteral(var, polarity ? 1 : 0);
}

void FiniteModelBuilderNonIncremental::addSATClause(SATClause* cl)
{
  cl = SAT::Preprocess::removeDuplicateLiterals(cl);
  if (cl) {
    _clausesToBeAdded.push(cl);
  }
}

void FiniteModelBuilderNonIncremental::addClauseOfLiterals()
{
  addSATClause(SATClause::fromStack(_satClauseLits));
}

void FiniteModelBuilderNonIncremental::destroyClausesToBeAdded()
{
  while (!_clausesToBeAdded.isEmpty()) {
    _clausesToBeAdded.pop()->destroy();
  }
}

void FiniteModelBuilderNonIncremental::addGroundClauses()
{
  for (Lib::List<Clause*>::Iterator it(_groundClauses); it.hasNext();) {
    Clause* c = it.next();
    _satClauseLits.reset();
    for (unsigned i = 0; i < c->length(); i++) {
      Literal* l = (*c)[i];
      ASS_EQ(l->arity(), 0u);
      ASS(!del_p[l->functor()]);
      _satClauseLits.push(SATLiteral(p_offsets[l->functor()], l->isPositive() ? 1 : 0));
    }
    addClauseOfLiterals();
  }
}

void FiniteModelBuilderNonIncremental::addNewInstances(unsigned n)
{
  static DArray<unsigned> mins;
  static DArray<unsigned> grounding;
  static DArray<unsigned> args;
  for (Lib::List<Clause*>::Iterator it(_clauses); it.hasNext();) {
    Clause* c = it.next();
    DArray<unsigned>* bounds = _clauseVariableBounds.get(c);
    unsigned vars = static_cast<unsigned>(bounds->size());
    mins.ensure(vars);
    grounding.ensure(vars);
    for (unsigned v = 0; v < vars; v++) {
      // A variable only in two-variable equalities ranges over the whole domain.
      mins[v] = (*bounds)[v] == 0 ? n : std::min(n, (*bounds)[v]);
    }
    if (!startTuple(grounding, mins, vars)) {
      continue;
    }
    do {
      _satClauseLits.reset();
      bool satisfied = false;
      for (unsigned i = 0; i < c->length() && !satisfied; i++) {
        Literal* l = (*c)[i];
        // The clauses are flat: every argument a variable of the grounding.
        ASS(ClauseFlattening::isShallow(l));
        if (isTwoVarEquality(l)) {
          bool same = grounding[l->nthArgument(0)->var()] == grounding[l->nthArgument(1)->var()];
          satisfied = same == l->isPositive();
          continue;
        }
        if (l->isEquality()) {
          Term* f;
          unsigned y;
          splitEquality(l, f, y);
          args.ensure(f->arity() + 1);
          unsigned k = 0;
          for (const TermList* a = f->args(); !a->isEmpty(); a = a->next()) {
            ASS_L(a->var(), vars);
            args[k++] = grounding[a->var()];
          }
          ASS_L(y, vars);
          args[k] = grounding[y];
          _satClauseLits.push(getSATLiteral(f->functor(), args, l->isPositive(), true, n));
          continue;
        }
        args.ensure(l->arity());
        unsigned k = 0;
        for (const TermList* a = l->args(); !a->isEmpty(); a = a->next()) {
          ASS_L(a->var(), vars);
          args[k++] = grounding[a->var()];
        }
        _satClauseLits.push(getSATLiteral(l->functor(), args, l->isPositive(), false, n));
      }
      if (!satisfied) {
        addClauseOfLiterals();
      }
    } while (nextTuple(grounding, mins, vars));
  }
}

void FiniteModelBuilderNonIncremental::addNewFunctionalDefs(unsigned n)
{
  static DArray<unsigned> max;
  static DArray<unsigned> g;
  static DArray<unsigned> atom;
  Signature* sig = Lib::env.signature;
  for (unsigned f = 0; f < sig->functionCount(); f++) {
    if (del_f[f]) {
      continue;
    }
    unsigned k = sig->functionArity(f);
    // Tuple (y1, y2, a1..ak), y1 slowest.
    max.ensure(k + 2);
    g.ensure(k + 2);
    atom.ensure(k + 1);
    unsigned values = functionRange(f, 0, n);
    max[0] = values;
    max[1] = values;
    for (unsigned i = 1; i <= k; i++) {
      max[i + 1] = functionRange(f, i, n);
    }
    if (!startTuple(g, max, k + 2)) {
      continue;
    }
    do {
      if (g[0] >= g[1]) {
        continue;
      }
      for (unsigned i = 0; i < k; i++) {
        atom[i] = g[i + 2];
      }
      _satClauseLits.reset();
      atom[k] = g[0];
      _satClauseLits.push(getSATLiteral(f, atom, false, true, n));
      atom[k] = g[1];
      _satClauseLits.push(getSATLiteral(f, atom, false, true, n));
      addClauseOfLiterals();
    } while (nextTuple(g, max, k + 2));
  }
}

void FiniteModelBuilderNonIncremental::addNewTotalityDefs(unsigned n)
{
  static DArray<unsigned> max;
  static DArray<unsigned> atom;
  Signature* sig = Lib::env.signature;
  for (unsigned f = 0; f < sig->functionCount(); f++) {
    if (del_f[f]) {
      continue;
    }
    unsigned k = sig->functionArity(f);
    max.ensure(k);
    atom.ensure(k + 1);
    for (unsigned i = 0; i < k; i++) {
      max[i] = functionRange(f, i + 1, n);
    }
    unsigned values = functionRange(f, 0, n);
    if (!startTuple(atom, max, k)) {
      continue;
    }
    do {
      _satClauseLits.reset();
      for (unsigned v = 1; v <= values; v++) {
        atom[k] = v;
        _satClauseLits.push(getSATLiteral(f, atom, true, true, n));
      }
      addClauseOfLiterals();
    } while (nextTuple(atom, max, k));
  }
}

namespace {

/** The atom grounding of the term of @b t with value @b value. */
void termAtom(const GroundedTerm& t, unsigned value, DArray<unsigned>& atom)
{
  unsigned k = Lib::env.signature->functionArity(t.function);
  atom.ensure(k + 1);
  for (unsigned i = 0; i < k; i++) {
    atom[i] = t.element;
  }
  atom[k] = value;
}

} // namespace

void FiniteModelBuilderNonIncremental::addNewSymmetryOrderingAxioms(unsigned j, const Stack<GroundedTerm>& terms,
    unsigned n)
{
  static DArray<unsigned> atom;
  if (terms.size() < j) {
    return;
  }
  const GroundedTerm& t = terms[j - 1];
  _satClauseLits.reset();
  for (unsigned v = 1; v <= j; v++) {
    termAtom(t, v, atom);
    _satClauseLits.push(getSATLiteral(t.function, atom, true, true, n));
  }
  addClauseOfLiterals();
}

void FiniteModelBuilderNonIncremental::addNewSymmetryCanonicityAxioms(unsigned j, const Stack<GroundedTerm>& terms,
    unsigned n)
{
  if (j < 2) {
    return;
  }
  // Any ratio the option takes, negative or large, gives a count between 0
  // and the number of terms.
  size_t l = std::min(terms.size(), Lib::Int::truncatedWithin<size_t>(Lib::Int::scaled(static_cast<double>(n), _symmetryRatio)));
  if (l < 2) {
    return;
  }
  // See takeFunctionTerms: a constant takes the value j only after an earlier
  // term took j - 1; a function term takes it only after an earlier term took
  // j - 1 when j is above W + 1 (W the largest argument of the sort so far),
  // and only after a constant took j - 1 - q when j is above q + 1 (q the
  // function terms before it).
  Signature* sig = Lib::env.signature;
  size_t constants = 0;
  while (constants < l && sig->functionArity(terms[constants].function) == 0) {
    constants++;
  }
  unsigned largestArgument = 0;
  for (size_t i = 1; i < l; i++) {
    largestArgument = std::max(largestArgument, ownSortArgument(*_inferredSorts, terms[i]));
    size_t q = i - std::min(i, constants);
    // For the first function term both clauses are one.
    if (j >= largestArgument + 2 && (i < constants || q > 0)) {
      addCanonicityClause(terms, i, j, i, j - 1, n);
    }
    if (i >= constants && j >= q + 2) {
      addCanonicityClause(terms, i, j, constants, j - 1 - static_cast<unsigned>(q), n);
    }
  }
}

void FiniteModelBuilderNonIncremental::addCanonicityClause(const Stack<GroundedTerm>& terms, size_t i, unsigned j,
    size_t earlier, unsigned below, unsigned n)
{
  static DArray<unsigned> atom;
  _satClauseLits.reset();
  termAtom(terms[i], j, atom);
  _satClauseLits.push(getSATLiteral(terms[i].function, atom, false, true, n));
  for (size_t p = 0; p < earlier; p++) {
    termAtom(terms[p], below, atom);
    _satClauseLits.push(getSATLiteral(terms[p].function, atom, true, true, n));
  }
  addClauseOfLiterals();
}

void FiniteModelBuilderNonIncremental::addUseModelSize(unsigned n)
{
  static DArray<unsigned> atom;
  if (_maxArity >= 2) {
    return;
  }
  _satClauseLits.reset();
  for (unsigned s = 0; s < _inferredSorts->sortCount; s++) {
    const Stack<GroundedTerm>& terms = _sortedGroundedTerms[s];
    for (size_t i = 0; i < terms.size(); i++) {
      unsigned f = terms[i].function;
      if (Lib::env.signature->functionArity(f) == 0) {
        termAtom(terms[i], n, atom);
        _satClauseLits.push(getSATLiteral(f, atom, true, true, n));
        continue;
      }
      atom.ensure(2);
      for (unsigned e = 1; e <= n; e++) {
        atom[0] = e;
        atom[1] = n;
        _satClauseLits.push(getSATLiteral(f, atom, true, true, n));
      }
    }
  }
  addClauseOfLiterals();
}

void FiniteModelBuilderNonIncremental::runImpl()
{
  throw MainLoopFinishedException(search());
}

MainLoopResult FiniteModelBuilderNonIncremental::search()
{
  if (!_isComplete) {
    return MainLoopResult(Shell::Statistics::UNKNOWN);
  }
  Shell::Statistics& stats = *Lib::env.statistics;
  stats.phase = Shell::Statistics::FMB_CONSTRAINT_GEN;
  bool quiet = Lib::inTarvexMode() || _opt.mode() == Shell::Options::Mode::TARVEX;
  Shell::Property* property = _prb.getProperty();
  bool eprLike = property->category() == Shell::Property::EPR || _maxArity == 0;

  if (eprLike) {
    size_t most = 1;
    for (unsigned s = 0; s < _inferredSorts->sortCount; s++) {
      most = std::max(most, _inferredSorts->constantsOfSort[s].size());
    }
    _maxModelSize = std::min(_maxModelSize, static_cast<unsigned>(most));
  }
  if (_maxModelSize != UINT_MAX && !quiet) {
    std::cout << "Detected maximum model size of " << _maxModelSize << std::endl;
  }

  // A model has at least one element.
  unsigned start = std::max(1u, _startWithConstants ? _constantCount : _startModelSize);
  unsigned size = start;
  if (!reset(size)) {
    if (!quiet) {
      std::cout << "Cannot represent all propositional literals internally" << std::endl;
    }
    return MainLoopResult(Shell::Statistics::UNKNOWN);
  }
  while (true) {
    if (!quiet) {
      std::cout << "TRYING " << size << std::endl;
    }
    Lib::Timer::syncClock();
    if (Lib::env.timeLimitReached()) {
      return MainLoopResult(Shell::Statistics::TIME_LIMIT);
    }
    {
      Lib::TimeCounter tc(Lib::TimeCounterUnit::FMB_CONSTRAINT_CREATION);
      addGroundClauses();
      addNewInstances(size);
      addNewFunctionalDefs(size);
      for (unsigned j = 1; j <= size; j++) {
        for (unsigned s = 0; s < _inferredSorts->sortCount; s++) {
          addNewSymmetryOrderingAxioms(j, _sortedGroundedTerms[s], size);
          addNewSymmetryCanonicityAxioms(j, _sortedGroundedTerms[s], size);
        }
      }
      addNewTotalityDefs(size);
    }
    SAT::SATSolver::Status status;
    {
      Lib::TimeCounter tc(Lib::TimeCounterUnit::FMB_SAT_SOLVING);
      for (size_t i = _clausesToBeAdded.size(); i > 0; i--) {
        _solver->addClause(_clausesToBeAdded[i - 1]);
      }
      stats.phase = Shell::Statistics::FMB_SOLVING;
      status = _solver->solve(UINT_MAX);
      stats.phase = Shell::Statistics::FMB_CONSTRAINT_GEN;
    }
    if (status == SAT::SATSolver::SATISFIABLE) {
      onModelFound(size);
      return MainLoopResult(Shell::Statistics::SATISFIABLE);
    }
    if (size == UINT_MAX) {
      return MainLoopResult(Shell::Statistics::UNKNOWN);
    }
    if (size >= _maxModelSize) {
      // Sizes below the start were never tried: a smaller model may exist.
      if (start > 1) {
        return MainLoopResult(Shell::Statistics::UNKNOWN);
      }
      if (!quiet) {
        std::cout << (eprLike ? "Checked all constants of an EPR problem"
                              : "All further models will be UNSAT due to variable constraint")
                  << std::endl;
      }
      Clause* empty = Clause::fromStack(Stack<Literal*>(), Unit::AXIOM, new Inference(Inference::FINITE_MODEL_NOT_FOUND));
      return MainLoopResult(Shell::Statistics::REFUTATION, empty);
    }
    delete _solver;
    _solver = nullptr;
    destroyClausesToBeAdded();
    size++;
    if (!reset(size)) {
      if (!quiet) {
        std::cout << "Cannot represent all propositional literals internally" << std::endl;
      }
      return MainLoopResult(Shell::Statistics::UNKNOWN);
    }
  }
}

bool FiniteModelBuilderNonIncremental::holds(unsigned var) const
{
  return _solver->getAssignment(var) == SAT::SATSolver::TRUE;
}

void FiniteModelBuilderNonIncremental::onModelFound(unsigned n)
{
  if (_opt.proof() == Shell::Options::Proof::OFF) {
    return;
  }
  if (_opt.mode() == Shell::Options::Mode::TARVEX) {
    Lib::reportTarvexStatus('-');
  }
  std::cout << "Found model of size " << n << std::endl;
  if (Shell::UIHelper::szsOutput) {
    {
      Lib::OutputSection section;
      Lib::env.out() << "% SZS status " << (Shell::UIHelper::s_haveConjecture ? "CounterSatisfiable" : "Satisfiable")
                     << " for " << _opt.problemName() << std::endl;
    }
    Shell::UIHelper::satisfiableStatusWasAlreadyOutput = true;
  }
  Lib::Timer::s_timeLimitEnforcement = 0;
  Lib::env.statistics->model = modelText(n);
}

vstring FiniteModelBuilderNonIncremental::modelText(unsigned n)
{
  Signature* sig = Lib::env.signature;
  Lib::vstringstream out;
  // The elements are named "fmb" and their number unless a symbol, of any
  // arity or kind, has one of those names: the model would then equate it
  // with an element.
  const vstring element = sig->freeNumberingPrefix("fmb", 1, n);

  // Domain and distinctness.
  out << "fof(domain,interpretation_domain,\n";
  out << "      ! [X] : (\n";
  out << "         ";
  for (unsigned i = 1; i <= n; i++) {
    out << "X = " << element << i;
    if (i < n) {
      out << " | ";
      if (i % 5 == 0) {
        out << "\n         ";
      }
    }
  }
  out << "\n";
  out << "      ) ).\n\n";
  if (n > 1) {
    out << "fof(distinct_domain,interpreted_domain,\n";
    out << "         ";
    unsigned pair = 0;
    unsigned pairs = n * (n - 1) / 2;
    for (unsigned a = 1; a < n; a++) {
      for (unsigned b = a + 1; b <= n; b++) {
        pair++;
        out << element << a << " != " << element << b;
        if (pair == pairs) {
          out << "\n";
        } else {
          out << " & ";
          if (pair % 5 == 0) {
            out << "\n         ";
          }
        }
      }
    }
    out << ").\n\n";
  }

  // A table for every symbol of the input, and for the introduced ones that
  // the definitions of eliminated symbols mention; those definitions follow
  // the tables.
  static Lib::DHSet<unsigned> mentionedFunctions;
  static Lib::DHSet<unsigned> mentionedPredicates;
  mentionedFunctions.reset();
  mentionedPredicates.reset();
  ModelDefinitions::collectSymbols(_prb, mentionedFunctions, mentionedPredicates);
  auto inModel = [&](bool function, unsigned s) {
    if (ModelDefinitions::defined(_prb, function, s)) {
      return false;
    }
    Signature::Symbol* sym = function ? sig->functionSymbol(s) : sig->predicateSymbol(s);
    if (sym->introduced() && !(function ? mentionedFunctions : mentionedPredicates).find(s)) {
      return false;
    }
    if (function && s < del_f.size() && del_f[s]) {
      return false; // an unused $$false or $$true
    }
    return true;
  };

  static DArray<unsigned> args;
  static DArray<unsigned> max;
  static DArray<unsigned> atom;

  // Constants.
  for (unsigned f = 0; f < sig->functionCount(); f++) {
    if (sig->functionArity(f) != 0 || !inModel(true, f)) {
      continue;
    }
    const vstring& name = sig->functionName(f);
    out << "fof(" << ModelDefinitions::unitName(true, f) << ",functors," << name << " = ";
    atom.ensure(1);
    unsigned values = functionRange(f, 0, n);
    [[maybe_unused]] unsigned found = 0;
    for (unsigned v = 1; v <= values; v++) {
      atom[0] = v;
      if (holds(getSATLiteral(f, atom, true, true, n).var())) {
        out << element << v;
        found++;
      }
    }
    // Totality and functionality give every constant exactly one value.
    ASS_EQ(found, 1u);
    out << ").\n";
  }
  out << "\n";

  // Functions.
  for (unsigned f = 0; f < sig->functionCount(); f++) {
    unsigned k = sig->functionArity(f);
    if (k == 0 || !inModel(true, f)) {
      continue;
    }
    const vstring& name = sig->functionName(f);
    out << "fof(" << ModelDefinitions::unitName(true, f) << ",functors,\n";
    args.ensure(k);
    max.ensure(k);
    atom.ensure(k + 1);
    for (unsigned i = 0; i < k; i++) {
      max[i] = n;
    }
    unsigned values = functionRange(f, 0, n);
    bool first = true;
    startTuple(args, max, k);
    do {
      // An argument beyond its sort's bound behaves as element 1.
      for (unsigned i = 0; i < k; i++) {
        atom[i] = args[i] <= functionRange(f, i + 1, n) ? args[i] : 1;
      }
      unsigned value = 0;
      for (unsigned v = 1; v <= values; v++) {
        atom[k] = v;
        if (holds(getSATLiteral(f, atom, true, true, n).var())) {
          if (value != 0) {
            std::cout << "Error: multiple interpretations of " << name << std::endl;
          }
          value = v;
        }
      }
      if (value == 0) {
        continue;
      }
      if (!first) {
        out << " & \n";
      }
      first = false;
      out << "         " << name << "(";
      for (unsigned i = 0; i < k; i++) {
        out << (i ? "," : "") << element << args[i];
      }
      out << ") = " << element << value;
    } while (nextTuple(args, max, k));
    out << "\n).\n\n";
  }

  // Predicates: a trivial one has the value preprocessing fixed.
  const Problem::TrivialPredicateMap& trivial = _prb.trivialPredicates();
  for (int round = 0; round < 2; round++) {
    for (unsigned p = 1; p < sig->predicateCount(); p++) {
      unsigned k = sig->predicateArity(p);
      if ((round == 0) != (k == 0) || !inModel(false, p)) {
        continue;
      }
      const vstring& name = sig->predicateName(p);
      const vstring unit = ModelDefinitions::unitName(false, p);
      bool fixed = false;
      bool isTrivial = trivial.find(p, fixed);
      if (k == 0) {
        bool value = isTrivial ? fixed : holds(p_offsets[p]);
        out << "fof(" << unit << ",predicates," << (value ? "" : "~") << name << ").\n";
        continue;
      }
      out << "fof(" << unit << ",predicates,\n";
      args.ensure(k);
      max.ensure(k);
      atom.ensure(k);
      for (unsigned i = 0; i < k; i++) {
        max[i] = n;
      }
      bool first = true;
      startTuple(args, max, k);
      do {
        for (unsigned i = 0; i < k; i++) {
          atom[i] = args[i] <= predicateRange(p, i, n) ? args[i] : 1;
        }
        bool value = isTrivial ? fixed : holds(getSATLiteral(p, atom, true, false, n).var());
        if (!first) {
          out << " & \n";
        }
        first = false;
        out << "         " << (value ? "" : "~") << name << "(";
        for (unsigned i = 0; i < k; i++) {
          out << (i ? "," : "") << element << args[i];
        }
        out << ") ";
      } while (nextTuple(args, max, k));
      out << "\n).\n\n";
    }
    if (round == 0) {
      out << "\n";
    }
  }
  ModelDefinitions::print(_prb, out);
  return vstring(out.str());
}

/** The loop Kernel::MainLoop::createFromOptions chooses for saturation_algorithm fmb. */
Kernel::MainLoop* createFiniteModelBuilder(Kernel::Problem& prb, const Shell::Options& opt)
{
  Shell::Property* property = Lib::env.property ? Lib::env.property : prb.getProperty();
  if (property->sortsUsed() > 1) {
    throw Lib::UserErrorException("Finite Model Builder (sa=fmb) cannot be used with many-sorted problems");
  }
  if (opt.fmbIncremental()) {
    throw Lib::UserErrorException("Incremental fmb no longer supported");
  }
  return new FiniteModelBuilderNonIncremental(prb, opt);
}

} // namespace FMB
