// Lib/RegularFile.cpp
//
// The look before the open, the non-blocking open, the check on the descriptor,
// the checked input streams and the output stream. A FIFO opened for writing without a reader fails at
// once (ENXIO) rather than blocking; opened for reading it succeeds at once and
// is then refused. The look only spares opening what is plainly no regular file;
// the check on the descriptor is the one that counts. A file written whole is
// made beside its path under a name of this process's and renamed onto it: a
// rename within one folder replaces the path at once, so a reader finds the
// old file or the new one, never part of one.
#include "Lib/RegularFile.hpp"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Lib/StringUtils.hpp"
#include "Lib/System.hpp"

namespace Lib {

namespace {

int openRetrying(const char* path, int flags, mode_t mode)
{
  int fd;
  do {
    // O_NOCTTY: a terminal named as a file must not become the controlling one.
    fd = ::open(path, flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

/** The errno by which openForWriting reports a file of mode @b mode that is no regular file. */
int notRegularErrno(mode_t mode)
{
  return S_ISDIR(mode) ? EISDIR : ENXIO;
}

/** Clears O_NONBLOCK; false (errno set) when that fails. */
bool makeBlocking(int fd)
{
  int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

void closeKeepingErrno(int fd)
{
  int saved = errno;
  ::close(fd);
  errno = saved;
}

/** @b stream, or null (errno set) when its buffer could not take its descriptor. */
template<class Stream>
Stream* goodOrNull(Stream* stream)
{
  if (stream->good()) {
    return stream;
  }
  int saved = errno != 0 ? errno : ENOMEM;
  delete stream;
  errno = saved;
  return nullptr;
}

// Links followed at most: the system's own bound (its ELOOP).
const int MAX_LINKS = 40;
// Names tried for an unfinished file, the process id's own first.
const unsigned MAX_UNFINISHED_TRIES = 100;

// The file writeWhole is filling, removed by a termination handler if the
// process ends before it is renamed or removed; one at a time.
char s_unfinished[PATH_MAX];
volatile sig_atomic_t s_haveUnfinished = 0;

void removeUnfinished()
{
  if (s_haveUnfinished) {
    s_haveUnfinished = 0;
    ::unlink(s_unfinished);
  }
}

// The file made by createUnfinished is no longer recorded; with @b remove it is removed.
void forgetUnfinished(const vstring& name, bool remove)
{
  s_haveUnfinished = 0;
  if (remove) {
    int saved = errno;
    ::unlink(name.c_str());
    errno = saved;
  }
}

// The name of the unfinished file of @b target made by process @b pid, the
// @b n-th tried (0 for the first).
vstring unfinishedName(const vstring& folder, const vstring& base, pid_t pid, unsigned n)
{
  // Short enough for the system's bound on a name, whatever the base.
  vstring name =
      (folder == "/" ? vstring() : folder) + "/." + base.substr(0, 200) + ".tolmara-" + Int::toString(pid);
  return n == 0 ? name : name + "-" + Int::toString(n);
}

// The folder and the name within it of @b target.
void splitPath(const vstring& target, vstring& folder, vstring& base)
{
  folder = RegularFile::folderOf(target);
  size_t slash = target.rfind('/');
  base = slash == vstring::npos ? target : target.substr(slash + 1);
}

// A new file in @b folder named after @b base, this process and a counter,
// made exclusively (no other process makes one of that name, and a name
// taken already, even by a link, is never opened) and recorded for
// removeUnfinished. Its descriptor, or -1 with errno set.
int createUnfinished(const vstring& folder, const vstring& base, vstring& name)
{
  static bool handlerAdded = false;
  if (!handlerAdded) {
    System::addTerminationHandler(removeUnfinished, 0);
    handlerAdded = true;
  }
  for (unsigned n = 0; n < MAX_UNFINISHED_TRIES; n++) {
    name = unfinishedName(folder, base, getpid(), n);
    if (name.size() >= sizeof(s_unfinished)) {
      errno = ENAMETOOLONG;
      return -1;
    }
    std::memcpy(s_unfinished, name.c_str(), name.size() + 1);
    int fd = openRetrying(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
    if (fd >= 0) {
      // Recorded only once it is this process's: a name taken by another is never removed.
      s_haveUnfinished = 1;
      if (makeBlocking(fd)) {
        return fd;
      }
      int err = errno;
      ::close(fd);
      forgetUnfinished(name, true);
      errno = err;
      return -1;
    }
    if (errno != EEXIST) {
      return -1;
    }
  }
  return -1;
}

} // namespace

vstring RegularFile::notRegularMessage(const vstring& path)
{
  return "cannot open file " + StringUtils::escape(path) + ": not a regular file";
}

bool RegularFile::existsIrregular(const vstring& path)
{
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

bool RegularFile::isDirectory(int fd)
{
  struct stat st;
  return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

bool RegularFile::isNotRegularError(int err)
{
  return err == EISDIR || err == ENXIO;
}

int RegularFile::openForReading(const vstring& path)
{
  if (existsIrregular(path)) {
    USER_ERROR(notRegularMessage(path));
  }
  int fd = openRetrying(path.c_str(), O_RDONLY, 0);
  if (fd < 0) {
    if (errno == ENXIO) {
      // A socket, or a device without its driver, put there since the look.
      USER_ERROR(notRegularMessage(path));
    }
    // A missing or unreadable path: the caller reports it in its own words.
    return -1;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    closeKeepingErrno(fd);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    USER_ERROR(notRegularMessage(path));
  }
  if (!makeBlocking(fd)) {
    closeKeepingErrno(fd);
    return -1;
  }
  return fd;
}

int RegularFile::openForWriting(const vstring& path, bool truncate, bool append)
{
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    errno = notRegularErrno(st.st_mode);
    return -1;
  }
  // No O_TRUNC here: nothing of a file is changed before it is known to be regular.
  int fd = openRetrying(path.c_str(), O_WRONLY | O_CREAT | (append ? O_APPEND : 0), 0666);
  if (fd < 0) {
    // A directory fails with EISDIR, a FIFO without a reader with ENXIO.
    return -1;
  }
  if (::fstat(fd, &st) != 0) {
    closeKeepingErrno(fd);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = notRegularErrno(st.st_mode);
    return -1;
  }
  if (!makeBlocking(fd) || (truncate && ::ftruncate(fd, 0) != 0)) {
    closeKeepingErrno(fd);
    return -1;
  }
  return fd;
}

bool RegularFile::followLinks(const vstring& path, vstring& target)
{
  target = path;
  for (int links = 0;; links++) {
    struct stat st;
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      return true;
    }
    if (links == MAX_LINKS) {
      errno = ELOOP;
      return false;
    }
    char named[PATH_MAX];
    ssize_t length = ::readlink(target.c_str(), named, sizeof(named));
    if (length <= 0 || static_cast<size_t>(length) == sizeof(named)) {
      // Changed meanwhile, or longer than any path: the path is written as it is.
      return true;
    }
    vstring next(named, static_cast<size_t>(length));
    if (next[0] != '/' && target.find('/') != vstring::npos) {
      vstring folder = folderOf(target);
      next = (folder == "/" ? folder : folder + "/") + next;
    }
    target = next;
  }
}

vstring RegularFile::folderOf(const vstring& path)
{
  size_t slash = path.rfind('/');
  if (slash == vstring::npos) {
    return ".";
  }
  return slash == 0 ? vstring("/") : path.substr(0, slash);
}

bool RegularFile::folderTakesNewFiles(const vstring& folder)
{
  vstring name;
  int fd = createUnfinished(folder, "check", name);
  if (fd < 0) {
    return false;
  }
  ::close(fd);
  forgetUnfinished(name, true);
  return true;
}

vstring RegularFile::writeWhole(const vstring& path, void (*fill)(std::ostream&))
{
  vstring target;
  if (!followLinks(path, target)) {
    return std::strerror(errno);
  }
  struct stat st;
  bool existed = ::stat(target.c_str(), &st) == 0;
  if (existed && !S_ISREG(st.st_mode)) {
    return "not a regular file";
  }
  vstring folder;
  vstring base;
  splitPath(target, folder, base);
  vstring unfinished;
  int fd = createUnfinished(folder, base, unfinished);
  if (fd < 0) {
    return "its folder " + StringUtils::escape(folder) + " cannot be written";
  }
  int err = 0;
  if (existed && ::fchmod(fd, st.st_mode & 07777) != 0) {
    err = errno;
  }
  RegularFileOutput* out = err ? nullptr : new RegularFileOutput(fd);
  if (out && out->good()) {
    try {
      errno = 0;
      fill(*out);
      out->flush();
    } catch (...) {
      delete out;
      forgetUnfinished(unfinished, true);
      throw;
    }
    if (out->fail()) {
      err = errno ? errno : EIO;
    }
    errno = 0;
    // A write that fails late (a full disk over the network) fails the close.
    if (!out->close() && !err) {
      err = errno ? errno : EIO;
    }
  } else if (!err) {
    err = errno ? errno : ENOMEM;
  }
  if (out) {
    delete out;
  } else {
    ::close(fd);
  }
  if (err) {
    forgetUnfinished(unfinished, true);
    return std::strerror(err);
  }
  // Forgotten first: an ending between the two leaves the file whole beside the path.
  forgetUnfinished(unfinished, false);
  if (::rename(unfinished.c_str(), target.c_str()) != 0) {
    err = errno;
    forgetUnfinished(unfinished, true);
    return std::strerror(err);
  }
  return "";
}

void RegularFile::removeUnfinishedOf(const vstring& path, pid_t pid)
{
  vstring target;
  if (!followLinks(path, target)) {
    return;
  }
  vstring folder;
  vstring base;
  splitPath(target, folder, base);
  // The names are tried in order and the first free one taken, so the
  // process's files end at the first name that is not there.
  for (unsigned n = 0; n < MAX_UNFINISHED_TRIES; n++) {
    if (::unlink(unfinishedName(folder, base, pid, n).c_str()) != 0 && errno == ENOENT) {
      return;
    }
  }
}

ReadErrorException::ReadErrorException(const vstring& name, int err)
  : UserErrorException("cannot read " + StringUtils::escape(name) + ": " + std::strerror(err))
{
}

CheckedReadBuffer::CheckedReadBuffer(int fd, const vstring& name, bool owned)
  : _fd(fd), _owned(owned), _name(name)
{
  setg(_area, _area, _area);
}

CheckedReadBuffer::~CheckedReadBuffer()
{
  if (_owned) {
    ::close(_fd);
  }
}

CheckedReadBuffer::int_type CheckedReadBuffer::underflow()
{
  if (gptr() < egptr()) {
    return traits_type::to_int_type(*gptr());
  }
  ssize_t count;
  do {
    errno = 0;
    count = ::read(_fd, _area, sizeof(_area));
  } while (count < 0 && errno == EINTR);
  if (count < 0) {
    throw ReadErrorException(_name, errno);
  }
  if (count == 0) {
    return traits_type::eof();
  }
  setg(_area, _area, _area + count);
  return traits_type::to_int_type(*gptr());
}

CheckedInput::CheckedInput(int fd, const vstring& name, bool owned)
  : std::istream(nullptr), _buf(fd, name, owned)
{
  rdbuf(&_buf);
  // An exception of the buffer sets badbit; with badbit in the mask the stream
  // passes that very exception on instead of reporting the end of the input.
  exceptions(std::ios::badbit);
}

CheckedInput::~CheckedInput() = default;

CheckedInput* CheckedInput::standardInput()
{
  if (RegularFile::isDirectory(STDIN_FILENO)) {
    USER_ERROR("cannot read the standard input: it is a directory");
  }
  return new CheckedInput(STDIN_FILENO, "the standard input", false);
}

CheckedInput* CheckedInput::open(const vstring& path, const vstring& refusal)
{
  return path.empty() ? standardInput() : RegularFileInput::openOrRefuse(path, refusal);
}

RegularFileInput::RegularFileInput(int fd, const vstring& path) : CheckedInput(fd, path, true) {}

RegularFileInput* RegularFileInput::open(const vstring& path)
{
  int fd = RegularFile::openForReading(path);
  return fd < 0 ? nullptr : new RegularFileInput(fd, path);
}

RegularFileInput* RegularFileInput::openOrRefuse(const vstring& path, const vstring& refusal)
{
  RegularFileInput* in = open(path);
  if (!in) {
    int err = errno;
    USER_ERROR(refusal + ": " + std::strerror(err));
  }
  return in;
}

RegularFileOutput::RegularFileOutput(int fd)
  : std::ostream(nullptr), _buf(fd, std::ios::out)
{
  if (_buf.is_open()) {
    rdbuf(&_buf);
  } else {
    closeKeepingErrno(fd);
  }
}

RegularFileOutput::~RegularFileOutput() = default;

RegularFileOutput* RegularFileOutput::open(const vstring& path, bool truncate, bool append)
{
  int fd = RegularFile::openForWriting(path, truncate, append);
  return fd < 0 ? nullptr : goodOrNull(new RegularFileOutput(fd));
}

bool RegularFileOutput::close()
{
  return _buf.close() != nullptr;
}

} // namespace Lib
