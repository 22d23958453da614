// Shell/RunReporter.hpp
//
// The prover's texts in the reports that Lib gives when a run ends at a limit
// or by a signal: the SZS lines, the input's name, the tarvex status line and
// the statistics. The entry (and every helper program that relies on these
// reports) installs it as the first statement of main.
#ifndef SHELL_RUNREPORTER_HPP
#define SHELL_RUNREPORTER_HPP

#include "Lib/Reporter.hpp"

namespace Shell {

class RunReporter : public Lib::Reporter {
public:
  // Installs the one reporter of the process into Lib.
  static void install();

  bool statusOnly() override;
  void printStatus(std::ostream& out, char status) override;
  void timeLimit(std::ostream& out) override;
  void memoryLimit(std::ostream& out, bool recordReason) override;
  void printStatistics(std::ostream& out) override;
  const char* inputFile() override;
  bool timeStatistics() override;
  bool commentedOutput() override;
};

} // namespace Shell

#endif // SHELL_RUNREPORTER_HPP
