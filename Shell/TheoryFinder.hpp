// Shell/TheoryFinder.hpp
//
// Recognition of well-known axioms among the units of a problem: algebraic
// laws, combinators, set extensionality and subset definitions, list
// constructors, condensed detachment and two field-theory clauses. Some of
// them set bits of the problem's Shell::Property, which the portfolio modes
// read when they choose a schedule.
//
// Every axiom is a small byte-code program run by one interpreter, matchCode,
// against a literal, a clause or a formula. The interpreter backtracks over
// the orientations of equations and equivalences and over the choice of
// clause literals; its whole state is fixed-size local storage, so a match
// allocates nothing.
#ifndef SHELL_THEORYFINDER_HPP
#define SHELL_THEORYFINDER_HPP

#include "Lib/Allocator.hpp"

namespace Lib {
template<typename T> class List;
}
namespace Kernel {
class Unit;
class Clause;
class Formula;
class Literal;
}

namespace Shell {

class Property;

class TheoryFinder
{
public:
  /** Opcodes of the matching programs. */
  enum Instruction : unsigned char {
    NEW_VAR = 0,
    OLD_VAR = 1,
    NEW_FUNCTION = 2,
    OLD_FUNCTION = 3,
    DISJUNCTION = 5,
    IMPLICATION = 6,
    EQUIVALENCE = 8,
    UNIVERSAL = 10,
    EQUALITY = 12,
    POSITIVE_ATOM = 13,
    NEW_FUNCTION_LAST = 17,
    OLD_FUNCTION_LAST = 18,
    OLD_VAR_LAST = 19,
    POSITIVE_LITERAL = 20,
    NEGATIVE_LITERAL = 21,
    CLAUSE_START = 22,
    NEW_PREDICATE = 23,
    OLD_PREDICATE = 24,
    SUCCESS = 25
  };

  /** Searches @b units; recognised axioms set bits of @b property (which may be null). */
  TheoryFinder(const Lib::List<Kernel::Unit*>* units, Property* property);
  ~TheoryFinder() {}

  TheoryFinder(const TheoryFinder&) = delete;
  TheoryFinder& operator=(const TheoryFinder&) = delete;

  /** Tests every unit, sets property bits and returns the number of units recognised. */
  int search();

  /** Runs @b code against @b object (a literal, clause or formula); true when it reaches SUCCESS. */
  static bool matchCode(const void* object, const unsigned char* code);
  /** The same; a successful match or-s @b bits into the property's bits. */
  bool matchCode(const void* object, const unsigned char* code, unsigned long long bits);

  bool matchAll(const Kernel::Literal* lit);
  bool matchAll(const Kernel::Clause* clause);
  bool matchAll(const Kernel::Formula* formula);
  bool matchAll(const Kernel::Unit* unit);

  /** Array, set or subset extensionality clauses (the extensionality container's test). */
  static bool matchKnownExtensionality(const Kernel::Clause* clause);

  // Literal patterns (equations).
  bool matchC(const Kernel::Literal* lit);
  bool matchA(const Kernel::Literal* lit);
  bool matchIdempotence(const Kernel::Literal* lit);
  bool matchLeftInverse(const Kernel::Literal* lit);
  bool matchRightInverse(const Kernel::Literal* lit);
  bool matchLeftIdentity(const Kernel::Literal* lit);
  bool matchRightIdentity(const Kernel::Literal* lit);
  bool matchLeftDistributivity(const Kernel::Literal* lit);
  bool matchRightDistributivity(const Kernel::Literal* lit);
  bool matchAssociator(const Kernel::Literal* lit);
  bool matchCommutator(const Kernel::Literal* lit);
  bool matchAbsorption(const Kernel::Literal* lit);
  bool matchAlternative(const Kernel::Literal* lit);
  bool matchRobbins(const Kernel::Literal* lit);
  bool matchCombinatorS(const Kernel::Literal* lit);
  bool matchCombinatorB(const Kernel::Literal* lit);
  bool matchCombinatorT(const Kernel::Literal* lit);
  bool matchCombinatorO(const Kernel::Literal* lit);
  bool matchCombinatorQ(const Kernel::Literal* lit);

  // Clause patterns.
  bool matchSubset(const Kernel::Clause* clause);
  bool matchExtensionality(const Kernel::Clause* clause);
  bool matchCondensedDetachment1(const Kernel::Clause* clause);
  bool matchCondensedDetachment2(const Kernel::Clause* clause);
  bool matchFLD1(const Kernel::Clause* clause);
  bool matchFLD2(const Kernel::Clause* clause);

  // Formula patterns (after the leading universal quantifiers).
  bool matchSubset(const Kernel::Formula* formula);
  bool matchExtensionality(const Kernel::Formula* formula);
  bool matchListConstructors(const Kernel::Formula* formula);

private:
  const Lib::List<Kernel::Unit*>* _units;
  Property* _property;
};

} // namespace Shell

#endif // SHELL_THEORYFINDER_HPP
