// Kernel/BestLiteralSelector.hpp
//
// Selection by a ranking of the literals through a comparator chain. The
// incomplete variant selects the best literal alone. The complete variant
// selects the best literal negative for selection if the ranking puts it
// before the last maximal literal, and otherwise the maximal literals, so the
// calculus stays complete. Both are templates over the chain, instantiated
// for the four chains of the selection functions at the end of this file.
#ifndef KERNEL_BESTLITERALSELECTOR_HPP
#define KERNEL_BESTLITERALSELECTOR_HPP

#include "Lib/Assertion.hpp"
#include "Lib/DArray.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/LiteralComparators.hpp"
#include "Kernel/LiteralSelector.hpp"

namespace Kernel {

template<class Comparator>
class BestLiteralSelector : public LiteralSelector {
public:
  BestLiteralSelector(const Ordering& ordering, const Shell::Options& options)
    : LiteralSelector(ordering, options)
  {
    _comparator.attachSelector(this);
  }

protected:
  void doSelection(Clause* c, unsigned eligible) override
  {
    ASS_GE(eligible, 2u);
    ASS_LE(eligible, c->length());
    unsigned besti = 0;
    for (unsigned i = 1; i < eligible; i++) {
      if (_comparator.compare((*c)[besti], (*c)[i]) == Lib::LESS) {
        besti = i;
      }
    }
    if (besti != 0) {
      std::swap((*c)[0], (*c)[besti]);
    }
    c->setSelected(1);
    c->notifyLiteralReorder();
  }

private:
  Comparator _comparator;
};

template<class Comparator>
class CompleteBestLiteralSelector : public LiteralSelector {
public:
  CompleteBestLiteralSelector(const Ordering& ordering, const Shell::Options& options)
    : LiteralSelector(ordering, options)
  {
    _comparator.attachSelector(this);
  }

protected:
  void doSelection(Clause* c, unsigned eligible) override
  {
    ASS_GE(eligible, 2u);
    ASS_LE(eligible, c->length());
    unsigned n = eligible;
    static Lib::DArray<Literal*> litArr(64);
    litArr.ensure(n);
    for (unsigned i = 0; i < n; i++) {
      litArr[i] = (*c)[i];
    }
    litArr.template sortGen<true>(_comparator);

    if (!isPositiveForSelection(litArr[0])) {
      selectAlone(c, litArr[0]);
      ensureSomeColoredSelected(c, n);
      return;
    }

    Lib::List<Literal*>* maximal = nullptr;
    for (unsigned i = n; i > 0; i--) {
      maximal = Lib::List<Literal*>::push(litArr[i - 1], maximal);
    }
    _ordering.removeNonMaximal(maximal);
    ASS(maximal);

    // A negative literal ranked before the last maximal literal wins.
    Literal* negative = nullptr;
    Lib::List<Literal*>* next = maximal;
    for (unsigned pos = 0; pos < n; pos++) {
      if (litArr[pos] == next->head()) {
        next = next->tail();
        if (!next) {
          break;
        }
      }
      if (pos + 1 < n && !isPositiveForSelection(litArr[pos + 1])) {
        negative = litArr[pos + 1];
        break;
      }
    }

    if (negative) {
      selectAlone(c, negative);
    } else {
      selectMaximal(c, n, maximal);
    }
    Lib::List<Literal*>::destroy(maximal);
    ensureSomeColoredSelected(c, n);
  }

private:
  /** Moves the literals of @b maximal (in their order) to the front and selects them. */
  static void selectMaximal(Clause* c, unsigned n, Lib::List<Literal*>* maximal)
  {
    size_t count = Lib::List<Literal*>::length(maximal);
    if (count == 1) {
      selectAlone(c, maximal->head());
      return;
    }
    if (count == n) {
      c->setSelected(n);
      c->notifyLiteralReorder();
      return;
    }
    static Lib::Stack<Literal*> replaced(16);
    replaced.reset();
    unsigned k = 0;
    for (Lib::List<Literal*>* m = maximal; m; m = m->tail(), k++) {
      if (!contains(maximal, (*c)[k])) {
        replaced.push((*c)[k]);
      }
      (*c)[k] = m->head();
    }
    for (unsigned pos = k; !replaced.isEmpty(); pos++) {
      ASS_L(pos, n);
      if (contains(maximal, (*c)[pos])) {
        (*c)[pos] = replaced.pop();
      }
    }
    c->setSelected(k);
    c->notifyLiteralReorder();
  }

  static bool contains(Lib::List<Literal*>* l, Literal* lit)
  {
    for (; l; l = l->tail()) {
      if (l->head() == lit) {
        return true;
      }
    }
    return false;
  }

  Comparator _comparator;
};

namespace LiteralComparators {

/** Selection 2 and 1002. */
typedef Composite<ColoredFirst, Composite<MaximalSize, LexComparator>> Chain2;
/** Selection 3 and 1003. */
typedef Composite<ColoredFirst,
                  Composite<NoPositiveEquality,
                            Composite<LeastTopLevelVariables, Composite<LeastDistinctVariables, LexComparator>>>>
    Chain3;
/** Selection 4 and 1004. */
typedef Composite<
    ColoredFirst,
    Composite<NoPositiveEquality,
              Composite<LeastTopLevelVariables,
                        Composite<LeastVariables, Composite<MaximalSize, LexComparator>>>>>
    Chain4;
/** Selection 10 and 1010. */
typedef Composite<ColoredFirst,
                  Composite<NegativeEquality, Composite<MaximalSize, Composite<Negative, LexComparator>>>>
    Chain10;

} // namespace LiteralComparators

} // namespace Kernel

#endif // KERNEL_BESTLITERALSELECTOR_HPP
