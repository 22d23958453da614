// Lib/Exception.hpp
//
// The exceptions the program throws. Everything thrown derives from the empty
// root ThrowableBase; the ones that carry a message and explain themselves with
// cry derive from Exception. An exception and the copies made of it while it is
// thrown and caught are joined in a ring, so that s_exceptionCounter counts
// each exception once, however often it was copied.
#ifndef LIB_EXCEPTION_HPP
#define LIB_EXCEPTION_HPP

#include "Lib/VString.hpp"

#include <ostream>

namespace Lib {

class ThrowableBase {};

class Exception : public ThrowableBase {
public:
  explicit Exception(const char* msg);
  explicit Exception(const vstring& msg);
  Exception(const char* msg, int number);
  Exception(const Exception& other);
  Exception& operator=(const Exception& other);

  // Writes the explanation, ending with a newline and a flush.
  virtual void cry(std::ostream& out) const;
  virtual ~Exception();

  const vstring& msg() const { return _message; }

  // Live exceptions, an exception and its copies counting once.
  static int s_exceptionCounter;

protected:
  vstring _message;

private:
  void joinRingOf(const Exception& other);
  void leaveRing();

  mutable const Exception* _next;
  mutable const Exception* _previous;
};

// An error in the user's input or options.
class UserErrorException : public Exception {
public:
  explicit UserErrorException(const char* msg) : Exception(msg) {}
  explicit UserErrorException(const vstring& msg) : Exception(msg) {}
  void cry(std::ostream& out) const override;
};

// A request not allowed in the current state, or an unsupported case.
class InvalidOperationException : public Exception {
public:
  explicit InvalidOperationException(const char* msg) : Exception(msg) {}
  explicit InvalidOperationException(const vstring& msg) : Exception(msg) {}
  void cry(std::ostream& out) const override;
};

// A failed system call: the text names the call, err is its errno.
class SystemFailException : public Exception {
public:
  SystemFailException(const vstring& text, int err);
  void cry(std::ostream& out) const override;
  int err;
};

class NotImplementedException : public Exception {
public:
  // file is a static string (__FILE__); it is kept relative to the source root.
  NotImplementedException(const char* file, int line);
  void cry(std::ostream& out) const override;
  const char* file;
  int line;
};

class ValueNotFoundException : public Exception {
public:
  ValueNotFoundException() : Exception("") {}
};

class TimeLimitExceededException : public Exception {
public:
  TimeLimitExceededException() : Exception("The time limit exceeded") {}
};

// Caught by the proof-search drivers; the allocator itself ends the run at the
// memory limit, so nothing in the program throws it.
class MemoryLimitExceededException : public Exception {
public:
  MemoryLimitExceededException() : Exception("") {}
};

// @b file (a __FILE__) below the source root; @b file itself when it lies elsewhere.
const char* relativeToSourceRoot(const char* file);

} // namespace Lib

#define NOT_IMPLEMENTED throw Lib::NotImplementedException(__FILE__, __LINE__)
#define INVALID_OPERATION(msg) throw Lib::InvalidOperationException(msg)
#define USER_ERROR(msg) throw Lib::UserErrorException(msg)

#endif // LIB_EXCEPTION_HPP
