// Prints the option table of scripts/hunt-wrong-answers.py (its lines are those
// tests/helpers/HuntOptionTable.hpp describes), so that the script draws from the
// declarations as they are and never from a copied list, and a last line
//   limit_margin_ms  N
// with the wall-clock margin past a time limit (Lib::Timer::LIMIT_MARGIN_MS).
// Exits with 1, naming each option or entry at fault on the standard error,
// when an option has no values to draw and is not left out of the hunt.
#include <iostream>

#include "Lib/Environment.hpp"
#include "Lib/Timer.hpp"

#include "Shell/Options.hpp"
#include "Shell/RunReporter.hpp"

#include "tests/helpers/HelperProcess.hpp"
#include "tests/helpers/HuntOptionTable.hpp"

int main()
{
  HelperProcess::start();
  Shell::RunReporter::install();
  // A fresh object: its values are the defaults, whatever the environment holds.
  Shell::Options opts;
  if (!HuntOptionTable::write(HuntOptionTable::rows(opts), HuntOptionTable::huntValues(),
                              HuntOptionTable::leftOut(), std::cout, std::cerr)) {
    std::cout.flush();
    return 1;
  }
  std::cout << "limit_margin_ms\t" << Lib::Timer::LIMIT_MARGIN_MS << std::endl;
  return 0;
}
