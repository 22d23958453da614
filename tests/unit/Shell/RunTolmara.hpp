// tests/unit/Shell/RunTolmara.hpp
//
// Runs the built tolmara as a child process with given arguments, standard
// input text and working directory, and collects its standard output, its
// standard error and its exit value or ending signal; execTolmara is the
// child's side, for tests that fork tolmara themselves; shellOutput runs a
// shell command line (a helper binary, a pipeline) for its standard output.
#ifndef TESTS_UNIT_SHELL_RUNTOLMARA_HPP
#define TESTS_UNIT_SHELL_RUNTOLMARA_HPP

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/unit/TextLines.hpp"

namespace TestUtil {

struct TolmaraRun {
  std::string out;
  std::string err;
  // The exit value, or -1 when the process did not exit normally.
  int exitValue;
  // The signal that ended the process, or 0.
  int endingSignal;
};

/** In a forked child: becomes tolmara run on @b args; exit value 127 when that fails. */
[[noreturn]] inline void execTolmara(const std::vector<std::string>& args)
{
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(TOLMARA_BINARY));
  for (const std::string& a : args) {
    argv.push_back(const_cast<char*>(a.c_str()));
  }
  argv.push_back(nullptr);
  execv(TOLMARA_BINARY, argv.data());
  _exit(127);
}

inline TolmaraRun runTolmara(const std::vector<std::string>& args, const std::string& input = "",
                             const std::string& dir = "")
{
  TolmaraRun res{"", "", -1, 0};
  // A child that exits before reading all its input must not end the test.
  signal(SIGPIPE, SIG_IGN);
  int inFds[2], outFds[2], errFds[2];
  // Closed on exec: a run started meanwhile from another thread keeps none
  // of this run's pipes open.
  if (pipe2(inFds, O_CLOEXEC) != 0 || pipe2(outFds, O_CLOEXEC) != 0 || pipe2(errFds, O_CLOEXEC) != 0) {
    return res;
  }
  pid_t pid = fork();
  if (pid == 0) {
    dup2(inFds[0], 0);
    dup2(outFds[1], 1);
    dup2(errFds[1], 2);
    for (int fd : {inFds[0], inFds[1], outFds[0], outFds[1], errFds[0], errFds[1]}) {
      close(fd);
    }
    if (!dir.empty() && chdir(dir.c_str()) != 0) {
      _exit(127);
    }
    execTolmara(args);
  }
  close(inFds[0]);
  close(outFds[1]);
  close(errFds[1]);

  // Feed the input and read both outputs together, so that no pipe fills up.
  size_t written = 0;
  int inFd = inFds[1];
  if (input.empty()) {
    close(inFd);
    inFd = -1;
  } else {
    fcntl(inFd, F_SETFL, O_NONBLOCK);
  }
  bool outOpen = true, errOpen = true;
  char buf[4096];
  while (outOpen || errOpen) {
    struct pollfd fds[3];
    int n = 0;
    int outIdx = -1, errIdx = -1, inIdx = -1;
    if (outOpen) { fds[n] = {outFds[0], POLLIN, 0}; outIdx = n++; }
    if (errOpen) { fds[n] = {errFds[0], POLLIN, 0}; errIdx = n++; }
    if (inFd >= 0) { fds[n] = {inFd, POLLOUT, 0}; inIdx = n++; }
    if (poll(fds, static_cast<nfds_t>(n), -1) < 0) {
      if (errno == EINTR) {
        continue;
      }
      break;
    }
    if (inIdx >= 0 && (fds[inIdx].revents & (POLLOUT | POLLERR | POLLHUP))) {
      ssize_t w = write(inFd, input.data() + written, input.size() - written);
      if (w > 0) {
        written += static_cast<size_t>(w);
      }
      if (w < 0 && errno != EAGAIN && errno != EINTR) {
        written = input.size();
      }
      if (written == input.size()) {
        close(inFd);
        inFd = -1;
      }
    }
    for (int idx : {outIdx, errIdx}) {
      if (idx < 0 || !(fds[idx].revents & (POLLIN | POLLHUP | POLLERR))) {
        continue;
      }
      ssize_t r = read(fds[idx].fd, buf, sizeof(buf));
      if (r > 0) {
        (idx == outIdx ? res.out : res.err).append(buf, static_cast<size_t>(r));
      } else if (r == 0 || errno != EINTR) {
        close(fds[idx].fd);
        (idx == outIdx ? outOpen : errOpen) = false;
      }
    }
  }
  if (inFd >= 0) {
    close(inFd);
  }
  int status;
  while (waitpid(pid, &status, 0) == -1) {
    if (errno != EINTR) {
      return res;
    }
  }
  res.exitValue = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  res.endingSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return res;
}

struct ShellRun {
  std::string out;
  // The exit value, or -1 when the shell could not be started or did not exit normally.
  int exitValue;
};

/** Runs @b command with /bin/sh and collects its standard output. */
inline ShellRun shellOutput(const std::string& command)
{
  ShellRun res{"", -1};
  FILE* p = popen(command.c_str(), "r");
  if (!p) {
    return res;
  }
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof(buf), p)) > 0) {
    res.out.append(buf, n);
  }
  int status = pclose(p);
  res.exitValue = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return res;
}

/** The text split at line ends; a final line end gives no empty last line. */
inline std::vector<std::string> linesOf(const std::string& text)
{
  return TextLines::lines(text);
}

} // namespace TestUtil

#endif // TESTS_UNIT_SHELL_RUNTOLMARA_HPP
