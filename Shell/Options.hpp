// Shell/Options.hpp
//
// The prover's configuration object. Every option is a typed option value held by
// value as a member, so reading one on a hot path is an inline load through a
// getter (env.options->selection()); nothing there is virtual or allocates.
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

  // The option enumerations. Value i is named by the i-th name of choiceNames<E>().
  enum class BPAlmostHalfBoundingRemoval : unsigned { BOUNDS_ON, OFF, ON };
  enum class BPAssignmentSelector : unsigned {
    ALTERNATING, BMP, LOWER_BOUND, MIDDLE, RANDOM, RATIONAL, SMALLEST, TIGHT, TIGHTISH, UPPER_BOUND
  };
  enum class BPConflictSelector : unsigned { LEAST_RECENT, MOST_RECENT, SHORTEST };
  enum class BPVariableSelector : unsigned {
    CONFLICTING, CONFLICTING_AND_COLLAPSING, FIRST, LOOK_AHEAD, RANDOM, RECENT_COLLAPSING,
    RECENT_CONFLICTING, TIGHTEST_BOUND
  };
  enum class BadOption : unsigned { HARD, FORCED, OFF, SOFT };
  enum class CCUnsatCores : unsigned { FIRST, SMALL_ONES, ALL };
  enum class Condensation : unsigned { FAST, OFF, ON };
  enum class Demodulation : unsigned { ALL, OFF, PREORDERED };
  enum class EqualityProxy : unsigned { R, RS, RST, RSTC, OFF };
  enum class ExtensionalityResolution : unsigned { FILTER, KNOWN, TAGGED, OFF };
  enum class FMBSymbolOrders : unsigned { OCCURENCE, INPUT_USAGE, PREPROCESSED_USAGE };
  enum class FMBWidgetOrders : unsigned { FUNCTION_FIRST, ARGUMENT_FIRST, DIAGONAL };
  enum class FunctionDefinitionElimination : unsigned { ALL, NONE, UNUSED };
  enum class GlobalSubsumptionAvatarAssumptions : unsigned { OFF, FROM_CURRENT, FULL_MODEL };
  enum class GlobalSubsumptionExplicitMinim : unsigned { OFF, ON, RANDOMIZED };
  enum class GlobalSubsumptionSatSolverPower : unsigned { PROPAGATION_ONLY, FULL };
  enum class InputSyntax : unsigned { SIMPLIFY, SMTLIB, SMTLIB2, TPTP };
  enum class Instantiation : unsigned { OFF, ON };
  enum class InterpolantMode : unsigned { MINIMIZED, OFF, ON };
  enum class LTBLearning : unsigned { ON, OFF, BIASED };
  enum class LiteralComparisonMode : unsigned { PREDICATE, REVERSE, STANDARD };
  enum class Mode : unsigned {
    AXIOM_SELECTION, BPA, CASC, CASC_LTB, CASC_SAT, CLAUSIFY, CONSEQUENCE_ELIMINATION, GROUNDING,
    OUTPUT, PREPROCESS, PROFILE, PROGRAM_ANALYSIS, RANDOM_STRATEGY, SAT_SOLVER, TARVEX, TOLMARA
  };
  enum class Niceness : unsigned { AVERAGE, NONE, SUM, TOP };
  enum class Proof : unsigned { OFF, ON, PROOFCHECK, TPTP };
  enum class QuestionAnsweringMode : unsigned { ANSWER_LITERAL, FROM_PROOF, OFF };
  enum class RandomStrategy : unsigned { ON, OFF, SAT, NOCHECK };
  enum class RuleActivity : unsigned { INPUT_ONLY, OFF, ON };
  enum class SatClauseDisposer : unsigned { GROWING, MINISAT };
  enum class SatRestartStrategy : unsigned { FIXED, GEOMETRIC, LUBY, MINISAT };
  enum class SatSolver : unsigned { LINGELING, MINISAT, TOLMARA };
  enum class SatVarSelector : unsigned { ACTIVE, NICENESS, RECENTLY_LEARNT };
  enum class SaturationAlgorithm : unsigned { DISCOUNT, FMB, INST_GEN, LRS, OTTER };
  enum class SineSelection : unsigned { AXIOMS, INCLUDED, OFF, PRIORITY };
  enum class Sos : unsigned { ALL, OFF, ON, THEORY };
  enum class SplittingAddComplementary : unsigned { GROUND, NONE };
  enum class SplittingCongruenceClosure : unsigned { MODEL, OFF, ON };
  enum class SplittingDeleteDeactivated : unsigned { ON, LARGE, OFF };
  enum class SplittingLiteralPolarityAdvice : unsigned { FALSE, TRUE, NONE };
  enum class SplittingMinimizeModel : unsigned { OFF, SCO, ALL };
  enum class SplittingNonsplittableComponents : unsigned { ALL, ALL_DEPENDENT, KNOWN, NONE };
  enum class Statistics : unsigned { BRIEF, FULL, NONE };
  enum class Subsumption : unsigned { OFF, ON, UNIT_ONLY };
  enum class SymbolPrecedence : unsigned { ARITY, OCCURRENCE, REVERSE_ARITY };
  enum class URResolution : unsigned { EC_ONLY, OFF, ON };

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

  /** Two numbers with a separator; the left one is the base's value. */
  class RatioOptionValue : public OptionValue<int>
  {
  public:
    RatioOptionValue() : separator(':'), defaultRightValue(0), actualRightValue(0) {}
    RatioOptionValue(vstring l, vstring s, int def, int defRight, char sep = ':')
      : OptionValue<int>(std::move(l), std::move(s), def), separator(sep),
        defaultRightValue(defRight), actualRightValue(defRight) {}
    bool setValue(const vstring& value) override { return readRatio(value.c_str(), separator); }
    bool readRatio(const char* value, char sep);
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

  // ---- Getters and setters ----
  // One getter per option, named after its long name; setters write the value
  // directly (not marking the option as set) unless their comment says otherwise.

  // Global, help and development options.
  bool forceIncompleteness() const { return _forceIncompleteness.actualValue; }
  bool equivalentVariableRemoval() const { return _equivalentVariableRemoval.actualValue; }
  bool backjumpTargetIsDecisionPoint() const { return _backjumpTargetIsDecisionPoint.actualValue; }
  bool selectUnusedVariablesFirst() const { return _selectUnusedVariablesFirst.actualValue; }
  unsigned memoryLimit() const { return _memoryLimit.actualValue; }
  void setMemoryLimit(unsigned megabytes) { _memoryLimit.actualValue = megabytes; }
  Mode mode() const { return _mode.actualValue; }
  void setMode(Mode mode) { _mode.actualValue = mode; }
  LTBLearning ltbLearning() const { return _ltbLearning.actualValue; }
  bool encode() const { return _encode.actualValue; }
  RandomStrategy randomStrategy() const { return _randomStrategy.actualValue; }
  void setRandomStrategy(RandomStrategy value) { _randomStrategy.actualValue = value; }
  const vstring& forbiddenOptions() const { return _forbiddenOptions.actualValue; }
  const vstring& forcedOptions() const { return _forcedOptions.actualValue; }
  bool help() const { return _help.actualValue; }
  void setHelp(bool value) { _help.actualValue = value; }
  bool showOptions() const { return _showOptions.actualValue; }
  bool showExperimentalOptions() const { return _showExperimentalOptions.actualValue; }
  const vstring& explainOption() const { return _explainOption.actualValue; }
  bool ignoreMissing() const { return _ignoreMissing.actualValue; }
  BadOption badOption() const { return _badOption.actualValue; }
  void setBadOption(BadOption value) { _badOption.actualValue = value; }
  const vstring& namePrefix() const { return _namePrefix.actualValue; }
  const vstring& problemName() const { return _problemName.actualValue; }
  void setProblemName(const vstring& name) { _problemName.actualValue = name; }
  Proof proof() const { return _proof.actualValue; }
  void setProof(Proof value) { _proof.actualValue = value; }
  bool proofChecking() const { return _proofChecking.actualValue; }
  const vstring& protectedPrefix() const { return _protectedPrefix.actualValue; }
  void setProtectedPrefix(const vstring& prefix) { _protectedPrefix.actualValue = prefix; }
  Statistics statistics() const { return _statistics.actualValue; }
  void setStatistics(Statistics value) { _statistics.actualValue = value; }
  const vstring& testId() const { return _testId.actualValue; }
  void setTestId(const vstring& id) { _testId.actualValue = id; }
  bool szsOutput() const { return _szsOutput.actualValue; }
  const vstring& thanks() const { return _thanks.actualValue; }
  /** In deciseconds; 0 means no limit. */
  int timeLimit() const { return _timeLimit.actualValue; }
  void setTimeLimit(int deciseconds) { _timeLimit.actualValue = deciseconds; }
  bool timeStatistics() const { return _timeStatistics.actualValue; }
  void setTimeStatistics(bool value) { _timeStatistics.actualValue = value; }

  // Input and preprocessing options.
  const vstring& include() const { return _include.actualValue; }
  void setInclude(const vstring& dir) { _include.actualValue = dir; }
  const vstring& inputFile() const { return _inputFile.actualValue; }
  /** Assigns the input file as from the command line (marks it set, sets problem_name). */
  void setInputFile(const vstring& file) { _inputFile.set(file); }
  InputSyntax inputSyntax() const { return _inputSyntax.actualValue; }
  void setInputSyntax(InputSyntax value) { _inputSyntax.actualValue = value; }
  bool smtlibConsiderIntsReal() const { return _smtlibConsiderIntsReal.actualValue; }
  bool smtlibFletAsDefinition() const { return _smtlibFletAsDefinition.actualValue; }
  int inequalitySplitting() const { return _inequalitySplitting.actualValue; }
  Sos sos() const { return _sos.actualValue; }
  EqualityProxy equalityProxy() const { return _equalityProxy.actualValue; }
  RuleActivity equalityResolutionWithDeletion() const { return _equalityResolutionWithDeletion.actualValue; }
  bool arityCheck() const { return _arityCheck.actualValue; }
  void setArityCheck(bool value) { _arityCheck.actualValue = value; }
  FunctionDefinitionElimination functionDefinitionElimination() const
  {
    return _functionDefinitionElimination.actualValue;
  }
  RuleActivity generalSplitting() const { return _generalSplitting.actualValue; }
  bool unusedPredicateDefinitionRemoval() const { return _unusedPredicateDefinitionRemoval.actualValue; }
  void setUnusedPredicateDefinitionRemoval(bool value) { _unusedPredicateDefinitionRemoval.actualValue = value; }
  bool theoryAxioms() const { return _theoryAxioms.actualValue; }
  bool theoryFlattening() const { return _theoryFlattening.actualValue; }
  unsigned sineDepth() const { return _sineDepth.actualValue; }
  unsigned sineGeneralityThreshold() const { return _sineGeneralityThreshold.actualValue; }
  SineSelection sineSelection() const { return _sineSelection.actualValue; }
  void setSineSelection(SineSelection value) { _sineSelection.actualValue = value; }
  float sineTolerance() const { return _sineTolerance.actualValue; }
  int naming() const { return _naming.actualValue; }
  void setNaming(int value) { _naming.actualValue = value; }

  // Output and trace options.
  const vstring& logFile() const { return _logFile.actualValue; }
  const vstring& xmlOutput() const { return _xmlOutput.actualValue; }
  const vstring& latexOutput() const { return _latexOutput.actualValue; }
  bool latexUseDefaultSymbols() const { return _latexUseDefaultSymbols.actualValue; }
  bool outputAxiomNames() const { return _outputAxiomNames.actualValue; }
  void setOutputAxiomNames(bool value) { _outputAxiomNames.actualValue = value; }
  bool printClausifierPremises() const { return _printClausifierPremises.actualValue; }
  bool showActive() const { return _showActive.actualValue; }
  bool showBlocked() const { return _showBlocked.actualValue; }
  bool showDefinitions() const { return _showDefinitions.actualValue; }
  bool showNew() const { return _showNew.actualValue; }
  bool showNewPropositional() const { return _showNewPropositional.actualValue; }
  bool showNonconstantSkolemFunctionTrace() const { return _showNonconstantSkolemFunctionTrace.actualValue; }
  bool showPassive() const { return _showPassive.actualValue; }
  bool showReductions() const { return _showReductions.actualValue; }
  bool showPreprocessing() const { return _showPreprocessing.actualValue; }
  bool showSkolemisations() const { return _showSkolemisations.actualValue; }
  bool showSymbolElimination() const { return _showSymbolElimination.actualValue; }
  bool showTheoryAxioms() const { return _showTheoryAxioms.actualValue; }
  bool showFool() const { return _showFool.actualValue; }
  void setShowFool(bool value) { _showFool.actualValue = value; }

  // Saturation, finite-model-building and LRS options.
  SaturationAlgorithm saturationAlgorithm() const { return _saturationAlgorithm.actualValue; }
  void setSaturationAlgorithm(SaturationAlgorithm value) { _saturationAlgorithm.actualValue = value; }
  bool fmbStartWithConstants() const { return _fmbStartWithConstants.actualValue; }
  bool fmbIncremental() const { return _fmbIncremental.actualValue; }
  bool fmbNongroundDefs() const { return _fmbNongroundDefs.actualValue; }
  bool fmbSortInference() const { return _fmbSortInference.actualValue; }
  unsigned fmbStartSize() const { return _fmbStartSize.actualValue; }
  float fmbSymmetryRatio() const { return _fmbSymmetryRatio.actualValue; }
  FMBSymbolOrders fmbSymmetrySymbolOrder() const { return _fmbSymmetrySymbolOrder.actualValue; }
  FMBWidgetOrders fmbSymmetryWidgetOrder() const { return _fmbSymmetryWidgetOrder.actualValue; }
  int selection() const { return _selection.actualValue; }
  void setSelection(int value) { _selection.actualValue = value; }
  /** The age part (left number) of age_weight_ratio. */
  int ageWeightRatioLeft() const { return _ageWeightRatio.actualValue; }
  /** The weight part (right number) of age_weight_ratio. */
  int ageWeightRatioRight() const { return _ageWeightRatio.actualRightValue; }
  /** A percentage of the time limit. */
  int lrsFirstTimeCheck() const { return _lrsFirstTimeCheck.actualValue; }
  bool lrsWeightLimitOnly() const { return _lrsWeightLimitOnly.actualValue; }
  /** In deciseconds; 0 means the real time limit applies. */
  int simulatedTimeLimit() const { return _simulatedTimeLimit.actualValue; }
  void setSimulatedTimeLimit(int deciseconds) { _simulatedTimeLimit.actualValue = deciseconds; }

  // Inference options.
  Instantiation instantiation() const { return _instantiation.actualValue; }
  Demodulation backwardDemodulation() const { return _backwardDemodulation.actualValue; }
  Subsumption backwardSubsumption() const { return _backwardSubsumption.actualValue; }
  Subsumption backwardSubsumptionResolution() const { return _backwardSubsumptionResolution.actualValue; }
  bool binaryResolution() const { return _binaryResolution.actualValue; }
  Condensation condensation() const { return _condensation.actualValue; }
  bool demodulationRedundancyCheck() const { return _demodulationRedundancyCheck.actualValue; }
  bool extensionalityAllowPosEq() const { return _extensionalityAllowPosEq.actualValue; }
  /** 0 means no maximum. */
  unsigned extensionalityMaxLength() const { return _extensionalityMaxLength.actualValue; }
  ExtensionalityResolution extensionalityResolution() const { return _extensionalityResolution.actualValue; }
  bool foolOrdering() const { return _foolOrdering.actualValue; }
  bool foolParamodulation() const { return _foolParamodulation.actualValue; }
  Demodulation forwardDemodulation() const { return _forwardDemodulation.actualValue; }
  bool forwardLiteralRewriting() const { return _forwardLiteralRewriting.actualValue; }
  bool forwardSubsumption() const { return _forwardSubsumption.actualValue; }
  bool forwardSubsumptionResolution() const { return _forwardSubsumptionResolution.actualValue; }
  bool hyperSuperposition() const { return _hyperSuperposition.actualValue; }
  URResolution unitResultingResolution() const { return _unitResultingResolution.actualValue; }
  bool superpositionFromVariables() const { return _superpositionFromVariables.actualValue; }
  bool globalSubsumption() const { return _globalSubsumption.actualValue; }
  GlobalSubsumptionSatSolverPower globalSubsumptionSatSolverPower() const
  {
    return _globalSubsumptionSatSolverPower.actualValue;
  }
  GlobalSubsumptionExplicitMinim globalSubsumptionExplicitMinim() const
  {
    return _globalSubsumptionExplicitMinim.actualValue;
  }
  GlobalSubsumptionAvatarAssumptions globalSubsumptionAvatarAssumptions() const
  {
    return _globalSubsumptionAvatarAssumptions.actualValue;
  }

  // Instance-generation options.
  float instGenBigRestartRatio() const { return _instGenBigRestartRatio.actualValue; }
  bool instGenPassiveReactivation() const { return _instGenPassiveReactivation.actualValue; }
  /** The resolution part (left number) of inst_gen_resolution_ratio. */
  int instGenResolutionRatioLeft() const { return _instGenResolutionRatio.actualValue; }
  /** The instantiation part (right number) of inst_gen_resolution_ratio. */
  int instGenResolutionRatioRight() const { return _instGenResolutionRatio.actualRightValue; }
  int instGenRestartPeriod() const { return _instGenRestartPeriod.actualValue; }
  float instGenRestartPeriodQuotient() const { return _instGenRestartPeriodQuotient.actualValue; }
  int instGenSelection() const { return _instGenSelection.actualValue; }
  bool instGenWithResolution() const { return _instGenWithResolution.actualValue; }
  bool useHashingClauseVariantIndex() const { return _useHashingClauseVariantIndex.actualValue; }
  bool useDismatching() const { return _useDismatching.actualValue; }
  Niceness nicenessOption() const { return _nicenessOption.actualValue; }
  void setNicenessOption(Niceness value) { _nicenessOption.actualValue = value; }

  // AVATAR splitting options.
  bool splitting() const { return _splitting.actualValue; }
  void setSplitting(bool value) { _splitting.actualValue = value; }
  bool splitAtActivation() const { return _splitAtActivation.actualValue; }
  SplittingAddComplementary splittingAddComplementary() const { return _splittingAddComplementary.actualValue; }
  SplittingCongruenceClosure splittingCongruenceClosure() const { return _splittingCongruenceClosure.actualValue; }
  CCUnsatCores ccUnsatCores() const { return _ccUnsatCores.actualValue; }
  SplittingLiteralPolarityAdvice splittingLiteralPolarityAdvice() const
  {
    return _splittingLiteralPolarityAdvice.actualValue;
  }
  SplittingMinimizeModel splittingMinimizeModel() const { return _splittingMinimizeModel.actualValue; }
  bool splittingEagerRemoval() const { return _splittingEagerRemoval.actualValue; }
  bool splittingFastRestart() const { return _splittingFastRestart.actualValue; }
  bool splittingBufferedSolver() const { return _splittingBufferedSolver.actualValue; }
  SplittingDeleteDeactivated splittingDeleteDeactivated() const { return _splittingDeleteDeactivated.actualValue; }
  unsigned splittingFlushPeriod() const { return _splittingFlushPeriod.actualValue; }
  float splittingFlushQuotient() const { return _splittingFlushQuotient.actualValue; }
  SplittingNonsplittableComponents splittingNonsplittableComponents() const
  {
    return _splittingNonsplittableComponents.actualValue;
  }
  bool nonliteralsInClauseWeight() const { return _nonliteralsInClauseWeight.actualValue; }
  void setNonliteralsInClauseWeight(bool value) { _nonliteralsInClauseWeight.actualValue = value; }

  // SAT-solver options.
  float satClauseActivityDecay() const { return _satClauseActivityDecay.actualValue; }
  SatClauseDisposer satClauseDisposer() const { return _satClauseDisposer.actualValue; }
  bool satLearntMinimization() const { return _satLearntMinimization.actualValue; }
  bool satLearntSubsumptionResolution() const { return _satLearntSubsumptionResolution.actualValue; }
  int satRestartFixedCount() const { return _satRestartFixedCount.actualValue; }
  float satRestartGeometricIncrease() const { return _satRestartGeometricIncrease.actualValue; }
  int satRestartGeometricInit() const { return _satRestartGeometricInit.actualValue; }
  int satRestartLubyFactor() const { return _satRestartLubyFactor.actualValue; }
  float satRestartMinisatIncrease() const { return _satRestartMinisatIncrease.actualValue; }
  int satRestartMinisatInit() const { return _satRestartMinisatInit.actualValue; }
  SatRestartStrategy satRestartStrategy() const { return _satRestartStrategy.actualValue; }
  SatSolver satSolver() const { return _satSolver.actualValue; }
  void setSatSolver(SatSolver value) { _satSolver.actualValue = value; }
  float satVarActivityDecay() const { return _satVarActivityDecay.actualValue; }
  SatVarSelector satVarSelector() const { return _satVarSelector.actualValue; }
  bool satLingelingSimilarModels() const { return _satLingelingSimilarModels.actualValue; }
  bool satLingelingIncremental() const { return _satLingelingIncremental.actualValue; }

  // Tabulation and further search options.
  bool tabulationBwRuleSubsumptionResolutionByLemmas() const
  {
    return _tabulationBwRuleSubsumptionResolutionByLemmas.actualValue;
  }
  bool tabulationFwRuleSubsumptionResolutionByLemmas() const
  {
    return _tabulationFwRuleSubsumptionResolutionByLemmas.actualValue;
  }
  /** The age part (left number) of tabulation_goal_awr. */
  int tabulationGoalAwrLeft() const { return _tabulationGoalAwr.actualValue; }
  /** The weight part (right number) of tabulation_goal_awr. */
  int tabulationGoalAwrRight() const { return _tabulationGoalAwr.actualRightValue; }
  /** The goal part (left number) of tabulation_goal_lemma_ratio. */
  int tabulationGoalLemmaRatioLeft() const { return _tabulationGoalLemmaRatio.actualValue; }
  /** The lemma part (right number) of tabulation_goal_lemma_ratio. */
  int tabulationGoalLemmaRatioRight() const { return _tabulationGoalLemmaRatio.actualRightValue; }
  bool tabulationInstantiateProducingRules() const { return _tabulationInstantiateProducingRules.actualValue; }
  /** The age part (left number) of tabulation_lemma_awr. */
  int tabulationLemmaAwrLeft() const { return _tabulationLemmaAwr.actualValue; }
  /** The weight part (right number) of tabulation_lemma_awr. */
  int tabulationLemmaAwrRight() const { return _tabulationLemmaAwr.actualRightValue; }
  bool bfnt() const { return _bfnt.actualValue; }
  void setBfnt(bool value) { _bfnt.actualValue = value; }
  bool increasedNumeralWeight() const { return _increasedNumeralWeight.actualValue; }
  void setIncreasedNumeralWeight(bool value) { _increasedNumeralWeight.actualValue = value; }
  bool interpretedSimplification() const { return _interpretedSimplification.actualValue; }
  LiteralComparisonMode literalComparisonMode() const { return _literalComparisonMode.actualValue; }
  long maxActive() const { return _maxActive.actualValue; }
  int maxAnswers() const { return _maxAnswers.actualValue; }
  int maxInferenceDepth() const { return _maxInferenceDepth.actualValue; }
  long maxPassive() const { return _maxPassive.actualValue; }
  /** 0 means no weight limit. */
  int maxWeight() const { return _maxWeight.actualValue; }
  float nongoalWeightCoefficient() const { return _nongoalWeightCoefficient.actualValue; }
  /** nongoal_weight_coefficient as the fraction numerator / denominator. */
  int nongoalWeightCoefficientNumerator() const { return _nongoalWeightCoefficient.numerator; }
  int nongoalWeightCoefficientDenominator() const { return _nongoalWeightCoefficient.denominator; }
  bool normalize() const { return _normalize.actualValue; }
  void setNormalize(bool value) { _normalize.actualValue = value; }
  QuestionAnsweringMode questionAnswering() const { return _questionAnswering.actualValue; }
  void setQuestionAnswering(QuestionAnsweringMode value) { _questionAnswering.actualValue = value; }
  int randomSeed() const { return _randomSeed.actualValue; }
  SymbolPrecedence symbolPrecedence() const { return _symbolPrecedence.actualValue; }
  bool weightIncrement() const { return _weightIncrement.actualValue; }
  int rowVariableMaxLength() const { return _rowVariableMaxLength.actualValue; }
  bool colorUnblocking() const { return _colorUnblocking.actualValue; }
  InterpolantMode showInterpolant() const { return _showInterpolant.actualValue; }

  // Program-analysis and bound-propagation options.
  const vstring& dremsaAdditionalInvariants() const { return _dremsaAdditionalInvariants.actualValue; }
  int whileNumber() const { return _whileNumber.actualValue; }
  int functionNumber() const { return _functionNumber.actualValue; }
  bool bpAddCollapsingInequalities() const { return _bpAddCollapsingInequalities.actualValue; }
  unsigned bpAllowedFmBalance() const { return _bpAllowedFmBalance.actualValue; }
  BPAlmostHalfBoundingRemoval bpAlmostHalfBoundingRemoval() const
  {
    return _bpAlmostHalfBoundingRemoval.actualValue;
  }
  BPAssignmentSelector bpAssignmentSelector() const { return _bpAssignmentSelector.actualValue; }
  unsigned bpBoundImprovementLimit() const { return _bpBoundImprovementLimit.actualValue; }
  BPConflictSelector bpConflictSelector() const { return _bpConflictSelector.actualValue; }
  bool bpConservativeAssignmentSelection() const { return _bpConservativeAssignmentSelection.actualValue; }
  bool bpFmElimination() const { return _bpFmElimination.actualValue; }
  unsigned bpMaxPropLength() const { return _bpMaxPropLength.actualValue; }
  bool bpPropagateAfterConflict() const { return _bpPropagateAfterConflict.actualValue; }
  bool bpStartWithPrecise() const { return _bpStartWithPrecise.actualValue; }
  bool bpStartWithRational() const { return _bpStartWithRational.actualValue; }
  BPVariableSelector bpVariableSelector() const { return _bpVariableSelector.actualValue; }

private:
  /** Test hook: reaches the members, also those of options that are not registered. */
  friend struct OptionsTesting;

  void init();
  // The declarations of init, one function per group of options, called in this order.
  void declareGlobalOptions();
  void declareInputOptions();
  void declareOutputOptions();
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

  // Global, help and development options.
  BoolOptionValue _forceIncompleteness;
  BoolOptionValue _equivalentVariableRemoval;
  BoolOptionValue _backjumpTargetIsDecisionPoint;
  BoolOptionValue _selectUnusedVariablesFirst;
  UnsignedOptionValue _memoryLimit;
  ChoiceOptionValue<Mode> _mode;
  ChoiceOptionValue<LTBLearning> _ltbLearning;
  DecodeOptionValue _decode;
  BoolOptionValue _encode;
  ChoiceOptionValue<RandomStrategy> _randomStrategy;
  StringOptionValue _forbiddenOptions;
  StringOptionValue _forcedOptions;
  BoolOptionValue _help;
  BoolOptionValue _showOptions;
  BoolOptionValue _showExperimentalOptions;
  StringOptionValue _explainOption;
  BoolOptionValue _ignoreMissing;
  ChoiceOptionValue<BadOption> _badOption;
  StringOptionValue _namePrefix;
  StringOptionValue _problemName;
  ChoiceOptionValue<Proof> _proof;
  BoolOptionValue _proofChecking;
  StringOptionValue _protectedPrefix;
  ChoiceOptionValue<Statistics> _statistics;
  StringOptionValue _testId;
  BoolOptionValue _szsOutput;
  StringOptionValue _thanks;
  TimeLimitOptionValue _timeLimit;
  BoolOptionValue _timeStatistics;

  // Input and preprocessing options.
  StringOptionValue _include;
  InputFileOptionValue _inputFile;
  ChoiceOptionValue<InputSyntax> _inputSyntax;
  BoolOptionValue _smtlibConsiderIntsReal;
  BoolOptionValue _smtlibFletAsDefinition;
  IntOptionValue _inequalitySplitting;
  ChoiceOptionValue<Sos> _sos;
  ChoiceOptionValue<EqualityProxy> _equalityProxy;
  ChoiceOptionValue<RuleActivity> _equalityResolutionWithDeletion;
  BoolOptionValue _arityCheck;
  ChoiceOptionValue<FunctionDefinitionElimination> _functionDefinitionElimination;
  ChoiceOptionValue<RuleActivity> _generalSplitting;
  BoolOptionValue _unusedPredicateDefinitionRemoval;
  BoolOptionValue _theoryAxioms;
  BoolOptionValue _theoryFlattening;
  UnsignedOptionValue _sineDepth;
  UnsignedOptionValue _sineGeneralityThreshold;
  ChoiceOptionValue<SineSelection> _sineSelection;
  FloatOptionValue _sineTolerance;
  IntOptionValue _naming;

  // Output and trace options.
  StringOptionValue _logFile;
  StringOptionValue _xmlOutput;
  StringOptionValue _latexOutput;
  BoolOptionValue _latexUseDefaultSymbols;
  BoolOptionValue _outputAxiomNames;
  BoolOptionValue _printClausifierPremises;
  BoolOptionValue _showActive;
  BoolOptionValue _showBlocked;
  BoolOptionValue _showDefinitions;
  BoolOptionValue _showNew;
  BoolOptionValue _showNewPropositional;
  BoolOptionValue _showNonconstantSkolemFunctionTrace;
  BoolOptionValue _showPassive;
  BoolOptionValue _showReductions;
  BoolOptionValue _showPreprocessing;
  BoolOptionValue _showSkolemisations;
  BoolOptionValue _showSymbolElimination;
  BoolOptionValue _showTheoryAxioms;
  BoolOptionValue _showFool;

  // Saturation, finite-model-building and LRS options.
  ChoiceOptionValue<SaturationAlgorithm> _saturationAlgorithm;
  BoolOptionValue _fmbStartWithConstants;
  BoolOptionValue _fmbIncremental;
  BoolOptionValue _fmbNongroundDefs;
  BoolOptionValue _fmbSortInference;
  UnsignedOptionValue _fmbStartSize;
  FloatOptionValue _fmbSymmetryRatio;
  ChoiceOptionValue<FMBSymbolOrders> _fmbSymmetrySymbolOrder;
  ChoiceOptionValue<FMBWidgetOrders> _fmbSymmetryWidgetOrder;
  SelectionOptionValue _selection;
  RatioOptionValue _ageWeightRatio;
  IntOptionValue _lrsFirstTimeCheck;
  BoolOptionValue _lrsWeightLimitOnly;
  TimeLimitOptionValue _simulatedTimeLimit;

  // Inference options.
  ChoiceOptionValue<Instantiation> _instantiation;
  ChoiceOptionValue<Demodulation> _backwardDemodulation;
  ChoiceOptionValue<Subsumption> _backwardSubsumption;
  ChoiceOptionValue<Subsumption> _backwardSubsumptionResolution;
  BoolOptionValue _binaryResolution;
  ChoiceOptionValue<Condensation> _condensation;
  BoolOptionValue _demodulationRedundancyCheck;
  BoolOptionValue _extensionalityAllowPosEq;
  UnsignedOptionValue _extensionalityMaxLength;
  ChoiceOptionValue<ExtensionalityResolution> _extensionalityResolution;
  BoolOptionValue _foolOrdering;
  BoolOptionValue _foolParamodulation;
  ChoiceOptionValue<Demodulation> _forwardDemodulation;
  BoolOptionValue _forwardLiteralRewriting;
  BoolOptionValue _forwardSubsumption;
  BoolOptionValue _forwardSubsumptionResolution;
  BoolOptionValue _hyperSuperposition;
  ChoiceOptionValue<URResolution> _unitResultingResolution;
  BoolOptionValue _superpositionFromVariables;
  BoolOptionValue _globalSubsumption;
  ChoiceOptionValue<GlobalSubsumptionSatSolverPower> _globalSubsumptionSatSolverPower;
  ChoiceOptionValue<GlobalSubsumptionExplicitMinim> _globalSubsumptionExplicitMinim;
  ChoiceOptionValue<GlobalSubsumptionAvatarAssumptions> _globalSubsumptionAvatarAssumptions;

  // Instance-generation options.
  FloatOptionValue _instGenBigRestartRatio;
  BoolOptionValue _instGenPassiveReactivation;
  RatioOptionValue _instGenResolutionRatio;
  IntOptionValue _instGenRestartPeriod;
  FloatOptionValue _instGenRestartPeriodQuotient;
  SelectionOptionValue _instGenSelection;
  BoolOptionValue _instGenWithResolution;
  BoolOptionValue _useHashingClauseVariantIndex;
  BoolOptionValue _useDismatching;
  ChoiceOptionValue<Niceness> _nicenessOption;

  // AVATAR splitting options.
  BoolOptionValue _splitting;
  BoolOptionValue _splitAtActivation;
  ChoiceOptionValue<SplittingAddComplementary> _splittingAddComplementary;
  ChoiceOptionValue<SplittingCongruenceClosure> _splittingCongruenceClosure;
  ChoiceOptionValue<CCUnsatCores> _ccUnsatCores;
  ChoiceOptionValue<SplittingLiteralPolarityAdvice> _splittingLiteralPolarityAdvice;
  ChoiceOptionValue<SplittingMinimizeModel> _splittingMinimizeModel;
  BoolOptionValue _splittingEagerRemoval;
  BoolOptionValue _splittingFastRestart;
  BoolOptionValue _splittingBufferedSolver;
  ChoiceOptionValue<SplittingDeleteDeactivated> _splittingDeleteDeactivated;
  UnsignedOptionValue _splittingFlushPeriod;
  FloatOptionValue _splittingFlushQuotient;
  ChoiceOptionValue<SplittingNonsplittableComponents> _splittingNonsplittableComponents;
  BoolOptionValue _nonliteralsInClauseWeight;

  // SAT-solver options.
  FloatOptionValue _satClauseActivityDecay;
  ChoiceOptionValue<SatClauseDisposer> _satClauseDisposer;
  BoolOptionValue _satLearntMinimization;
  BoolOptionValue _satLearntSubsumptionResolution;
  IntOptionValue _satRestartFixedCount;
  FloatOptionValue _satRestartGeometricIncrease;
  IntOptionValue _satRestartGeometricInit;
  IntOptionValue _satRestartLubyFactor;
  FloatOptionValue _satRestartMinisatIncrease;
  IntOptionValue _satRestartMinisatInit;
  ChoiceOptionValue<SatRestartStrategy> _satRestartStrategy;
  ChoiceOptionValue<SatSolver> _satSolver;
  FloatOptionValue _satVarActivityDecay;
  ChoiceOptionValue<SatVarSelector> _satVarSelector;
  BoolOptionValue _satLingelingSimilarModels;
  BoolOptionValue _satLingelingIncremental;

  // Tabulation and further search options.
  BoolOptionValue _tabulationBwRuleSubsumptionResolutionByLemmas;
  BoolOptionValue _tabulationFwRuleSubsumptionResolutionByLemmas;
  RatioOptionValue _tabulationGoalAwr;
  RatioOptionValue _tabulationGoalLemmaRatio;
  BoolOptionValue _tabulationInstantiateProducingRules;
  RatioOptionValue _tabulationLemmaAwr;
  BoolOptionValue _bfnt;
  BoolOptionValue _increasedNumeralWeight;
  BoolOptionValue _interpretedSimplification;
  ChoiceOptionValue<LiteralComparisonMode> _literalComparisonMode;
  LongOptionValue _maxActive;
  IntOptionValue _maxAnswers;
  IntOptionValue _maxInferenceDepth;
  LongOptionValue _maxPassive;
  IntOptionValue _maxWeight;
  NonGoalWeightOptionValue _nongoalWeightCoefficient;
  BoolOptionValue _normalize;
  ChoiceOptionValue<QuestionAnsweringMode> _questionAnswering;
  IntOptionValue _randomSeed;
  ChoiceOptionValue<SymbolPrecedence> _symbolPrecedence;
  BoolOptionValue _weightIncrement;
  IntOptionValue _rowVariableMaxLength;
  BoolOptionValue _colorUnblocking;
  ChoiceOptionValue<InterpolantMode> _showInterpolant;

  // Program-analysis and bound-propagation options.
  StringOptionValue _dremsaAdditionalInvariants;
  IntOptionValue _whileNumber;
  IntOptionValue _functionNumber;
  BoolOptionValue _bpAddCollapsingInequalities;
  UnsignedOptionValue _bpAllowedFmBalance;
  ChoiceOptionValue<BPAlmostHalfBoundingRemoval> _bpAlmostHalfBoundingRemoval;
  ChoiceOptionValue<BPAssignmentSelector> _bpAssignmentSelector;
  UnsignedOptionValue _bpBoundImprovementLimit;
  ChoiceOptionValue<BPConflictSelector> _bpConflictSelector;
  BoolOptionValue _bpConservativeAssignmentSelection;
  BoolOptionValue _bpFmElimination;
  UnsignedOptionValue _bpMaxPropLength;
  BoolOptionValue _bpPropagateAfterConflict;
  BoolOptionValue _bpStartWithPrecise;
  BoolOptionValue _bpStartWithRational;
  ChoiceOptionValue<BPVariableSelector> _bpVariableSelector;

  /** The printed names of the help groups, indexed by OptionTag. */
  Lib::Stack<vstring> _tagNames;

  /** The objects this object's init allocated; released by the destructor. */
  Lib::Stack<OwnedObject*> _owned;
  /** The owned-object list of the options object running init, or null. */
  static Lib::Stack<OwnedObject*>* s_declaring;
  class DeclaringScope;
};

