// Shell/OptionProblemConstraints.hpp
//
// Conditions on a problem's Property, declared with the options: attached to an
// option they say for which problems setting it is of use (a failing one draws a
// warning once the problem is known); as guards they choose which list of random
// choices applies. Kept apart from Options.hpp so that only the option
// declarations and the checks see Shell::Property.
#ifndef SHELL_OPTION_PROBLEM_CONSTRAINTS_HPP
#define SHELL_OPTION_PROBLEM_CONSTRAINTS_HPP

#include "Lib/Stack.hpp"
#include "Lib/VString.hpp"
#include "Shell/Options.hpp"
#include "Shell/Property.hpp"

namespace Shell {

/** Holds when the category is (in-category set) or is not (clear) the stored one. */
class Options::CategoryCondition : public Options::OptionProblemConstraint
{
public:
  CategoryCondition(Property::Category c, bool has) : cat(c), hasCat(has) {}
  bool check(Property* p) override;
  vstring msg() override;

  Property::Category cat;
  bool hasCat;
};

class Options::UsesEquality : public Options::OptionProblemConstraint
{
public:
  bool check(Property* p) override;
  vstring msg() override;
};

class Options::HasNonUnits : public Options::OptionProblemConstraint
{
public:
  bool check(Property* p) override;
  vstring msg() override;
};

class Options::HasPredicates : public Options::OptionProblemConstraint
{
public:
  bool check(Property* p) override;
  vstring msg() override;
};

/** Holds when the atom count is above (greater set) or below (clear) the bound. */
class Options::AtomConstraint : public Options::OptionProblemConstraint
{
public:
  AtomConstraint(int bound, bool greater) : atoms(bound), greater(greater) {}
  bool check(Property* p) override;
  vstring msg() override;

  int atoms;
  bool greater;
};

/** Holds when the named option of the global options object has the value text. */
class Options::OptionHasValue : public Options::OptionProblemConstraint
{
public:
  OptionHasValue(vstring name, vstring value) : optionName(std::move(name)), value(std::move(value)) {}
  bool check(Property* p) override;
  vstring msg() override;

  vstring optionName;
  vstring value;
};

/** A conjunction (isAnd) or disjunction of the pushed members. */
class Options::ManyOptionProblemConstraints : public Options::OptionProblemConstraint
{
public:
  explicit ManyOptionProblemConstraints(bool isAnd) : isAnd(isAnd) {}
  bool check(Property* p) override;
  vstring msg() override;
  void add(OptionProblemConstraint* c) { cons.push(c); }

  Lib::Stack<OptionProblemConstraint*> cons;
  bool isAnd;
};

} // namespace Shell

#endif // SHELL_OPTION_PROBLEM_CONSTRAINTS_HPP
