// tests/unit/Lib/RunHelper.hpp
//
// Runs a helper program as a child process and collects what it wrote on its
// standard output and how it ended, for tests of behaviour that is an exit value
// or a signal; or, for the endings of a blocked output, with a standard output
// that is read only after the end. Also msSince, the milliseconds a test's wait
// took.
#ifndef TESTS_UNIT_LIB_RUNHELPER_HPP
#define TESTS_UNIT_LIB_RUNHELPER_HPP

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/unit/TextLines.hpp"

namespace TestUtil {

// Milliseconds from @b start to now, on the monotonic clock.
inline long long msSince(std::chrono::steady_clock::time_point start)
{
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

struct HelperRun {
  std::string out;
  // The exit value, or -1 when the helper did not exit normally.
  int exitValue;
  pid_t pid;
};

// The argument vector of @b program run on @b args, for execv; it points into
// both. Built before the fork, so that the child allocates nothing for it.
inline std::vector<char*> argvOf(const std::string& program, const std::vector<std::string>& args)
{
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) {
    argv.push_back(const_cast<char*>(a.c_str()));
  }
  argv.push_back(nullptr);
  return argv;
}

// Forks a child whose standard output is the write end of a new pipe; it runs
// @b setUp and becomes the program of @b argv (from argvOf), exit value 127 when
// that fails. Gives the child's id and sets @b readEnd to the pipe's read end;
// -1 when no pipe or no child could be made.
template<class SetUp>
pid_t spawnWritingToPipe(const std::vector<char*>& argv, int& readEnd, SetUp setUp)
{
  int fds[2];
  if (pipe(fds) != 0) {
    return -1;
  }
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    setUp();
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return -1;
  }
  readEnd = fds[0];
  return pid;
}

// What can be read from @b fd until its end (or a read error other than an interrupt).
inline std::string readAll(int fd)
{
  std::string res;
  char buf[4096];
  ssize_t n;
  while ((n = read(fd, buf, sizeof(buf))) != 0) {
    if (n > 0) {
      res.append(buf, static_cast<size_t>(n));
    } else if (errno != EINTR) {
      break;
    }
  }
  return res;
}

// Runs @b program with @b args as a child process, in @b dir when it is not
// empty and with the variables of @b environment set, and collects its standard
// output and how it ended.
inline HelperRun runProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::string& dir = "",
                            const std::vector<std::pair<std::string, std::string>>& environment = {})
{
  HelperRun res{"", -1, -1};
  int out;
  pid_t pid = spawnWritingToPipe(argvOf(program, args), out, [&] {
    if (!dir.empty() && chdir(dir.c_str()) != 0) {
      _exit(126);
    }
    for (const auto& var : environment) {
      setenv(var.first.c_str(), var.second.c_str(), 1);
    }
  });
  if (pid < 0) {
    return res;
  }
  res.out = readAll(out);
  close(out);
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
  // What the helper wrote on its standard error.
  std::string err;
  // Milliseconds from the start to the end (or to the kill).
  long ms;
};

// Runs the helper program @b name with one argument in a process group of its
// own, its standard output a pipe that is read only once the helper has ended
// (its standard error too, which must not fill its pipe, unless @b errRoom is
// 0 or more: it is then a pipe of one page with only that many bytes free, as
// a reader that holds it and never reads leaves it; the '#' that fill it are
// not in UnreadRun::err); a helper still running after @b killAfterMs
// milliseconds is killed with its group (its exit value is then -1).
inline UnreadRun runHelperUnread(const std::string& name, const std::string& arg, int killAfterMs,
                                 int errRoom = -1)
{
  UnreadRun res{{"", -1, -1}, "", -1};
  const std::string program = std::string(TOLMARA_HELPER_DIR) + "/helper_" + name;
  int errFds[2];
  if (pipe(errFds) != 0) {
    return res;
  }
  const int page = 4096;
  if (errRoom >= 0 && errRoom < page && fcntl(errFds[1], F_SETPIPE_SZ, page) == page) {
    std::string filling(static_cast<size_t>(page - errRoom), '#');
    if (write(errFds[1], filling.data(), filling.size()) != static_cast<ssize_t>(filling.size())) {
      close(errFds[0]);
      close(errFds[1]);
      return res;
    }
  }
  int out;
  auto start = std::chrono::steady_clock::now();
  pid_t pid = spawnWritingToPipe(argvOf(program, {arg}), out, [&] {
    setpgid(0, 0);
    dup2(errFds[1], 2);
    close(errFds[0]);
    close(errFds[1]);
  });
  close(errFds[1]);
  if (pid < 0) {
    close(errFds[0]);
    return res;
  }
  int status = 0;
  bool ended = false;
  for (;;) {
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) {
      ended = true;
      break;
    }
    if ((r == -1 && errno != EINTR) || msSince(start) > killAfterMs) {
      break;
    }
    usleep(1000);
  }
  res.ms = static_cast<long>(msSince(start));
  kill(-pid, SIGKILL);
  if (!ended) {
    waitpid(pid, &status, 0);
  }
  res.run.out = readAll(out);
  close(out);
  res.err = readAll(errFds[0]);
  close(errFds[0]);
  size_t told = res.err.find_first_not_of('#');
  res.err.erase(0, told == std::string::npos ? res.err.size() : told);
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
