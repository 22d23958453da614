// Small builders for the tests of substitutions, unification and matching:
// shared terms and literals over symbols of the global signature (added on
// first use, untyped symbols default to the individual sort), variables by
// number, and clauses of given literals.
#ifndef TESTS_UNIT_KERNEL_SUBSTITUTIONTESTTERMS_HPP
#define TESTS_UNIT_KERNEL_SUBSTITUTIONTESTTERMS_HPP

#include <initializer_list>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Unit.hpp"

#include "tests/unit/TestBuilders.hpp"

namespace SubstTest {

using Kernel::Clause;
using Kernel::Literal;
using Kernel::Term;
using Kernel::TermList;

inline TermList X(unsigned n) { return TermList::makeVar(n); }
inline TermList S(unsigned n) { return TermList::makeSpecialVar(n); }

inline unsigned fun(const char* name, unsigned arity)
{
  bool added;
  return Lib::env.signature->addFunction(name, arity, added);
}

inline unsigned pred(const char* name, unsigned arity)
{
  bool added;
  return Lib::env.signature->addPredicate(name, arity, added);
}

/** The shared term name(args...). */
inline TermList t(const char* name, std::initializer_list<TermList> args = {})
{
  std::vector<TermList> a(args);
  unsigned arity = static_cast<unsigned>(a.size());
  return TermList(Term::create(fun(name, arity), arity, a.data()));
}

/** The shared literal name(args...), negated when @b positive is false. */
inline Literal* lit(const char* name, std::initializer_list<TermList> args = {}, bool positive = true)
{
  std::vector<TermList> a(args);
  unsigned arity = static_cast<unsigned>(a.size());
  return Literal::create(pred(name, arity), arity, positive, false, a.data());
}

inline Literal* neg(const char* name, std::initializer_list<TermList> args = {}) { return lit(name, args, false); }

inline Literal* eq(TermList l, TermList r, bool positive = true)
{
  return Literal::createEquality(positive, l, r, Kernel::Sorts::SORT_INDIVIDUAL);
}

using TestBuilders::clause;

inline Lib::List<Literal*>* list(std::initializer_list<Literal*> lits)
{
  Lib::List<Literal*>* res = nullptr;
  std::vector<Literal*> v(lits);
  for (size_t i = v.size(); i > 0; i--) {
    res = Lib::List<Literal*>::push(v[i - 1], res);
  }
  return res;
}

} // namespace SubstTest

#endif
