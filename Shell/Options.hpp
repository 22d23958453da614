// Shell/Options.hpp
//
// The prover's configuration object. Every option is a typed option value held by
// value as a member, so reading one on a hot path is an inline load through a
// getter (env.options->selection()); nothing there is virtual or allocates. The
// options are the rows of Shell/OptionDeclarations.inc, from which the members,
// the getters and the declarations of Shell/OptionsInit.cpp come; this header
// is the framework around them.
//
// Around the values sits the machinery that works on them by name: a long-name
// and a short-name table (every walk over "all options" is a walk over the
// long-name table, in its slot order), assignment from text, option lists,
// strategy strings, random strategies, the help output, value constraints between
// options and problem constraints against a problem's Property. Constraint,
// guard and choice-list objects are made while an options object declares its
// options (init) and are shared through plain pointers; the object that declared
// them owns them and releases them when it is destroyed.
//
// Enumerations hold the position of their value name in the option's list of
// names, so the numbers the rest of the prover tests are those positions.
#ifndef SHELL_OPTIONS_HPP
#define SHELL_OPTIONS_HPP

#include <cstdlib>
#include <initializer_list>
#include <ostream>
#include <type_traits>
#include <utility>

#include "Lib/Allocator.hpp"
#include "Lib/Comparison.hpp"
#include "Lib/DArray.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Hash.hpp"
#include "Lib/Int.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VString.hpp"
#include "Lib/VirtualIterator.hpp"

namespace Kernel {
class Problem;
}

namespace Shell {

class Property;

class Options
{
public:
  USE_ALLOCATOR(Options);

  /** Help groups; the help output lists them from GLOBAL down to UNUSED. */
  enum class OptionTag : unsigned {
    UNUSED,
    OTHER,
    DEVELOPMENT,
    OUTPUT,
    INST_GEN,
    SAT,
    AVATAR,
    INFERENCES,
    LRS,
    SATURATION,
    PREPROCESSING,
    INPUT,
    HELP,
    GLOBAL
  };

  // The option enumerations (Shell/OptionChoices.inc). Value i is named by the
  // i-th name of choiceNames<E>().
#define OPTION_CHOICES(E, ...) enum class E : unsigned { __VA_ARGS__ };
#define OPTION_CHOICES_NAMED(E, names, ...) enum class E : unsigned { __VA_ARGS__ };
#include "Shell/OptionChoices.inc"
#undef OPTION_CHOICES
#undef OPTION_CHOICES_NAMED

  /**
   * Base of the objects the declarations allocate: constraints, guards, paired
   * constraints and random-choice lists. One made while an options object runs
   * init belongs to that object and is released with it; one made elsewhere is
   * its maker's.
   */
  class OwnedObject
  {
  public:
    OwnedObject()
    {
      if (s_declaring) {
        s_declaring->push(this);
      }
    }
    OwnedObject(const OwnedObject&) = delete;
    OwnedObject& operator=(const OwnedObject&) = delete;
    virtual ~OwnedObject() {}
  };

  /** The value names of one enumeration, in value order. */
  class OptionChoiceValues
  {
  public:
    OptionChoiceValues() {}
    OptionChoiceValues(std::initializer_list<vstring> names)
    {
      for (const vstring& n : names) {
        _names.push(n);
      }
    }

    /**
     * The names of the list "A, B_C, ..." of @b items (comma-separated), in
     * lower case when @b lowerCase (a row of Shell/OptionChoices.inc).
     */
    static OptionChoiceValues fromList(const char* items, bool lowerCase);

    /** The position of @b value (compared exactly), or -1. */
    int find(vstring value) const;
    size_t length() const { return _names.size(); }
    const vstring& operator[](size_t i) const { return _names[i]; }

  private:
    Lib::Stack<vstring> _names;
  };

  /** The value names of enumeration E (specialised for each of the 44). */
  template<typename E> static OptionChoiceValues choiceNames();

  template<typename T> class OptionValue;
  template<typename T> class OptionValueConstraint;
  template<typename T> class WrappedConstraint;
  class OptionProblemConstraint;

  /**
   * What every option has whatever its type. Option values are members of one
   * Options object and never move; they are destroyed as their own class, so
   * the destructor is not virtual.
   */
  class AbstractOptionValue
  {
  public:
    AbstractOptionValue()
      : experimental(false), isSet(false), shouldCopy(true), tag(OptionTag::GLOBAL) {}
    AbstractOptionValue(vstring l, vstring s)
      : longName(std::move(l)), shortName(std::move(s)), experimental(false), isSet(false),
        shouldCopy(true), tag(OptionTag::GLOBAL) {}
    AbstractOptionValue(const AbstractOptionValue&) = delete;
    /** Copies names, help fields and flags; shares the other's random-choice lists. */
    AbstractOptionValue& operator=(const AbstractOptionValue& other);

