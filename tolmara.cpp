// tolmara.cpp
//
// Program entry. For now it answers --version; the run modes are dispatched from
// here once they exist.
#include <cstdio>
#include <cstring>

#include "Lib/VersionInfo.hpp"

int main(int argc, char* argv[])
{
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s\n", Lib::versionLine());
      return 0;
    }
  }
  std::printf("Usage: tolmara [options] [problem]\n");
  return 1;
}
