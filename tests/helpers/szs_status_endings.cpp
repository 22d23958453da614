// Runs the time-limit and memory-limit reports that end the process, with the
// flags of the default mode's SZS output; a unit test checks the status lines.
// The first argument picks the report ("timeout" or "memory"), the second
// ("every" or "child") whether the default mode's flag for one SZS status line
// per ending is set beside the portfolio-child flags.
#include "Lib/Allocator.hpp"

#include <cstring>
#include <iostream>

#include "Lib/Environment.hpp"
#include "Lib/Timer.hpp"

#include "Shell/Options.hpp"
#include "Shell/RunReporter.hpp"
#include "Shell/UIHelper.hpp"
#include "tests/helpers/HelperProcess.hpp"

using Lib::Allocator;

int main(int argc, char** argv)
{
  HelperProcess::start();
  Shell::RunReporter::install();
  const char* what = argc > 1 ? argv[1] : "";
  const char* flags = argc > 2 ? argv[2] : "";
  Lib::env.options->setProblemName("endings");
  Shell::UIHelper::szsOutput = true;
  Shell::UIHelper::cascModeChild = true;
  Shell::UIHelper::szsStatusOnEveryEnding = !std::strcmp(flags, "every");

  if (!std::strcmp(what, "timeout")) {
    Lib::timeLimitReached();
  }
  if (!std::strcmp(what, "memory")) {
    Allocator::setMemoryLimit(Allocator::getUsedMemory() + Allocator::PAGE_SIZE);
    for (int i = 0; i < 100; i++) {
      Allocator::current->allocateKnown(Allocator::PAGE_SIZE - 1000);
    }
    std::cout << "not reached" << std::endl;
    return 0;
  }
  std::cout << "unknown case" << std::endl;
  return 5;
}
