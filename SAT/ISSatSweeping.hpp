// SAT/ISSatSweeping.hpp
//
// Implication and equivalence sweeping over a satisfiable SAT problem held by
// a solver with assumptions. For a set of interesting variables it finds
// literals true in every model, implications between literals and equivalences
// between literals. Models split the interesting variables' literals into
// candidate groups whose members agreed in every model seen; pairs from one
// group are then probed under assumptions with a small conflict limit (0, then
// 1 when a second rotation is asked for), which keeps every probe cheap: an
// unproven pair only stays unproven. Proven equivalences join the variables in
// a union-find; the result pairs each class's smallest variable with the
// others. Everything runs in the constructor; the object then holds the results.
//
// The reference literal of a variable is its literal that was true in the
// model the solver held when the sweep started; candidates and equivalences are
// stated over reference literals.
#ifndef SAT_ISSATSWEEPING_HPP
#define SAT_ISSATSWEEPING_HPP

#include <cstdint>
#include <utility>

#include "Lib/ArrayMap.hpp"
#include "Lib/ArraySet.hpp"
#include "Lib/DArray.hpp"
#include "Lib/DHSet.hpp"
#include "Lib/IntUnionFind.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VirtualIterator.hpp"

#include "SAT/SATLiteral.hpp"
#include "SAT/SATSolver.hpp"

namespace SAT {

class ISSatSweeping {
public:
  /** Stored as an implication, (A, B) means A implies B; as an equivalence, A and B are equal. */
  typedef std::pair<SATLiteral, SATLiteral> LitPair;
  typedef Lib::DHSet<LitPair> ImplicationSet;

  /**
   * Sweeps the problem in @b solver, whose last solve must have answered
   * satisfiable; every interesting variable and every variable of the solver
   * lies in 1 .. @b varCnt. A @b conflictBound of 0 probes with conflict limit 0
   * only; any other bound adds a rotation with limit 1. With
   * @b allImplications, implications between any two interesting variables are
   * kept, otherwise only between members of one candidate group.
   */
  ISSatSweeping(unsigned varCnt, SATSolverWithAssumptions& solver, Lib::VirtualIterator<int> interestingVars,
                bool randomSimulation = false, unsigned conflictBound = SATSolver::UNLIMITED,
                bool allImplications = false);
  ~ISSatSweeping();

  ISSatSweeping(const ISSatSweeping&) = delete;
  ISSatSweeping& operator=(const ISSatSweeping&) = delete;

  /** Per equivalence class, (reference literal of its smallest variable, reference literal of a member). */
  const Lib::Stack<LitPair>& equivalences() const { return _equivalences; }
  /** The proven implications, less the redundant ones a sweep removed. */
  const ImplicationSet& implications() const { return _implications; }
  /** Literals true in every model, in the order found (possibly repeated). */
  const SATLiteralStack& trueLiterals() const { return _trueLits; }

private:
  typedef SATLiteralStack Group;

  SATLiteral referenceLiteral(unsigned var) const { return SATLiteral(var, _refPolarities[var] & 1u); }
  bool isTrueLiteral(SATLiteral lit) const;
  bool trueInModel(SATLiteral lit);

  void run();
  void createCandidates();
  void splitByCurrAssignment(Group*& group, Group*& newPart);
  void splitGroupsByCurrAssignment();
  void tryRandomSimulation();
  bool nextRotation();
  bool getProbingCandidatesFromGroup(Group& group, unsigned index, SATLiteral& a, SATLiteral& b);
  bool getProbingCandidatesWithinRotation(SATLiteral& a, SATLiteral& b);
  bool getProbingCandidates(SATLiteral& a, SATLiteral& b);
  bool doOneProbing();
  bool tryProvingImplication(LitPair imp, bool& stopProbe);
  bool tryProvingImplicationInner(LitPair imp, bool& stopProbe);
  void lookForImplications(SATLiteral lit, bool negated, bool& stopProbe);
  void addImplication(LitPair imp, bool& newEquivalence);
  void onRedundantImplicationDiscovered();
  void doRedundantImplicationSweeping();
  bool sameCandGroup(unsigned v, unsigned w) const;
  void addTrueLit(SATLiteral lit) { _trueLits.push(lit); }
  /** Removes group @b index (the last group takes its place). */
  void removeGroup(unsigned index);

  bool _randomSimulation;
  bool _secondRotation;
  bool _allImplications;
  unsigned _varCnt;
  Lib::Stack<unsigned> _interestingVars;
  Lib::ArraySet _interestingVarSet;
  unsigned _probingGroupIndex;
  unsigned _probingElementIndex;
  unsigned _conflictLimit;
  bool _stop;
  /** Bit 0: the variable was true in the first model. */
  Lib::DArray<unsigned char> _refPolarities;
  /** The groups, each on the heap, so that exchanging two is exchanging pointers. */
  Lib::Stack<Group*> _candidateGroups;
  /** Sum over the groups of their size minus 1, as of the last grouping. */
  unsigned _openCandidates;
  /** Variable -> position of its group, as of the last grouping. */
  Lib::ArrayMap<unsigned> _groupMap;
  Lib::IntUnionFind _equivalentVars;
  ImplicationSet _implications;
  uint64_t _sizeAfterLastSweep;
  Lib::Stack<LitPair> _equivalences;
  SATLiteralStack _trueLits;
  SATSolverWithAssumptions& _solver;
};

} // namespace SAT

#endif // SAT_ISSATSWEEPING_HPP