// The value names of the 44 enumerations (Shell/OptionChoices.cpp).
template<> Options::OptionChoiceValues Options::choiceNames<Options::BPAlmostHalfBoundingRemoval>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::BPAssignmentSelector>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::BPConflictSelector>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::BPVariableSelector>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::BadOption>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::CCUnsatCores>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::Condensation>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::Demodulation>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::EqualityProxy>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::ExtensionalityResolution>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::FMBSymbolOrders>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::FMBWidgetOrders>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::FunctionDefinitionElimination>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::GlobalSubsumptionAvatarAssumptions>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::GlobalSubsumptionExplicitMinim>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::GlobalSubsumptionSatSolverPower>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::InputSyntax>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::Instantiation>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::InterpolantMode>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::LTBLearning>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::LiteralComparisonMode>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::Mode>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::Niceness>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::Proof>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::QuestionAnsweringMode>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::RandomStrategy>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::RuleActivity>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::SatClauseDisposer>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::SatRestartStrategy>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::SatSolver>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::SatVarSelector>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::SaturationAlgorithm>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::SineSelection>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::Sos>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::SplittingAddComplementary>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::SplittingCongruenceClosure>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::SplittingDeleteDeactivated>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::SplittingLiteralPolarityAdvice>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::SplittingMinimizeModel>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::SplittingNonsplittableComponents>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::Statistics>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::Subsumption>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::SymbolPrecedence>();
template<> Options::OptionChoiceValues Options::choiceNames<Options::URResolution>();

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
