// Shell/TheoryAxioms.hpp
//
// Adds to a problem the axioms of the interpreted symbols it uses: the
// ordered-group and (when multiplication or rounding calls for it) ring
// axioms of each numeric sort, discreteness for the integers, rounding
// axioms, array extensionality and write axioms; and, for problems with
// boolean terms, the two axioms of the boolean sort. The axioms speak only of
// the operations left by interpreted normalisation ($lesseq, $sum, $uminus,
// $product and the roundings), which therefore runs first.
//
// Every axiom is pushed onto the front of the unit list, so the axioms stand
// there in the reverse of the order in which they are made.
#ifndef SHELL_THEORYAXIOMS_HPP
#define SHELL_THEORYAXIOMS_HPP

#include "Lib/List.hpp"

#include "Kernel/Term.hpp"
#include "Kernel/Theory.hpp"

namespace Kernel {
class Literal;
class Problem;
class Unit;
}

namespace Shell {

class Property;

class TheoryAxioms
{
public:
  typedef Lib::List<Kernel::Unit*> UnitList;
  typedef Kernel::Theory::Interpretation Interpretation;

  TheoryAxioms() {}
  TheoryAxioms(const TheoryAxioms&) = delete;
  TheoryAxioms& operator=(const TheoryAxioms&) = delete;

  /** Adds the axioms the problem's property calls for; true when any was added. */
  bool apply(Kernel::Problem& prb);
  bool apply(UnitList*& units, Property* prop);
  /**
   * Adds $true != $false and that every boolean is one of the two, the latter
   * unless a given-clause loop with FOOL paramodulation will search
   * (Kernel::MainLoop::runsFoolParamodulation), which the problem records.
   */
  void applyFOOL(Kernel::Problem& prb);

  // Every axiom passes through addAndOutputTheoryUnit.
  static void addAndOutputTheoryUnit(Kernel::Unit* unit, UnitList*& units);
  static void addTheoryUnitClause(Kernel::Literal* lit, UnitList*& units);
  /** The clause of the literals in this order; @b lit3 is left out when null. */
  static void addTheoryNonUnitClause(UnitList*& units, Kernel::Literal* lit1, Kernel::Literal* lit2,
                                     Kernel::Literal* lit3 = nullptr);

  static void addCommutativity(Interpretation op, UnitList*& units);
  static void addAssociativity(Interpretation op, UnitList*& units);
  static void addIdentity(Interpretation op, UnitList*& units);
  static void addRightIdentity(Interpretation op, Kernel::TermList e, UnitList*& units);
  static void addCommutativeGroupAxioms(Interpretation plus, Interpretation inverse, Kernel::TermList zero,
                                        UnitList*& units);
  static void addReflexivity(Interpretation rel, UnitList*& units);
  static void addTransitivity(Interpretation rel, UnitList*& units);
  static void addOrderingTotality(Interpretation rel, UnitList*& units);
  static void addTotalOrderAxioms(Interpretation rel, UnitList*& units);
  static void addMonotonicity(Interpretation rel, Interpretation op, UnitList*& units);
  static void addAdditionAndOrderingAxioms(Interpretation plus, Interpretation uminus, Kernel::TermList zero,
                                           Kernel::TermList one, Interpretation lesseq, UnitList*& units);
  static void addAdditionOrderingAndMultiplicationAxioms(Interpretation plus, Interpretation uminus,
                                                         Kernel::TermList zero, Kernel::TermList one,
                                                         Interpretation lesseq, Interpretation multiply,
                                                         UnitList*& units);
  static void addExtraIntegerOrderingAxiom(Interpretation plus, Kernel::TermList one, Interpretation lesseq,
                                           UnitList*& units);
  static void addFloorAxioms(Interpretation floor, Interpretation lesseq, Interpretation uminus,
                             Interpretation plus, Kernel::TermList one, UnitList*& units);
  static void addCeilingAxioms(Interpretation ceiling, Interpretation lesseq, Interpretation plus,
                               Kernel::TermList one, UnitList*& units);
  /** Rounding is covered by the floor and ceiling axioms: adds nothing. */
  static void addRoundAxioms(Interpretation round, Interpretation floor, Interpretation ceiling,
                             UnitList*& units);
  static void addTruncateAxioms(Interpretation truncate, Interpretation lesseq, Interpretation uminus,
                                Interpretation plus, Kernel::TermList zero, Kernel::TermList one,
                                UnitList*& units);
  static void addArrayExtensionalityAxioms(Interpretation select, Interpretation store, unsigned skolemFn,
                                           UnitList*& units);
  static void addBooleanArrayExtensionalityAxioms(Interpretation select, Interpretation store, unsigned skolemFn,
                                                  UnitList*& units);
  static void addArrayWriteAxioms(Interpretation select, Interpretation store, UnitList*& units);
  static void addBooleanArrayWriteAxioms(Interpretation select, Interpretation store, UnitList*& units);
};

} // namespace Shell

#endif // SHELL_THEORYAXIOMS_HPP
