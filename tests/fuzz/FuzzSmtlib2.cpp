// tests/fuzz/FuzzSmtlib2.cpp
//
// The run of the fuzz target of the SMT-LIB 2 reader: each input is read as an
// SMT-LIB 2 script and its units printed, as the program does with such input
// in any mode before it refuses to prove them.
#include "tests/fuzz/FuzzTarget.hpp"

#include "Shell/Options.hpp"
#include "Shell/RunModes.hpp"

using Shell::Options;

namespace FuzzTarget {

const Run runs[] = {
  {"output mode",
   [](Options& o) {
     o.setInputSyntax(Options::InputSyntax::SMTLIB2);
     o.setMode(Options::Mode::OUTPUT);
   },
   Shell::RunModes::outputMode},
};
const int runCount = sizeof(runs) / sizeof(runs[0]);

} // namespace FuzzTarget
