// InstGen/IGAlgorithm.hpp
//
// The instance-generation loop. Every clause is grounded with all variables
// collapsed to one, and the ground clauses go into one SAT solver that lives
// for the whole run. An unsatisfiable abstraction is a refutation; otherwise
// the solver's model selects in each activated clause literals it makes true,
// and a true literal that unifies with the complement of a selected literal of
// an active clause yields the instances of both clauses that refine the
// abstraction. A clause set in which activating every clause under one model
// yields nothing new is satisfiable, and the model printer reads a model off
// the selected literals. Optionally a given-clause saturation runs inside the
// loop and feeds the groundings of its clauses into the same solver; restarts
// rebuild the clause sets on a growing period.
//
// Stale selections are found lazily, when a retrieval meets a selected literal
// the current model makes false; its clause is then reactivated after the
// activations of the iteration. Every accepted clause stays allocated for the
// whole run: the dismatching constraints are keyed by clause identity.
//
// Scratch stacks are function-local statics: one loop runs at a time.
#ifndef INSTGEN_IGALGORITHM_HPP
#define INSTGEN_IGALGORITHM_HPP

#include <climits>
#include <cmath>

#include "Lib/DHMap.hpp"
#include "Lib/DHSet.hpp"
#include "Lib/Hash.hpp"
#include "Lib/Int.hpp"
#include "Lib/SmartPtr.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/MainLoop.hpp"

#include "Inferences/DistinctEqualitySimplifier.hpp"
#include "Inferences/DuplicateLiteralRemovalISE.hpp"
#include "Inferences/TautologyDeletionISE.hpp"
#include "Inferences/TrivialInequalitiesRemovalISE.hpp"

#include "Saturation/AWPassiveClauseContainer.hpp"

#include "SAT/SATClause.hpp"

#include "Shell/Options.hpp"

namespace Kernel {
class Grounder;
class LiteralSelector;
class Ordering;
}
namespace SAT {
class SATSolver;
}
namespace Indexing {
class ClauseVariantIndex;
class DismatchingLiteralIndex;
class GroundingIndex;
class IndexManager;
class LiteralSubstitutionTree;
class ResultSubstitution;
}
namespace Inferences {
class GlobalSubsumption;
}
namespace Saturation {
class SaturationAlgorithm;
}
namespace Shell {
class EqualityProxy;
}

namespace InstGen {

/**
 * The balance between activations and resolution steps. The kind of step done
 * last is repeated while the balance stays strictly between -bound and bound;
 * an activation moves it down by the instantiation weight, a resolution step up
 * by the resolution weight.
 */
struct StepBalance {
  StepBalance(int resolutionWeight, int instantiationWeight)
      : resolutionWeight(resolutionWeight), instantiationWeight(instantiationWeight)
  {
  }

  bool instantiationAllowed() const
  {
    if (balance >= bound) {
      return true;
    }
    if (balance <= -bound) {
      return false;
    }
    return lastStepInstantiation;
  }
  bool resolutionAllowed() const
  {
    if (balance >= bound) {
      return false;
    }
    if (balance <= -bound) {
      return true;
    }
    return !lastStepInstantiation;
  }
  void onActivation()
  {
    balance -= instantiationWeight;
    lastStepInstantiation = true;
  }
  void onResolutionStep()
  {
    balance += resolutionWeight;
    lastStepInstantiation = false;
  }
  /** Every activation allowed, no resolution step. */
  void resolutionOff()
  {
    instantiationWeight = 0;
    resolutionWeight = 0;
    balance = 1;
    lastStepInstantiation = true;
  }

  int resolutionWeight;
  int instantiationWeight;
  int bound = 50;
  bool lastStepInstantiation = true;
  // A step is taken only while the balance is within a weight of the bound,
  // so it stays within the bound plus the largest int on either side.
  long long balance = 0;
};

/**
 * When the loop restarts and how: a restart comes after the activation that
 * makes the count of a period exceed the period; the account decides between
 * small and big restarts so that the share of big ones approaches the ratio.
 * Every restart lengthens the period.
 */
struct RestartSchedule {
  /** @b bigRatio is the share of big restarts, @b period the first period (0: never). */
  RestartSchedule(float bigRatio, int period, float quotient)
      : bigShare(percentOf(bigRatio)), period(static_cast<unsigned>(period)), quotient(quotient)
  {
  }

  /**
   * The share in percent. A share of 0 or below makes every restart small and
   * one of 100 or above every restart but the first big, so the share is held
   * between 0 and 100: the kinds are the same and the account stays within
   * 100 of 0.
   */
  static int percentOf(float ratio)
  {
    int percent = Lib::Int::truncatedWithin<int>(Lib::Int::scaled(100.0, ratio));
    return percent < 0 ? 0 : (percent > 100 ? 100 : percent);
  }

