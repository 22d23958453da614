// Lib/Assertion.hpp
//
// Debug assertions. In a build without NDEBUG (the sanitizer build that the tests
// run) a failed assertion prints the condition, the values compared, the file
// and the line on the standard error and aborts; in the release build every
// macro but ASSERTION_VIOLATION compiles to nothing and its arguments are not
// evaluated. ASSERTION_VIOLATION marks a place the program must never reach;
// in the release build reaching it is an internal error, reported as the other
// internal inconsistencies are (an InvalidOperationException naming the place,
// which ends the run with exit value 4), never a fall-through into whatever
// code follows.
//
//   ASS(cond)          cond holds
//   ASS_EQ(a, b)       a == b         ASS_NEQ(a, b)     a != b
//   ASS_L(a, b)        a < b          ASS_LE(a, b)      a <= b
//   ASS_G(a, b)        a > b          ASS_GE(a, b)      a >= b
//   ASS_REP(cond, x)   cond holds; on failure x is printed too
//   ASSERTION_VIOLATION  unconditional failure (unreachable code)
#ifndef LIB_ASSERTION_HPP
#define LIB_ASSERTION_HPP

#ifndef NDEBUG
#define TOLMARA_ASSERTIONS 1
#endif

namespace Lib {
namespace Assertion {

// The release build's ASSERTION_VIOLATION: throws Lib::InvalidOperationException
// "unreachable code reached at FILE:LINE", FILE below the source root.
[[noreturn, gnu::cold]] void unreachable(const char* file, int line);

} // namespace Assertion
} // namespace Lib

#if TOLMARA_ASSERTIONS

#include <iostream>

namespace Lib {
namespace Assertion {

// Prints the failed condition and its place, then aborts.
[[noreturn]] void violated(const char* file, int line, const char* cond);

// Prints the failed comparison with both values, then aborts.
template <typename A, typename B>
[[noreturn]] void violatedComparison(const char* file, int line, const char* cond,
                                     const char* aText, const A& a, const char* bText, const B& b)
{
  std::cerr << "Assertion violated at " << file << ":" << line << ": " << cond << "\n"
            << "  " << aText << " = " << a << "\n"
            << "  " << bText << " = " << b << std::endl;
  violated(file, line, nullptr);
}

template <typename A>
[[noreturn]] void violatedWith(const char* file, int line, const char* cond, const char* xText,
                               const A& x)
{
  std::cerr << "Assertion violated at " << file << ":" << line << ": " << cond << "\n"
            << "  " << xText << " = " << x << std::endl;
  violated(file, line, nullptr);
}

} // namespace Assertion
} // namespace Lib

#define ASS(cond)                                                                  \
  do {                                                                             \
    if (!(cond)) ::Lib::Assertion::violated(__FILE__, __LINE__, #cond);            \
  } while (0)

#define TOLMARA_ASS_CMP(a, op, b)                                                  \
  do {                                                                             \
    const auto& ass_a_ = (a);                                                      \
    const auto& ass_b_ = (b);                                                      \
    if (!(ass_a_ op ass_b_))                                                       \
      ::Lib::Assertion::violatedComparison(__FILE__, __LINE__, #a " " #op " " #b,  \
                                           #a, ass_a_, #b, ass_b_);                \
  } while (0)

#define ASS_EQ(a, b) TOLMARA_ASS_CMP(a, ==, b)
#define ASS_NEQ(a, b) TOLMARA_ASS_CMP(a, !=, b)
#define ASS_L(a, b) TOLMARA_ASS_CMP(a, <, b)
#define ASS_LE(a, b) TOLMARA_ASS_CMP(a, <=, b)
#define ASS_G(a, b) TOLMARA_ASS_CMP(a, >, b)
#define ASS_GE(a, b) TOLMARA_ASS_CMP(a, >=, b)
#define ASS_REP(cond, x)                                                           \
  do {                                                                             \
    if (!(cond)) ::Lib::Assertion::violatedWith(__FILE__, __LINE__, #cond, #x, (x)); \
  } while (0)
#define ASSERTION_VIOLATION ::Lib::Assertion::violated(__FILE__, __LINE__, "unreachable")

#else

#define ASS(cond) ((void)0)
#define ASS_EQ(a, b) ((void)0)
#define ASS_NEQ(a, b) ((void)0)
#define ASS_L(a, b) ((void)0)
#define ASS_LE(a, b) ((void)0)
#define ASS_G(a, b) ((void)0)
#define ASS_GE(a, b) ((void)0)
#define ASS_REP(cond, x) ((void)0)
#define ASSERTION_VIOLATION ::Lib::Assertion::unreachable(__FILE__, __LINE__)

#endif

#endif // LIB_ASSERTION_HPP
