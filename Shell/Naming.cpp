// Shell/Naming.cpp
//
// Formula naming (see Naming.hpp). The traversal runs on Lib::FrameRecursion,
// one frame per pending call of the recursive formulation: operands in list order, the left
// side of a binary node before its right side, each subformula finished before
// its parent decides what to name, so definitions are made (and predicates
// numbered) in the recursion's order. Clause counts are capped at the
// threshold after every sum and product; the products are formed in 64 bits
// first, so no count overflows whatever the option value.
#include "Shell/Naming.hpp"

#include <climits>

#include "Lib/Assertion.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/DHSet.hpp"
#include "Lib/Environment.hpp"
#include "Lib/ListBuilder.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/Recycler.hpp"
#include "Lib/SafeRecursion.hpp"

#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/InferenceStore.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/SubformulaIterator.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Unit.hpp"

#include "Shell/FormulaChecks.hpp"
#include "Shell/Options.hpp"

namespace Shell {

using namespace Kernel;
using Lib::env;
using Lib::List;
using Lib::Recycler;
using Lib::Stack;

typedef List<Unit*> UnitList;

// The counts are capped at the threshold and held in an int: the largest
// option value gives the largest threshold an int holds.
Naming::Naming(int threshold, bool preserveEpr)
  : _threshold(threshold == INT_MAX ? INT_MAX : threshold + 1), _preserveEprMode(preserveEpr),
    _underUniversal(false), _defs(nullptr)
{
}

// ---------------------------------------------------------------- units

#if TOLMARA_ASSERTIONS
namespace {

/**
 * Whether @b def is a closed definition of a name: n(x1..xk) <=> F or
 * ~n(x1..xk) | F1 | ... | Fm (m >= 1), under one universal quantifier when
 * k > 0, with the arguments of the positive atom n(x1..xk) distinct variables.
 */
bool definitionShaped(Unit* def)
{
  if (def->isClause()) {
    return false;
  }
  const Formula* f = static_cast<FormulaUnit*>(def)->formula();
  if (!FormulaChecks::closed(f)) {
    return false;
  }
  if (f->connective() == FORALL) {
    f = f->qarg();
  }
  const Formula* name;
  if (f->connective() == IFF) {
    name = f->left();
  } else if (f->connective() == OR && f->args()->tail() && f->args()->head()->connective() == NOT) {
    name = f->args()->head()->uarg();
  } else {
    return false;
  }
  if (name->connective() != LITERAL || !name->literal()->isPositive()) {
    return false;
  }
  Lib::DHSet<unsigned> args;
  for (const TermList* t = name->literal()->args(); !t->isEmpty(); t = t->next()) {
    if (!t->isVar() || !args.insert(t->var())) {
      return false;
    }
  }
  return true;
}

} // namespace
#endif

FormulaUnit* Naming::apply(FormulaUnit* unit, UnitList*& defs)
{
  if (env.options->showPreprocessing()) {
    Lib::OutputSection section;
    env.out() << "[PP] naming args: " << unit->toString() << std::endl;
  }
  Formula* f = unit->formula();
  if (f->connective() == TRUE || f->connective() == FALSE) {
    defs = nullptr;
    return unit;
  }
  _defs = nullptr;
  Formula* g = apply_iter(f);
  if (g == f) {
    defs = nullptr;
    return unit;
  }
  if (env.clausePriorities && _defs) {
    unsigned priority = unit->getPriority();
    for (UnitList* d = _defs; d; d = d->tail()) {
      env.clausePriorities->insert(d->head(), priority);
    }
  }
  defs = _defs;
#if TOLMARA_ASSERTIONS
  for (UnitList* d = _defs; d; d = d->tail()) {
    ASS_REP(definitionShaped(d->head()), d->head()->toString());
  }
#endif
  // Premises: the unit, then the definitions newest first, in a list of their own.
  Lib::ListBuilder<Unit*> premises;
  premises.push(unit);
  for (UnitList* d = _defs; d; d = d->tail()) {
    premises.push(d->head());
  }
  _defs = nullptr;
  return new FormulaUnit(g, new InferenceMany(Inference::DEFINITION_FOLDING, premises.list()), unit->inputType());
}

// ---------------------------------------------------------------- traversal

namespace {

inline int cap(long long value, int threshold)
{
  return value >= threshold ? threshold : static_cast<int>(value);
}

struct Frame {
  Formula* formula;
  Naming::Where where;
  unsigned stage;
  /** Junctions: the position of the operands, the next operand, where the operand records start. */
  Naming::Where childWhere;
  FormulaList* next;
  size_t base;
  /** Binary nodes: the left side's result and counts. */
  Formula* left;
  int lp;
  int ln;
  /** This universal quantifier is the outermost one. */
  bool setUniversal;
};

Frame frame(Formula* f, Naming::Where where)
{
  Frame fr;
  fr.formula = f;
  fr.where = where;
  fr.stage = 0;
  fr.childWhere = where;
  fr.next = nullptr;
  fr.base = 0;
  fr.left = nullptr;
  fr.lp = 0;
  fr.ln = 0;
  fr.setUniversal = false;
  return fr;
}

} // namespace

Formula* Naming::apply_iter(Formula* f)
{
  int pos;
  int neg;
  return traverse(f, NAMING_TOP, pos, neg);
}

Formula* Naming::apply_sub(Formula* f, Where where, int& pos, int& neg)
{
  return traverse(f, where, pos, neg);
}

FormulaList* Naming::apply_list(FormulaList* fs, Where where, int* pos, int* neg)
{
  Stack<Formula*>* results;
  Recycler::obtain(results);
  results->reset();
  bool changed = false;
  size_t i = 0;
  for (FormulaList* a = fs; a; a = a->tail(), i++) {
    int p;
    int n;
    Formula* g = traverse(a->head(), where, p, n);
    pos[i] = p;
    if (neg) {
      neg[i] = n;
    }
    changed = changed || g != a->head();
    results->push(g);
  }
  FormulaList* res = fs;
  if (changed) {
    res = nullptr;
    for (size_t j = results->size(); j > 0; j--) {
      res = new FormulaList((*results)[j - 1], res);
    }
  }
  Recycler::recycle(results);
  return res;
}

/** The naming rules, one per connective, for Lib::FrameRecursion. */
struct Naming::Walk {
  typedef Shell::Frame Frame;
  typedef Lib::FrameCall<Frame> Call;
  /** A subformula's result: its new form and the clause counts of it and its negation. */
  struct Result {
    Formula* formula;
    int pos;
    int neg;
  };

