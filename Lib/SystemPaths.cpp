// Lib/SystemPaths.cpp
//
// The services of Lib::System that wrap the operating system for the rest of
// the program: the program's own path and directory, splitting paths, testing
// files, listing a directory tree, whole reads and writes of a descriptor,
// running a shell command over temporary files,
// and the machine's memory size and processor count.
//
// executeCommand passes the command's input and output through two files named
// after the process id, so that forked children running commands at the same
// time never share them; the files are created exclusively for the user and
// quoted on the command line.
#include "Lib/System.hpp"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Lib/Exception.hpp"
#include "Lib/Stack.hpp"

namespace Lib {

namespace {

inline bool isSeparator(char c) { return c == '/' || c == '\\'; }

/** Position of the last separator of @b path, or vstring::npos. */
size_t lastSeparator(const vstring& path) { return path.find_last_of("/\\"); }

/** @b text as one single-quoted shell word. */
vstring shellQuote(const vstring& text)
{
  vstring res("'");
  for (char c : text) {
    if (c == '\'') {
      res += "'\\''";
    } else {
      res += c;
    }
  }
  res += '\'';
  return res;
}

/** Creates @b fname new and exclusively, readable and writable by the user only. */
int createPrivateFile(const vstring& fname)
{
  errno = 0;
  int fd = ::open(fname.c_str(), O_WRONLY | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
  if (fd < 0) {
    throw SystemFailException("Cannot create the temporary file " + fname + ".", errno);
  }
  return fd;
}

/** Pushes the lines of the file (without their newlines) onto @b lines; a last
 *  line without a newline counts too. A missing file yields nothing. */
void readLines(const vstring& fname, Stack<vstring>& lines)
{
  int fd = ::open(fname.c_str(), O_RDONLY);
  if (fd < 0) {
    return;
  }
  vstring line;
  char buf[4096];
  for (;;) {
    ssize_t cnt = ::read(fd, buf, sizeof(buf));
    if (cnt < 0 && errno == EINTR) {
      continue;
    }
    if (cnt <= 0) {
      break;
    }
    const char* p = buf;
    const char* end = buf + cnt;
    while (p != end) {
      const char* nl = static_cast<const char*>(memchr(p, '\n', static_cast<size_t>(end - p)));
      if (!nl) {
        line.append(p, static_cast<size_t>(end - p));
        break;
      }
      line.append(p, static_cast<size_t>(nl - p));
      lines.push(line);
      line.clear();
      p = nl + 1;
    }
  }
  if (!line.empty()) {
    lines.push(line);
  }
  ::close(fd);
}

} // namespace

bool System::writeAll(int fd, const char* data, size_t len)
{
  while (len > 0) {
    ssize_t res = ::write(fd, data, len);
    if (res < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    data += res;
    len -= static_cast<size_t>(res);
  }
  return true;
}

bool System::readAll(int fd, char* into, size_t size)
{
  size_t done = 0;
  while (done < size) {
    ssize_t got = ::read(fd, into + done, size - done);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      return false;
    }
    done += static_cast<size_t>(got);
  }
  return true;
}

void System::readCmdArgs(int argc, char* argv[], Stack<vstring>& args)
{
  s_argv0 = argv[0];
  for (int i = 1; i < argc; i++) {
    args.push(vstring(argv[i]));
  }
}

vstring System::guessExecutableName()
{
  if (!s_argv0) {
    return "./tolmara";
  }
  return vstring(s_argv0);
}

vstring System::guessExecutableDirectory()
{
  // The kernel's link names the executable itself with every symbolic link
  // resolved, however the program was started.
  char buf[PATH_MAX + 1];
  ssize_t len = ::readlink("/proc/self/exe", buf, sizeof(buf));
  if (len > 0 && static_cast<size_t>(len) < sizeof(buf)) {
    vstring dir;
    if (extractDirNameFromPath(vstring(buf, static_cast<size_t>(len)), dir)) {
      return dir;
    }
  }

  vstring dir;
  if (s_argv0 && extractDirNameFromPath(vstring(s_argv0), dir)) {
    return dir;
  }
  return ".";
}

vstring System::extractFileNameFromPath(vstring path)
{
  size_t pos = lastSeparator(path);
  if (pos == vstring::npos) {
    return path;
  }
  return path.substr(pos + 1);
}

bool System::extractDirNameFromPath(vstring path, vstring& dir)
{
  size_t pos = lastSeparator(path);
  if (pos == vstring::npos) {
    return false;
  }
  dir = path.substr(0, pos);
  return true;
}

bool System::fileExists(vstring fname)
{
  return ::access(fname.c_str(), R_OK) == 0;
}

pid_t System::getPID()
{
  return ::getpid();
}

uint64_t System::getSystemMemory()
{
  long pages = ::sysconf(_SC_PHYS_PAGES);
  long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) {
    return 0;
  }
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}

unsigned System::getNumberOfCores()
{
  long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
  return cores > 0 ? static_cast<unsigned>(cores) : 1u;
}

void System::readDir(vstring dir, Stack<vstring>& files)
{
  static Stack<vstring> toVisit;
  toVisit.reset();
  toVisit.push(dir);

  while (!toVisit.isEmpty()) {
    vstring path = toVisit.pop();
    DIR* d = ::opendir(path.c_str());
    if (!d) {
      continue;
    }
    while (dirent* ent = ::readdir(d)) {
      if (ent->d_name[0] == '.') {
        continue;
      }
      if (ent->d_type == DT_DIR) {
        toVisit.push(path + "/" + ent->d_name);
      } else if (ent->d_type == DT_REG) {
        files.push(path + "/" + ent->d_name);
      }
    }
    ::closedir(d);
  }
}

int System::executeCommand(vstring command, vstring input, Stack<vstring>& outputLines)
{
  char pidText[32];
  std::snprintf(pidText, sizeof(pidText), "%ld", static_cast<long>(getPID()));
  vstring base = vstring("/tmp/tolmara_executeCommand_") + pidText;
  vstring inFile = base + "_in";
  vstring outFile = base + "_out";

  vstring cmdLine = command + " <" + shellQuote(inFile) + " >" + shellQuote(outFile);

  int inFd = createPrivateFile(inFile);
  int outFd;
  try {
    outFd = createPrivateFile(outFile);
  } catch (...) {
    ::close(inFd);
    ::unlink(inFile.c_str());
    throw;
  }
  errno = 0;
  bool written = System::writeAll(inFd, input.data(), input.size());
  int writeErr = errno;
  ::close(inFd);
  ::close(outFd);
  if (!written) {
    ::unlink(inFile.c_str());
    ::unlink(outFile.c_str());
    throw SystemFailException("Cannot write the temporary file " + inFile + ".", writeErr);
  }

  int status = ::system(cmdLine.c_str());

  outputLines.reset();
  readLines(outFile, outputLines);

  ::unlink(inFile.c_str());
  ::unlink(outFile.c_str());

  if (status != -1) {
    if (WIFEXITED(status)) {
      return WEXITSTATUS(status);
    }
    if (WIFSIGNALED(status)) {
      return -WTERMSIG(status);
    }
  }
  return -65535;
}

} // namespace Lib
