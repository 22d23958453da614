// Two users of one semaphore set in one process. On a line from the standard
// input the first lets go; a test can hold it up inside its release (by making
// the user counter 0) and send a fatal signal meanwhile, whose termination
// handlers then let go of the second. Prints the set's id first.
#include <iostream>
#include <string>

#include "Lib/System.hpp"
#include "Lib/Sys/Semaphore.hpp"
#include "Shell/RunReporter.hpp"
#include "tests/helpers/HelperProcess.hpp"

namespace Lib {
namespace Sys {
struct SemaphoreTesting {
  static int semid(const Semaphore& s) { return s._semid; }
};
} // namespace Sys
} // namespace Lib

using Lib::Sys::Semaphore;

int main(int, char* argv[])
{
  HelperProcess::start();
  Shell::RunReporter::install();
  Lib::System::s_argv0 = argv[0];
  Lib::System::setSignalHandlers();

  Semaphore* first = new Semaphore(1);
  Semaphore second(*first);
  std::cout << "set " << Lib::Sys::SemaphoreTesting::semid(*first) << std::endl;

  std::string line;
  std::getline(std::cin, line);
  delete first;
  std::cout << "released" << std::endl;
  return 0;
}
