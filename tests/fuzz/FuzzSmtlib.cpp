// tests/fuzz/FuzzSmtlib.cpp
//
// The runs of the fuzz target of the SMT-LIB 1 reader: each input is read as an SMT-LIB 1 benchmark,
// printed as the output mode prints it and clausified as the clausify mode does.
#include "tests/fuzz/FuzzTarget.hpp"

#include "Shell/Options.hpp"
#include "Shell/RunModes.hpp"

using Shell::Options;

namespace FuzzTarget {

const Run runs[] = {
  {"output mode",
   [](Options& o) {
     o.setInputSyntax(Options::InputSyntax::SMTLIB);
     o.setMode(Options::Mode::OUTPUT);
   },
   Shell::RunModes::outputMode},
  {"clausify mode",
   [](Options& o) {
     o.setInputSyntax(Options::InputSyntax::SMTLIB);
     o.setMode(Options::Mode::CLAUSIFY);
   },
   Shell::RunModes::clausifyMode},
};
const int runCount = sizeof(runs) / sizeof(runs[0]);

} // namespace FuzzTarget
