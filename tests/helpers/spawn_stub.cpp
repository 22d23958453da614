// Stands in for the program in tests of the spawning portfolio runner: appends
// each of its arguments, one per line, to the file named by SPAWN_STUB_RECORD,
// then a line "--end", and exits with the value in SPAWN_STUB_EXIT (0 unless
// set), or ends by SIGINT when it is "sigint".
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "tests/helpers/HelperProcess.hpp"


int main(int argc, char** argv)
{
  HelperProcess::start();
  const char* record = std::getenv("SPAWN_STUB_RECORD");
  if (record) {
    std::ofstream out(record, std::ios::app);
    for (int i = 1; i < argc; i++) {
      out << argv[i] << "\n";
    }
    out << "--end\n";
  }
  const char* exitValue = std::getenv("SPAWN_STUB_EXIT");
  if (exitValue && !std::strcmp(exitValue, "sigint")) {
    std::signal(SIGINT, SIG_DFL);
    std::raise(SIGINT);
  }
  return exitValue ? std::atoi(exitValue) : 0;
}
