// tolmara.cpp
//
// Program entry. For now it answers --version and reports that proving is not
// available yet; the run modes are dispatched from here once they exist.
#include <cstdio>
#include <cstring>

#include "Lib/Version.hpp"

int main(int argc, char* argv[])
{
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("Tolmara %s (commit %s on %s)\n", TOLMARA_VERSION_STRING, TOLMARA_COMMIT_ID,
                  TOLMARA_COMMIT_DATE);
      return 0;
    }
  }
  std::printf("Usage: tolmara [options] [problem]\n");
  return 1;
}
