// Shell/SimplifyFalseTrue.cpp
//
// True/false folding (see SimplifyFalseTrue.hpp) on Lib::FrameRecursion, one
// frame per pending call of the recursive formulation, so the visiting order,
// and with it which operands an absorbing constant leaves unvisited, is the
// recursion's.
// Constants that folding produces are new nodes, not the shared ones.
#include "Shell/SimplifyFalseTrue.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/Recycler.hpp"
#include "Lib/SafeRecursion.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"

#include "Shell/FormulaChecks.hpp"

namespace Shell {

using namespace Kernel;
using Lib::List;
using Lib::Recycler;
using Lib::Stack;


namespace {

Formula* newTrue() { return new Formula(TRUE); }
Formula* newFalse() { return new Formula(FALSE); }

struct Frame {
  Formula* formula;
  unsigned stage;
  /** Binary formulas: the first side's result. */
  Formula* first;
  /** Junctions: the next operand, where the kept results start, whether any operand changed or went. */
  FormulaList* next;
  size_t base;
  bool changed;
};

Frame frame(Formula* f)
{
  Frame fr;
  fr.formula = f;
  fr.stage = 0;
  fr.first = nullptr;
  fr.next = nullptr;
  fr.base = 0;
  fr.changed = false;
  return fr;
}

/** The folded equivalence (or, with @b xorNode, exclusive or) of the folded sides @b a and @b b. */
Formula* foldBinary(Formula* f, bool xorNode, Formula* a, Formula* b)
{
  Connective ca = a->connective();
  Connective cb = b->connective();
  bool aConst = ca == TRUE || ca == FALSE;
  bool bConst = cb == TRUE || cb == FALSE;
  if (!aConst && !bConst) {
    if (a == f->left() && b == f->right()) {
      return f;
    }
    return new BinaryFormula(f->connective(), a, b);
  }
  if (aConst && bConst) {
    if (!xorNode) {
      if (ca == FALSE && cb == FALSE) {
        return newTrue();
      }
      return (ca == TRUE && cb == FALSE) ? b : a;
    }
    if (ca == TRUE && cb == TRUE) {
      return newFalse();
    }
    return ca == FALSE ? b : a;
  }
  // Exactly one side is a constant: the other side, or its negation.
  Formula* constant = aConst ? a : b;
  Formula* other = aConst ? b : a;
  bool keep = (constant->connective() == TRUE) != xorNode;
  return keep ? other : new NegatedFormula(other);
}

} // namespace

FormulaUnit* SimplifyFalseTrue::simplify(FormulaUnit* unit)
{
  Formula* f = unit->formula();
  Formula* g = simplify(f);
  // Later steps meet a constant only as the whole formula.
  ASS(FormulaChecks::constantsFolded(g));
  if (g == f) {
    return unit;
  }
  FormulaUnit* res = new FormulaUnit(g, new Inference1(Inference::TRUE_AND_FALSE_ELIMINATION, unit), unit->inputType());
  if (unit->included()) {
    res->markIncluded();
  }
  return res;
}

namespace {

/** The folding rules, one per connective, for Lib::FrameRecursion. */
struct Folder {
  typedef Shell::Frame Frame;
  typedef Lib::FrameCall<Frame> Call;
  typedef Formula* Result;

  /** Junctions: the operand results kept so far, each junction's from its base on. */
  Stack<Formula*>& kept;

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
      // For AND, false absorbs and true is dropped; for OR the other way round.
      Connective absorbing = c == AND ? FALSE : TRUE;
      Connective neutral = c == AND ? TRUE : FALSE;
      if (fr.stage == 0) {
        if (!f->args()) {
          ret = f;
          return false;
        }
        fr.stage = 1;
        fr.base = kept.size();
        fr.next = f->args();
      } else {
        Formula* arg = fr.next->head();
        fr.next = fr.next->tail();
        if (ret->connective() == absorbing) {
          while (kept.size() > fr.base) {
            kept.pop();
          }
          return false;  // ret is the absorbing result itself
        }
        if (ret->connective() == neutral) {
          fr.changed = true;
        } else {
          if (ret != arg) {
            fr.changed = true;
          }
          kept.push(ret);
        }
      }
      if (fr.next) {
        return call(frame(fr.next->head()));
      }
      size_t base = fr.base;
      size_t count = kept.size() - base;
      if (!fr.changed) {
        ret = f;
      } else if (count == 0) {
        ret = c == AND ? newTrue() : newFalse();
      } else if (count == 1) {
        ret = kept[base];
      } else {
        FormulaList* args = nullptr;
        for (size_t i = kept.size(); i > base; i--) {
          args = new FormulaList(kept[i - 1], args);
        }
        ret = new JunctionFormula(c, args);
      }
      while (kept.size() > base) {
        kept.pop();
      }
      return false;
    }

    case IMP: {
      // The consequent first: a true one decides without the antecedent.
      if (fr.stage == 0) {
        fr.stage = 1;
        return call(frame(f->right()));
      }
      if (fr.stage == 1) {
        if (ret->connective() == TRUE) {
          return false;
        }
        fr.stage = 2;
        fr.first = ret;
        return call(frame(f->left()));
      }
      Formula* a = ret;
      Formula* b = fr.first;
      if (a->connective() == FALSE) {
        ret = newTrue();
      } else if (a->connective() == TRUE) {
        ret = b;
      } else if (b->connective() == FALSE) {
        ret = new NegatedFormula(a);
      } else if (a == f->left() && b == f->right()) {
        ret = f;
      } else {
        ret = new BinaryFormula(IMP, a, b);
      }
      return false;
    }

    case IFF:
    case XOR:
      if (fr.stage == 0) {
        fr.stage = 1;
        return call(frame(f->left()));
      }
      if (fr.stage == 1) {
        fr.stage = 2;
        fr.first = ret;
        return call(frame(f->right()));
      }
      ret = foldBinary(f, c == XOR, fr.first, ret);
      return false;

    case NOT:
      if (fr.stage == 0) {
        fr.stage = 1;
        return call(frame(f->uarg()));
      }
      if (ret->connective() == FALSE) {
        ret = newTrue();
      } else if (ret->connective() == TRUE) {
        ret = newFalse();
      } else if (ret != f->uarg()) {
        ret = new NegatedFormula(ret);
      } else {
        ret = f;
      }
      return false;

    case FORALL:
    case EXISTS: {
      if (fr.stage == 0) {
        fr.stage = 1;
        return call(frame(f->qarg()));
      }
      Connective b = ret->connective();
      if (b != TRUE && b != FALSE) {
        ret = ret == f->qarg() ? f : new QuantifiedFormula(c, f->vars(), ret);
      }
      return false;
    }
    }
    return false;
  }
};

} // namespace

Formula* SimplifyFalseTrue::simplify(Formula* root)
{
  Stack<Formula*>* kept;
  Recycler::obtain(kept);
  kept->reset();
  Folder folder{*kept};
  Formula* ret = Lib::FrameRecursion<Folder>::run(folder, frame(root));
  Recycler::recycle(kept);
  return ret;
}

} // namespace Shell
