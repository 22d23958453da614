// Shell/OptionsInitGlobal.cpp
//
// What init attaches to the declared options that set the run as a whole: the
// two hard constraints, memory_limit within the physical memory and
// random_strategy only in the modes that draw one.
#include "Shell/Options.hpp"

#include <climits>

#include "Lib/System.hpp"

namespace Shell {

using namespace Lib;

void Options::declareGlobalOptions()
{
  {
    // Megabytes against the physical memory in megabytes, so the default holds
    // on any machine with more memory than the limit.
    uint64_t physicalMB = System::getSystemMemory() >> 20;
    unsigned bound = physicalMB > UINT_MAX ? UINT_MAX : static_cast<unsigned>(physicalMB);
    _memoryLimit.addHardConstraint(new LessThan<unsigned>(bound, true));
  }

  {
    // Hard, so it is built by hand: reliesOn makes soft constraints only.
    OptionValueConstraint<Mode>* tolmaraOrRandom =
        new OrWrapper<Mode>(equal(Mode::TOLMARA), equal(Mode::RANDOM_STRATEGY));
    OptionValueConstraint<RandomStrategy>* modeOk =
        new UnWrappedConstraint<RandomStrategy, Mode>(_mode.is(tolmaraOrRandom));
    _randomStrategy.addHardConstraint(
        new IfThenConstraint<RandomStrategy>(_randomStrategy.getNotDefault(), modeOk));
  }
}

} // namespace Shell
