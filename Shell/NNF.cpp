// Shell/NNF.cpp
//
// ENNF and NNF (see NNF.hpp) as one walk on Lib::FrameRecursion, one frame per
// pending call of the recursive formulation. A negation, and in NNF an
// expanded equivalence, replaces its own frame's formula instead of adding a
// frame, so a chain of negations of any length takes one frame.
#include "Shell/NNF.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/ListBuilder.hpp"
#include "Lib/Recycler.hpp"
#include "Lib/SafeRecursion.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Term.hpp"

#include "Shell/FormulaChecks.hpp"

namespace Shell {

using namespace Kernel;
using Lib::List;
using Lib::Recycler;
using Lib::Stack;


FormulaUnit* NNF::ennf(FormulaUnit* unit) { return transform(unit, false); }
Formula* NNF::ennf(Formula* f, bool polarity) { return transform(f, polarity, false); }
FormulaList* NNF::ennf(FormulaList* list, bool polarity) { return transform(list, polarity, false); }

FormulaUnit* NNF::nnf(FormulaUnit* unit) { return transform(unit, true); }
Formula* NNF::nnf(Formula* f, bool polarity) { return transform(f, polarity, true); }
FormulaList* NNF::nnf(FormulaList* list, bool polarity) { return transform(list, polarity, true); }

FormulaUnit* NNF::transform(FormulaUnit* unit, bool expand)
{
  Formula* f = unit->formula();
  Formula* g = transform(f, true, expand);
  ASS(FormulaChecks::inNormalForm(g, expand));
  if (g == f) {
    return unit;
  }
  Inference::Rule rule = expand ? Inference::NNF_TRANSFORMATION : Inference::ENNF_TRANSFORMATION;
  return new FormulaUnit(g, new Inference1(rule, unit), unit->inputType());
}

FormulaList* NNF::transform(FormulaList* list, bool polarity, bool expand)
{
  if (!list) {
    return nullptr;
  }
  Lib::ListBuilder<Formula*> res;
  bool changed = false;
  for (FormulaList* c = list; c; c = c->tail()) {
    Formula* g = transform(c->head(), polarity, expand);
    changed = changed || g != c->head();
    res.push(g);
  }
  if (!changed) {
    FormulaList::destroy(res.list());
    return list;
  }
  return res.list();
}

namespace {

struct Frame {
  Formula* formula;
  bool polarity;
  unsigned stage;
  /** Junctions: the next operand to transform; binary formulas: the left result. */
  FormulaList* next;
  Formula* left;
  /** Where this junction's operand results start on the result stack. */
  size_t base;
};

Frame frame(Formula* f, bool polarity)
{
  Frame fr;
  fr.formula = f;
  fr.polarity = polarity;
  fr.stage = 0;
  fr.next = nullptr;
  fr.left = nullptr;
  fr.base = 0;
  return fr;
}

Connective dual(Connective c)
{
  switch (c) {
  case AND:
    return OR;
  case OR:
    return AND;
  case IFF:
    return XOR;
  case XOR:
    return IFF;
  case FORALL:
    return EXISTS;
  case EXISTS:
    return FORALL;
  default:
    return c;
  }
}

} // namespace

namespace {

/** The normal-form rules, one per connective, for Lib::FrameRecursion. */
struct NormalForm {
  typedef Shell::Frame Frame;
  typedef Lib::FrameCall<Frame> Call;
  typedef Formula* Result;

  /** Junctions: the operand results, each junction's from its base on. */
  Stack<Formula*>& results;
  /** NNF (equivalences expanded) rather than ENNF. */
  bool expand;