    /** Reads @b value as a value of the option's type; false when it is none. */
    virtual bool setValue(const vstring& value) = 0;
    virtual bool randomize(Property* property) = 0;
    virtual bool checkConstraints() = 0;
    virtual bool checkProblemConstraints(Property* property) = 0;
    virtual vstring getStringOfActual() const = 0;
    virtual bool isDefault() const = 0;
    /**
     * Whether the text is a value of the option's syntax that no run can use.
     * Such a value is reported wherever it is given, also in the lists that
     * pass other refused values over (option lists, strategy strings).
     */
    virtual bool isUnusableValue(const vstring&) const { return false; }
    /** The help entry; this base writes the name line and the description. */
    virtual void output(std::ostream& out) const;

    /** Assigns from text and marks the option as set when that succeeds. */
    bool set(const vstring& value)
    {
      bool ok = setValue(value);
      if (ok) {
        isSet = true;
      }
      return ok;
    }

    void setRandomChoices(std::initializer_list<vstring> choices);
    void setRandomChoices(OptionProblemConstraint* guard, std::initializer_list<vstring> choices);
    /** A new list of the texts (owned as the declarations' objects are). */
    static Lib::DArray<vstring>* toArray(std::initializer_list<vstring> list);

    typedef std::pair<OptionProblemConstraint*, Lib::DArray<vstring>*> RandEntry;

    vstring longName;
    vstring shortName;
    vstring description;
    bool experimental;
    bool isSet;
    bool shouldCopy;
    OptionTag tag;
    Lib::Stack<Mode> supportedModes;
    Lib::Stack<RandEntry> randChoices;

  protected:
    ~AbstractOptionValue() {}
  };

  // Reactions to broken constraints, read from the global options object.
  enum class ConstraintReaction { THROW, FORCE, FAIL, WARN };
  static ConstraintReaction brokenConstraintReaction(bool hard);
  [[noreturn]] static void throwBrokenConstraint(const char* prefix, const vstring& msg);
  static void printConstraintLine(const char* prefix, const vstring& msg);
  static bool reportProblemConstraintFailure(const vstring& longName, const vstring& msg);
  static RandomStrategy globalRandomStrategy();

  /** A typed option value: default, actual value and constraints. */
  template<typename T>
  class OptionValue : public AbstractOptionValue
  {
  public:
    typedef T ValueType;

    OptionValue() : defaultValue(), actualValue() {}
    OptionValue(vstring l, vstring s, T def)
      : AbstractOptionValue(std::move(l), std::move(s)), defaultValue(def), actualValue(def) {}

    /**
     * Takes the names, flags, values and constraint lists of a freshly declared
     * option; texts are swapped, the other's constraint lists are left in place.
     */
    OptionValue& operator=(OptionValue&& other)
    {
      AbstractOptionValue::operator=(other);
      if constexpr (std::is_same<T, vstring>::value) {
        std::swap(defaultValue, other.defaultValue);
        std::swap(actualValue, other.actualValue);
      } else {
        defaultValue = other.defaultValue;
        actualValue = other.actualValue;
      }
      valueConstraints = other.valueConstraints;
      problemConstraints = other.problemConstraints;
      return *this;
    }

    bool randomize(Property* property) override;
    bool checkConstraints() override;
    bool checkProblemConstraints(Property* property) override;
    vstring getStringOfActual() const override { return getStringOfValue(actualValue); }
    bool isDefault() const override { return actualValue == defaultValue; }
    void output(std::ostream& out) const override
    {
      AbstractOptionValue::output(out);
      out << "\tdefault: " << getStringOfValue(defaultValue) << std::endl;
    }

    virtual vstring getStringOfValue(T value) const = 0;
    /** A new constraint that holds while the option is away from its default. */
    virtual OptionValueConstraint<T>* getNotDefault();

    // Used by the declarations.
    void addConstraint(OptionValueConstraint<T>* c) { valueConstraints.push(c); }
    void addHardConstraint(OptionValueConstraint<T>* c)
    {
      c->setHard();
      valueConstraints.push(c);
    }
    void addProblemConstraint(OptionProblemConstraint* c) { problemConstraints.push(c); }
    /** This option paired with @b c, to be tested from another option. */
    WrappedConstraint<T>* is(OptionValueConstraint<T>* c) { return new WrappedConstraint<T>(this, c); }
    /** While this option is not at its default, the paired constraint must hold. */
    template<typename S> void reliesOn(WrappedConstraint<S>* wrapped);
    /** While this option is not at its default, @b c must hold. */
    void reliesOn(OptionValueConstraint<T>* c);

    T defaultValue;
    T actualValue;
    Lib::Stack<OptionValueConstraint<T>*> valueConstraints;
    Lib::Stack<OptionProblemConstraint*> problemConstraints;
  };

  // ---- Scalar option values ----

  class BoolOptionValue : public OptionValue<bool>
  {
  public:
    BoolOptionValue() {}
    BoolOptionValue(vstring l, vstring s, bool def) : OptionValue<bool>(std::move(l), std::move(s), def) {}
    bool setValue(const vstring& value) override;
    vstring getStringOfValue(bool value) const override { return value ? "on" : "off"; }
  };

