// Lib/FdStream.hpp
//
// Streams over a bare file descriptor, used on the ends of the synchronised
// pipe. The buffer has no get or put area: every read and write goes straight
// to the descriptor, so nothing written waits in a buffer when the write
// privilege passes to another process, and at most one character read ahead
// (by a peek) is held, which the pipe hands on to its next reader.
#ifndef LIB_FDSTREAM_HPP
#define LIB_FDSTREAM_HPP

#include <cerrno>
#include <istream>
#include <streambuf>
#include <unistd.h>

#include "Lib/Allocator.hpp"
#include "Lib/Exception.hpp"

namespace Lib {

template<class CharT, class Traits = std::char_traits<CharT>>
class basic_fdbuf : public std::basic_streambuf<CharT, Traits> {
  static_assert(sizeof(CharT) == 1, "descriptor streams carry bytes");

public:
  USE_ALLOCATOR(basic_fdbuf);

  typedef typename Traits::int_type int_type;

  explicit basic_fdbuf(int fd) : _fd(fd), _lookAhead(-1) {}

  /** The character read ahead (0 to 255), or -1 for none. */
  int lookAhead() const { return _lookAhead; }
  void setLookAhead(int c) { _lookAhead = c; }

protected:
  /** Writes are never buffered; a sync only drops the character read ahead. */
  int sync() override
  {
    _lookAhead = -1;
    return 0;
  }

  std::streamsize xsgetn(CharT* s, std::streamsize n) override
  {
    if (n <= 0) {
      return 0;
    }
    std::streamsize used = 0;
    if (_lookAhead != -1) {
      *s++ = Traits::to_char_type(static_cast<int_type>(_lookAhead));
      _lookAhead = -1;
      used = 1;
      if (n == 1) {
        return 1;
      }
    }
    ssize_t cnt;
    do {
      errno = 0;
      cnt = ::read(_fd, s, static_cast<size_t>(n - used));
    } while (cnt < 0 && errno == EINTR);
    if (cnt < 0) {
      throw SystemFailException("read in xsgetn", errno);
    }
    return static_cast<std::streamsize>(cnt) + used;
  }

  /** Peeks: the next character stays to be taken. */
  int_type underflow() override
  {
    if (_lookAhead == -1) {
      int c = readByte("read in uflow");
      if (c == -1) {
        return Traits::eof();
      }
      _lookAhead = c;
    }
    return static_cast<int_type>(_lookAhead);
  }

  /** Takes the next character. */
  int_type uflow() override
  {
    if (_lookAhead != -1) {
      int c = _lookAhead;
      _lookAhead = -1;
      return static_cast<int_type>(c);
    }
    int c = readByte("read in uflow");
    return c == -1 ? Traits::eof() : static_cast<int_type>(c);
  }

  /** Writes everything, going on after partial writes; the count written. */
  std::streamsize xsputn(const CharT* s, std::streamsize n) override
  {
    std::streamsize done = 0;
    while (done < n) {
      ssize_t cnt = ::write(_fd, s + done, static_cast<size_t>(n - done));
      if (cnt < 0) {
        if (errno == EINTR) {
          continue;
        }
        break;
      }
      done += cnt;
    }
    return done;
  }

  int_type overflow(int_type c) override
  {
    if (Traits::eq_int_type(c, Traits::eof())) {
      return Traits::not_eof(c);
    }
    CharT ch = Traits::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? 0 : Traits::eof();
  }

private:
  /** One byte from the descriptor as 0 to 255, or -1 at the end of input. */
  int readByte(const char* failText)
  {
    unsigned char byte;
    ssize_t cnt;
    do {
      errno = 0;
      cnt = ::read(_fd, &byte, 1);
    } while (cnt < 0 && errno == EINTR);
    if (cnt < 0) {
      throw SystemFailException(failText, errno);
    }
    return cnt == 0 ? -1 : static_cast<int>(byte);
  }

  int _fd;
  int _lookAhead;
};

/** An input-output stream over its own basic_fdbuf; the descriptor stays open. */
template<class CharT, class Traits = std::char_traits<CharT>>
class basic_fdstream : public std::basic_iostream<CharT, Traits> {
public:
  USE_ALLOCATOR(basic_fdstream);

  explicit basic_fdstream(int fd)
    : std::basic_iostream<CharT, Traits>(new basic_fdbuf<CharT, Traits>(fd))
  {
    _buf = static_cast<basic_fdbuf<CharT, Traits>*>(this->rdbuf());
  }
  ~basic_fdstream() { delete _buf; }

  basic_fdstream(const basic_fdstream&) = delete;
  basic_fdstream& operator=(const basic_fdstream&) = delete;

  basic_fdbuf<CharT, Traits>* buffer() const { return _buf; }

private:
  basic_fdbuf<CharT, Traits>* _buf;
};

} // namespace Lib

#endif // LIB_FDSTREAM_HPP
