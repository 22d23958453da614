// Small builders for term tests: symbols by name and arity in the global
// signature, variables, and shared terms and literals over them.
#ifndef TESTS_UNIT_KERNEL_TERMBUILDERS_HPP
#define TESTS_UNIT_KERNEL_TERMBUILDERS_HPP

#include <initializer_list>
#include <vector>

#include "Lib/Environment.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Term.hpp"

namespace TermBuilders {

using Kernel::Literal;
using Kernel::Term;
using Kernel::TermList;

inline unsigned fn(const char* name, unsigned arity)
{
  bool added;
  return Lib::env.signature->addFunction(name, arity, added);
}

inline unsigned pred(const char* name, unsigned arity)
{
  bool added;
  return Lib::env.signature->addPredicate(name, arity, added);
}

inline TermList X(unsigned n) { return TermList::makeVar(n); }
inline TermList S(unsigned n) { return TermList::makeSpecialVar(n); }

/** The term name(args...) built through Term::create. */
inline TermList t(const char* name, std::initializer_list<TermList> args = {})
{
  std::vector<TermList> a(args);
  return TermList(Term::create(fn(name, static_cast<unsigned>(a.size())), static_cast<unsigned>(a.size()), a.data()));
}

inline Literal* lit(const char* name, bool positive, std::initializer_list<TermList> args = {})
{
  std::vector<TermList> a(args);
  unsigned arity = static_cast<unsigned>(a.size());
  return Literal::create(pred(name, arity), arity, positive, false, a.data());
}

/** Gives function @b name of the given arity the type (argument sorts) -> result. */
inline void typeFunction(const char* name, std::initializer_list<unsigned> argSorts, unsigned result)
{
  std::vector<unsigned> a(argSorts);
  unsigned arity = static_cast<unsigned>(a.size());
  Lib::env.signature->functionSymbol(fn(name, arity))
      ->setType(Kernel::BaseType::makeType(arity, a.empty() ? nullptr : a.data(), result));
}

} // namespace TermBuilders

#endif // TESTS_UNIT_KERNEL_TERMBUILDERS_HPP