  class IntOptionValue : public OptionValue<int>
  {
  public:
    IntOptionValue() {}
    IntOptionValue(vstring l, vstring s, int def) : OptionValue<int>(std::move(l), std::move(s), def) {}
    bool setValue(const vstring& value) override;
    vstring getStringOfValue(int value) const override { return Lib::Int::toString(value); }
  };

  class UnsignedOptionValue : public OptionValue<unsigned>
  {
  public:
    UnsignedOptionValue() {}
    UnsignedOptionValue(vstring l, vstring s, unsigned def)
      : OptionValue<unsigned>(std::move(l), std::move(s), def) {}
    bool setValue(const vstring& value) override;
    vstring getStringOfValue(unsigned value) const override { return Lib::Int::toString(value); }
  };

  class LongOptionValue : public OptionValue<long>
  {
  public:
    LongOptionValue() {}
    LongOptionValue(vstring l, vstring s, long def) : OptionValue<long>(std::move(l), std::move(s), def) {}
    bool setValue(const vstring& value) override;
    vstring getStringOfValue(long value) const override { return Lib::Int::toString(value); }
  };

  class FloatOptionValue : public OptionValue<float>
  {
  public:
    FloatOptionValue() {}
    FloatOptionValue(vstring l, vstring s, float def) : OptionValue<float>(std::move(l), std::move(s), def) {}
    bool setValue(const vstring& value) override;
    vstring getStringOfValue(float value) const override
    {
      return Lib::Int::toString(static_cast<double>(value));
    }
  };

  class StringOptionValue : public OptionValue<vstring>
  {
  public:
    StringOptionValue() {}
    StringOptionValue(vstring l, vstring s, vstring def)
      : OptionValue<vstring>(std::move(l), std::move(s), std::move(def)) {}
    bool setValue(const vstring& value) override;
    vstring getStringOfValue(vstring value) const override
    {
      return value.empty() ? vstring("<empty>") : value;
    }
  };

  /** A literal selection number: ±{0..4, 10, 11, 1002..1004, 1010, 1011}. */
  class SelectionOptionValue : public OptionValue<int>
  {
  public:
    SelectionOptionValue() {}
    SelectionOptionValue(vstring l, vstring s, int def) : OptionValue<int>(std::move(l), std::move(s), def) {}
    bool setValue(const vstring& value) override;
    void output(std::ostream& out) const override;
    vstring getStringOfValue(int value) const override { return Lib::Int::toString(value); }
    static bool isValidSelection(int number);
  };

  /** A time limit in deciseconds, read as seconds or with a unit letter d, s, m, h, D. */
  class TimeLimitOptionValue : public OptionValue<int>
  {
  public:
    TimeLimitOptionValue() {}
    TimeLimitOptionValue(vstring l, vstring s, float def)
      : OptionValue<int>(std::move(l), std::move(s), static_cast<int>(def)) {}
    bool setValue(const vstring& value) override;
    void output(std::ostream& out) const override;
    vstring getStringOfValue(int value) const override { return Lib::Int::toString(value) + "d"; }
  };

  /**
   * Two numbers with a separator; the left one is the base's value. A ratio
   * shares clauses or steps out between two kinds, so neither number may be
   * negative and not both may be 0: two shares of 0 give neither kind its part
   * (the age/weight queues would hold no clause at all), and a negative share
   * makes the running balance of the loop that shares out grow without bound
   * until it overflows.
   */
  class RatioOptionValue : public OptionValue<int>
  {
  public:
    RatioOptionValue() : separator(':'), defaultRightValue(0), actualRightValue(0) {}
    RatioOptionValue(vstring l, vstring s, int def, int defRight, char sep = ':')
      : OptionValue<int>(std::move(l), std::move(s), def), separator(sep),
        defaultRightValue(defRight), actualRightValue(defRight) {}
    bool setValue(const vstring& value) override { return readRatio(value.c_str(), separator); }
    /**
     * Reads "left<sep>right", or "right" alone with left 1; refuses a negative
     * number and both 0. Nothing changes on a refusal.
     */
    bool readRatio(const char* value, char sep);
    /** Whether @b value reads as two numbers with @b sep that are no ratio: one negative, or both 0. */
    static bool isUnusableRatio(const char* value, char sep);
    bool isUnusableValue(const vstring& value) const override { return isUnusableRatio(value.c_str(), separator); }
    vstring getStringOfActual() const override;
    bool isDefault() const override
    {
      return actualValue == defaultValue && actualRightValue == defaultRightValue;
    }
    void output(std::ostream& out) const override;
    vstring getStringOfValue(int value) const override { return Lib::Int::toString(value); }
    OptionValueConstraint<int>* getNotDefault() override;

    char separator;
    int defaultRightValue;
    int actualRightValue;
  };

