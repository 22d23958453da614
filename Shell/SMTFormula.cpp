// Shell/SMTFormula.cpp
//
// Texts of SMT formulas and the two forms of the benchmark. Every benchmark
// line ends with a flushing line end, so a solver reading a pipe sees each
// line as it is written.
#include "Shell/SMTFormula.hpp"

#include <ostream>

#include "Lib/Assertion.hpp"
#include "Lib/Comparison.hpp"
#include "Lib/Int.hpp"
#include "Lib/Sort.hpp"

namespace Shell {

using Lib::Stack;

SMTFormula SMTFormula::unsignedValue(unsigned n)
{
  // The ".0" makes the numeral a real one, matching constants declared with sort Real: 7 becomes
  // "7.0".
  return SMTFormula(Lib::Int::toString(n) + ".0");
}

SMTConstant SMTFormula::name(const vstring& s)
{
  return SMTConstant(s);
}

SMTConstant SMTFormula::name(const vstring& s1, const vstring& s2)
{
  return SMTConstant(s1 + "_" + s2);
}

SMTFormula SMTFormula::condNumber(SMTFormula c, unsigned n)
{
  // The result is a number, not a truth value: n when c holds and zero otherwise. With c = p and n
  // = 3 the text is "(ite p 3.0 0.0)", which can serve as an operand of + and <.
  return SMTFormula("(ite " + c.text + " " + unsignedValue(n).text + " 0.0)");
}

SMTFormula SMTFormula::equals(SMTFormula a, SMTFormula b)
{
  return SMTFormula("(= " + a.text + " " + b.text + ")");
}

SMTFormula SMTFormula::conjunction(const SMTFormula& a, const SMTFormula& b)
{
  // Folding compares whole texts, so only the exact constants count; "(not false)" is kept as an
  // ordinary operand. Testing for true first also settles the mixed case: true with false returns
  // b, which is false.
  if (a.text == "true") {
    return b;
  }
  if (b.text == "true") {
    return a;
  }
  if (a.text == "false" || b.text == "false") {
    return getFalse();
  }
  return SMTFormula("(and " + a.text + " " + b.text + ")");
}

SMTFormula SMTFormula::disjunction(const SMTFormula& a, const SMTFormula& b)
{
  // The dual of conjunction: false is the neutral operand here and is dropped first, then a true
  // operand decides the result.
  if (a.text == "false") {
    return b;
  }
  if (b.text == "false") {
    return a;
  }
  if (a.text == "true" || b.text == "true") {
    return getTrue();
  }
  return SMTFormula("(or " + a.text + " " + b.text + ")");
}

SMTFormula SMTFormula::operator!() const
{
  return SMTFormula("(not " + text + ")");
}

// C++ reads a --> b as (a--) > b, so this postfix step only wraps the left text and leaves a
// unchanged; operator> on the wrapper then builds the implication.
SMTFormula__HalfImpl SMTFormula::operator--(int) const
{
  return SMTFormula__HalfImpl(text);
}

SMTFormula SMTFormula__HalfImpl::operator>(const SMTFormula& b) const
{
  // smtLib2Text searches for exactly this opening, including the blank, so the two spellings must
  // change together.
  return SMTFormula("(implies " + text + " " + b.text + ")");
}

SMTFormula__HalfEquiv SMTFormula::operator-() const
{
  return SMTFormula__HalfEquiv(text);
}

// C++ reads a -=- b as a -= (-b): the unary minus wraps the right operand first. Despite its form
// this assigns nothing; it returns a new formula.
SMTFormula SMTFormula::operator-=(const SMTFormula__HalfEquiv& h) const
{
  return SMTFormula("(= " + text + " " + h.text + ")");
}

SMTFormula SMTFormula::operator+(const SMTFormula& b) const
{
  return SMTFormula("(+ " + text + " " + b.text + ")");
}

SMTFormula SMTFormula::operator<(const SMTFormula& b) const
{
  return SMTFormula("(< " + text + " " + b.text + ")");
}

void SMTBenchmark::declarePropositionalConstant(SMTConstant c)
{
  propositionalConstants.insert(c.toString(), Lib::EmptyStruct());
}

void SMTBenchmark::declareRealConstant(SMTConstant c)
{
  realConstants.insert(c.toString(), "Real");
}

void SMTBenchmark::addFormula(const SMTFormula& f, vstring comment)
{
  // The two stacks stay in step: formulaComments[i] belongs to formulas[i], so an empty comment is
  // pushed too.
  formulas.push(f.toString());
  formulaComments.push(std::move(comment));
}

void SMTBenchmark::popFormula()
{
  // Both stacks lose their top entry together to keep the indices paired. Declarations made for
  // the formula remain.
  ASS(!formulas.isEmpty());
  formulas.pop();
  formulaComments.pop();
}

void SMTBenchmark::sortedPropositionalConstants(Stack<vstring>& acc)
{
  // Callers pass static stacks, which still hold the names of an earlier call.
  acc.reset();
  Lib::DHMap<vstring, Lib::EmptyStruct>::Iterator it(propositionalConstants);
  while (it.hasNext()) {
    acc.push(it.nextKey());
  }
  // The map's iteration order is not name order, hence the sort. The guard keeps &acc[0] from
  // being taken on an empty stack.
  if (!acc.isEmpty()) {
    Lib::sort<Lib::DefaultComparator>(&acc[0], &acc[0] + acc.size());
  }
}

void SMTBenchmark::output(std::ostream& out)
{
  static Stack<vstring> predDeclStack;
  out << "(benchmark TolmaraGeneratedBenchmark" << std::endl;
  Lib::DHMap<vstring, vstring>::Iterator rit(realConstants);
  while (rit.hasNext()) {
    vstring name;
    vstring sort = rit.next(name);
    out << ":extrafuns ((" << name << " " << sort << "))" << std::endl;
  }
  sortedPropositionalConstants(predDeclStack);
  for (size_t i = 0; i < predDeclStack.size(); i++) {
    out << ":extrapreds ((" << predDeclStack[i] << "))" << std::endl;
  }
  out << ":formula ( (and " << std::endl;
  // Gives the surrounding "and" an operand when no formula was added.
  if (formulas.isEmpty()) {
    out << "  true" << std::endl;
  }
  for (size_t i = 0; i < formulas.size(); i++) {
    out << "  " << formulas[i];
    if (!formulaComments[i].empty()) {
      out << " ; " << formulaComments[i];
    }
    out << std::endl;
  }
  out << ") )" << std::endl;
  out << ")" << std::endl;
}

namespace {

/** @b text with every "(implies " written as SMT-LIB 2's "(=> ". */
vstring smtLib2Text(const vstring& text)
{
  static const vstring implies("(implies ");
  vstring res;
  size_t from = 0;
  for (;;) {
    // The parenthesis and trailing blank in the pattern keep longer names from matching, such as
    // one starting with "implies_". Nested implications are all replaced, since the search resumes
    // right after each match: "(implies a (implies b c))" becomes "(=> a (=> b c))".
    size_t at = text.find(implies, from);
    if (at == vstring::npos) {
      res.append(text, from, vstring::npos);
      return res;
    }
    res.append(text, from, at - from);
    res += "(=> ";
    from = at + implies.size();
  }
}

} // namespace

void SMTBenchmark::outputSmtLib2(std::ostream& out)
{
  static Stack<vstring> names;
  static Stack<vstring> preds;
  names.reset();
  // Models must be enabled before check-sat for the closing get-value to be answered.
  out << "(set-option :produce-models true)" << std::endl;
  Lib::DHMap<vstring, vstring>::Iterator rit(realConstants);
  while (rit.hasNext()) {
    vstring name;
    vstring sort = rit.next(name);
    out << "(declare-fun " << name << " () " << sort << ")" << std::endl;
    // Collected in declaration order, reals before propositional constants, which is the order the
    // final query uses.
    names.push(name);
  }
  sortedPropositionalConstants(preds);
  for (size_t i = 0; i < preds.size(); i++) {
    out << "(declare-fun " << preds[i] << " () Bool)" << std::endl;
    names.push(preds[i]);
  }
  for (size_t i = 0; i < formulas.size(); i++) {
    out << "(assert " << smtLib2Text(formulas[i]) << ")";
    if (!formulaComments[i].empty()) {
      // A comment runs to the end of its line: a line break in it would end it early.
      vstring comment = formulaComments[i];
      for (char& c : comment) {
        if (c == '\n' || c == '\r') {
          c = ' ';
        }
      }
      out << " ; " << comment;
    }
    out << std::endl;
  }
  out << "(check-sat)" << std::endl;
  // get-value refuses an empty list.
  if (!names.isEmpty()) {
    // With a real x and a propositional p this writes "(get-value (x p))"; the blank goes before
    // every name but the first.
    out << "(get-value (";
    for (size_t i = 0; i < names.size(); i++) {
      out << (i ? " " : "") << names[i];
    }
    out << "))" << std::endl;
  }
}

} // namespace Shell
