// tests/unit/CASC/DriverRun.hpp
//
// Runs the portfolio driver helper (or another program) as a child process in a
// given working directory with extra environment variables, and collects its
// standard output and exit value; and a scratch directory per test.
#ifndef TESTS_UNIT_CASC_DRIVERRUN_HPP
#define TESTS_UNIT_CASC_DRIVERRUN_HPP

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace CascTest {

struct Run {
  std::string out;
  // The exit value, or -1 when the program did not exit normally.
  int exitValue;
};

inline std::string helperPath(const std::string& name)
{
  return std::string(TOLMARA_HELPER_DIR) + "/helper_" + name;
}

inline Run runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& dir,
                      const std::vector<std::pair<std::string, std::string>>& environment = {})
{
  Run res{"", -1};
  int fds[2];
  if (pipe(fds) != 0) {
    return res;
  }
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    if (chdir(dir.c_str()) != 0) {
      _exit(126);
    }
    for (const auto& var : environment) {
      setenv(var.first.c_str(), var.second.c_str(), 1);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) {
      argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(fds[1]);
  char buf[4096];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof(buf))) != 0) {
    if (n > 0) {
      res.out.append(buf, static_cast<size_t>(n));
    } else if (errno != EINTR) {
      break;
    }
  }
  close(fds[0]);
  int status;
  while (waitpid(pid, &status, 0) == -1) {
    if (errno != EINTR) {
      return res;
    }
  }
  res.exitValue = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return res;
}

inline std::vector<std::string> lines(const std::string& text)
{
  std::vector<std::string> res;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    res.push_back(line);
  }
  return res;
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
