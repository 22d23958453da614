// Lib/Exception.cpp
//
// Messages, explanations and the ring of copies behind s_exceptionCounter.
#include "Lib/Exception.hpp"

#include <cstdio>
#include <cstring>

namespace Lib {

int Exception::s_exceptionCounter = 0;

namespace {

vstring decimal(int n)
{
  char buf[16];
  std::snprintf(buf, sizeof(buf), "%d", n);
  return vstring(buf);
}

} // namespace

// The source root, as the compiler sees it: this file's path without its own
// name below the root.
const char* relativeToSourceRoot(const char* file)
{
  static const char* const self = __FILE__;
  static const char* const tail = "Lib/Exception.cpp";
  size_t selfLen = std::strlen(self);
  size_t tailLen = std::strlen(tail);
  if (selfLen < tailLen || std::strcmp(self + selfLen - tailLen, tail) != 0) {
    return file;
  }
  size_t rootLen = selfLen - tailLen;
  if (std::strncmp(file, self, rootLen) == 0) {
    return file + rootLen;
  }
  return file;
}

Exception::Exception(const char* msg) : _message(msg), _next(this), _previous(this)
{
  s_exceptionCounter++;
}

Exception::Exception(const vstring& msg) : _message(msg), _next(this), _previous(this)
{
  s_exceptionCounter++;
}

Exception::Exception(const char* msg, int number)
  : _message(vstring(msg) + ": " + decimal(number)), _next(this), _previous(this)
{
  s_exceptionCounter++;
}

Exception::Exception(const Exception& other) : ThrowableBase(other), _message(other._message)
{
  joinRingOf(other);
}

Exception& Exception::operator=(const Exception& other)
{
  if (this != &other) {
    leaveRing();
    _message = other._message;
    joinRingOf(other);
  }
  return *this;
}

Exception::~Exception()
{
  leaveRing();
}

// Links this object into other's ring, directly after other.
void Exception::joinRingOf(const Exception& other)
{
  _previous = &other;
  _next = other._next;
  other._next->_previous = this;
  other._next = this;
}

// Leaves the ring; the last member of a ring takes the exception off the count.
void Exception::leaveRing()
{
  if (_next == this) {
    s_exceptionCounter--;
  } else {
    _previous->_next = _next;
    _next->_previous = _previous;
  }
  _next = this;
  _previous = this;
}

void Exception::cry(std::ostream& out) const
{
  out << _message << std::endl;
}

void UserErrorException::cry(std::ostream& out) const
{
  out << "User error: " << _message << std::endl;
}

void InvalidOperationException::cry(std::ostream& out) const
{
  out << "Invalid operation: " << _message << std::endl;
}

SystemFailException::SystemFailException(const vstring& text, int err)
  : Exception(text + " error " + decimal(err) + ": " + std::strerror(err)), err(err)
{
}

void SystemFailException::cry(std::ostream& out) const
{
  out << "System fail: " << _message << std::endl;
}

NotImplementedException::NotImplementedException(const char* file, int line)
  : Exception(""), file(relativeToSourceRoot(file)), line(line)
{
}

void NotImplementedException::cry(std::ostream& out) const
{
  out << "Not implemented at " << file << ":" << line << std::endl;
}

} // namespace Lib
