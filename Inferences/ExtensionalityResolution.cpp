// Inferences/ExtensionalityResolution.cpp
//
// Both directions are lazy pipelines of pairing, unification and conclusion
// stages. Each unification stage owns one substitution, shared by the copies of
// its functor; the unifiers iterator undoes its bindings before it moves on,
// so a unifier's bindings hold only while its conclusion is built. Conclusions
// keep the age 0 of a new clause and face no ordering, weight or tautology test.
#include "Inferences/ExtensionalityResolution.hpp"

#include <utility>

#include "Lib/Environment.hpp"
#include "Lib/Iterators.hpp"
#include "Lib/Metaiterators.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/SmartPtr.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/RobSubstitution.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Term.hpp"

#include "Saturation/ExtensionalityClauseContainer.hpp"
#include "Saturation/SaturationAlgorithm.hpp"

#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

namespace Inferences {

using namespace Lib;
using namespace Kernel;
using Saturation::ExtensionalityClause;
using Saturation::ExtensionalityClauseContainer;

namespace {
// In the forward pairs the premise is left out because it is fixed for the whole stream, so the
// literal stands alone beside the stored clause. A backward pair has to name the active clause its
// literal comes from. The Unif pairs add a plain pointer to the substitution, which is owned by
// the unification functor.
typedef std::pair<Literal*, ExtensionalityClause> FwPair;
typedef std::pair<FwPair, RobSubstitution*> FwUnif;
typedef std::pair<Clause*, Literal*> BwPair;
typedef std::pair<BwPair, RobSubstitution*> BwUnif;
} // namespace

/** A negative equality of the given clause with each active stored clause of its sort. */
struct ExtensionalityResolution::ForwardPairingFn {
  typedef VirtualIterator<FwPair> _ReturnType;
  explicit ForwardPairingFn(ExtensionalityClauseContainer* store) : _store(store) {}
  _ReturnType operator()(Literal* lit)
  {
    // Selected literals arrive here unfiltered, so anything but a negative equality must yield an
    // empty stream. The test also has to come before the sort lookup, which is meant for
    // equalities.
    if (!lit->isEquality() || lit->isPositive()) {
      return _ReturnType::getEmpty();
    }
    return getVirtualIterator(
        pushPairIntoRightIterator(lit, _store->activeIterator(SortHelper::getEqualityArgumentSort(lit))));
  }
  ExtensionalityClauseContainer* _store;
};

// Expands each pair into its unifiers. The stored literal lives in bank 0 and the premise's
// literal in bank 1, which keeps their variables apart even when a clause is paired with itself.
// The conclusion must apply the substitution with the same banks.
struct ExtensionalityResolution::ForwardUnificationsFn {
  typedef VirtualIterator<FwUnif> _ReturnType;
  ForwardUnificationsFn() : _subst(new RobSubstitution()) {}
  _ReturnType operator()(FwPair arg)
  {
    return getVirtualIterator(
        pushPairIntoRightIterator(arg, _subst->unifiers(arg.second.literal, 0, arg.first, 1, true)));
  }
  SmartPtr<RobSubstitution> _subst;
};

// Puts the stored clause in the extensionality role and the premise in the other one. The options
// are held by address, so they must outlive the lazy stream.
struct ExtensionalityResolution::ForwardResultFn {
  typedef Clause* _ReturnType;
  ForwardResultFn(Clause* otherCl, const Shell::Options& opts) : _otherCl(otherCl), _opts(&opts) {}
  Clause* operator()(const FwUnif& arg)
  {
    const ExtensionalityClause& ext = arg.first.second;
    return performExtensionalityResolution(ext.clause, ext.literal, _otherCl, arg.first.first, arg.second,
                                           Lib::env.statistics->forwardExtensionalityResolution, *_opts);
  }
  Clause* _otherCl;
  const Shell::Options* _opts;
};

/** A negative equality whose arguments have the given sort. */
struct ExtensionalityResolution::NegEqSortFn {
  explicit NegEqSortFn(unsigned sort) : _sort(sort) {}
  bool operator()(Literal* lit)
  {
    // The order of the tests matters: the sort is asked for only once the literal is known to be
    // an equality.
    return lit->isEquality() && lit->isNegative() && SortHelper::getEqualityArgumentSort(lit) == _sort;
  }
  unsigned _sort;
};

/** An active clause with each of its selected negative equalities of the sort. */
struct ExtensionalityResolution::BackwardPairingFn {
  typedef VirtualIterator<BwPair> _ReturnType;
  explicit BackwardPairingFn(unsigned sort) : _sort(sort) {}
  _ReturnType operator()(Clause* cl)
  {
    return getVirtualIterator(pushPairIntoRightIterator(
        cl, getFilteredIterator(ArrayishObjectIterator<Clause>(*cl, cl->numSelected()), NegEqSortFn(_sort))));
  }
  unsigned _sort;
};

// The backward counterpart fixes the extensionality literal for the whole stream and varies the
// active clause's literal. It keeps the same banks, 0 for the extensionality side and 1 for the
// other, so both directions can use one conclusion builder.
struct ExtensionalityResolution::BackwardUnificationsFn {
  typedef VirtualIterator<BwUnif> _ReturnType;
  explicit BackwardUnificationsFn(Literal* extLit) : _extLit(extLit), _subst(new RobSubstitution()) {}
  _ReturnType operator()(BwPair arg)
  {
    return getVirtualIterator(pushPairIntoRightIterator(arg, _subst->unifiers(_extLit, 0, arg.second, 1, true)));
  }
  Literal* _extLit;
  SmartPtr<RobSubstitution> _subst;
};

// Here the premise plays the extensionality role and the active clause the other one, the reverse
// of the forward stage.
struct ExtensionalityResolution::BackwardResultFn {
  typedef Clause* _ReturnType;
  BackwardResultFn(Clause* extCl, Literal* extLit, const Shell::Options& opts)
      : _extCl(extCl), _extLit(extLit), _opts(&opts)
  {
  }
  Clause* operator()(const BwUnif& arg)
  {
    return performExtensionalityResolution(_extCl, _extLit, arg.first.first, arg.first.second, arg.second,
                                           Lib::env.statistics->backwardExtensionalityResolution, *_opts);
  }
  Clause* _extCl;
  Literal* _extLit;
  const Shell::Options* _opts;
};

ClauseIterator ExtensionalityResolution::generateClauses(Clause* premise)
{
  ASS(_salg);
  ExtensionalityClauseContainer* store = _salg->getExtensionalityClauseContainer();
  ASS(store);
  const Shell::Options& opts = getOptions();
  // First, so that a stored premise meets itself in the forward stream.
  Literal* extLit = store->addIfExtensionality(premise);

  // Nothing is unified yet: the pairings, unifiers and conclusions are produced as the caller
  // draws from the stream. Null conclusions, which come from incompatible colours, are filtered
  // out at the end.
  auto forward = getFilteredIterator(
      getMappingIterator(
          getFlattenedIterator(getMappingIterator(
              getFlattenedIterator(getMappingIterator(
                  ArrayishObjectIterator<Clause>(*premise, premise->numSelected()), ForwardPairingFn(store))),
              ForwardUnificationsFn())),
          ForwardResultFn(premise, opts)),
      NonzeroFn());
  // A null literal means the store did not take the premise as an extensionality clause, so there
  // is no backward direction.
  if (!extLit) {
    return getVirtualIterator(std::move(forward));
  }

  // The sort is read from the literal itself, since an equality between two variables has no
  // function symbol to take it from.
  auto backward = getFilteredIterator(
      getMappingIterator(
          getFlattenedIterator(getMappingIterator(
              getFlattenedIterator(getMappingIterator(_salg->activeClauses(), BackwardPairingFn(extLit->twoVarEqSort()))),
              BackwardUnificationsFn(extLit))),
          BackwardResultFn(premise, extLit, opts)),
      NonzeroFn());
  return getVirtualIterator(getConcatenatedIterator(std::move(forward), std::move(backward)));
}

// Copies both clauses without their resolved literals, each under its own bank. For example, X = Y
// | p(X,Y) and a != b | q, with X bound to a and Y to b, give p(a,b) | q. The bindings must still
// be in place during the call, because every literal is instantiated here.
Clause* ExtensionalityResolution::performExtensionalityResolution(Clause* extCl, Literal* extLit, Clause* otherCl,
                                                                  Literal* otherLit, RobSubstitution* subst,
                                                                  unsigned& counter, const Shell::Options& opts)
{
  // COLOR_INVALID also stands for a colour not computed yet. Both colours must be computed before
  // they are combined, or an uncomputed one would block the inference by itself.
  if (extCl->color() == COLOR_INVALID) {
    extCl->computeColor();
  }
  if (otherCl->color() == COLOR_INVALID) {
    otherCl->computeColor();
  }
  // Colours combine as bits, so two clauses that are each acceptable can be incompatible together.
  // This is tested before anything is allocated, and the skip is counted whether or not it is
  // printed.
  if ((extCl->color() | otherCl->color()) == COLOR_INVALID) {
    env.statistics->inferencesSkippedDueToColors++;
    if (opts.showBlocked()) {
      OutputSection section;
      env.out() << "Blocked extensionality resolution of " << extCl->toString() << " and " << otherCl->toString()
                << std::endl;
    }
    return nullptr;
  }

  unsigned extLen = extCl->length();
  unsigned otherLen = otherCl->length();
  ASS_GE(extLen, 1u);
  ASS_GE(otherLen, 1u);
  // One literal goes from each clause: lengths 3 and 2 give 3, and two unit clauses give 0, the
  // empty clause. The assertions above keep the unsigned subtraction from wrapping.
  unsigned len = extLen + otherLen - 2;
  Inference* inf = new Inference2(Inference::EXTENSIONALITY_RESOLUTION, extCl, otherCl);
  Clause* res = new (len) Clause(len, Unit::getInputType(extCl->inputType(), otherCl->inputType()), inf);

  // Only the first occurrence of a resolved literal is left out, so that a
  // premise holding it twice still fills every slot.
  unsigned next = 0;
  bool skipped = false;
  for (unsigned i = 0; i < extLen; i++) {
    Literal* l = (*extCl)[i];
    // The match is by pointer, so extLit must be the literal stored in extCl. If it were not
    // found, one literal too many would be copied and the slots would overrun.
    if (!skipped && l == extLit) {
      skipped = true;
      continue;
    }
    (*res)[next++] = subst->apply(l, 0);
  }
  ASS(skipped);
  // The flag starts afresh, as the second clause must lose exactly one literal of its own.
  skipped = false;
  for (unsigned i = 0; i < otherLen; i++) {
    Literal* l = (*otherCl)[i];
    if (!skipped && l == otherLit) {
      skipped = true;
      continue;
    }
    (*res)[next++] = subst->apply(l, 1);
  }
  ASS(skipped);
  ASS_EQ(next, len);
  // The caller chooses the statistic, so forward and backward conclusions are counted separately;
  // blocked pairs never get this far.
  counter++;
  return res;
}

} // namespace Inferences
