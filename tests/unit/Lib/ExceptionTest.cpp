// Exceptions: the explanation each class writes, the messages built from error
// numbers, source positions relative to the source root, and the counter that
// counts an exception and its copies once.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "Lib/Exception.hpp"

using namespace Lib;

namespace {

// Takes the base by reference, so the cry of the actual class runs. The text returned includes the
// newline that cry writes at the end.
std::string cried(const Exception& e)
{
  std::ostringstream out;
  e.cry(out);
  return out.str();
}

} // namespace

TEST(ExceptionCry, EachClassExplainsItself)
{
  struct Case { std::string got; std::string expected; };
  for (auto c : std::initializer_list<Case>{
         {cried(Exception("plain")), "plain\n"},
         {cried(Exception(vstring("from vstring"))), "from vstring\n"},
         {cried(Exception("count", 42)), "count: 42\n"},
         {cried(UserErrorException("bad option")), "User error: bad option\n"},
         {cried(InvalidOperationException(vstring("no size"))), "Invalid operation: no size\n"},
         {cried(ValueNotFoundException()), "\n"},
         {cried(TimeLimitExceededException()), "The time limit exceeded\n"},
         {cried(NotImplementedException("Kernel/Term.cpp", 867)), "Not implemented at Kernel/Term.cpp:867\n"}}) {
    EXPECT_EQ(c.got, c.expected);
  }
}

TEST(ExceptionCry, SystemFailNamesTheErrorNumberAndItsText)
{
  SystemFailException e("Call to fork() function failed.", 11);
  // The system's text for an error number differs between platforms, so it is asked from strerror
  // and not written out.
  std::string message = std::string("Call to fork() function failed. error 11: ") + std::strerror(11);
  EXPECT_EQ(std::string(e.msg().c_str()), message);
  EXPECT_EQ(e.err, 11);
  EXPECT_EQ(cried(e), "System fail: " + message + "\n");
}

TEST(ExceptionCry, ThroughTheBaseTheSubclassSpeaks)
{
  try {
    // Caught by reference to the base below; a catch by value would slice the object and lose the
    // "User error" prefix.
    USER_ERROR("unknown option");
  } catch (Exception& e) {
    EXPECT_EQ(cried(e), "User error: unknown option\n");
  }
  try {
    INVALID_OPERATION("Unallowed write to pipe.");
  } catch (ThrowableBase&) {
    SUCCEED();
  }
}

TEST(ExceptionCry, NotImplementedGivesThePathBelowTheSourceRoot)
{
  int line = 0;
  try {
    // Both statements must stay on one line: the macro records the line it stands on, and that has
    // to equal the __LINE__ stored just before.
    line = __LINE__; NOT_IMPLEMENTED;
  } catch (NotImplementedException& e) {
    EXPECT_EQ(std::string(e.file), "tests/unit/Lib/ExceptionTest.cpp");
    EXPECT_EQ(e.line, line);
    EXPECT_EQ(cried(e), "Not implemented at tests/unit/Lib/ExceptionTest.cpp:" + std::to_string(line) + "\n");
    // Leaves the test on success, so that FAIL below is reached only when nothing was thrown.
    return;
  }
  FAIL() << "nothing thrown";
}

TEST(ExceptionCounter, AnExceptionAndItsCopiesCountOnce)
{
  // The counter is static and shared by all exceptions, so the checks are made relative to its
  // value at the start.
  int before = Exception::s_exceptionCounter;
  {
    Exception* outer = nullptr;
    try {
      throw UserErrorException("x");
    } catch (UserErrorException& thrown) {
      // A copy, as a catch by value makes.
      UserErrorException e(thrown);
      EXPECT_EQ(Exception::s_exceptionCounter, before + 1);
      // A third object for the same exception, beside the thrown one and its copy e; the counter
      // stays at before + 1.
      outer = new UserErrorException(e);
      EXPECT_EQ(Exception::s_exceptionCounter, before + 1);
    }
    // The thrown object and the caught copy are gone; the heap copy is left.
    EXPECT_EQ(Exception::s_exceptionCounter, before + 1);
    EXPECT_EQ(cried(*outer), "User error: x\n");
    // The last copy goes here, and only now does the counter fall back.
    delete outer;
  }
  EXPECT_EQ(Exception::s_exceptionCounter, before);
}

TEST(ExceptionCounter, CopiesLeaveTheRingInAnyOrder)
{
  int before = Exception::s_exceptionCounter;
  auto* a = new Exception("a");
  auto* b = new Exception(*a);
  auto* c = new Exception(*b);
  Exception other("other");
  // a, b and c form one ring and count once; other is an exception of its own, which makes two.
  EXPECT_EQ(Exception::s_exceptionCounter, before + 2);
  // First the middle copy goes, then the original. c alone still keeps their exception counted.
  delete b;
  delete a;
  EXPECT_EQ(Exception::s_exceptionCounter, before + 2);
  // Assignment moves c from a's ring into other's.
  *c = other;
  // c was the last member of its old ring, so that exception is no longer counted; in its new ring
  // it is only a further copy of other.
  EXPECT_EQ(Exception::s_exceptionCounter, before + 1);
  EXPECT_EQ(cried(*c), "other\n");
  // other is still alive, so deleting its copy does not change the counter.
  delete c;
  EXPECT_EQ(Exception::s_exceptionCounter, before + 1);
}
