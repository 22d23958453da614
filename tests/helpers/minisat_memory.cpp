// Runs the MiniSat adapters into their memory paths; a unit test checks the
// output and the exit value. The argument picks the case:
//   limit=N      builds the simplifying adapter with memory_limit N and prints
//                "soft S hard H" (the address-space limit afterwards, in bytes
//                or "unlimited");
//   hard=N       the same after lowering the hard limit to 4 GiB first;
//   core-oom     caps the address space (through the simplifying adapter with
//                memory_limit 100), then asks the core adapter for more
//                variables than fit: the run must end with MiniSat's report;
//   simp-oom     the same through the simplifying adapter itself;
//   cadical-oom  caps the address space at 100 MB, then asks the CaDiCaL
//                adapter for more variables than fit: the run must end with
//                the memory-limit report.
// Under AddressSanitizer, which cannot run inside a capped address space, it
// prints "skipped" and exits 0.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <sys/resource.h>

#include "Lib/Environment.hpp"
#include "Shell/Options.hpp"

#include "SAT/LingelingInterfacing.hpp"
#include "SAT/MinisatInterfacing.hpp"
#include "SAT/MinisatInterfacingNewSimp.hpp"
#include "tests/helpers/HelperProcess.hpp"

namespace {

std::string show(rlim_t v)
{
  return v == RLIM_INFINITY ? std::string("unlimited") : std::to_string(static_cast<unsigned long long>(v));
}

void printLimit()
{
  struct rlimit rl;
  getrlimit(RLIMIT_AS, &rl);
  std::cout << "soft " << show(rl.rlim_cur) << " hard " << show(rl.rlim_max) << std::endl;
}

bool underAsan()
{
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#endif
#endif
  return false;
}

} // namespace

int main(int argc, char** argv)
{
  HelperProcess::start();
  std::string what = argc > 1 ? argv[1] : "";
  unsigned megabytes = 0;
  size_t eq = what.find('=');
  if (eq != std::string::npos) {
    megabytes = static_cast<unsigned>(std::stoul(what.substr(eq + 1)));
    what = what.substr(0, eq);
  }
  if (underAsan()) {
    std::cout << "skipped" << std::endl;
    return 0;
  }
  Shell::Options& opt = *Lib::env.options;
  if (what == "hard") {
    struct rlimit rl;
    getrlimit(RLIMIT_AS, &rl);
    rl.rlim_max = rl.rlim_cur = rlim_t(4) << 30;
    setrlimit(RLIMIT_AS, &rl);
  }
  if (what == "limit" || what == "hard") {
    opt.setMemoryLimit(megabytes);
    SAT::MinisatInterfacingNewSimp s(opt, false);
    printLimit();
    return 0;
  }
  opt.setMemoryLimit(100);
  if (what == "core-oom") {
    SAT::MinisatInterfacingNewSimp capper(opt, false);
    SAT::MinisatInterfacing s(opt, false);
    s.ensureVarCount(400000000);
  } else if (what == "cadical-oom") {
    struct rlimit rl;
    getrlimit(RLIMIT_AS, &rl);
    rl.rlim_cur = rlim_t(100) << 20;
    setrlimit(RLIMIT_AS, &rl);
    SAT::LingelingInterfacing s(opt, false);
    s.ensureVarCount(400000000);
  } else if (what == "simp-oom") {
    SAT::MinisatInterfacingNewSimp s(opt, false);
    s.ensureVarCount(400000000);
  } else {
    std::cerr << "unknown case" << std::endl;
    return 2;
  }
  std::cout << "not reached" << std::endl;
  return 0;
}
