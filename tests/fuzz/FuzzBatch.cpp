// tests/fuzz/FuzzBatch.cpp
//
// The run of the fuzz target of the casc_ltb batch file: each input is cut
// into batches as the casc_ltb mode cuts its input file, and each batch is
// read by the mode's own reader. The problems and theories a batch names are
// neither loaded nor proved: they would be files of the machine, not of the input.
#include "tests/fuzz/FuzzTarget.hpp"

#include <fstream>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/VString.hpp"

#include "CASC/CLTBMode.hpp"
#include "Shell/Options.hpp"

using Lib::vistringstream;
using Lib::vostringstream;
using Shell::Options;

namespace FuzzTarget {

namespace {

void readBatches(int& exitValue)
{
  std::ifstream in(Lib::env.options->inputFile().c_str());
  if (!in) {
    USER_ERROR("Cannot open input file: " + Lib::env.options->inputFile());
  }
  vostringstream batch;
  vstring line;
  while (std::getline(in, line)) {
    batch << line << "\n";
    if (line != CASC::CLTBMode::END_PROBLEMS) {
      continue;
    }
    vistringstream batchStream(batch.str());
    batch.str("");
    CASC::CLTBMode driver;
    driver.readInput(batchStream);
  }
  exitValue = 0;
}

} // namespace

const Run runs[] = {
  {"casc_ltb batch reader", [](Options& o) { o.setMode(Options::Mode::CASC_LTB); }, readBatches},
};
const int runCount = sizeof(runs) / sizeof(runs[0]);

} // namespace FuzzTarget
