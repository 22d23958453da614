// Terms and formulas that nest through each other (if-then-else, let, formula
// terms as arguments, quantifiers) a hundred thousand levels deep: their text,
// the collection of their variables' sorts and the sorts printers give to
// quantified variables, without exhausting the call stack; and, on small
// cases, that the sorts of quantified variables are those the single-variable
// search gives. The deep terms stay shared until the process ends, tens of
// megabytes, so those tests run in a process of their own.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Lib/DHMap.hpp"
#include "Lib/Environment.hpp"
#include "Lib/List.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/QuantifiedVariableSorts.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/SubformulaIterator.hpp"
#include "Kernel/Term.hpp"

#include "TermBuilders.hpp"
#include "tests/unit/TestProcess.hpp"

using namespace Kernel;
using namespace TermBuilders;
using Lib::env;

namespace {

const int DEPTH = 100000;

std::string str(const vstring& v) { return std::string(v.c_str(), v.size()); }

std::string repeat(const std::string& s, int n)
{
  std::string res;
  res.reserve(s.size() * static_cast<size_t>(n));
  for (int i = 0; i < n; i++) {
    res += s;
  }
  return res;
}

void typePredicate(const char* name, std::initializer_list<unsigned> argSorts)
{
  std::vector<unsigned> a(argSorts);
  unsigned arity = static_cast<unsigned>(a.size());
  env.signature->predicateSymbol(pred(name, arity))
      ->setType(BaseType::makeType(arity, a.empty() ? nullptr : a.data(), Sorts::SORT_FORMULA));
}

Formula* atom(const char* name, std::initializer_list<TermList> args = {})
{
  return new AtomicFormula(lit(name, true, args));
}

TermList formulaTerm(Formula* f) { return TermList(Term::createFormula(f)); }

Formula* quantified(Connective c, int var, Formula* body)
{
  return new QuantifiedFormula(c, new VarList(var, nullptr), body);
}

TEST(DeepSpecialTerm, NestedIfThenElseLetAndBooleanArgumentsPrint)
{
  RUN_IN_A_FRESH_PROCESS();
  // $ite(q,c,$ite(q,c,...X0...))
  TermList ite = X(0);
  for (int i = 0; i < DEPTH; i++) {
    ite = TermList(Term::createITE(atom("dst_q"), t("dst_c"), ite));
  }
  EXPECT_EQ(str(ite.toString()), repeat("$ite(dst_q,dst_c,", DEPTH) + "X0" + std::string(DEPTH, ')'));
  Formula* withIte = new AtomicFormula(lit("dst_p", false, { ite }));
  EXPECT_EQ(str(withIte->toString()), "~dst_p(" + repeat("$ite(dst_q,dst_c,", DEPTH) + "X0" + std::string(DEPTH + 1, ')'));

  // dst_b(dst_b(...(dst_r)...)) through formula terms, inside a condition too.
  Formula* nested = atom("dst_r");
  for (int i = 0; i < DEPTH; i++) {
    nested = atom("dst_b", { formulaTerm(nested) });
  }
  std::string nestedText = repeat("dst_b(", DEPTH) + "dst_r" + std::string(DEPTH, ')');
  EXPECT_EQ(str(nested->toString()), nestedText);
  TermList condition(Term::createITE(nested, t("dst_c"), X(1)));
  EXPECT_EQ(str(condition.toString()), "$ite(" + nestedText + ",dst_c,X1)");

  // $let(l := a, $let(l := a, ... a))
  typeFunction("dst_l", {}, Sorts::SORT_INDIVIDUAL);
  TermList let = t("dst_a");
  for (int i = 0; i < DEPTH; i++) {
    let = TermList(Term::createLet(fn("dst_l", 0), nullptr, t("dst_a"), let));
  }
  EXPECT_EQ(str(let.toString()), repeat("$let(dst_l := dst_a, ", DEPTH) + "dst_a" + std::string(DEPTH, ')'));
}

TEST(DeepSpecialTerm, VariableSortsAreCollectedThroughDeepNesting)
{
  RUN_IN_A_FRESH_PROCESS();
  typePredicate("dst_ip", { Sorts::SORT_INTEGER });
  typePredicate("dst_rp", { Sorts::SORT_RATIONAL });
  // dst_ip($ite(dst_rp(X1), 7, $ite(dst_rp(X1), 7, ... X2))) with a formula term of depth DEPTH around.
  typeFunction("dst_seven", {}, Sorts::SORT_INTEGER);
  TermList ite = X(2);
  for (int i = 0; i < DEPTH; i++) {
    ite = TermList(Term::createITE(atom("dst_rp", { X(1) }), t("dst_seven"), ite));
  }
  Formula* f = atom("dst_ip", { ite });
  for (int i = 0; i < DEPTH; i++) {
    f = atom("dst_b", { formulaTerm(f) });
  }
  Lib::DHMap<unsigned, unsigned> sorts;
  SortHelper::collectVariableSorts(f, sorts);
  EXPECT_EQ(sorts.size(), 2u);
  EXPECT_EQ(sorts.get(1), static_cast<unsigned>(Sorts::SORT_RATIONAL));
  EXPECT_EQ(sorts.get(2), static_cast<unsigned>(Sorts::SORT_INTEGER));

  // The condition is collected before the branches: its sort wins.
  Formula* small = atom("dst_ip", { TermList(Term::createITE(atom("dst_rp", { X(3) }), X(3), X(4))) });
  sorts.reset();
  SortHelper::collectVariableSorts(small, sorts);
  EXPECT_EQ(sorts.get(3), static_cast<unsigned>(Sorts::SORT_RATIONAL));
  EXPECT_EQ(sorts.get(4), static_cast<unsigned>(Sorts::SORT_INTEGER));
}

/** Every quantifier of @b f, each variable: the kept answer is that of the single-variable search. */
void expectSameSortsAsSearch(Formula* f)
{
  QuantifiedVariableSorts sorts;
  SubformulaIterator sfi(f);
  while (sfi.hasNext()) {
    Formula* q = sfi.next();
    if (q->connective() != FORALL && q->connective() != EXISTS) {
      continue;
    }
    unsigned index = 0;
    for (VarList* vs = q->vars(); vs; vs = vs->tail(), index++) {
      unsigned expected = 0;
      bool found = SortHelper::tryGetVariableSort(static_cast<unsigned>(vs->head()), q, expected);
      unsigned sort = 0;
      ASSERT_EQ(sorts.find(q, index, sort), found) << q->toString() << " variable " << vs->head();
      if (found) {
        EXPECT_EQ(sort, expected) << q->toString() << " variable " << vs->head();
      }
      unsigned annotated = 0;
      bool printed = Formula::annotatedVariableSort(static_cast<unsigned>(vs->head()), q, expected);
      ASSERT_EQ(sorts.annotation(q, index, annotated), printed) << q->toString() << " variable " << vs->head();
      EXPECT_EQ(annotated, expected) << q->toString() << " variable " << vs->head();
    }
  }
}

TEST(DeepSpecialTerm, QuantifiedVariableSortsAreThoseOfTheFirstAtom)
{
  RUN_IN_A_FRESH_PROCESS();
  typePredicate("dst_ir", { Sorts::SORT_INTEGER, Sorts::SORT_RATIONAL });
  typePredicate("dst_ob", { Sorts::SORT_BOOLEAN, Sorts::SORT_INTEGER });
  auto q = [](Connective c, std::initializer_list<int> vars, Formula* body) {
    VarList* vs = nullptr;
    std::vector<int> v(vars);
    for (size_t i = v.size(); i > 0; i--) {
      vs = VarList::push(v[i - 1], vs);
    }
    return new QuantifiedFormula(c, vs, body);
  };
  auto conj = [](Formula* a, Formula* b) {
    return new JunctionFormula(AND, FormulaList::push(a, FormulaList::push(b, nullptr)));
  };
  std::vector<Formula*> cases = {
    // Shadowing: the inner X0 is rational, the outer one integer.
    q(FORALL, { 0, 1 }, conj(q(EXISTS, { 0 }, atom("dst_ir", { X(2), X(0) })), atom("dst_ir", { X(0), X(1) }))),
    // Unused variables, and one only in a later conjunct.
    q(FORALL, { 5, 6 }, q(EXISTS, { 7 }, conj(atom("dst_r"), atom("dst_ir", { X(7), X(5) })))),
    // Quantifiers inside formula terms: found where the walk enters them (before the first variable argument).
    q(FORALL, { 0 }, atom("dst_ob", { formulaTerm(q(EXISTS, { 1 }, atom("dst_ir", { X(0), X(1) }))), X(0) })),
    q(FORALL, { 0 }, atom("dst_ob", { X(2), X(0) })),
    // A variable in an if-then-else branch takes the sort of the position of the if-then-else.
    q(FORALL, { 3 }, atom("dst_ir", { TermList(Term::createITE(atom("dst_r"), X(3), t("dst_c"))), X(4) })),
    // A boolean variable standing as a formula, in no atom.
    q(FORALL, { 4 }, conj(new BoolTermFormula(X(4)), atom("dst_r"))),
    // The same quantifier twice in one formula.
    nullptr,
  };
  Formula* shared = q(EXISTS, { 8 }, atom("dst_ir", { X(9), X(8) }));
  cases.back() = conj(shared, new NegatedFormula(shared));
  for (Formula* f : cases) {
    expectSameSortsAsSearch(f);
  }

  // DEPTH nested quantifiers; only the two outermost variables are used, in the innermost atom.
  Formula* deep = atom("dst_ir", { X(0), X(1) });
  for (int i = DEPTH - 1; i >= 0; i--) {
    deep = quantified(i % 2 ? EXISTS : FORALL, i, deep);
  }
  std::string text = str(deep->toString());
  EXPECT_EQ(text.substr(0, 36), "! [X0 : $int] : ? [X1 : $rat] : ! [X");
  const std::string innermost = "? [X" + std::to_string(DEPTH - 1) + "] : dst_ir(X0,X1)";
  ASSERT_GT(text.size(), innermost.size());
  EXPECT_EQ(text.substr(text.size() - innermost.size()), innermost);
  QuantifiedVariableSorts sorts;
  unsigned sort;
  EXPECT_TRUE(sorts.find(deep, 0, sort));
  EXPECT_EQ(sort, static_cast<unsigned>(Sorts::SORT_INTEGER));
  EXPECT_FALSE(sorts.find(deep->qarg()->qarg(), 0, sort));
}

} // namespace
