// tests/unit/CASC/DriverRun.hpp
//
// The portfolio driver helper's path, run through TestUtil::runProgram, file and
// line helpers, and a scratch directory per test.
#ifndef TESTS_UNIT_CASC_DRIVERRUN_HPP
#define TESTS_UNIT_CASC_DRIVERRUN_HPP

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/unit/Lib/RunHelper.hpp"

namespace CascTest {

using Run = TestUtil::HelperRun;
using TestUtil::runProgram;

inline std::string helperPath(const std::string& name)
{
  return std::string(TOLMARA_HELPER_DIR) + "/helper_" + name;
}

inline std::vector<std::string> lines(const std::string& text)
{
  return TestUtil::linesOf(text);
}

inline std::string readFile(const std::string& path)
{
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeFile(const std::string& path, const std::string& text)
{
  std::ofstream out(path);
  out << text;
}

inline bool exists(const std::string& path)
{
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// A fresh directory under the system's temporary directory, removed with its
// files at the end of the test.
class ScratchDir {
public:
  ScratchDir()
  {
    char name[] = "/tmp/tolmara-casc-XXXXXX";
    _path = mkdtemp(name) ? name : "";
  }
  ~ScratchDir()
  {
    if (!_path.empty()) {
      std::string cmd = "rm -rf '" + _path + "'";
      (void)std::system(cmd.c_str());
    }
  }
  const std::string& path() const { return _path; }
  std::string file(const std::string& name) const { return _path + "/" + name; }

private:
  std::string _path;
};

} // namespace CascTest

#endif // TESTS_UNIT_CASC_DRIVERRUN_HPP