  /** A coefficient above zero, kept also as the fraction numerator/denominator. */
  class NonGoalWeightOptionValue : public OptionValue<float>
  {
  public:
    NonGoalWeightOptionValue() : numerator(1), denominator(1) {}
    NonGoalWeightOptionValue(vstring l, vstring s, float def)
      : OptionValue<float>(std::move(l), std::move(s), def), numerator(1), denominator(1) {}
    bool setValue(const vstring& value) override;
    vstring getStringOfValue(float value) const override
    {
      return Lib::Int::toString(static_cast<double>(value));
    }

    int numerator;
    int denominator;
  };

  /** The problem file; setting it also sets the parent's problem_name. */
  class InputFileOptionValue : public OptionValue<vstring>
  {
  public:
    InputFileOptionValue() : parent(nullptr) {}
    InputFileOptionValue(vstring l, vstring s, vstring def, Options* p)
      : OptionValue<vstring>(std::move(l), std::move(s), std::move(def)), parent(p) {}
    bool setValue(const vstring& value) override;
    void output(std::ostream& out) const override;
    vstring getStringOfValue(vstring value) const override { return value; }

    Options* parent;
  };

  /** Decodes a strategy string into the parent; keeps no text of its own. */
  class DecodeOptionValue : public OptionValue<vstring>
  {
  public:
    DecodeOptionValue() : parent(nullptr) { shouldCopy = false; }
    DecodeOptionValue(vstring l, vstring s, Options* p)
      : OptionValue<vstring>(std::move(l), std::move(s), vstring()), parent(p)
    {
      shouldCopy = false;
    }
    bool setValue(const vstring& value) override;
    vstring getStringOfValue(vstring value) const override { return value; }

    Options* parent;
  };

  /** An option over enumeration T, read and printed by the names of its values. */
  template<typename T>
  class ChoiceOptionValue : public OptionValue<T>
  {
  public:
    ChoiceOptionValue() {}
    ChoiceOptionValue(vstring l, vstring s, T def, OptionChoiceValues c)
      : OptionValue<T>(std::move(l), std::move(s), def), choices(std::move(c)) {}
    ChoiceOptionValue(vstring l, vstring s, T def)
      : OptionValue<T>(std::move(l), std::move(s), def), choices(choiceNames<T>()) {}

    bool setValue(const vstring& value) override
    {
      int pos = choices.find(value);
      if (pos < 0) {
        return false;
      }
      this->actualValue = static_cast<T>(pos);
      return true;
    }
    void output(std::ostream& out) const override
    {
      AbstractOptionValue::output(out);
      outputChoiceDefault(out, getStringOfValue(this->defaultValue), choices);
    }
    vstring getStringOfValue(T value) const override { return choices[static_cast<size_t>(value)]; }

    OptionChoiceValues choices;
  };

  /** Holds one random-choice list, so that its options object can release it. */
  class ChoiceArray : public OwnedObject
  {
  public:
    USE_ALLOCATOR(ChoiceArray);
    explicit ChoiceArray(size_t size) : array(size) {}
    Lib::DArray<vstring> array;
  };

  static void outputChoiceDefault(std::ostream& out, const vstring& def, const OptionChoiceValues& choices);

  // ---- Value constraints ----

  /** A test of an option's actual value, with a one-line description. */
  template<typename T>
  class OptionValueConstraint : public OwnedObject
  {
  public:
    USE_ALLOCATOR(OptionValueConstraint);
    OptionValueConstraint() : hard(false) {}
    virtual bool check(OptionValue<T>* value) = 0;
    virtual void check() {}
    virtual vstring msg(OptionValue<T>* value) = 0;
    virtual vstring msg() { return vstring(); }
    /** Asks the constraint to repair @b value; no constraint of the system can. */
    virtual bool force(OptionValue<T>*) { return false; }

    void setHard() { hard = true; }
    bool isHard() const { return hard; }

    bool hard;
  };

  template<typename T>
  class Equal : public OptionValueConstraint<T>
  {
  public:
    explicit Equal(T v) : value(v) {}
    using OptionValueConstraint<T>::check;
    using OptionValueConstraint<T>::msg;
    bool check(OptionValue<T>* opt) override { return opt->actualValue == value; }
    vstring msg(OptionValue<T>* opt) override
    {
      return opt->longName + "(" + opt->getStringOfActual() + ") is equal to " + opt->getStringOfValue(value);
    }
    T value;
  };

  template<typename T>
  class NotEqual : public OptionValueConstraint<T>
  {
  public:
    explicit NotEqual(T v) : value(v) {}
    using OptionValueConstraint<T>::check;
    using OptionValueConstraint<T>::msg;
    bool check(OptionValue<T>* opt) override { return opt->actualValue != value; }
    vstring msg(OptionValue<T>* opt) override
    {
      return opt->longName + "(" + opt->getStringOfActual() + ") is not equal to " +
             opt->getStringOfValue(value);
    }
    T value;
  };

