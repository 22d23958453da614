// tolmara.cpp
//
// The program entry: main prepares the process, reads the command line into
// the global options, answers help requests, sets the memory limit and the
// run's seed and hands control to the one run mode that option mode chooses.
// It owns the exit value and is the last line of defence against exceptions:
// whatever a mode does not handle ends here with an explanation and exit value 4.
//
// The profile mode lives here; the modes that print, preprocess or prove the
// problem are in Shell/RunModes.
#include "Lib/Allocator.hpp"

#include <iostream>
#include <new>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/OutputSection.hpp"
#include "Lib/Random.hpp"
#include "Lib/ScopedPtr.hpp"
#include "Lib/System.hpp"

#include "CASC/CASCMode.hpp"
#include "CASC/CLTBMode.hpp"

#include "Kernel/Problem.hpp"

#include "Parse/TPTP.hpp"

#include "Shell/CommandLine.hpp"
#include "Shell/Options.hpp"
#include "Shell/Property.hpp"
#include "Shell/RunModes.hpp"
#include "Shell/RunReporter.hpp"
#include "Shell/StartUp.hpp"
#include "Shell/Statistics.hpp"
#include "Shell/TheoryFinder.hpp"
#include "Shell/UIHelper.hpp"

using namespace Kernel;
using namespace Shell;
using Lib::env;

// The process exit value: 1 until a mode succeeds, 4 after an unhandled exception.
int tolmaraReturnValue = 1;

// Mode bpa ends in "Not implemented at tolmara:867": the source line that report
// names is fixed, whichever line of this file throws it.
const int BPA_NOT_IMPLEMENTED_LINE = 867;

// The run has failed: exit value 4, also when the explanation is cut at the
// limit because nobody reads it.
void failRun()
{
  tolmaraReturnValue = 4;
  Lib::System::s_resultExitValue = 4;
  Lib::reportTarvexFail();
}

void explainException(Lib::Exception& exception)
{
  Lib::OutputSection section;
  exception.cry(env.out());
}

void programAnalysisMode()
{
  INVALID_OPERATION("program analysis currently not supported");
}

// Kept for the bound propagation mode, which has no implementation.
void boundPropagationMode()
{
}

void checked_delete(Problem* prb)
{
  if (prb) {
    delete prb;
  }
}

// One line: the category, the property bits and the atom count.
void profileMode()
{
  Lib::ScopedPtr<Problem> prb(UIHelper::getInputProblem(*env.options));
  Property* property = prb->getProperty();
  TheoryFinder(prb->units(), property).search();

  {
    Lib::OutputSection section;
    env.out() << property->categoryString() << " " << property->props() << " " << property->atoms() << std::endl;
  }

  tolmaraReturnValue = 0;
}

namespace {

// A system failure of the batch mode is reported on the standard error and
// ends the run with exit value 1: the batch was not processed. A proof that
// its output file did not take is lost output, exit value 4 as for a standard
// output that cannot be written. A log that the batch dropped, its reader
// holding it or a write of it failing, is lost too, although the proofs were
// written: 1 for the 0.
void cascLtbMode()
{
  try {
    tolmaraReturnValue = !CASC::CLTBMode::perform() ? 4 : Lib::System::outputDropped() ? 1 : 0;
  } catch (Lib::SystemFailException& exception) {
    std::cerr << "Process " << Lib::System::getPID() << " received SystemFailException" << std::endl;
    exception.cry(std::cerr);
    std::cerr << " and will now die" << std::endl;
    tolmaraReturnValue = 1;
  }
}

void dispatch(int argc, char* argv[])
{
  switch (env.options->mode()) {
  case Options::Mode::BPA:
    throw Lib::NotImplementedException("tolmara", BPA_NOT_IMPLEMENTED_LINE);
  case Options::Mode::OUTPUT:
    RunModes::outputMode(tolmaraReturnValue);
    break;
  case Options::Mode::PROFILE:
    profileMode();
    break;
  case Options::Mode::CONSEQUENCE_ELIMINATION:
  case Options::Mode::TOLMARA:
    RunModes::tolmaraMode(tolmaraReturnValue);
    break;
  case Options::Mode::PROGRAM_ANALYSIS:
    std::cout << "Program analysis mode " << std::endl;
    programAnalysisMode();
    break;
  case Options::Mode::AXIOM_SELECTION:
    RunModes::axiomSelectionMode(tolmaraReturnValue);
    break;
  case Options::Mode::CLAUSIFY:
    RunModes::clausifyMode(tolmaraReturnValue);
    break;
  case Options::Mode::PREPROCESS:
    RunModes::preprocessMode(tolmaraReturnValue);
    break;
  case Options::Mode::RANDOM_STRATEGY:
    RunModes::getRandomStrategy(tolmaraReturnValue);
    break;
  case Options::Mode::TARVEX:
    RunModes::tarvexMode(tolmaraReturnValue);
    break;
  case Options::Mode::SAT_SOLVER:
    RunModes::satSolverMode(tolmaraReturnValue);
    break;
  case Options::Mode::GROUNDING:
    RunModes::groundingMode();
    break;
  case Options::Mode::CASC_SAT:
    CASC::CASCMode::_sat = true;
    [[fallthrough]];
  case Options::Mode::CASC:
    if (CASC::CASCMode::perform(argc, argv)) {
      tolmaraReturnValue = 0;
    }
    break;
  case Options::Mode::CASC_LTB:
    cascLtbMode();
    break;
  default:
    USER_ERROR("Unsupported mode");
  }
}

} // namespace

int main(int argc, char* argv[])
{
  Shell::RunReporter::install();
  Lib::System::s_argv0 = argv[0];
  Lib::System::setSignalHandlers();
  Lib::Random::setSeed(123456);

  try {
    CommandLine cl(argc, argv);
    cl.interpret(*env.options);

    if (StartUp::helpRequested(*env.options)) {
      {
        Lib::OutputSection section;
        env.options->output(env.out());
      }
      std::exit(0);
    }

    StartUp::applyMemoryLimit(*env.options);
    StartUp::limitAddressSpace(*env.options);
    StartUp::applyRandomSeed(*env.options);

    dispatch(argc, argv);
  } catch (Lib::UserErrorException& exception) {
    failRun();
    explainException(exception);
  } catch (Parse::TPTP::ParseErrorException& exception) {
    failRun();
    explainException(exception);
  } catch (Lib::Exception& exception) {
    failRun();
    Lib::OutputSection section;
    explainException(exception);
    env.statistics->print(env.out());
  } catch (std::bad_alloc&) {
    failRun();
    Lib::OutputSection section;
    env.out() << "Insufficient system memory" << std::endl;
  }
  return tolmaraReturnValue;
}
