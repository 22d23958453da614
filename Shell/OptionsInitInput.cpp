// Shell/OptionsInitInput.cpp
//
// What init attaches to the declared input and preprocessing options: the problem file, include
// directory and input syntax, the optional preprocessing steps, SInE axiom
// selection and naming. The SInE parameters only matter while sine_selection is
// on, which their constraints say.
#include "Shell/Options.hpp"

#include "Shell/OptionProblemConstraints.hpp"
#include "Shell/Property.hpp"

namespace Shell {

using namespace Lib;

void Options::declareInputOptions()
{
  // The lists go from the narrower to the wider guard. Only the last one offers all, so a problem
  // that has just unit clauses can get it under isRandOn(), while one with non-unit clauses meets
  // the second guard first.
  _sos.setRandomChoices(And(isRandSat(), saNotInstGen()), {"on", "off", "off", "off", "off"});
  _sos.setRandomChoices(And(isRandOn(), new HasNonUnits()), {"on", "off", "off", "off", "off"});
  _sos.setRandomChoices(isRandOn(), {"all", "off", "on"});

  _equalityProxy.addProblemConstraint(new UsesEquality());
  _equalityProxy.setRandomChoices(isRandOn(), {"R", "RS", "RST", "RSTC", "off", "off", "off", "off", "off"});

  // RuleActivity has a value ON that this option does not accept, so the random choices offer just
  // the other two.
  _equalityResolutionWithDeletion.addConstraint(notEqual(RuleActivity::ON));
  _equalityResolutionWithDeletion.setRandomChoices({"input_only", "off"});

  _functionDefinitionElimination.addProblemConstraint(new UsesEquality());
  _functionDefinitionElimination.setRandomChoices({"all", "none"});

  _generalSplitting.addConstraint(notEqual(RuleActivity::ON));
  _generalSplitting.addProblemConstraint(new HasNonUnits());
  _generalSplitting.setRandomChoices({"off", "input_only"});

  // The flag false turns the condition round: the problem must not be in the UEQ category.
  _unusedPredicateDefinitionRemoval.addProblemConstraint(new CategoryCondition(Property::UEQ, false));
  _unusedPredicateDefinitionRemoval.setRandomChoices({"on", "off"});

  _sineDepth.reliesOn(_sineSelection.is(notEqual(SineSelection::OFF)));
  _sineDepth.setRandomChoices({"0", "1", "2", "3", "4", "5", "7", "10"});

  _sineGeneralityThreshold.reliesOn(_sineSelection.is(notEqual(SineSelection::OFF)));

  // Narrower guards (more atoms) first.
  _sineSelection.setRandomChoices(new AtomConstraint(100000, true), {"axioms", "axioms", "off"});
  // With 50000 atoms the guard above fails and this list applies, with axioms in one of two
  // places. With 5000 atoms the list for 3000 is used, with one of six. If the guard for 1000 came
  // first, it would also take all larger problems and hide the other lists.
  _sineSelection.setRandomChoices(new AtomConstraint(30000, true), {"axioms", "off"});
  _sineSelection.setRandomChoices(new AtomConstraint(10000, true), {"axioms", "off", "off", "off"});
  _sineSelection.setRandomChoices(new AtomConstraint(3000, true), {"axioms", "off", "off", "off", "off", "off"});
  _sineSelection.setRandomChoices(new AtomConstraint(1000, true),
                                  {"axioms", "off", "off", "off", "off", "off", "off", "off"});

  // Either exactly 0 or at least 1 is accepted: 0.5 fails both halves, and 1.0 passes because the
  // flag true includes the bound.
  _sineTolerance.addConstraint(new OrWrapper<float>(equal(0.0f), new GreaterThan<float>(1.0f, true)));
  _sineTolerance.reliesOn(_sineSelection.is(notEqual(SineSelection::OFF)));
  _sineTolerance.setRandomChoices({"1.0", "1.2", "1.5", "2.0", "3.0", "5.0"});

  // The flag false makes the bound strict, so 32767 is the largest value accepted.
  _naming.addConstraint(new LessThan<int>(32768, false));
}

} // namespace Shell
