// Shell/OptionsInit.cpp
//
// The declaration routine of the options object. First every row of the option
// list (Shell/OptionDeclarations.inc) is declared in the list's order, and
// registration order fixes the slot order of the long-name table and with it
// the order of every walk over all options (copying, checks, encoding, random
// drawing). Then each group's function (one source file per group) attaches
// constraints, random choices and modes to the declared options. A constraint
// may name an option of a later row: it points to that option's member, which
// exists before init runs. Declaring into a member replaces whatever the member
// held before, completely.
#include "Shell/Options.hpp"

#include "Lib/Random.hpp"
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

template<typename V>
void Options::declare(V& member, V&& fresh, OptionTag tag, RowFlags flags, const char* help)
{
  member = std::move(fresh);
  member.description = help;
  if (flags == RowFlags::REGISTERED || flags == RowFlags::EXPERIMENTAL) {
    _lookup.insert(&member);
  }
  member.tag = tag;
  member.experimental = flags == RowFlags::EXPERIMENTAL || flags == RowFlags::UNREGISTERED_EXPERIMENTAL;
}

void Options::declareRows()
{
#define OPTION_ARGUMENTS(...) __VA_ARGS__
#define OPTION(id, access, Class, longName, shortName, arguments, group, flags, help) \
  declare(_##id, Class(longName, shortName, OPTION_ARGUMENTS arguments), OptionTag::group, RowFlags::flags, help);
#include "Shell/OptionDeclarations.inc"
#undef OPTION
#undef OPTION_ARGUMENTS
}

void Options::init()
{
  declareRows();
  declareGlobalOptions();
  declareInputOptions();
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