  template<typename T>
  class LessThan : public OptionValueConstraint<T>
  {
  public:
    LessThan(T v, bool orEq) : value(v), orEqual(orEq) {}
    using OptionValueConstraint<T>::check;
    using OptionValueConstraint<T>::msg;
    bool check(OptionValue<T>* opt) override
    {
      return opt->actualValue < value || (orEqual && opt->actualValue == value);
    }
    vstring msg(OptionValue<T>* opt) override
    {
      return opt->longName + "(" + opt->getStringOfActual() +
             (orEqual ? ") is less than or equal to " : ") is less than ") + opt->getStringOfValue(value);
    }
    T value;
    bool orEqual;
  };

  template<typename T>
  class GreaterThan : public OptionValueConstraint<T>
  {
  public:
    GreaterThan(T v, bool orEq) : value(v), orEqual(orEq) {}
    using OptionValueConstraint<T>::check;
    using OptionValueConstraint<T>::msg;
    bool check(OptionValue<T>* opt) override
    {
      return opt->actualValue > value || (orEqual && opt->actualValue == value);
    }
    vstring msg(OptionValue<T>* opt) override
    {
      return opt->longName + "(" + opt->getStringOfActual() +
             (orEqual ? ") is greater than or equal to " : ") is greater than ") + opt->getStringOfValue(value);
    }
    T value;
    bool orEqual;
  };

  template<typename T>
  class NotDefaultConstraint : public OptionValueConstraint<T>
  {
  public:
    NotDefaultConstraint() {}
    using OptionValueConstraint<T>::check;
    using OptionValueConstraint<T>::msg;
    bool check(OptionValue<T>* opt) override { return !(opt->defaultValue == opt->actualValue); }
    vstring msg(OptionValue<T>* opt) override
    {
      return opt->longName + "(" + opt->getStringOfActual() + ") is not default(" +
             opt->getStringOfValue(opt->defaultValue) + ")";
    }
  };

  /** Holds while either number of a ratio option differs from its default. */
  class NotDefaultRatioConstraint : public OptionValueConstraint<int>
  {
  public:
    NotDefaultRatioConstraint() {}
    using OptionValueConstraint<int>::check;
    using OptionValueConstraint<int>::msg;
    bool check(OptionValue<int>* opt) override;
    vstring msg(OptionValue<int>* opt) override;
  };

  template<typename T>
  static OptionValueConstraint<T>* equal(T value) { return new Equal<T>(value); }
  template<typename T>
  static OptionValueConstraint<T>* notEqual(T value) { return new NotEqual<T>(value); }

  // ---- Conditional and cross-option constraints ----

  template<typename T>
  class IfThenConstraint : public OptionValueConstraint<T>
  {
  public:
    IfThenConstraint(OptionValueConstraint<T>* ifC, OptionValueConstraint<T>* thenC)
      : ifConstraint(ifC), thenConstraint(thenC) {}
    using OptionValueConstraint<T>::check;
    using OptionValueConstraint<T>::msg;
    bool check(OptionValue<T>* opt) override
    {
      return !ifConstraint->check(opt) || thenConstraint->check(opt);
    }
    vstring msg(OptionValue<T>* opt) override
    {
      return "if " + ifConstraint->msg(opt) + " then " + thenConstraint->msg(opt);
    }
    OptionValueConstraint<T>* ifConstraint;
    OptionValueConstraint<T>* thenConstraint;
  };

  template<typename T>
  class OrWrapper : public OptionValueConstraint<T>
  {
  public:
    OrWrapper(OptionValueConstraint<T>* a, OptionValueConstraint<T>* b) : first(a), second(b) {}
    using OptionValueConstraint<T>::check;
    using OptionValueConstraint<T>::msg;
    bool check(OptionValue<T>* opt) override { return first->check(opt) || second->check(opt); }
    vstring msg(OptionValue<T>* opt) override { return first->msg(opt) + " or " + second->msg(opt); }
    OptionValueConstraint<T>* first;
    OptionValueConstraint<T>* second;
  };

  template<typename T>
  class AndWrapper : public OptionValueConstraint<T>
  {
  public:
    AndWrapper(OptionValueConstraint<T>* a, OptionValueConstraint<T>* b) : first(a), second(b) {}
    using OptionValueConstraint<T>::check;
    using OptionValueConstraint<T>::msg;
    bool check(OptionValue<T>* opt) override { return first->check(opt) && second->check(opt); }
    vstring msg(OptionValue<T>* opt) override { return first->msg(opt) + " and " + second->msg(opt); }
    OptionValueConstraint<T>* first;
    OptionValueConstraint<T>* second;
  };

  template<typename T, typename S> class UnWrappedConstraint;

  /** A constraint paired with the option value it tests. */
  template<typename S>
  class WrappedConstraint : public OwnedObject
  {
  public:
    USE_ALLOCATOR(WrappedConstraint);
    WrappedConstraint(OptionValue<S>* o, OptionValueConstraint<S>* c) : option(o), constraint(c) {}

    /** A constraint over T that holds when this or @b other holds. */
    template<typename T, typename R>
    OptionValueConstraint<T>* Or(WrappedConstraint<R>* other)
    {
      OptionValueConstraint<T>* a = new UnWrappedConstraint<T, S>(this);
      OptionValueConstraint<T>* b = new UnWrappedConstraint<T, R>(other);
      return new OrWrapper<T>(a, b);
    }

