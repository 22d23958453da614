// Terms and formulas that nest through each other (if-then-else, let, formula
// terms as arguments, quantifiers) a hundred thousand levels deep: their text,
// the collection of their variables' sorts and the sorts printers give to
// quantified variables, without exhausting the call stack; and, on a table of
// small cases, that a quantified variable gets the sort of its occurrences
// wherever they stand (atoms, if-then-else conditions and branches, let
// bindings and bodies, formula terms), those under an inner binder of its
// number left out. The deep terms stay shared until the process ends, tens of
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

/** What a quantifier's variable is expected to get: whether a sort is found, and which. */
struct ExpectedSort {
  const Formula* quantifier;
  unsigned index;
  bool found;
  unsigned sort;
};

/**
 * The answers kept for a walk from @b root are the expected ones, and so are
 * those of Formula::annotatedVariableSort, which walks from the quantifier.
 */
void expectSorts(const char* name, Formula* root, const std::vector<ExpectedSort>& expected)
{
  QuantifiedVariableSorts sorts;
  unsigned first;
  // Ask the root's own quantifier first, if it has one: then the others are answered by its walk.
  if (root->connective() == FORALL || root->connective() == EXISTS) {
    sorts.find(root, 0, first);
  }
  for (const ExpectedSort& e : expected) {
    std::string what = std::string(name) + ": " + str(e.quantifier->toString()) + " variable " + std::to_string(e.index);
    unsigned sort = 0;
    ASSERT_EQ(sorts.find(e.quantifier, e.index, sort), e.found) << what;
    if (e.found) {
      EXPECT_EQ(sort, e.sort) << what;
    }
    unsigned printedSort = e.found ? e.sort : static_cast<unsigned>(Sorts::SORT_INDIVIDUAL);
    unsigned annotated = 0;
    EXPECT_EQ(sorts.annotation(e.quantifier, e.index, annotated), printedSort != Sorts::SORT_INDIVIDUAL) << what;
    EXPECT_EQ(annotated, printedSort) << what;
    const VarList* vs = e.quantifier->vars();
    for (unsigned i = 0; i < e.index; i++) {
      vs = vs->tail();
    }
    unsigned alone = 0;
    EXPECT_EQ(Formula::annotatedVariableSort(static_cast<unsigned>(vs->head()), e.quantifier, alone),
              printedSort != Sorts::SORT_INDIVIDUAL)
        << what;
    EXPECT_EQ(alone, printedSort) << what;
  }
}

Formula* quantifiedOver(Connective c, std::initializer_list<int> vars, Formula* body)
{
  VarList* vs = nullptr;
  std::vector<int> v(vars);
  for (size_t i = v.size(); i > 0; i--) {
    vs = VarList::push(v[i - 1], vs);
  }
  return new QuantifiedFormula(c, vs, body);
}

Formula* conj(Formula* a, Formula* b) { return new JunctionFormula(AND, FormulaList::push(a, FormulaList::push(b, nullptr))); }

Formula* equation(TermList left, TermList right, unsigned sort)
{
  return new AtomicFormula(Literal::createEquality(true, left, right, sort));
}

TermList ite(Formula* condition, TermList thenBranch, TermList elseBranch)
{
  return TermList(Term::createITE(condition, thenBranch, elseBranch));
}

TermList let(unsigned symbol, std::initializer_list<int> params, TermList binding, TermList body)
{
  Lib::List<int>* ps = nullptr;
  std::vector<int> v(params);
  for (size_t i = v.size(); i > 0; i--) {
    ps = Lib::List<int>::push(v[i - 1], ps);
  }
  return TermList(Term::createLet(symbol, ps, binding, body));
}

/** A let symbol of the given kind and type, as the reader makes one. */
unsigned letSymbol(bool predicate, const char* name, std::initializer_list<unsigned> argSorts, unsigned result)
{
  std::vector<unsigned> a(argSorts);
  unsigned arity = static_cast<unsigned>(a.size());
  unsigned symbol = env.signature->addLetSymbol(predicate, name, arity);
  Signature::Symbol* sym = predicate ? env.signature->predicateSymbol(symbol) : env.signature->functionSymbol(symbol);
  sym->setType(BaseType::makeType(arity, a.empty() ? nullptr : a.data(), predicate ? Sorts::SORT_FORMULA : result));
  return symbol;
}

