// tests/unit/Lib/RunHelper.hpp
//
// Runs a helper program as a child process and collects what it wrote on its
// standard output and how it ended, for tests of behaviour that is an exit value
// or a signal; or, for the endings of a blocked output, with a standard output
// that is read only after the end.
#ifndef TESTS_UNIT_LIB_RUNHELPER_HPP
#define TESTS_UNIT_LIB_RUNHELPER_HPP

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/unit/TextLines.hpp"

namespace TestUtil {

struct HelperRun {
  std::string out;
  // The exit value, or -1 when the helper did not exit normally.
  int exitValue;
  pid_t pid;
};

// Runs @b program with @b args as a child process, in @b dir when it is not
// empty and with the variables of @b environment set, and collects its standard
// output and how it ended.
inline HelperRun runProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::string& dir = "",
                            const std::vector<std::pair<std::string, std::string>>& environment = {})
{
  HelperRun res{"", -1, -1};
  int fds[2];
  if (pipe(fds) != 0) {
    return res;
  }
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    if (!dir.empty() && chdir(dir.c_str()) != 0) {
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
  res.pid = pid;
  res.exitValue = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return res;
}

// Runs the helper program @b name (tests/helpers/NAME.cpp) with one argument.
inline HelperRun runHelper(const std::string& name, const std::string& arg)
{
  return runProgram(std::string(TOLMARA_HELPER_DIR) + "/helper_" + name, {arg});
}

struct UnreadRun {
  HelperRun run;
  // Milliseconds from the start to the end (or to the kill).
  long ms;
};

// Runs the helper program @b name with one argument in a process group of its
// own, its standard output a pipe that is read only once the helper has ended;
// a helper still running after @b killAfterMs milliseconds is killed with its
// group (its exit value is then -1).
inline UnreadRun runHelperUnread(const std::string& name, const std::string& arg, int killAfterMs)
{
  UnreadRun res{{"", -1, -1}, -1};
  const std::string program = std::string(TOLMARA_HELPER_DIR) + "/helper_" + name;
  int fds[2];
  if (pipe(fds) != 0) {
    return res;
  }
  auto start = std::chrono::steady_clock::now();
  auto elapsed = [&start]() {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
  };
  pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    execl(program.c_str(), program.c_str(), arg.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  int status = 0;
  bool ended = false;
  for (;;) {
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) {
      ended = true;
      break;
    }
    if ((r == -1 && errno != EINTR) || elapsed() > killAfterMs) {
      break;
    }
    usleep(1000);
  }
  res.ms = elapsed();
  kill(-pid, SIGKILL);
  if (!ended) {
    waitpid(pid, &status, 0);
  }
  char buf[4096];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof(buf))) != 0) {
    if (n > 0) {
      res.run.out.append(buf, static_cast<size_t>(n));
    } else if (errno != EINTR) {
      break;
    }
  }
  close(fds[0]);
  res.run.pid = pid;
  res.run.exitValue = ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return res;
}

// The lines of @b text, without their newlines.
inline std::vector<std::string> linesOf(const std::string& text)
{
  return TextLines::lines(text);
}

} // namespace TestUtil

#endif // TESTS_UNIT_LIB_RUNHELPER_HPP