  Naming& naming;
  /** Junctions: the operand records, each junction's from its base on. */
  Stack<Operand>& ops;

  bool step(Frame& fr, Result& ret, Call& call)
  {
    Formula* f = fr.formula;
    Connective c = f->connective();
    switch (c) {
    case LITERAL:
      ret = Result{f, 1, 1};
      return false;

    case EXISTS:
    case FORALL:
      if (fr.stage == 0) {
        fr.stage = 1;
        if (c == FORALL && !naming._underUniversal) {
          naming._underUniversal = true;
          fr.setUniversal = true;
        }
        return call(frame(f->qarg(), fr.where));
      }
      if (fr.setUniversal) {
        naming._underUniversal = false;
      }
      if (ret.formula != f->qarg()) {
        ret.formula = new QuantifiedFormula(c, f->vars(), ret.formula);
      } else {
        ret.formula = f;
      }
      return false;

    case AND:
    case OR: {
      if (fr.stage == 0) {
        fr.stage = 1;
        fr.childWhere = (c == OR && fr.where == NAMING_TOP) ? NAMING_UNDER_DISJUNCTION : fr.where;
        fr.base = ops.size();
        fr.next = f->args();
      } else {
        Operand op;
        op.original = fr.next->head();
        op.current = ret.formula;
        op.pos = ret.pos;
        op.neg = ret.neg;
        ops.push(op);
        fr.next = fr.next->tail();
      }
      if (fr.next) {
        return call(frame(fr.next->head(), fr.childWhere));
      }
      size_t base = fr.base;
      int pos;
      int neg;
      naming.finishJunction(c, fr.childWhere, ops, base, pos, neg);
      bool changed = false;
      for (size_t i = base; i < ops.size(); i++) {
        if (ops[i].current != ops[i].original) {
          changed = true;
          break;
        }
      }
      if (changed) {
        FormulaList* args = nullptr;
        for (size_t i = ops.size(); i > base; i--) {
          args = new FormulaList(ops[i - 1].current, args);
        }
        ret.formula = new JunctionFormula(c, args);
      } else {
        ret.formula = f;
      }
      ret.pos = pos;
      ret.neg = neg;
      while (ops.size() > base) {
        ops.pop();
      }
      return false;
    }

    case IFF:
    case XOR: {
      if (fr.stage == 0) {
        fr.stage = 1;
        return call(frame(f->left(), NAMING_UNDER_EQUIVALENCE));
      }
      if (fr.stage == 1) {
        fr.stage = 2;
        fr.left = ret.formula;
        fr.lp = ret.pos;
        fr.ln = ret.neg;
        return call(frame(f->right(), NAMING_UNDER_EQUIVALENCE));
      }
      int pos;
      int neg;
      ret.formula = naming.finishBinary(f, fr.where, fr.left, fr.lp, fr.ln, ret.formula, ret.pos, ret.neg, pos, neg);
      ret.pos = pos;
      ret.neg = neg;
      return false;
    }

    default:
      // Implications, negations of non-atoms, constants below the root and
      // boolean terms do not reach naming; they are left alone and count as
      // one clause either way.
      ret = Result{f, 1, 1};
      return false;
    }
  }
};

Formula* Naming::traverse(Formula* root, Where rootWhere, int& rootPos, int& rootNeg)
{
  Stack<Operand>* ops;
  Recycler::obtain(ops);
  ops->reset();
  Walk walk{*this, *ops};
  Walk::Result ret = Lib::FrameRecursion<Walk>::run(walk, frame(root, rootWhere));
  Recycler::recycle(ops);
  rootPos = ret.pos;
  rootNeg = ret.neg;
  return ret.formula;
}

void Naming::finishJunction(Connective c, Where where, Stack<Operand>& ops, size_t base, int& pos, int& neg)
{
  const int T = _threshold;
  const bool underEquivalence = where == NAMING_UNDER_EQUIVALENCE;
  for (;;) {
    // Counts of this pass.
    int p;
    int n;
    if (c == AND) {
      p = 0;
      n = 1;
      for (size_t i = base; i < ops.size(); i++) {
        p = cap(static_cast<long long>(p) + ops[i].pos, T);
        if (underEquivalence) {
          n = cap(static_cast<long long>(n) * ops[i].neg, T);
        }
      }
    } else {
      p = 1;
      n = 0;
      for (size_t i = base; i < ops.size(); i++) {
        p = cap(static_cast<long long>(p) * ops[i].pos, T);
        if (underEquivalence) {
          n = cap(static_cast<long long>(n) + ops[i].neg, T);
        }
      }
    }
    pos = p;
    neg = n;

    // Candidates: the first operand with the largest count among those that may be named.
    int maxPos = 0;
    int maxNeg = 0;
    size_t posCandidate = 0;
    size_t negCandidate = 0;
    for (size_t i = base; i < ops.size(); i++) {
      if (!canBeInDefinition(ops[i].original, where)) {
        continue;
      }
      if (ops[i].pos > maxPos) {
        maxPos = ops[i].pos;
        posCandidate = i;
      }
      if (underEquivalence && ops[i].neg > maxNeg) {
        maxNeg = ops[i].neg;
        negCandidate = i;
      }
    }

    bool posTooBig;
    bool negTooBig = underEquivalence && n >= T && maxNeg >= 2;
    if (c == AND) {
      if (underEquivalence && n <= 1) {
        return;
      }
      posTooBig = maxPos >= 2 && where != NAMING_TOP && p >= T;
    } else {
      if (maxPos == 0) {
        return;
      }
      if (underEquivalence && p <= 1) {
        return;
      }
      posTooBig = p >= T && maxPos != 1;
    }
    if (!posTooBig && !negTooBig) {
      return;
    }
    size_t chosen;
    if (posTooBig && negTooBig) {
      chosen = p > n ? posCandidate : negCandidate;
    } else {
      chosen = posTooBig ? posCandidate : negCandidate;
    }
    ops[chosen].current = introduceDefinition(ops[chosen].current, underEquivalence);
    ops[chosen].pos = 1;
    if (underEquivalence) {
      ops[chosen].neg = 1;
    }
  }
}

Formula* Naming::finishBinary(Formula* f, Where where, Formula* left, int lp, int ln, Formula* right, int rp,
                              int rn, int& pos, int& neg)
{
  const int T = _threshold;
  // (a, b, c, d): the clause counts of the left side and its negation, then of the
  // right side and its negation, as the connective sees them.
  bool iff = f->connective() == IFF;
  int a = iff ? lp : ln;
  int b = iff ? ln : lp;
  int c = iff ? rp : rn;
  int d = iff ? rn : rp;

  bool nameLeft = false;
  bool nameRight = false;
  if (where == NAMING_TOP && ((a == 1 && c == 1) || (b == 1 && d == 1))) {
    pos = a > c ? a : c;
    if (pos > T) {
      pos = T;
    }
    neg = pos;  // not used at the top
  } else {
    int bc = cap(static_cast<long long>(b) * c, T);
    int ad = cap(static_cast<long long>(a) * d, T);
    int ac = cap(static_cast<long long>(a) * c, T);
    int bd = cap(static_cast<long long>(b) * d, T);
    pos = cap(static_cast<long long>(bc) + ad, T);
    neg = cap(static_cast<long long>(ac) + bd, T);
    if (pos >= T) {
      bool preferLeft = bc > ad ? b >= c : a >= d;
      if (preferLeft) {
        nameLeft = true;
        nameRight = cap(static_cast<long long>(c) + d, T) >= T;
      } else {
        nameRight = true;
        nameLeft = cap(static_cast<long long>(a) + b, T) >= T;
      }
    } else if (neg >= T && where == NAMING_UNDER_EQUIVALENCE) {
      bool preferLeft = ac <= bd ? b >= d : a >= c;
      nameLeft = preferLeft;
      nameRight = !preferLeft;
    }
  }
  if (nameLeft) {
    left = introduceDefinition(left, true);
  }
  if (nameRight) {
    right = introduceDefinition(right, true);
  }
  if (nameLeft && nameRight) {
    pos = neg = 2;
  } else if (nameLeft) {
    pos = neg = cap(static_cast<long long>(c) + d, T);
  } else if (nameRight) {
    pos = neg = cap(static_cast<long long>(a) + b, T);
  }
  if (left == f->left() && right == f->right()) {
    return f;
  }
  return new BinaryFormula(f->connective(), left, right);
}

// ---------------------------------------------------------------- definitions

bool Naming::canBeInDefinition(Formula* f, Where where)
{
  if (!_preserveEprMode) {
    return true;
  }
  bool hasUniversal = false;
  bool hasExistential = false;
  SubformulaIterator sfi(f);
  while (sfi.hasNext()) {
    Connective c = sfi.next()->connective();
    hasUniversal = hasUniversal || c == FORALL;
    hasExistential = hasExistential || c == EXISTS;
  }
  VarList* free = f->freeVariables();
  bool closed = free == nullptr;
  VarList::destroy(free);
  if (closed || _underUniversal) {
    return true;
  }
  if (hasExistential) {
    return false;
  }
  return !(where == NAMING_UNDER_EQUIVALENCE && hasUniversal);
}

Formula* Naming::introduceDefinition(Formula* f, bool iff)
{
  VarList* vars = f->freeVariables();
  Literal* atom = getDefinitionLiteral(f, vars);
  Formula* name = new AtomicFormula(atom);

  Formula* def;
  if (iff) {
    def = new BinaryFormula(IFF, name, f);
  } else {
    // ~n | F, with a disjunction F's own operands spliced in.
    FormulaList* rest = f->connective() == OR ? f->args() : new FormulaList(f);
    def = new JunctionFormula(OR, new FormulaList(new NegatedFormula(name), rest));
  }
  if (vars) {
    def = new QuantifiedFormula(FORALL, vars, def);
  }
  FormulaUnit* defUnit = new FormulaUnit(def, new Inference(Inference::PREDICATE_DEFINITION_INTRODUCTION), Unit::AXIOM);
  InferenceStore::instance()->recordIntroducedSymbol(defUnit, false, atom->functor());
  _defs = new UnitList(defUnit, _defs);
  if (env.options->showPreprocessing()) {
    Lib::OutputSection section;
    env.out() << "[PP] naming defs: " << defUnit->toString() << std::endl;
  }
  return name;
}

Literal* Naming::getDefinitionLiteral(Formula* f, VarList* vars)
{
  static Lib::DHMap<unsigned, unsigned> varSorts;
  static Stack<unsigned> domainSorts;
  static Stack<TermList> predArgs;

  unsigned arity = static_cast<unsigned>(VarList::length(vars));
  unsigned pred = env.signature->addNamePredicate(arity);
  Signature::Symbol* sym = env.signature->predicateSymbol(pred);
  if (env.colorsInUse) {
    Color color = f->getColor();
    if (color != COLOR_TRANSPARENT) {
      sym->addColor(color);
    }
    if (f->getSkip()) {
      sym->markSkip();
    }
  }

  varSorts.reset();
  domainSorts.reset();
  predArgs.reset();
  SortHelper::collectVariableSorts(f, varSorts);
  for (VarList* v = vars; v; v = v->tail()) {
    unsigned var = static_cast<unsigned>(v->head());
    unsigned sort = 0;
    varSorts.find(var, sort);
    domainSorts.push(sort);
    predArgs.push(TermList::makeVar(var));
  }
  sym->setType(new PredicateType(arity, arity ? &domainSorts[0] : nullptr));
  return Literal::create(pred, arity, true, false, arity ? &predArgs[0] : nullptr);
}

} // namespace Shell