TEST(DeepSpecialTerm, QuantifiedVariablesHaveTheSortsOfTheirOccurrences)
{
  RUN_IN_A_FRESH_PROCESS();
  const unsigned INT = Sorts::SORT_INTEGER;
  const unsigned RAT = Sorts::SORT_RATIONAL;
  const unsigned BOOL = Sorts::SORT_BOOLEAN;
  const unsigned I = Sorts::SORT_INDIVIDUAL;
  const unsigned s = env.sorts->addSort("dst_s");
  typePredicate("dst_ir", { INT, RAT });
  typePredicate("dst_ob", { BOOL, INT });
  typePredicate("dst_io", { INT, BOOL });
  typePredicate("dst_ps", { s });
  typeFunction("dst_k", { s }, I);
  typeFunction("dst_cs", {}, s);
  typeFunction("dst_seven", {}, INT);
  typeFunction("dst_half", {}, RAT);
  TermList a = t("dst_a");
  TermList b = t("dst_b");
  auto k = [](TermList x) { return t("dst_k", { x }); };
  auto f = [](TermList x) { return t("dst_f", { x }); };
  auto ps = [](TermList x) { return atom("dst_ps", { x }); };
  auto ir = [](TermList x, TermList y) { return atom("dst_ir", { x, y }); };
  Formula* r = atom("dst_r");

  // Quantifiers that only a walk into special terms reaches.
  Formula* inCondition = quantifiedOver(EXISTS, { 2 }, ir(X(2), X(1)));
  Formula* inFormulaTerm = quantifiedOver(EXISTS, { 1 }, ir(X(0), X(1)));
  Formula* shared = quantifiedOver(EXISTS, { 8 }, ir(X(9), X(8)));
  Formula* shadowing = quantifiedOver(EXISTS, { 0 }, ir(X(2), X(0)));
  unsigned z = letSymbol(false, "dst_z", {}, I);
  unsigned g = letSymbol(false, "dst_g", { RAT }, RAT);
  unsigned pl = letSymbol(true, "dst_pl", { s }, 0);
  unsigned pq = letSymbol(true, "dst_pq", {}, 0);
  Formula* plOfY = new AtomicFormula(Literal::create(pl, 1, true, false, std::vector<TermList>{ X(0) }.data()));
  Formula* plOfZ = new AtomicFormula(Literal::create(pl, 1, true, false, std::vector<TermList>{ X(5) }.data()));
  Formula* pqAtom = new AtomicFormula(Literal::create(pq, 0, true, false, nullptr));

  struct Case {
    const char* name;
    Formula* root;
    std::vector<ExpectedSort> expected;
  };
  std::vector<Case> cases;
  auto add = [&cases](const char* name, Formula* root, std::vector<ExpectedSort> expected) {
    cases.push_back(Case{ name, root, expected });
  };
  Formula* q;
  // Term-level if-then-else: only in the condition, only in a branch.
  q = quantifiedOver(FORALL, { 0 }, equation(f(ite(equation(k(X(0)), a, I), a, b)), a, I));
  add("only in a term-level condition", q, { { q, 0, true, s } });
  q = quantifiedOver(FORALL, { 3 }, ir(ite(r, X(3), t("dst_seven")), X(4)));
  add("only in a branch", q, { { q, 0, true, INT } });
  q = quantifiedOver(FORALL, { 3 }, equation(ite(r, X(3), t("dst_cs")), t("dst_cs"), s));
  add("only in a branch of an equation side", q, { { q, 0, true, s } });
  // A boolean variable as the condition, and inside the condition's connectives.
  q = quantifiedOver(FORALL, { 1 }, equation(f(ite(new BoolTermFormula(X(1)), a, b)), a, I));
  add("the condition itself", q, { { q, 0, true, BOOL } });
  q = quantifiedOver(FORALL, { 1 },
                     equation(f(ite(new BinaryFormula(IMP, equation(X(1), TermList(Term::create(Signature::FOOL_TRUE, 0, nullptr)), BOOL), r), a, b)),
                              f(a), I));
  add("in an equation of the condition", q, { { q, 0, true, BOOL } });
  // Formula-level if-then-else: a boolean term whose branches are formulas.
  q = quantifiedOver(FORALL, { 0 }, new BoolTermFormula(ite(ps(X(0)), formulaTerm(r), formulaTerm(r))));
  add("only in a formula-level condition", q, { { q, 0, true, s } });
  q = quantifiedOver(FORALL, { 0 }, new BoolTermFormula(ite(r, formulaTerm(r), formulaTerm(ps(X(0))))));
  add("only in a formula-level branch", q, { { q, 0, true, s } });
  // Term-level let: only in the binding, only in the body, a parameter of the same number.
  q = quantifiedOver(FORALL, { 0 }, equation(f(let(z, {}, k(X(0)), TermList(Term::create(z, 0, nullptr)))), a, I));
  add("only in a let binding", q, { { q, 0, true, s } });
  q = quantifiedOver(FORALL, { 0 },
                     new BoolTermFormula(let(g, { 0 }, X(0), formulaTerm(ir(X(0), t("dst_half"))))));
  add("in a let body beside a parameter of its number", q, { { q, 0, true, INT } });
  q = quantifiedOver(FORALL, { 0 }, new BoolTermFormula(let(g, { 0 }, X(0), formulaTerm(r))));
  add("only as a parameter of its number", q, { { q, 0, false, 0 } });
  // Formula-level let, defining a predicate: the body and the binding.
  q = quantifiedOver(FORALL, { 0 }, new BoolTermFormula(let(pl, { 5 }, formulaTerm(ps(X(5))), formulaTerm(plOfY))));
  add("only in a predicate let body", q, { { q, 0, true, s } });
  q = quantifiedOver(FORALL, { 6 }, new BoolTermFormula(let(pq, {}, formulaTerm(ps(X(6))), formulaTerm(pqAtom))));
  add("only in a predicate let binding", q, { { q, 0, true, s } });
  q = quantifiedOver(FORALL, { 5 }, new BoolTermFormula(let(pl, { 5 }, formulaTerm(plOfZ), formulaTerm(r))));
  add("only in a predicate let binding under a parameter", q, { { q, 0, false, 0 } });
  // Nested: an if-then-else in a let binding in an if-then-else condition.
  q = quantifiedOver(FORALL, { 0 },
                     equation(f(ite(equation(f(let(z, {}, ite(ps(X(0)), a, b), TermList(Term::create(z, 0, nullptr)))), a, I),
                                    a, b)),
                              a, I));
  add("nested special terms", q, { { q, 0, true, s } });
  // A quantifier inside a condition, its variable and an outer one in its atom.
  q = quantifiedOver(FORALL, { 1 }, equation(f(ite(inCondition, a, b)), a, I));
  add("a quantifier in a condition", q, { { q, 0, true, RAT }, { inCondition, 0, true, INT } });
  // Formulas as terms: before the first variable argument, and after it.
  q = quantifiedOver(FORALL, { 0 }, atom("dst_ob", { formulaTerm(inFormulaTerm), X(0) }));
  add("a formula term first", q, { { q, 0, true, INT }, { inFormulaTerm, 0, true, RAT } });
  q = quantifiedOver(FORALL, { 0, 1 }, atom("dst_io", { X(1), formulaTerm(ps(X(0))) }));
  add("a formula term after a variable", q, { { q, 0, true, s }, { q, 1, true, INT } });
  q = quantifiedOver(FORALL, { 0 }, atom("dst_ob", { X(2), X(0) }));
  add("a free variable beside", q, { { q, 0, true, INT } });
  // A boolean variable standing as a formula.
  q = quantifiedOver(FORALL, { 4 }, conj(new BoolTermFormula(X(4)), r));
  add("a formula", q, { { q, 0, true, BOOL } });
  // Shadowing: the inner X0 is rational, the outer one integer.
  q = quantifiedOver(FORALL, { 0, 1 }, conj(shadowing, ir(X(0), X(1))));
  add("shadowed", q, { { q, 0, true, INT }, { q, 1, true, RAT }, { shadowing, 0, true, RAT } });
  // Unused variables, and one only in a later conjunct.
  Formula* inner = quantifiedOver(EXISTS, { 7 }, conj(r, ir(X(7), X(5))));
  q = quantifiedOver(FORALL, { 5, 6 }, inner);
  add("unused and later", q, { { q, 0, true, RAT }, { q, 1, false, 0 }, { inner, 0, true, INT } });
  // The same quantifier twice in one formula.
  q = conj(shared, new NegatedFormula(shared));
  add("shared", q, { { shared, 0, true, RAT } });

  for (const Case& c : cases) {
    expectSorts(c.name, c.root, c.expected);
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
