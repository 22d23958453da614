// Lib/RegularFile.cpp
//
// The look before the open, the non-blocking open, the check on the descriptor
// and the two file streams. A FIFO opened for writing without a reader fails at
// once (ENXIO) rather than blocking; opened for reading it succeeds at once and
// is then refused. The look only spares opening what is plainly no regular file;
// the check on the descriptor is the one that counts.
#include "Lib/RegularFile.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Lib/Exception.hpp"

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

} // namespace

vstring RegularFile::notRegularMessage(const vstring& path)
{
  return "cannot open file " + path + ": not a regular file";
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

int RegularFile::openForWriting(const vstring& path, bool truncate)
{
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    errno = notRegularErrno(st.st_mode);
    return -1;
  }
  // No O_TRUNC here: nothing of a file is changed before it is known to be regular.
  int fd = openRetrying(path.c_str(), O_WRONLY | O_CREAT, 0666);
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

RegularFileInput::RegularFileInput(int fd)
  : std::istream(nullptr), _buf(fd, std::ios::in)
{
  if (_buf.is_open()) {
    rdbuf(&_buf);
  } else {
    // The buffer could not take the descriptor over: it stays ours to close, and
    // the stream stays bad, as one whose file did not open.
    closeKeepingErrno(fd);
  }
}

RegularFileInput::~RegularFileInput() = default;

RegularFileInput* RegularFileInput::open(const vstring& path)
{
  int fd = RegularFile::openForReading(path);
  return fd < 0 ? nullptr : goodOrNull(new RegularFileInput(fd));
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

RegularFileOutput* RegularFileOutput::open(const vstring& path, bool truncate)
{
  int fd = RegularFile::openForWriting(path, truncate);
  return fd < 0 ? nullptr : goodOrNull(new RegularFileOutput(fd));
}

} // namespace Lib
