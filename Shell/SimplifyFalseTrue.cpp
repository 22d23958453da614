// Shell/SimplifyFalseTrue.cpp
//
// True/false folding (see SimplifyFalseTrue.hpp) as a loop over frames for the
// pending calls of the recursive formulation, so the visiting order, and with
// it which operands an absorbing constant leaves unvisited, is the recursion's.
// Constants that folding produces are new nodes, not the shared ones.
#include "Shell/SimplifyFalseTrue.hpp"

#include "Lib/Recycler.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"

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
  if (g == f) {
    return unit;
  }
  FormulaUnit* res = new FormulaUnit(g, new Inference1(Inference::TRUE_AND_FALSE_ELIMINATION, unit), unit->inputType());
  if (unit->included()) {
    res->markIncluded();
  }
  return res;
}

Formula* SimplifyFalseTrue::simplify(Formula* root)
{
  Stack<Frame>* frames;
  Recycler::obtain(frames);
  frames->reset();
  Stack<Formula*>* kept;
  Recycler::obtain(kept);
  kept->reset();

  Formula* ret = nullptr;
  frames->push(frame(root));
  while (!frames->isEmpty()) {
    Frame& fr = frames->top();
    Formula* f = fr.formula;
    Connective c = f->connective();
    switch (c) {
    case LITERAL:
    case BOOL_TERM:
    case TRUE:
    case FALSE:
      ret = f;
      frames->pop();
      break;

    case AND:
    case OR: {
      // For AND, false absorbs and true is dropped; for OR the other way round.
      Connective absorbing = c == AND ? FALSE : TRUE;
      Connective neutral = c == AND ? TRUE : FALSE;
      if (fr.stage == 0) {
        if (!f->args()) {
          ret = f;
          frames->pop();
          break;
        }
        fr.stage = 1;
        fr.base = kept->size();
        fr.next = f->args();
      } else {
        Formula* arg = fr.next->head();
        fr.next = fr.next->tail();
        if (ret->connective() == absorbing) {
          while (kept->size() > fr.base) {
            kept->pop();
          }
          frames->pop();
          break;  // ret is the absorbing result itself
        }
        if (ret->connective() == neutral) {
          fr.changed = true;
        } else {
          if (ret != arg) {
            fr.changed = true;
          }
          kept->push(ret);
        }
      }
      if (fr.next) {
        frames->push(frame(fr.next->head()));
        break;
      }
      size_t base = fr.base;
      size_t count = kept->size() - base;
      if (!fr.changed) {
        ret = f;
      } else if (count == 0) {
        ret = c == AND ? newTrue() : newFalse();
      } else if (count == 1) {
        ret = (*kept)[base];
      } else {
        FormulaList* args = nullptr;
        for (size_t i = kept->size(); i > base; i--) {
          args = new FormulaList((*kept)[i - 1], args);
        }
        ret = new JunctionFormula(c, args);
      }
      while (kept->size() > base) {
        kept->pop();
      }
      frames->pop();
      break;
    }

    case IMP:
      // The consequent first: a true one decides without the antecedent.
      if (fr.stage == 0) {
        fr.stage = 1;
        frames->push(frame(f->right()));
      } else if (fr.stage == 1) {
        if (ret->connective() == TRUE) {
          frames->pop();
          break;
        }
        fr.stage = 2;
        fr.first = ret;
        frames->push(frame(f->left()));
      } else {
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
        frames->pop();
      }
      break;

    case IFF:
    case XOR:
      if (fr.stage == 0) {
        fr.stage = 1;
        frames->push(frame(f->left()));
      } else if (fr.stage == 1) {
        fr.stage = 2;
        fr.first = ret;
        frames->push(frame(f->right()));
      } else {
        ret = foldBinary(f, c == XOR, fr.first, ret);
        frames->pop();
      }
      break;

    case NOT:
      if (fr.stage == 0) {
        fr.stage = 1;
        frames->push(frame(f->uarg()));
      } else {
        if (ret->connective() == FALSE) {
          ret = newTrue();
        } else if (ret->connective() == TRUE) {
          ret = newFalse();
        } else if (ret != f->uarg()) {
          ret = new NegatedFormula(ret);
        } else {
          ret = f;
        }
        frames->pop();
      }
      break;

    case FORALL:
    case EXISTS:
      if (fr.stage == 0) {
        fr.stage = 1;
        frames->push(frame(f->qarg()));
      } else {
        Connective b = ret->connective();
        if (b != TRUE && b != FALSE) {
          ret = ret == f->qarg() ? f : new QuantifiedFormula(c, f->vars(), ret);
        }
        frames->pop();
      }
      break;
    }
  }
  Recycler::recycle(kept);
  Recycler::recycle(frames);
  return ret;
}

} // namespace Shell
