// Kernel/LookaheadLiteralSelector.cpp
//
// The candidates of lookahead selection, the lock-step count of their
// potential inferences and the streams that enumerate those inferences over
// the indexes the running saturation loop lends (LoopIndexes).
#include "Kernel/LookaheadLiteralSelector.hpp"

#include <utility>

#include "Lib/Assertion.hpp"
#include "Lib/DArray.hpp"
#include "Lib/Environment.hpp"
#include "Lib/List.hpp"
#include "Lib/Metaiterators.hpp"
#include "Lib/OutputSection.hpp"

#include "Kernel/BestLiteralSelector.hpp"
#include "Kernel/EqHelper.hpp"
#include "Kernel/MatchingUtils.hpp"
#include "Kernel/RobSubstitution.hpp"

namespace Kernel {

using Lib::List;
using Lib::Stack;
using Lib::VirtualIterator;

namespace {

/** Exactly one element. */
class OneElement {
public:
  // The element has no value; only the number of steps a stream makes is of interest.
  DECL_ELEMENT_TYPE(void);
  bool hasNext() const { return !_taken; }
  void next() { _taken = true; }

private:
  bool _taken = false;
};

/** A term to the stream of its unifications in one of the loop's term indexes. */
struct TermUnificationRetriever {
  typedef VirtualIterator<void> _ReturnType;
  typedef LookaheadLiteralSelector::LoopIndexes LoopIndexes;
  TermUnificationRetriever(const LoopIndexes* indexes, LoopIndexes::TermIndexKind kind)
    : _indexes(indexes), _kind(kind) {}
  VirtualIterator<void> operator()(TermList t) { return _indexes->termPartners(_kind, t); }

  // Borrowed, not owned: the indexes must stay alive as long as a stream built from this functor
  // is in use.
  const LoopIndexes* _indexes;
  LoopIndexes::TermIndexKind _kind;
};

// Compares pointers, not structure, so a variant of a listed literal does not count as contained.
bool contains(List<Literal*>* l, Literal* lit)
{
  for (; l; l = l->tail()) {
    if (l->head() == lit) {
      return true;
    }
  }
  return false;
}

} // namespace

/**
 * The parts of one literal's potential inferences, one stream per kind of
 * inference, in the order: resolution partners, superposition from the
 * literal, superposition into the literal, equality resolution. Kinds whose
 * index does not exist contribute no stream.
 */
class LookaheadLiteralSelector::GenIteratorIterator {
public:
  // Each element is itself a stream; getGeneraingInferenceIterator flattens them into one, so its
  // length is the sum over all kinds.
  DECL_ELEMENT_TYPE(VirtualIterator<void>);

  GenIteratorIterator(Literal* lit, LookaheadLiteralSelector* selector)
    : _state(0), _lit(lit), _ready(false), _selector(selector) {}

  bool hasNext();

