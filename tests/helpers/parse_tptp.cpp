// Parses TPTP files, each in a child process of its own so that no symbol or
// sort of one problem is seen by the next, and prints one line per file that
// fails (its error report) and a summary line: files, failures, units and
// milliseconds. Exit value 0 when every file parsed. Includes are looked up as
// the reader does (set TPTP to the folder holding Axioms/).
#include <sys/time.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/List.hpp"
#include "Lib/Sys/Multiprocessing.hpp"

#include "Parse/TPTP.hpp"
#include "Shell/RunReporter.hpp"
#include "tests/helpers/HelperProcess.hpp"

namespace {

long long nowMs()
{
  timeval tv;
  gettimeofday(&tv, nullptr);
  return static_cast<long long>(tv.tv_sec) * 1000 + tv.tv_usec / 1000;
}

/** Parses @b file; the exit value is 0 on success, and the unit count goes to the pipe. */
int parseOne(const char* file, int out)
{
  std::ifstream in(file);
  if (!in) {
    std::cout << file << ": cannot open" << std::endl;
    return 1;
  }
  try {
    Parse::TPTP parser(in);
    parser.parse();
    unsigned units = static_cast<unsigned>(Lib::List<Kernel::Unit*>::length(parser.units()));
    if (write(out, &units, sizeof(units)) != sizeof(units)) {
      return 1;
    }
    return 0;
  } catch (Lib::Exception& e) {
    std::ostringstream report;
    e.cry(report);
    std::cout << file << ": " << report.str() << std::flush;
    return 1;
  }
}

} // namespace

int main(int argc, char* argv[])
{
  HelperProcess::start();
  Shell::RunReporter::install();
  int failed = 0;
  unsigned long long units = 0;
  long long start = nowMs();
  for (int i = 1; i < argc; i++) {
    int fds[2];
    if (pipe(fds) != 0) {
      return 2;
    }
    pid_t child = Lib::Sys::Multiprocessing::instance()->fork();
    if (child == 0) {
      close(fds[0]);
      std::cout.flush();
      _exit(parseOne(argv[i], fds[1]));
    }
    close(fds[1]);
    int status;
    Lib::Sys::Multiprocessing::instance()->waitForParticularChildTermination(child, status);
    unsigned n = 0;
    if (status == 0 && read(fds[0], &n, sizeof(n)) == sizeof(n)) {
      units += n;
    } else {
      if (status != 1) {
        std::cout << argv[i] << ": ended with status " << status << std::endl;
      }
      failed++;
    }
    close(fds[0]);
  }
  std::cout << "files " << (argc - 1) << " failed " << failed << " units " << units << " ms "
            << (nowMs() - start) << std::endl;
  return failed == 0 ? 0 : 1;
}
