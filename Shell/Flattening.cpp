// Shell/Flattening.cpp
//
// Flattening (see Flattening.hpp). The formula walk runs on Lib::FrameRecursion,
// one frame per pending call of the recursive formulation; a junction first
// collects its leaves (operands after splicing in nested junctions of its own
// connective) with a stack of list remainders, then flattens each leaf in a
// frame of its own.
#include "Shell/Flattening.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/Environment.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/Recycler.hpp"
#include "Lib/SafeRecursion.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Term.hpp"

#include "Shell/FormulaChecks.hpp"
#include "Shell/Options.hpp"

namespace Shell {

using namespace Kernel;
using Lib::env;
using Lib::List;
using Lib::Recycler;
using Lib::Stack;


namespace {

/**
 * Pushes onto @b leaves the operands of a junction of connective @b c over
 * @b list, nested junctions of @b c spliced in, left to right; true when
 * anything was spliced.
 */
bool collectLeaves(FormulaList* list, Connective c, Stack<Formula*>& leaves)
{
  Stack<FormulaList*>* remainders;
  Recycler::obtain(remainders);
  remainders->reset();
  bool spliced = false;
  FormulaList* current = list;
  for (;;) {
    while (current) {
      Formula* e = current->head();
      current = current->tail();
      if (e->connective() == c) {
        if (current) {
          remainders->push(current);
        }
        spliced = true;
        current = e->args();
        continue;
      }
      leaves.push(e);
    }
    if (remainders->isEmpty()) {
      break;
    }
    current = remainders->pop();
  }
  Recycler::recycle(remainders);
  return spliced;
}

/** A new list of the elements [base, top) of @b stack, in order. */
FormulaList* listOf(Stack<Formula*>& stack, size_t base)
{
  FormulaList* res = nullptr;
  for (size_t i = stack.size(); i > base; i--) {
    res = new FormulaList(stack[i - 1], res);
  }
  return res;
}

struct Frame {
  Formula* formula;
  unsigned stage;
  Formula* left;
  /** Junctions: where the leaves (and their results) start, the next leaf, whether anything was spliced. */
  size_t base;
  size_t nextLeaf;
  bool spliced;
};

Frame frame(Formula* f)
{
  Frame fr;
  fr.formula = f;
  fr.stage = 0;
  fr.left = nullptr;
  fr.base = 0;
  fr.nextLeaf = 0;
  fr.spliced = false;
  return fr;
}

} // namespace

FormulaUnit* Flattening::flatten(FormulaUnit* unit)
{
  if (env.options->showPreprocessing()) {
    Lib::OutputSection section;
    env.out() << "[PP] flatten in: " << unit->toString() << std::endl;
  }
  Formula* f = unit->formula();
  Formula* g = flatten(f);
  // Removing a double negation can leave a junction directly under its kind:
  // p & ~~(q & r) becomes p & (q & r).
  ASS(FormulaChecks::flat(g, !FormulaChecks::hasDoubleNegation(f)));
  FormulaUnit* res = unit;
  if (g != f) {
    res = new FormulaUnit(g, new Inference1(Inference::FLATTENING, unit), unit->inputType());
    if (unit->included()) {
      res->markIncluded();
    }
  }
  if (env.options->showPreprocessing()) {
    Lib::OutputSection section;
    env.out() << "[PP] flatten out: " << res->toString() << std::endl;
  }
  return res;
}

FormulaList* Flattening::flatten(FormulaList* list, Connective c)
{
  if (!list) {
    return nullptr;
  }
  Stack<Formula*>* leaves;
  Recycler::obtain(leaves);
  leaves->reset();
  bool changed = collectLeaves(list, c, *leaves);
  for (size_t i = 0; i < leaves->size(); i++) {
    Formula* e = (*leaves)[i];
    Formula* g = flatten(e);
    if (g != e) {
      changed = true;
      (*leaves)[i] = g;
    }
  }
  FormulaList* res = changed ? listOf(*leaves, 0) : list;
  Recycler::recycle(leaves);
  return res;
}

namespace {

/** The rules of the walk, one per connective, for Lib::FrameRecursion. */
struct Flattener {
  typedef Shell::Frame Frame;
  typedef Lib::FrameCall<Frame> Call;
  typedef Formula* Result;