  void startPeriod() { activations = 0; }
  /** Counts one activation; true when a restart is due now. */
  bool onActivation()
  {
    if (period == 0) {
      return false;
    }
    activations++;
    return activations > period;
  }
  /** The kind of the restart due now (true: big); also grows the period. */
  bool takeRestart()
  {
    bool big;
    if (account <= 0) {
      big = false;
      account += bigShare;
    } else {
      big = true;
      account -= 100 - bigShare;
    }
    // The largest unsigned at most; a quotient below 0 grows by one as one below 1 does.
    unsigned grown = Lib::Int::truncatedWithin<unsigned>(std::ceil(Lib::Int::scaled(period, quotient)));
    // A period that the quotient does not grow grows by one: otherwise a short
    // period can cut every period off before the clauses a proof needs are
    // activated, and the loop restarts on the same clauses for ever.
    if (period != 0 && grown <= period) {
      grown = period == UINT_MAX ? UINT_MAX : period + 1;
    }
    period = grown;
    return big;
  }

  int bigShare;
  int account = 0;
  unsigned period;
  float quotient;
  unsigned activations = 0;
};

class IGAlgorithm : public Kernel::MainLoop
{
public:
  USE_ALLOCATOR(IGAlgorithm);

  IGAlgorithm(Kernel::Problem& prb, const Shell::Options& opt);
  ~IGAlgorithm() override;

  /** The active clauses, the most recently activated first; read in place. */
  Lib::VirtualIterator<Kernel::Clause*> getActive();
  /** The problem the loop works on (after the equality proxy rewrote it). */
  Kernel::Problem& getProblem() { return _prb; }

  /** The number of activations one iteration allows for @b passiveSize passive clauses. */
  static unsigned activationAllowance(unsigned passiveSize) { return passiveSize / 4 < 10 ? 10 : passiveSize / 4; }

  /** The constraints of one clause: per literal, the instances already generated from it. */
  typedef Lib::DHMap<Kernel::Literal*, Indexing::DismatchingLiteralIndex*, Lib::PtrIdentityHash> DismatchingContraints;

protected:
  void init() override;
  void runImpl() override;

  bool addClause(Kernel::Clause* cl);
  void processUnprocessed();
  void wipeIndexes();

  bool isSelected(Kernel::Literal* lit);
  void selectAndAddToIndex(Kernel::Clause* cl);
  void removeFromIndex(Kernel::Clause* cl);
  void activate(Kernel::Clause* cl, bool wasDeactivated);
  void deactivate(Kernel::Clause* cl);
  void doImmediateReactivation();
  void doPassiveReactivation();

  void tryGeneratingInstances(Kernel::Clause* cl, unsigned litIndex);
  bool startGeneratingClause(Kernel::Clause* orig, Indexing::ResultSubstitution& subst, bool isQuery,
                             Kernel::Literal* lit, Lib::Stack<Kernel::Literal*>& genLits, bool& generated);
  void finishGeneratingClause(Kernel::Clause* orig, Indexing::ResultSubstitution& subst, bool isQuery,
                              Kernel::Clause* other, Kernel::Literal* lit, Lib::Stack<Kernel::Literal*>& genLits);

  void restartWithCurrentClauses();
  void restartFromBeginning();
  void doResolutionStep();
  void onResolutionClauseDerived(Kernel::Clause* cl);
  Kernel::Clause* getFORefutation(SAT::SATClause* refutation, SAT::SATClauseList* premises);
  Kernel::MainLoopResult onModelFound();

  /** Releases a reference that a clause set held on @b cl. */
  static void release(Kernel::Clause* cl) { cl->decRefCnt(); }
  Indexing::ClauseVariantIndex* newVariantIndex();
  /** Grounds @b cl into the solver (nothing for a tautologous grounding). */
  void addGrounding(Kernel::Clause* cl);

  StepBalance _balance;
  SAT::SATSolver* _satSolver;
  Kernel::Grounder* _grounder;
  Indexing::GroundingIndex* _groundingIndex;
  Inferences::GlobalSubsumption* _globalSubsumption;

  Shell::Options _resolutionOptions;
  Indexing::IndexManager* _resolutionIndexManager;
  Kernel::Problem* _resolutionProblem;
  Saturation::SaturationAlgorithm* _resolutionAlgorithm;

  Lib::SmartPtr<Kernel::Ordering> _ordering;
  Kernel::LiteralSelector* _selector;

  Kernel::RCClauseStack _unprocessed;
  Saturation::AWClauseContainer _passive;
  Kernel::RCClauseStack _active;
  Lib::Stack<Kernel::Clause*> _deactivated;
  Lib::DHSet<Kernel::Clause*, Lib::PtrIdentityHash> _deactivatedSet;
  Lib::Stack<Kernel::Clause*> _inputClauses;

  bool _hashingVariantIndex;
  Indexing::ClauseVariantIndex* _variantIndex;
  Indexing::LiteralSubstitutionTree* _selectedIndex;

  Inferences::DuplicateLiteralRemovalISE _duplicateLiteralRemoval;
  Inferences::TrivialInequalitiesRemovalISE _trivialInequalityRemoval;
  Inferences::TautologyDeletionISE _tautologyDeletion;
  Inferences::DistinctEqualitySimplifier _distinctEqualitySimplifier;

  bool _nicenessGrounding;
  bool _dismatching;
  Lib::DHMap<Kernel::Clause*, DismatchingContraints*, Lib::PtrIdentityHash> _dismatchingConstraints;

  Shell::EqualityProxy* _equalityProxy;
};

} // namespace InstGen

#endif // INSTGEN_IGALGORITHM_HPP