    OptionValue<S>* option;
    OptionValueConstraint<S>* constraint;
  };

  /** A constraint over T that ignores its option and tests the paired one. */
  template<typename T, typename S>
  class UnWrappedConstraint : public OptionValueConstraint<T>
  {
  public:
    explicit UnWrappedConstraint(WrappedConstraint<S>* w) : wrapped(w) {}
    using OptionValueConstraint<T>::check;
    using OptionValueConstraint<T>::msg;
    bool check(OptionValue<T>*) override { return wrapped->constraint->check(wrapped->option); }
    vstring msg(OptionValue<T>*) override { return wrapped->constraint->msg(wrapped->option); }
    WrappedConstraint<S>* wrapped;
  };

  // ---- Problem constraints ----

  /** A condition on the problem's Property (classes in Shell/OptionProblemConstraints.hpp). */
  class OptionProblemConstraint : public OwnedObject
  {
  public:
    USE_ALLOCATOR(OptionProblemConstraint);
    virtual bool check(Property* property) = 0;
    virtual vstring msg() = 0;
  };

  class CategoryCondition;
  class UsesEquality;
  class HasNonUnits;
  class HasPredicates;
  class AtomConstraint;
  class OptionHasValue;
  class ManyOptionProblemConstraints;

  static OptionProblemConstraint* isRandOn();
  static OptionProblemConstraint* isRandSat();
  static OptionProblemConstraint* saNotInstGen();
  static OptionProblemConstraint* isBfnt();
  static OptionProblemConstraint* And(OptionProblemConstraint* a, OptionProblemConstraint* b);
  static OptionProblemConstraint* And(OptionProblemConstraint* a, OptionProblemConstraint* b,
                                      OptionProblemConstraint* c);
  static OptionProblemConstraint* Or(OptionProblemConstraint* a, OptionProblemConstraint* b,
                                     OptionProblemConstraint* c);

  /** Orders option values by long name, for the help listing. */
  struct AbstractOptionValueCompatator
  {
    Lib::Comparison compare(AbstractOptionValue* a, AbstractOptionValue* b);
  };

  /** The long-name and short-name tables of the registered options. */
  class LookupWrapper
  {
  public:
    void insert(AbstractOptionValue* option);
    /** Throws Lib::ValueNotFoundException when no option has the name. */
    AbstractOptionValue* findLong(const vstring& longName) const;
    AbstractOptionValue* findShort(const vstring& shortName) const;
    /** Every registered option once, in the long-name table's slot order. */
    Lib::VirtualIterator<AbstractOptionValue*> values() const { return _longMap.range(); }

  private:
    Lib::DHMap<vstring, AbstractOptionValue*, Lib::Hash, Lib::Hash> _longMap;
    Lib::DHMap<vstring, AbstractOptionValue*, Lib::Hash, Lib::Hash> _shortMap;
  };

  Options();
  Options(const Options& other);
  Options& operator=(const Options& other);
  ~Options();

  void copyValuesFrom(const Options& other);
  /** By long name, else by short name; null when no option has the name. */
  AbstractOptionValue* getOptionValueByName(vstring name) const;

  // Assignment by name, with user errors for unknown names and refused values.
  void set(const char* name, const char* value);
  void set(const vstring& name, const vstring& value);
  void setShort(const char* name, const char* value);
  Lib::Stack<vstring> getSimilarOptionNames(vstring name, bool shortNames) const;
  /** The user error for @b value refused by the option named @b name, as written (@b shortName: a short name). */
  [[noreturn]] static void throwInvalidValue(const vstring& name, const vstring& value, bool shortName);

  /** Pairs name=value separated by ":"; assigns them, or (assign false) rejects held values. */
  void readOptionsString(vstring optionsString, bool assign);
  void setForcedOptionValues();

  /** The path to open for a TPTP include of @b relativeName. */
  vstring includeFileName(const vstring& relativeName) const;

  bool checkGlobalOptionConstraints(bool failEarly = false);
  bool checkProblemOptionConstraints(Property* property, bool failEarly = false);

  void readFromEncodedOptions(vstring strategy);
  vstring generateEncodedOptions() const;

  void randomizeStrategy(Property* property);

  /** Writes the help that explain_option, help, show_options ask for. */
  void output(std::ostream& out) const;

  bool complete(const Kernel::Problem& problem) const;
  bool completeForNNE() const;

  /** What the getter of an option of value class V returns: its value, a string by const reference. */
  template<typename V>
  using OptionRead = typename std::conditional<std::is_same<typename V::ValueType, vstring>::value, const vstring&,
                                               typename V::ValueType>::type;

