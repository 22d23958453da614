// Shell/OptionsInit.cpp
//
// The declaration routine of the options object. Every option is declared in a
// fixed order, group by group (one function and source file per group), and
// registration order fixes the slot order of the long-name table and with it
// the order of every walk over all options (copying, checks, encoding, random
// drawing). A constraint may name an option declared later: it points to that
// option's member, which exists before init runs. Declaring into a member
// replaces whatever the member held before, completely.
#include "Shell/Options.hpp"

#include "Shell/OptionProblemConstraints.hpp"
#include "Shell/Property.hpp"

namespace Shell {

using namespace Lib;

template<typename T>
Options::OptionValueConstraint<T>* Options::instGenCondition()
{
  return _saturationAlgorithm.is(notEqual(SaturationAlgorithm::INST_GEN))
      ->Or<T, bool>(_instGenWithResolution.is(equal(true)));
}

// The option types that carry the condition (declared in other files).
template Options::OptionValueConstraint<bool>* Options::instGenCondition<bool>();
template Options::OptionValueConstraint<int>* Options::instGenCondition<int>();
template Options::OptionValueConstraint<Options::Condensation>* Options::instGenCondition<Options::Condensation>();
template Options::OptionValueConstraint<Options::Demodulation>* Options::instGenCondition<Options::Demodulation>();
template Options::OptionValueConstraint<Options::Subsumption>* Options::instGenCondition<Options::Subsumption>();

Options::OptionProblemConstraint* Options::satAndInstGenGuard()
{
  return And(isRandSat(), saNotInstGen(),
             Or(new UsesEquality(), isBfnt(), new CategoryCondition(Property::HNE, true)));
}

void Options::init()
{
  declareGlobalOptions();
  declareInputOptions();
  declareOutputOptions();
  declareSaturationOptions();
  declareInferenceOptions();
  declareInstGenOptions();
  declareAvatarOptions();
  declareSatSolverOptions();
  declareSearchOptions();
  declareProgramAnalysisOptions();

  // The names of the help groups, indexed by OptionTag.
  Stack<vstring> tagNames;
  for (const char* name : {"Unused", "Other", "Development", "Output", "Instance Generation", "SAT Solving",
                           "AVATAR", "Inferences", "LRS Specific", "Saturation", "Preprocessing", "Input",
                           "Help", "Global"}) {
    tagNames.push(name);
  }
  _tagNames = tagNames;
}

} // namespace Shell
