// Lib/RegularFile.cpp
//
// The look before the open, the non-blocking open, the check on the descriptor,
// the checked input streams and the output stream. A FIFO opened for writing without a reader fails at
// once (ENXIO) rather than blocking; opened for reading it succeeds at once and
// is then refused. The look only spares opening what is plainly no regular file;
// the check on the descriptor is the one that counts.
#include "Lib/RegularFile.hpp"

#include <cerrno>
#include <cstring>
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

ReadErrorException::ReadErrorException(const vstring& name, int err)
  : UserErrorException("cannot read " + name + ": " + std::strerror(err))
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

RegularFileOutput* RegularFileOutput::open(const vstring& path, bool truncate)
{
  int fd = RegularFile::openForWriting(path, truncate);
  return fd < 0 ? nullptr : goodOrNull(new RegularFileOutput(fd));
}

} // namespace Lib