  // ---- Getters and setters ----
  // One getter per option of the list, named after its row; setters write the
  // value directly (not marking the option as set) unless their comment says
  // otherwise.
#define OPTION(id, access, Class, ...) SHELL_OPTION_GETTERS_##access(id, Class)
#define SHELL_OPTION_GETTERS_GET(id, Class) \
  OptionRead<Class> id() const { return _##id.actualValue; }
#define SHELL_OPTION_GETTERS_RATIO(id, Class) \
  int id##Left() const { return _##id.actualValue; } \
  int id##Right() const { return _##id.actualRightValue; }
#define SHELL_OPTION_GETTERS_NONE(id, Class)
#include "Shell/OptionDeclarations.inc"
#undef SHELL_OPTION_GETTERS_NONE
#undef SHELL_OPTION_GETTERS_RATIO
#undef SHELL_OPTION_GETTERS_GET
#undef OPTION

  /** nongoal_weight_coefficient as the fraction numerator / denominator. */
  int nongoalWeightCoefficientNumerator() const { return _nongoalWeightCoefficient.numerator; }
  int nongoalWeightCoefficientDenominator() const { return _nongoalWeightCoefficient.denominator; }

  void setMemoryLimit(unsigned megabytes) { _memoryLimit.actualValue = megabytes; }
  void setMode(Mode mode) { _mode.actualValue = mode; }
  void setRandomStrategy(RandomStrategy value) { _randomStrategy.actualValue = value; }
  void setHelp(bool value) { _help.actualValue = value; }
  void setBadOption(BadOption value) { _badOption.actualValue = value; }
  void setProblemName(const vstring& name) { _problemName.actualValue = name; }
  void setProof(Proof value) { _proof.actualValue = value; }
  void setProtectedPrefix(const vstring& prefix) { _protectedPrefix.actualValue = prefix; }
  void setStatistics(Statistics value) { _statistics.actualValue = value; }
  void setTestId(const vstring& id) { _testId.actualValue = id; }
  /** In deciseconds; 0 means no limit. */
  void setTimeLimit(int deciseconds) { _timeLimit.actualValue = deciseconds; }
  void setTimeStatistics(bool value) { _timeStatistics.actualValue = value; }
  void setInclude(const vstring& dir) { _include.actualValue = dir; }
  /** Assigns the input file as from the command line (marks it set, sets problem_name). */
  void setInputFile(const vstring& file) { _inputFile.set(file); }
  void setInputSyntax(InputSyntax value) { _inputSyntax.actualValue = value; }
  void setArityCheck(bool value) { _arityCheck.actualValue = value; }
  void setUnusedPredicateDefinitionRemoval(bool value) { _unusedPredicateDefinitionRemoval.actualValue = value; }
  void setSineSelection(SineSelection value) { _sineSelection.actualValue = value; }
  void setNaming(int value) { _naming.actualValue = value; }
  void setOutputAxiomNames(bool value) { _outputAxiomNames.actualValue = value; }
  void setShowFool(bool value) { _showFool.actualValue = value; }
  void setSaturationAlgorithm(SaturationAlgorithm value) { _saturationAlgorithm.actualValue = value; }
  void setSelection(int value) { _selection.actualValue = value; }
  /** In deciseconds; 0 means the real time limit applies. */
  void setSimulatedTimeLimit(int deciseconds) { _simulatedTimeLimit.actualValue = deciseconds; }
  /** Multiplies simulated_time_limit by @b factor (above 1), the largest int at most. */
  void stretchSimulatedTimeLimit(double factor)
  {
    _simulatedTimeLimit.actualValue = Lib::Int::truncatedWithin<int>(_simulatedTimeLimit.actualValue * factor);
  }
  void setNicenessOption(Niceness value) { _nicenessOption.actualValue = value; }
  void setSplitting(bool value) { _splitting.actualValue = value; }
  void setNonliteralsInClauseWeight(bool value) { _nonliteralsInClauseWeight.actualValue = value; }
  void setSatSolver(SatSolver value) { _satSolver.actualValue = value; }
  void setBfnt(bool value) { _bfnt.actualValue = value; }
  void setIncreasedNumeralWeight(bool value) { _increasedNumeralWeight.actualValue = value; }
  void setNormalize(bool value) { _normalize.actualValue = value; }
  void setQuestionAnswering(QuestionAnsweringMode value) { _questionAnswering.actualValue = value; }

private:
  /** Test hook: reaches the members, also those of options that are not registered. */
  friend struct OptionsTesting;

  void init();
  /** How a row of the option list is registered and listed. */
  enum class RowFlags { UNREGISTERED, REGISTERED, UNREGISTERED_EXPERIMENTAL, EXPERIMENTAL };
  /** Declares one row: @b fresh replaces @b member whole, then the help text, registration, group and flag. */
  template<typename V> void declare(V& member, V&& fresh, OptionTag tag, RowFlags flags, const char* help);
  /** Declares every row of the option list, in its order. */
  void declareRows();
  // What init attaches to the declared rows (constraints, random choices, modes),
  // one function per group of options, called in this order.
  void declareGlobalOptions();
  void declareInputOptions();
  void declareSaturationOptions();
  void declareInferenceOptions();
  void declareInstGenOptions();
  void declareAvatarOptions();
  void declareSatSolverOptions();
  void declareSearchOptions();
  void declareProgramAnalysisOptions();
  /** Not at the default only while saturation_algorithm is not inst_gen or inst_gen_with_resolution is on. */
  template<typename T> OptionValueConstraint<T>* instGenCondition();
  /** random_strategy sat, inst_gen, and equality, bfnt or a Horn problem without equality. */
  OptionProblemConstraint* satAndInstGenGuard();
  void outputUsage(std::ostream& out) const;
  void outputExplanation(std::ostream& out, const vstring& name) const;
  void outputOptionListing(std::ostream& out) const;

  // The lookup comes first: init registers the members below in it.
  LookupWrapper _lookup;

  // One member per option of the list.
#define OPTION(id, access, Class, ...) Class _##id;
#include "Shell/OptionDeclarations.inc"
#undef OPTION

  /** The printed names of the help groups, indexed by OptionTag. */
  Lib::Stack<vstring> _tagNames;

  /** The objects this object's init allocated; released by the destructor. */
  Lib::Stack<OwnedObject*> _owned;
  /** The owned-object list of the options object running init, or null. */
  static Lib::Stack<OwnedObject*>* s_declaring;
  class DeclaringScope;
};

// The value names of the option enumerations (Shell/OptionChoices.cpp).
#define OPTION_CHOICES(E, ...) template<> Options::OptionChoiceValues Options::choiceNames<Options::E>();
#define OPTION_CHOICES_NAMED(E, names, ...) OPTION_CHOICES(E)
#include "Shell/OptionChoices.inc"
#undef OPTION_CHOICES
#undef OPTION_CHOICES_NAMED

// ---- Template members ----

template<typename T>
Options::OptionValueConstraint<T>* Options::OptionValue<T>::getNotDefault()
{
  return new NotDefaultConstraint<T>();
}

template<typename T>
template<typename S>
void Options::OptionValue<T>::reliesOn(WrappedConstraint<S>* wrapped)
{
  OptionValueConstraint<T>* notDefault = getNotDefault();
  OptionValueConstraint<T>* other = new UnWrappedConstraint<T, S>(wrapped);
  valueConstraints.push(new IfThenConstraint<T>(notDefault, other));
}

template<typename T>
void Options::OptionValue<T>::reliesOn(OptionValueConstraint<T>* c)
{
  valueConstraints.push(new IfThenConstraint<T>(getNotDefault(), c));
}

template<typename T>
bool Options::OptionValue<T>::checkConstraints()
{
  typename Lib::Stack<OptionValueConstraint<T>*>::Iterator it(valueConstraints);
  while (it.hasNext()) {
    OptionValueConstraint<T>* c = it.next();
    if (c->check(this)) {
      continue;
    }
    switch (brokenConstraintReaction(c->isHard())) {
    case ConstraintReaction::THROW:
      throwBrokenConstraint("\nBroken Constraint: ", c->msg(this));
    case ConstraintReaction::FORCE:
      if (!c->force(this)) {
        throwBrokenConstraint("\nCould not force Constraint: ", c->msg(this));
      }
      printConstraintLine("Forced constraint ", c->msg(this));
      continue;
    case ConstraintReaction::FAIL:
      return false;
    case ConstraintReaction::WARN:
      printConstraintLine("WARNING Broken Constraint: ", c->msg(this));
      return false;
    }
  }
  return true;
}

template<typename T>
bool Options::OptionValue<T>::checkProblemConstraints(Property* property)
{
  if (!isSet) {
    return true;
  }
  typename Lib::Stack<OptionProblemConstraint*>::Iterator it(problemConstraints);
  while (it.hasNext()) {
    OptionProblemConstraint* c = it.next();
    if (!c->check(property)) {
      return reportProblemConstraintFailure(longName, c->msg());
    }
  }
  return true;
}

template<typename T>
bool Options::OptionValue<T>::randomize(Property* property)
{
  Lib::DArray<vstring>* choices = nullptr;
  bool found = false;
  if (globalRandomStrategy() == RandomStrategy::NOCHECK ||
      (!property && problemConstraints.isEmpty())) {
    // The most recently added list without a guard.
    typename Lib::Stack<RandEntry>::Iterator it(randChoices);
    while (it.hasNext()) {
      RandEntry& e = it.next();
      if (!e.first) {
        choices = e.second;
        found = true;
        break;
      }
    }
  } else if (property && !problemConstraints.isEmpty()) {
    // The most recently added list whose guard holds or that has none: every
    // guard is asked, oldest first, and the last list that qualifies wins.
    Lib::Stack<RandEntry>::BottomFirstIterator it(randChoices);
    while (it.hasNext()) {
      const RandEntry& e = it.next();
      if (!e.first || e.first->check(property)) {
        choices = e.second;
        found = true;
      }
    }
  }
  if (!found || choices->size() == 0) {
    return false;
  }
  size_t index = static_cast<size_t>(std::rand()) % choices->size();
  set((*choices)[index]);
  return true;
}

} // namespace Shell

#endif // SHELL_OPTIONS_HPP