  bool step(Frame& fr, Formula*& ret, Call& call)
  {
    // A negation, and an expanded equivalence, replaces the frame's formula.
    for (;;) {
      Formula* f = fr.formula;
      bool pol = fr.polarity;
      Connective c = f->connective();
      switch (c) {
      case LITERAL:
        ret = pol ? f : new AtomicFormula(Literal::complementaryLiteral(f->literal()));
        return false;

      case AND:
      case OR: {
        Formula* arg = nullptr;
        if (Lib::stepThroughOperands(fr, f->args(), ret, results, arg)) {
          return call(frame(arg, pol));
        }
        size_t base = fr.base;
        bool same = true;
        size_t i = base;
        for (FormulaList* a = f->args(); a; a = a->tail(), i++) {
          if (results[i] != a->head()) {
            same = false;
            break;
          }
        }
        if (same) {
          ret = f;
        } else {
          FormulaList* args = nullptr;
          for (size_t j = results.size(); j > base; j--) {
            args = new FormulaList(results[j - 1], args);
          }
          ret = new JunctionFormula(pol ? c : dual(c), args);
        }
        while (results.size() > base) {
          results.pop();
        }
        return false;
      }

      case IMP: {
        if (fr.stage == 0) {
          fr.stage = 1;
          return call(frame(f->left(), !pol));
        }
        if (fr.stage == 1) {
          fr.stage = 2;
          fr.left = ret;
          return call(frame(f->right(), pol));
        }
        FormulaList* args = new FormulaList(fr.left, new FormulaList(ret));
        ret = new JunctionFormula(pol ? OR : AND, args);
        return false;
      }

      case IFF:
      case XOR:
        if (expand) {
          fr.formula = expansion(f, (c == IFF) == pol);
          fr.polarity = true;
          continue;
        }
        if (fr.stage == 0) {
          fr.stage = 1;
          return call(frame(f->left(), true));
        }
        if (fr.stage == 1) {
          fr.stage = 2;
          fr.left = ret;
          return call(frame(f->right(), true));
        }
        if (!pol) {
          ret = new BinaryFormula(dual(c), fr.left, ret);
        } else if (fr.left != f->left() || ret != f->right()) {
          ret = new BinaryFormula(c, fr.left, ret);
        } else {
          ret = f;
        }
        return false;

      case NOT:
        fr.formula = f->uarg();
        fr.polarity = !pol;
        continue;

      case FORALL:
      case EXISTS:
        if (fr.stage == 0) {
          fr.stage = 1;
          return call(frame(f->qarg(), pol));
        }
        if (ret != f->qarg()) {
          ret = new QuantifiedFormula(pol ? c : dual(c), f->vars(), ret);
        } else {
          ret = f;
        }
        return false;

      case TRUE:
        ret = pol ? f : Formula::falseFormula();
        return false;
      case FALSE:
        ret = pol ? f : Formula::trueFormula();
        return false;

      case BOOL_TERM:
        // Boolean terms are gone before normal forms are taken; a negated one
        // keeps its negation node.
        ret = pol ? f : new NegatedFormula(f);
        return false;
      }
      return false;
    }
  }

  /**
   * The equivalence or exclusive or @b f over a and b as a conjunction: when
   * @b equivalent (an equivalence in positive or an exclusive or in negative
   * position) (a => b) & (b => a), otherwise (a | b) & (~a | ~b).
   */
  static Formula* expansion(Formula* f, bool equivalent)
  {
    Formula* a = f->left();
    Formula* b = f->right();
    if (equivalent) {
      return new JunctionFormula(
          AND, new FormulaList(new BinaryFormula(IMP, a, b), new FormulaList(new BinaryFormula(IMP, b, a))));
    }
    Formula* both = new JunctionFormula(OR, new FormulaList(a, new FormulaList(b)));
    Formula* notBoth = new JunctionFormula(
        OR, new FormulaList(new NegatedFormula(a), new FormulaList(new NegatedFormula(b))));
    return new JunctionFormula(AND, new FormulaList(both, new FormulaList(notBoth)));
  }
};

} // namespace

Formula* NNF::transform(Formula* root, bool rootPolarity, bool expand)
{
  Stack<Formula*>* results;
  Recycler::obtain(results);
  results->reset();
  NormalForm rules{*results, expand};
  Formula* ret = Lib::FrameRecursion<NormalForm>::run(rules, frame(root, rootPolarity));
  Recycler::recycle(results);
  return ret;
}

} // namespace Shell
