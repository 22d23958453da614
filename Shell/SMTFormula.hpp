// Shell/SMTFormula.hpp
//
// Propositional and real-valued formulas held as their SMT-LIB text, and the
// benchmark that collects declarations and formulas for an external solver.
// Formulas are never parsed: every operation assembles a new text from the
// texts of its operands. The benchmark is written as SMT-LIB 1 (output) or as
// the equivalent SMT-LIB 2 script with a model query (outputSmtLib2).
#ifndef SHELL_SMTFORMULA_HPP
#define SHELL_SMTFORMULA_HPP

#include <iosfwd>

#include "Lib/DHMap.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VString.hpp"

namespace Shell {

class SMTConstant;
class SMTFormula__HalfImpl;
class SMTFormula__HalfEquiv;

class SMTFormula
{
public:
  static SMTFormula getTrue() { return SMTFormula("true"); }
  static SMTFormula getFalse() { return SMTFormula("false"); }
  /** The numeral n.0. */
  static SMTFormula unsignedValue(unsigned n);
  static SMTConstant name(const vstring& s);
  /** s1_s2 */
  static SMTConstant name(const vstring& s1, const vstring& s2);
  /** (ite c n.0 0.0) */
  static SMTFormula condNumber(SMTFormula c, unsigned n);
  static SMTFormula equals(SMTFormula a, SMTFormula b);
  /** a and b, with true and false folded away. */
  static SMTFormula conjunction(const SMTFormula& a, const SMTFormula& b);
  static SMTFormula disjunction(const SMTFormula& a, const SMTFormula& b);

  SMTFormula operator!() const;
  /** a-->b is the implication from a to b. */
  SMTFormula__HalfImpl operator--(int) const;
  /** a -=- b is the equivalence of a and b. */
  SMTFormula__HalfEquiv operator-() const;
  SMTFormula operator-=(const SMTFormula__HalfEquiv& h) const;
  SMTFormula operator+(const SMTFormula& b) const;
  SMTFormula operator<(const SMTFormula& b) const;

  const vstring& toString() const { return text; }

protected:
  explicit SMTFormula(vstring t) : text(std::move(t)) {}

  vstring text;

  friend class SMTFormula__HalfImpl;
  friend class SMTFormula__HalfEquiv;
};

/** A formula whose text is a bare constant name. */
class SMTConstant : public SMTFormula
{
public:
  explicit SMTConstant(vstring name) : SMTFormula(std::move(name)) {}
};

/** The left operand of an implication whose right operand is to come. */
class SMTFormula__HalfImpl
{
public:
  explicit SMTFormula__HalfImpl(const vstring& t) : text(t) {}
  SMTFormula operator>(const SMTFormula& b) const;

private:
  vstring text;
};

/** The right operand of an equivalence that the left operand completes. */
class SMTFormula__HalfEquiv
{
public:
  explicit SMTFormula__HalfEquiv(const vstring& t) : text(t) {}

private:
  vstring text;
  friend class SMTFormula;
};

class SMTBenchmark
{
public:
  void declarePropositionalConstant(SMTConstant c);
  void declareRealConstant(SMTConstant c);
  void addFormula(const SMTFormula& f, vstring comment = "");
  /** Removes the formula added last; there must be one. */
  void popFormula();

  /** The SMT-LIB 1 benchmark. */
  void output(std::ostream& out);
  /**
   * The same problem as an SMT-LIB 2 script: declarations in the same order,
   * one assertion per formula with its comment, then check-sat and the values
   * of all constants.
   */
  void outputSmtLib2(std::ostream& out);

private:
  /** The propositional constant names, sorted byte-wise. */
  void sortedPropositionalConstants(Lib::Stack<vstring>& acc);

  Lib::DHMap<vstring, Lib::EmptyStruct> propositionalConstants;
  Lib::DHMap<vstring, vstring> realConstants;
  Lib::Stack<vstring> formulas;
  Lib::Stack<vstring> formulaComments;
};

} // namespace Shell

#endif // SHELL_SMTFORMULA_HPP