  VirtualIterator<void> next()
  {
    if (!_ready) {
      // The call stands outside the assertion because it prepares the stream, which is needed even
      // when assertions are disabled.
      bool more = hasNext();
      ASS(more);
      (void)more;
    }
    _ready = false;
    // Moves past the kind just handed out; otherwise hasNext would prepare the same one again.
    _state++;
    return std::move(_prepared);
  }

private:
  // The kind to try next, 0 to 3; at 4 the stream is exhausted.
  int _state;
  Literal* _lit;
  // True while _prepared holds a stream that next has not yet handed out.
  bool _ready;
  VirtualIterator<void> _prepared;
  LookaheadLiteralSelector* _selector;
};

const LookaheadLiteralSelector::LoopIndexes* LookaheadLiteralSelector::s_loopIndexes = nullptr;

bool LookaheadLiteralSelector::GenIteratorIterator::hasNext()
{
  // Repeated calls must not rebuild or skip a prepared stream.
  if (_ready) {
    return true;
  }
  const LoopIndexes* indexes = s_loopIndexes;
  // Without a running loop every literal has an empty stream, so all candidates tie and the
  // comparator alone decides. The message is printed once per process.
  if (!indexes) {
    static bool errAnnounced = false;
    if (!errAnnounced) {
      errAnnounced = true;
      Lib::OutputSection section;
      Lib::env.out() << "Using LookaheadLiteralSelector without having an SaturationAlgorithm object" << std::endl;
    }
    return false;
  }
  const Ordering& ord = _selector->_ordering;
  for (;;) {
    switch (_state) {
    case 0:
      if (indexes->hasGeneratingLiteralIndex()) {
        _prepared = indexes->resolutionPartners(_lit);
        _ready = true;
        return true;
      }
      break;
    case 1:
      // Superposition from the literal: its possible left-hand sides are looked up among the
      // subterms that could be rewritten.
      if (indexes->hasTermIndex(LoopIndexes::SUPERPOSITION_SUBTERMS)) {
        _prepared = Lib::getVirtualIterator(Lib::getFlattenedIterator(
            Lib::getMappingIterator(EqHelper::getLHSIterator(_lit, ord),
                                    TermUnificationRetriever(indexes, LoopIndexes::SUPERPOSITION_SUBTERMS))));
        _ready = true;
        return true;
      }
      break;
    case 2:
      // The opposite direction: the literal's own rewritable subterms are looked up among the
      // left-hand sides.
      if (indexes->hasTermIndex(LoopIndexes::SUPERPOSITION_LHS)) {
        _prepared = Lib::getVirtualIterator(Lib::getFlattenedIterator(
            Lib::getMappingIterator(EqHelper::getRewritableSubtermIterator(_lit, ord),
                                    TermUnificationRetriever(indexes, LoopIndexes::SUPERPOSITION_LHS))));
        _ready = true;
        return true;
      }
      break;
    case 3:
      if (_lit->isEquality() && _lit->isNegative()) {
        RobSubstitution subst;
        // Both sides use the same variable bank, 0, because they belong to one clause and share
        // their variables. A successful unifier counts as exactly one inference.
        if (subst.unify(*_lit->nthArgument(0), 0, *_lit->nthArgument(1), 0)) {
          _prepared = Lib::getVirtualIterator(OneElement());
          _ready = true;
          return true;
        }
      }
      break;
    default:
      return false;
    }
    // Reached when a kind has no index or does not apply, so the loop goes on to the next kind.
    _state++;
  }
}

VirtualIterator<void> LookaheadLiteralSelector::getGeneraingInferenceIterator(Literal* lit)
{
  return Lib::getVirtualIterator(Lib::getFlattenedIterator(GenIteratorIterator(lit, this)));
}

void LookaheadLiteralSelector::removeVariants(Stack<Literal*>& lits)
{
  size_t size = lits.size();
  // size follows the shrinking stack, so both loops stop at the literals still kept. A variant is
  // swapped with the last literal before the pop, which changes the order of the rest.
  for (size_t i = 0; i + 1 < size; i++) {
    for (size_t j = i + 1; j < size; j++) {
      if (MatchingUtils::isVariant(lits[i], lits[j], false)) {
        size--;
        std::swap(lits[j], lits[size]);
        lits.pop();
      }
    }
  }
}

Literal* LookaheadLiteralSelector::pickTheBest(Literal** lits, unsigned count)
{
  ASS_GE(count, 2u);
  // Static to reuse capacity between calls, hence the release of the streams below and the reset
  // of the candidates.
  static Lib::DArray<VirtualIterator<void>> runifs(16);
  static Stack<Literal*> candidates(8);

  runifs.ensure(count);
  // The streams read the indexes: none may outlive this call, also on an exception.
  struct ReleaseStreams {
    ~ReleaseStreams()
    {
      for (unsigned i = 0; i < count; i++) {
        runifs[i] = VirtualIterator<void>();
      }
    }
    unsigned count;
  } release{count};

  for (unsigned i = 0; i < count; i++) {
    runifs[i] = getGeneraingInferenceIterator(lits[i]);
  }
  candidates.reset();
  // Each round advances every stream by one and is always finished, so all literals tied for the
  // fewest inferences are collected. With 3, 1 and 1 inferences, round one advances all; in round
  // two the last two run out and become the candidates. Counting stops there, and the longer
  // streams are never enumerated to their end.
  while (candidates.isEmpty()) {
    for (unsigned i = 0; i < count; i++) {
      if (runifs[i].hasNext()) {
        runifs[i].next();
      } else {
        candidates.push(lits[i]);
      }
    }
  }

  LiteralComparators::Chain3 comparator;
  Literal* best = candidates.pop();
  while (!candidates.isEmpty()) {
    Literal* candidate = candidates.pop();
    // Only a strictly better candidate replaces the current one, so on a tie the literal popped
    // first, the later one in lits, stays.
    if (comparator.compare(best, candidate) == Lib::LESS) {
      best = candidate;
    }
  }
  return best;
}

void LookaheadLiteralSelector::doSelection(Clause* c, unsigned eligible)
{
  ASS_GE(eligible, 2u);
  ASS_LE(eligible, c->length());
  unsigned n = eligible;
  static Stack<Literal*> selectable(8);
  selectable.reset();

  List<Literal*>* chosen = nullptr;
  if (_complete) {
    for (unsigned i = n; i > 0; i--) {
      if (!isPositiveForSelection((*c)[i - 1])) {
        selectable.push((*c)[i - 1]);
      }
    }
    // Built from all eligible literals, positive ones included, so maximality here is judged over
    // the whole group and not just among the negatives.
    for (unsigned i = n; i > 0; i--) {
      chosen = List<Literal*>::push((*c)[i - 1], chosen);
    }
    _ordering.removeNonMaximal(chosen);
    ASS(chosen);
    // With no negative literal, chosen keeps all maximal literals and no lookahead takes place.
    // Otherwise the list only serves to find a sole maximal literal, which may compete if it is
    // positive; a negative one is already represented in selectable.
    if (!selectable.isEmpty()) {
      removeVariants(selectable);
      if (!chosen->tail() && isPositiveForSelection(chosen->head())) {
        selectable.push(chosen->head());
      }
      List<Literal*>::destroy(chosen);
      chosen = nullptr;
    }
  } else {
    for (unsigned i = 0; i < n; i++) {
      selectable.push((*c)[i]);
    }
    removeVariants(selectable);
  }

  if (!chosen) {
    // A single candidate is taken without counting, as pickTheBest requires at least two.
    Literal* best =
        selectable.size() == 1 ? selectable[0] : pickTheBest(&selectable[0], static_cast<unsigned>(selectable.size()));
    chosen = new List<Literal*>(best);
  }

  // The chosen literals to the front, in their list's (the clause's) order.
  unsigned k = 0;
  // k never exceeds i, so each swap puts an unchosen literal only into a position already passed.
  for (unsigned i = 0; i < n; i++) {
    if (contains(chosen, (*c)[i])) {
      std::swap((*c)[i], (*c)[k]);
      k++;
    }
  }
  List<Literal*>::destroy(chosen);
  c->setSelected(k);
  c->notifyLiteralReorder();
  // Needs the count set just above, and may raise it by one for a coloured clause.
  ensureSomeColoredSelected(c, n);
}

} // namespace Kernel