  /** Junction leaves; each is overwritten by its flattened form when that is done. */
  Stack<Formula*>& leaves;

  bool step(Frame& fr, Formula*& ret, Call& call)
  {
    Formula* f = fr.formula;
    Connective c = f->connective();
    switch (c) {
    case LITERAL:
    case BOOL_TERM:
    case TRUE:
    case FALSE:
      ret = f;
      return false;

    case AND:
    case OR: {
      if (fr.stage == 0) {
        fr.stage = 1;
        fr.base = leaves.size();
        fr.nextLeaf = fr.base;
        fr.spliced = collectLeaves(f->args(), c, leaves);
      } else {
        leaves[fr.nextLeaf++] = ret;
      }
      if (fr.nextLeaf < leaves.size()) {
        return call(frame(leaves[fr.nextLeaf]));
      }
      // The leaves now hold their results; compare them with the operands.
      size_t base = fr.base;
      bool changed = fr.spliced;
      if (!changed) {
        size_t i = base;
        for (FormulaList* a = f->args(); a; a = a->tail(), i++) {
          if (leaves[i] != a->head()) {
            changed = true;
            break;
          }
        }
      }
      ret = changed ? new JunctionFormula(c, listOf(leaves, base)) : f;
      while (leaves.size() > base) {
        leaves.pop();
      }
      return false;
    }

    case IMP:
    case IFF:
    case XOR:
      if (fr.stage == 0) {
        fr.stage = 1;
        return call(frame(f->left()));
      }
      if (fr.stage == 1) {
        fr.stage = 2;
        fr.left = ret;
        return call(frame(f->right()));
      }
      ret = (fr.left == f->left() && ret == f->right()) ? f : new BinaryFormula(c, fr.left, ret);
      return false;

    case NOT:
      if (fr.stage == 0) {
        fr.stage = 1;
        return call(frame(f->uarg()));
      }
      if (ret->connective() == NOT) {
        ret = ret->uarg();
      } else if (ret->connective() == LITERAL) {
        ret = new AtomicFormula(Literal::complementaryLiteral(ret->literal()));
      } else if (ret != f->uarg()) {
        ret = new NegatedFormula(ret);
      } else {
        ret = f;
      }
      return false;

    case FORALL:
    case EXISTS:
      if (fr.stage == 0) {
        fr.stage = 1;
        return call(frame(f->qarg()));
      }
      if (ret->connective() == c) {
        ret = new QuantifiedFormula(c, mergedVars(f->vars(), ret->vars()), ret->qarg());
      } else if (ret != f->qarg()) {
        ret = new QuantifiedFormula(c, f->vars(), ret);
      } else {
        ret = f;
      }
      return false;
    }
    return false;
  }

  /** Q vars. Q vars2. body becomes Q vars vars2. body; vars2's cells are shared. */
  static VarList* mergedVars(VarList* outer, VarList* inner)
  {
    VarList* merged = inner;
    Stack<int>* vars;
    Recycler::obtain(vars);
    vars->reset();
    for (VarList* v = outer; v; v = v->tail()) {
      vars->push(v->head());
    }
    while (!vars->isEmpty()) {
      merged = new VarList(vars->pop(), merged);
    }
    Recycler::recycle(vars);
    return merged;
  }
};

} // namespace

Formula* Flattening::flatten(Formula* root)
{
  Stack<Formula*>* leaves;
  Recycler::obtain(leaves);
  leaves->reset();
  Flattener flattener{*leaves};
  Formula* ret = Lib::FrameRecursion<Flattener>::run(flattener, frame(root));
  Recycler::recycle(leaves);
  return ret;
}

Formula* Flattening::getFlattennedNegation(Formula* f)
{
  switch (f->connective()) {
  case NOT:
    return f->uarg();
  case TRUE:
    return Formula::falseFormula();
  case FALSE:
    return Formula::trueFormula();
  default:
    return new NegatedFormula(f);
  }
}

} // namespace Shell
