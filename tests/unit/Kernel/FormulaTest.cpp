// Formulas: the factories (junctions, constants, closures, clauses as
// formulas), node release, the queries over whole formulas, and the text form
// with its parenthesis rule, including formulas nested far deeper than the
// call stack would allow a recursive walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Lib/Allocator.hpp"
#include "Lib/Environment.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"

#include "Shell/Options.hpp"

#include "tests/unit/TestBuilders.hpp"

using namespace Kernel;
using namespace TestBuilders;
using Lib::env;
using Lib::Stack;

namespace {

// Copies the list from head to tail, so its order can be compared; a null list gives an empty
// vector.
std::vector<int> elements(const VarList* l)
{
  std::vector<int> res;
  for (; l; l = l->tail()) {
    res.push_back(l->head());
  }
  return res;
}

/**
 * A block released with its size is the next one handed out for that size (the
 * allocator keeps one free list per size class); with system allocation there
 * is nothing to observe.
 */
void expectReleasedWithSize(const void* block, size_t size)
{
#ifndef TOLMARA_SYSTEM_ALLOC
  // Only the address of the released block is used, its content is not read. This must run
  // directly after the release, since another allocation of the same size class could take the
  // block first; giving it back leaves the free list as it was.
  void* again = Lib::Allocator::current->allocateKnown(size);
  EXPECT_EQ(again, block);
  Lib::Allocator::current->deallocateKnown(again, size);
#else
  (void)block;
  (void)size;
#endif
}

/** q/1 takes an integer; every other predicate of these tests keeps the default sort. */
void typeIntegerPredicateQ()
{
  // The integer sort goes on a symbol of its own name, because other tests apply q to arguments of
  // the default sort. The type is set only if there is none yet, so the function can be called
  // again on the same signature.
  Signature::Symbol* q = env.signature->predicateSymbol(pred("ft_qi", 1));
  if (!q->type()) {
    q->setType(BaseType::makeType1(Sorts::SORT_INTEGER, Sorts::SORT_FORMULA));
  }
}

} // namespace

// ---------------------------------------------------------------- factories

TEST(FormulaFactories, GeneralJunctionOfEmptyListIsAFreshConstant)
{
  // The empty conjunction is true and the empty disjunction false. They must be new nodes, not the
  // shared constants, because the caller may destroy them, as the end of this test does.
  Formula* t = JunctionFormula::generalJunction(AND, nullptr);
  EXPECT_EQ(t->connective(), TRUE);
  EXPECT_NE(t, Formula::trueFormula());
  Formula* f = JunctionFormula::generalJunction(OR, nullptr);
  EXPECT_EQ(f->connective(), FALSE);
  EXPECT_NE(f, Formula::falseFormula());
  t->destroy();
  f->destroy();
}

TEST(FormulaFactories, GeneralJunctionOfOneElementReturnsItAndFreesTheCell)
{
  Formula* p = prop("p");
  // The junction takes over the list: for one element its single cell is freed and the element
  // returned, so l must not be used as a list afterwards.
  FormulaList* l = flist({ p });
  EXPECT_EQ(JunctionFormula::generalJunction(AND, l), p);
  expectReleasedWithSize(l, sizeof(FormulaList));
}

TEST(FormulaFactories, GeneralJunctionOfSeveralKeepsTheList)
{
  FormulaList* l = flist({ prop("p"), prop("q") });
  Formula* j = JunctionFormula::generalJunction(OR, l);
  ASSERT_EQ(j->connective(), OR);
  // The same list pointer is kept rather than a copy, so the cells now belong to the junction and
  // the caller must not release them.
  EXPECT_EQ(j->args(), l);
  EXPECT_EQ(j->toString(), "p | q");
}

TEST(FormulaFactories, SharedConstantsAreMadeOnce)
{
  // These compare addresses: each call hands out the same node, so no user may destroy it.
  EXPECT_EQ(Formula::trueFormula(), Formula::trueFormula());
  EXPECT_EQ(Formula::falseFormula(), Formula::falseFormula());
  EXPECT_EQ(Formula::trueFormula()->connective(), TRUE);
  EXPECT_EQ(Formula::falseFormula()->connective(), FALSE);
}

TEST(FormulaFactories, QuantifyOfClosedFormulaIsTheFormulaItself)
{
  Formula* closed = Forall({ 0 }, atom(lit("p", true, { X(0) })));
  // With nothing to bind no quantifier is added, and the very same node comes back, for a
  // quantified formula as for a ground one.
  EXPECT_EQ(Formula::quantify(closed), closed);
  Formula* ground = prop("p");
  EXPECT_EQ(Formula::quantify(ground), ground);
}

TEST(FormulaFactories, QuantifyBindsEveryFreeVariableOnce)
{
  // X1 occurs in both conjuncts and X2 in one, so a walk that did not remove duplicates would bind
  // three variables instead of two.
  Formula* body = And({ atom(lit("p", true, { X(1) })), atom(lit("q", true, { X(1), X(2) })) });
  Formula* q = Formula::quantify(body);
  ASSERT_EQ(q->connective(), FORALL);
  EXPECT_EQ(q->qarg(), body);
  std::vector<int> vars = elements(q->vars());
  ASSERT_EQ(vars.size(), 2u);
  EXPECT_NE(vars[0], vars[1]);
  // The order of the bound variables is left open; with the inequality above, this accepts 1,2 and
  // 2,1 and nothing else.
  EXPECT_TRUE((vars[0] == 1 || vars[0] == 2) && (vars[1] == 1 || vars[1] == 2));
  EXPECT_EQ(q->freeVariables(), nullptr);
}

TEST(FormulaFactories, FromClauseTakesTheLiteralsInReverseUnderAClosure)
{
  // The literals p(X0), q come out as q | p(X0), and the quantifier stands outside the whole
  // disjunction.
  Clause* cl = clause({ lit("p", true, { X(0) }), lit("q", true) });
  EXPECT_EQ(Formula::fromClause(cl)->toString(), "! [X0] : (q | p(X0))");

  // An empty clause becomes a false node of its own, not the shared constant.
  Formula* empty = Formula::fromClause(clause({}));
  EXPECT_EQ(empty->connective(), FALSE);
  EXPECT_NE(empty, Formula::falseFormula());

  // One ground literal needs neither a junction nor a quantifier, so the result is the bare
  // literal node, still negative and holding the same literal.
  Literal* ground = lit("p", false, { t("a") });
  Formula* unit = Formula::fromClause(clause({ ground }));
  ASSERT_EQ(unit->connective(), LITERAL);
  EXPECT_EQ(unit->literal(), ground);
}

TEST(FormulaFactories, IteAndLetMakeBooleanTermNodes)
{
  Formula* ite = Formula::createITE(prop("p"), prop("q"), prop("r"));
  ASSERT_EQ(ite->connective(), BOOL_TERM);
  // The node holds a term, and the formulas given to the factory are wrapped as formula terms to
  // become its arguments. The text shows no trace of the wrapping.
  Term* t = ite->getBooleanTerm().term();
  ASSERT_TRUE(t->isITE());
  EXPECT_TRUE(t->nthArgument(0)->term()->isFormula());
  EXPECT_TRUE(t->nthArgument(1)->term()->isFormula());
  EXPECT_EQ(ite->toString(), "$ite(p,q,r)");

  // The let defines the predicate r with parameter X0. The binding p(X0) and the body q are
  // formulas, so the result is again a boolean term node.
  unsigned r = pred("r", 1);
  Formula* let = Formula::createLet(r, vlist({ 0 }), atom(lit("p", true, { X(0) })), prop("q"));
  ASSERT_EQ(let->connective(), BOOL_TERM);
  ASSERT_TRUE(let->getBooleanTerm().term()->isLet());
  EXPECT_EQ(let->toString(), "$let(r(X0) := p(X0), q)");
}

// ---------------------------------------------------------------- release

TEST(FormulaRelease, DestroyFreesTheNodeAloneWithItsOwnSize)
{
  Literal* p = lit("p", true);
  Formula* a = atom(p);
  // The second atom exists for the check after the loop: the first one, a, is itself destroyed as
  // the last case, so only the second cell still leads to a live formula.
  FormulaList* args = flist({ a, atom(p) });
  VarList* vars = vlist({ 0 });
  struct Case {
    Formula* f;
    size_t size;
  };
  // The nodes share a, args and vars, which works only because destroying a node leaves its
  // children alone. The case of a itself must stay last, since nodes before it point to it.
  std::vector<Case> cases = {
    { new JunctionFormula(AND, args), sizeof(JunctionFormula) },
    { new BinaryFormula(IMP, a, a), sizeof(BinaryFormula) },
    { new NegatedFormula(a), sizeof(NegatedFormula) },
    { new QuantifiedFormula(EXISTS, vars, a), sizeof(QuantifiedFormula) },
    { new BoolTermFormula(X(3)), sizeof(BoolTermFormula) },
    { new Formula(TRUE), sizeof(Formula) },
    { a, sizeof(AtomicFormula) },
  };
  for (const Case& c : cases) {
    // The connective is read for the trace while the node is still alive.
    SCOPED_TRACE(Formula::toString(c.f->connective()));
    // The call goes through a Formula pointer, yet the block must be released with the size of the
    // actual class, for instance sizeof(BinaryFormula); a wrong size could put it on another free
    // list.
    c.f->destroy();
    expectReleasedWithSize(c.f, c.size);
  }
  // What the nodes pointed to is still there.
  EXPECT_EQ(args->tail()->head()->literal(), p);
  EXPECT_EQ(vars->head(), 0);
}

// ---------------------------------------------------------------- queries

TEST(FormulaQueries, FreeVariablesSkipBoundOccurrencesOnly)
{
  Formula* f = Forall({ 0 }, atom(lit("p", true, { X(0), X(1) })));
  EXPECT_EQ(elements(f->freeVariables()), std::vector<int>({ 1 }));

  // X0 is free in the first conjunct and bound in the second. The binding must end with its
  // quantifier, and the free occurrence is listed once.
  Formula* g = And({ atom(lit("p", true, { X(0) })), Forall({ 0 }, atom(lit("q", true, { X(0) }))) });
  EXPECT_EQ(elements(g->freeVariables()), std::vector<int>({ 0 }));
  EXPECT_EQ(Formula::trueFormula()->freeVariables(), nullptr);
}

TEST(FormulaQueries, BoundVariablesListEveryQuantifierLastFirst)
{
  // Two quantifiers over the same variable give two entries: duplicates are kept.
  Formula* f = And({ Forall({ 0 }, atom(lit("p", true, { X(0) }))), Exists({ 0 }, atom(lit("q", true, { X(0) }))) });
  EXPECT_EQ(elements(f->boundVariables()), std::vector<int>({ 0, 0 }));

  // The inner quantifier is met later, so its X3 comes first, but the variables of one quantifier
  // keep their own order: 3, then 1, 2.
  Formula* g = Forall({ 1, 2 }, Exists({ 3 }, atom(lit("p", true, { X(1), X(2), X(3) }))));
  EXPECT_EQ(elements(g->boundVariables()), std::vector<int>({ 3, 1, 2 }));
}

TEST(FormulaQueries, EveryNodeSeesTheTreeButNotTheFormulasInTerms)
{
  Formula* ite = Formula::createITE(Imp(prop("p"), prop("q")), prop("q"), prop("r"));
  // The nodes visited are ten: the equivalence, the negation and its p, the disjunction, the
  // quantifier and its q, the exclusive or with a and the boolean term, and $true. The atoms
  // within the if-then-else do not count.
  Formula* f = Iff(Not(prop("p")), Or({ Forall({ 0 }, pa("q", { X(0) })), Xor(prop("a"), ite), True() }));
  // The connectives of the nodes a predicate is asked about, sorted.
  auto asked = [f](Connective stopAt, bool& all) {
    std::vector<int> seen;
    // The predicate records each node before it answers, so the node that makes the walk fail is
    // among those seen.
    all = f->everyNode([&](const Formula* g) {
      seen.push_back(g->connective());
      return g->connective() != stopAt;
    });
    // After a failure the last node seen must be the one that failed. This has to be checked
    // before the sort, which loses the order of the visits.
    if (!all && seen.back() != stopAt) {
      seen.push_back(-1);  // went on after the node it failed at
    }
    std::sort(seen.begin(), seen.end());
    return seen;
  };
  bool all;
  // The implication inside the if-then-else term is never reached.
  EXPECT_EQ(asked(IMP, all), std::vector<int>({ LITERAL, LITERAL, LITERAL, OR, IFF, XOR, NOT, FORALL, BOOL_TERM,
                                                TRUE }));
  // No visited node is an implication, so the predicate held throughout.
  EXPECT_TRUE(all);
  // For connectives that do occur the walk must stop at the first one. LITERAL is the telling
  // case: it occurs three times in the tree but may be seen only once.
  for (Connective stopAt : { IFF, XOR, LITERAL, BOOL_TERM }) {
    std::vector<int> seen = asked(stopAt, all);
    EXPECT_FALSE(all) << Formula::toString(stopAt);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), static_cast<int>(stopAt)), 1) << Formula::toString(stopAt);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), -1), 0) << Formula::toString(stopAt);
  }
}

TEST(FormulaQueries, CollectAtomsMakesThemPositive)
{
  // The formula contains ~p(a) under a negation, while the expected atom is p(a). Literals are
  // shared, so comparing pointers is enough to tell that the sign was dropped.
  Literal* pa = lit("p", true, { t("a") });
  Formula* f = And({ Not(atom(lit("p", false, { t("a") }))), prop("q") });
  Stack<Literal*> atoms;
  f->collectAtoms(atoms);
  ASSERT_EQ(atoms.size(), 2u);
  EXPECT_EQ(atoms[0], pa);
  EXPECT_EQ(atoms[1], lit("q", true));
}

TEST(FormulaQueries, CollectPredicatesInSubformulaOrderWithRepetitions)
{
  // The predicate p occurs on both sides of the equivalence and is collected twice, in the order
  // of a walk from left to right.
  Formula* f = new BinaryFormula(IFF, prop("p"), And({ prop("q"), prop("p") }));
  Stack<unsigned> preds;
  f->collectPredicates(preds);
  ASSERT_EQ(preds.size(), 3u);
  EXPECT_EQ(preds[0], pred("p", 0));
  EXPECT_EQ(preds[1], pred("q", 0));
  EXPECT_EQ(preds[2], pred("p", 0));
}

TEST(FormulaQueries, PredicatePolarities)
{
  typedef std::vector<std::pair<unsigned, int>> Pairs;
  unsigned p = pred("p", 0);
  unsigned q = pred("q", 0);
  struct Case {
    Formula* f;
    Pairs expected;
  };
  // The left side of an implication flips the sign, and so does a negative literal. Below <=> and
  // <~> the polarity is 0, and a negation there leaves it 0. Constants and variables standing as
  // formulas add no entry.
  std::vector<Case> cases = {
    { new BinaryFormula(IMP, prop("p"), prop("q")), { { p, -1 }, { q, 1 } } },
    { new BinaryFormula(IFF, prop("p"), prop("q")), { { p, 0 }, { q, 0 } } },
    { new BinaryFormula(XOR, prop("p"), Not(prop("q"))), { { p, 0 }, { q, 0 } } },
    { Not(Not(prop("p"))), { { p, 1 } } },
    { Or({ atom(lit("p", false)), Forall({ 0 }, prop("q")) }), { { p, -1 }, { q, 1 } } },
    { And({ Formula::trueFormula(), new BoolTermFormula(X(0)) }), {} },
  };
  for (const Case& c : cases) {
    Stack<std::pair<unsigned, int>> acc;
    c.f->collectPredicatesWithPolarity(acc, 1);
    Pairs got;
    for (size_t i = 0; i < acc.size(); i++) {
      got.push_back(acc[i]);
    }
    EXPECT_EQ(got, c.expected) << c.f->toString();
  }
  Stack<std::pair<unsigned, int>> acc;
  // The second argument is the polarity of the root: starting at -1, one negation gives 1.
  Not(prop("p"))->collectPredicatesWithPolarity(acc, -1);
  ASSERT_EQ(acc.size(), 1u);
  EXPECT_EQ(acc[0].second, 1);
}

TEST(FormulaQueries, WeightCountsNodesAndLiteralWeights)
{
  EXPECT_EQ(Formula::trueFormula()->weight(), 1u);
  Literal* p = lit("p", true, { t("a") });
  Literal* q = lit("q", false, { X(0) });
  Formula* f = And({ atom(p), Not(atom(q)) });
  // The 2 stands for the conjunction and the negation. An atom node counts for the weight of its
  // literal alone, with nothing added for the node.
  EXPECT_EQ(f->weight(), 2u + p->weight() + q->weight());
}

TEST(FormulaQueries, ColourOfTheFirstColouredAtom)
{
  // Literals are shared, so a colour set here stays on them after the test; the predicates
  // therefore have names no other test uses.
  Literal* plain = lit("col_plain", true);
  Literal* left = lit("col_left", true);
  Literal* right = lit("col_right", true);
  left->setColor(COLOR_LEFT);
  right->setColor(COLOR_RIGHT);
  // The transparent atom is passed over and the first coloured one decides, even though the other
  // colour follows.
  EXPECT_EQ(And({ atom(plain), atom(left), atom(right) })->getColor(), COLOR_LEFT);
  EXPECT_EQ(Or({ atom(right), atom(left) })->getColor(), COLOR_RIGHT);
  EXPECT_EQ(atom(plain)->getColor(), COLOR_TRANSPARENT);
}

TEST(FormulaQueries, SkipHoldsWhenEveryAtomIsOfSkipSymbols)
{
  // The mark is set on the symbol in the signature and outlasts the test, hence the separate
  // predicate names.
  env.signature->predicateSymbol(pred("skip_p", 0))->markSkip();
  env.signature->predicateSymbol(pred("skip_q", 0))->markSkip();
  EXPECT_TRUE(And({ prop("skip_p"), Not(prop("skip_q")) })->getSkip());
  EXPECT_FALSE(And({ prop("skip_p"), prop("noskip") })->getSkip());
  // A formula without atoms has nothing that could fail the condition, so the answer is true.
  EXPECT_TRUE(Formula::trueFormula()->getSkip());
}

// ---------------------------------------------------------------- text

TEST(FormulaText, ConnectiveNames)
{
  // The array is indexed by the connective's value, so its entries must follow the order of the
  // enumeration; a connective added in the middle needs its text at the same place.
  const char* names[] = { "", "&", "|", "=>", "<=>", "<~>", "~", "!", "?", "$var", "$false", "$true" };
  for (int c = LITERAL; c <= TRUE; c++) {
    EXPECT_EQ(Formula::toString(static_cast<Connective>(c)), names[c]);
  }
}

TEST(FormulaText, QuantifiedVariablesShowNonDefaultSorts)
{
  // The predicate needs its type before the formula is printed, because the sort shown for X1
  // comes from the argument sort of ft_qi. X0 has the default sort and is printed bare.
  typeIntegerPredicateQ();
  Formula* f = Forall({ 0, 1 }, new BinaryFormula(IMP, atom(lit("p", true, { X(0) })), Not(atom(lit("ft_qi", true, { X(1) })))));
  EXPECT_EQ(f->toString(), "! [X0,X1 : $int] : (p(X0) => ~ft_qi(X1))");
  // A variable that occurs in no atom has no sort to show.
  EXPECT_EQ(Exists({ 5 }, prop("p"))->toString(), "? [X5] : p");
}

TEST(FormulaText, Parentheses)
{
  Formula* p = prop("p");
  Formula* q = prop("q");
  Formula* r = prop("r");
  struct Case {
    Formula* f;
    const char* text;
  };
  // Junctions and binary formulas get parentheses below another connective even when it is the
  // same one, as in (p & q) & r. Atoms, negations and quantified formulas go without, and the
  // outermost formula has none.
  std::vector<Case> cases = {
    { And({ And({ p, q }), r }), "(p & q) & r" },
    { Not(Or({ p, q })), "~(p | q)" },
    { Not(Not(p)), "~~p" },
    { Not(Forall({ 0 }, atom(lit("p", true, { X(0) })))), "~! [X0] : p(X0)" },
    { Forall({ 0 }, Exists({ 1 }, atom(lit("p", true, { X(0), X(1) })))), "! [X0] : ? [X1] : p(X0,X1)" },
    { And({ p, Forall({ 0 }, atom(lit("s", true, { X(0) }))) }), "p & ! [X0] : s(X0)" },
    { new BinaryFormula(IMP, p, q), "p => q" },
    { new BinaryFormula(IFF, new BinaryFormula(XOR, p, q), Or({ Formula::trueFormula(), Formula::falseFormula() })),
      "(p <~> q) <=> ($true | $false)" },
    { And({ atom(lit("p", false, { t("a") })), new BoolTermFormula(X(3)) }), "~p(a) & X3" },
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.f->toString(), c.text);
  }
  // Here the parentheses belong to the formula's own text, as it would stand below the given
  // connective.
  EXPECT_EQ(And({ p, q })->toStringInScopeOf(NOT), "(p & q)");
  EXPECT_EQ(Not(p)->toStringInScopeOf(AND), "~p");
  Formula* imp = new BinaryFormula(IMP, p, q);
  Formula* quantified = Forall({ 0 }, p);
  // The answer depends on the inner formula alone: an implication needs parentheses below every
  // connective, a quantified formula below none.
  for (int outer = LITERAL; outer <= TRUE; outer++) {
    EXPECT_TRUE(imp->parenthesesRequired(static_cast<Connective>(outer)));
    EXPECT_FALSE(quantified->parenthesesRequired(static_cast<Connective>(outer)));
  }
}

TEST(FormulaText, BooleanTermsUnderShowFool)
{
  Formula* f = new BoolTermFormula(X(3));
  EXPECT_EQ(f->toString(), "X3");
  // The option is global to the process, so it is switched back at the end; left on, it would
  // change the text expected by later tests.
  env.options->setShowFool(true);
  EXPECT_EQ(f->toString(), "$formula{X3}");
  env.options->setShowFool(false);
}

TEST(FormulaText, SpecialTermTexts)
{
  // If-then-else: bare commas; its condition printed as a formula.
  Term* ite = Term::createITE(And({ prop("p"), prop("r") }), t("a"), t("b"));
  EXPECT_EQ(TermList(ite).toString(), "$ite(p & r,a,b)");
  Literal* withIte = lit("s", true, { TermList(ite) });
  EXPECT_EQ(withIte->toString(), "s($ite(p & r,a,b))");

  // Let: " := " before the binding and ", " before the body; default-sort
  // parameters bare, others with their sort.
  unsigned f = fn("lf", 1);
  // Only X0 is a parameter and appears on the left. X1 in the binding and X2 in the body are other
  // variables and are not listed there.
  Term* let = Term::createLet(f, vlist({ 0 }), t("g", { X(0), X(1) }), t("lf", { X(2) }));
  EXPECT_EQ(TermList(let).toString(), "$let(lf(X0) := g(X0,X1), lf(X2))");
  // The type must be set before the let is printed: the parameter X4 gets its $int from the
  // argument sort of li, whereas lf has no type set and shows X0 bare.
  typeFunction("li", { Sorts::SORT_INTEGER }, Sorts::SORT_INTEGER);
  Term* typed = Term::createLet(fn("li", 1), vlist({ 4 }), X(4), t("li", { X(2) }));
  EXPECT_EQ(TermList(typed).toString(), "$let(li(X4 : $int) := X4, li(X2))");
  // Without parameters the list is null and the symbol is printed without parentheses.
  Term* constant = Term::createLet(fn("lc", 0), nullptr, t("a"), t("lc"));
  EXPECT_EQ(TermList(constant).toString(), "$let(lc := a, lc)");

  // A formula term is its formula, wrapped only under show_fool.
  TermList formulaTerm(Term::createFormula(Not(prop("p"))));
  EXPECT_EQ(formulaTerm.toString(), "~p");
  env.options->setShowFool(true);
  EXPECT_EQ(formulaTerm.toString(), "$term{~p}");
  env.options->setShowFool(false);
}

TEST(FormulaText, BooleanEquationsStandInParenthesesInTptpText)
{
  // TPTP readers take "X0 = ($false) => p(X0)" for "X0 = (($false) => p(X0))"
  // or refuse it, so TPTP text parenthesises an equation of boolean terms
  // wherever it is an operand; plain text keeps atoms bare.
  Signature::Symbol* bp = env.signature->predicateSymbol(pred("fbq_p", 1));
  if (!bp->type()) {
    bp->setType(BaseType::makeType1(Sorts::SORT_BOOLEAN, Sorts::SORT_FORMULA));
  }
  auto beq = [](bool positive, TermList l, TermList r) {
    return atom(Literal::createEquality(positive, l, r, Sorts::SORT_BOOLEAN));
  };
  auto formulaTerm = [](Formula* f) { return TermList(Term::createFormula(f)); };
  Formula* q = prop("fbq_q");
  Formula* px = atom(lit("fbq_p", true, { X(0) }));
  Formula* xIsFalse = beq(true, X(0), formulaTerm(False()));
  // This is the constant term for false, not the formula $false wrapped as a term as in xIsFalse.
  // The two print differently in TPTP text: the equation with the constant becomes ~X0.
  TermList fls(Term::create(Signature::FOOL_FALSE, 0, nullptr));
  Term* ite = Term::createITE(And({ xIsFalse, q }), t("fbq_a"), t("fbq_b"));
  struct Case {
    Formula* f;
    const char* tptp;
    const char* plain;
  };
  const Case cases[] = {
    { Forall({ 0 }, Imp(xIsFalse, px)), "! [X0 : $o] : ((X0 = ($false)) => fbq_p(X0))",
      "! [X0 : $o] : (X0 = $false => fbq_p(X0))" },
    { Imp(px, xIsFalse), "fbq_p(X0) => (X0 = ($false))", "fbq_p(X0) => X0 = $false" },
    { And({ q, beq(false, X(0), formulaTerm(q)) }), "fbq_q & (X0 != (fbq_q))", "fbq_q & X0 != fbq_q" },
    { Not(xIsFalse), "~(X0 = ($false))", "~X0 = $false" },
    { Forall({ 0 }, xIsFalse), "! [X0 : $o] : (X0 = ($false))", "! [X0 : $o] : X0 = $false" },
    // Alone the equation needs none.
    { xIsFalse, "X0 = ($false)", "X0 = $false" },
    // Inside a formula argument and an if-then-else condition.
    { atom(lit("fbq_p", true, { formulaTerm(Imp(xIsFalse, q)) })), "fbq_p(((X0 = ($false)) => fbq_q))",
      "fbq_p(X0 = $false => fbq_q)" },
    { atom(eq(true, t("fbq_a"), TermList(ite))), "fbq_a = $ite((X0 = ($false)) & fbq_q,fbq_a,fbq_b)",
      "fbq_a = $ite(X0 = $false & fbq_q,fbq_a,fbq_b)" },
    // Written as the term or its negation, it is no equation any more.
    { Imp(beq(true, X(0), fls), q), "~X0 => fbq_q", "$false = X0 => fbq_q" },
    // Equations of other sorts keep the common form.
    { Imp(atom(eq(true, X(1), t("fbq_a"))), q), "fbq_a = X1 => fbq_q", "fbq_a = X1 => fbq_q" },
  };
  // The plain text is taken first, because the two objects made after it change how formulas print
  // for as long as they live. They end with each round, so the next case starts with plain text
  // again.
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(c.f->toString().c_str()), c.plain);
    Formula::TypedText typed(true);
    Formula::TptpText tptp;
    EXPECT_EQ(std::string(c.f->toString().c_str()), c.tptp);
  }
  // A clause literal may have others beside it.
  typeFunction("fbq_c", { Sorts::SORT_INDIVIDUAL }, Sorts::SORT_BOOLEAN);
  // The literal stores its sides the other way round from how they are given here, so the text
  // begins with fbq_c(X1).
  Literal* two = Literal::createEquality(true, X(0), t("fbq_c", { X(1) }), Sorts::SORT_BOOLEAN);
  EXPECT_EQ(std::string(two->toString().c_str()), "fbq_c(X1) = X0");
  Formula::TptpText tptp;
  EXPECT_EQ(std::string(two->toString().c_str()), "(fbq_c(X1) = X0)");
}

TEST(FormulaText, StreamOperatorsWriteTheText)
{
  Formula* f = Or({ prop("p"), Not(prop("q")) });
  Lib::vostringstream out;
  // Both the reference and the pointer form must write the formula's text; the pointer must not
  // come out as an address.
  out << *f << "/" << f;
  EXPECT_EQ(out.str(), "p | ~q/p | ~q");
}

// ---------------------------------------------------------------- depth

class DeepFormulas : public ::testing::Test {
protected:
  static constexpr unsigned DEPTH = 100000;
};

TEST_F(DeepFormulas, NegationChainPrintsAndIsWalked)
{
  Formula* f = atom(lit("p", true, { X(7) }));
  for (unsigned i = 0; i < DEPTH; i++) {
    f = Not(f);
  }
  vstring text = f->toString();
  // The text is one tilde per level and the five characters of p(X7). Cutting at DEPTH - 2 leaves
  // the last two tildes and the atom.
  EXPECT_EQ(text.size(), DEPTH + 5);
  EXPECT_EQ(text.substr(DEPTH - 2), "~~p(X7)");
  EXPECT_EQ(f->weight(), DEPTH + lit("p", true, { X(7) })->weight());
  EXPECT_EQ(elements(f->freeVariables()), std::vector<int>({ 7 }));
  unsigned nodes = 0;
  // The counter is above zero after each increment, so the predicate holds at every node and the
  // walk covers all DEPTH negations and the atom.
  EXPECT_TRUE(f->everyNode([&nodes](const Formula*) { return ++nodes > 0; }));
  EXPECT_EQ(nodes, DEPTH + 1);
  Stack<std::pair<unsigned, int>> acc;
  f->collectPredicatesWithPolarity(acc, 1);
  ASSERT_EQ(acc.size(), 1u);
  // Each negation flips the sign, so an even depth such as 100000 gives back the starting polarity
  // 1.
  EXPECT_EQ(acc[0].second, DEPTH % 2 ? -1 : 1);
}

TEST_F(DeepFormulas, NestedJunctionsAndImplicationsPrint)
{
  Formula* f = prop("p");
  for (unsigned i = 0; i < DEPTH; i++) {
    // Even rounds put the formula on the right of an implication, odd rounds on the left of a
    // conjunction, so the nesting goes down both sides. The last round, 99999, is odd, and the
    // outermost connective is therefore the conjunction with q.
    f = (i % 2) ? And({ f, prop("q") }) : static_cast<Formula*>(new BinaryFormula(IMP, prop("r"), f));
  }
  vstring text = f->toString();
  EXPECT_EQ(text.substr(0, 13), "(r => ((r => ");
  EXPECT_EQ(text.substr(text.size() - 9), "& q)) & q");
  Stack<unsigned> preds;
  f->collectPredicates(preds);
  // Each level adds one atom, r or q, to the innermost p. The last one collected is the q of the
  // outermost conjunction, which comes after everything nested in its left side.
  EXPECT_EQ(preds.size(), DEPTH + 1);
  EXPECT_EQ(preds[preds.size() - 1], pred("q", 0));
  EXPECT_EQ(f->freeVariables(), nullptr);
}

TEST_F(DeepFormulas, QuantifierChainIsClosed)
{
  Formula* f = atom(lit("p", true, { X(0), X(1) }));
  for (unsigned i = 0; i < DEPTH; i++) {
    // Every level binds X0 again, so X1 remains the only free variable, and the list of bound
    // variables has one entry for each quantifier.
    f = Forall({ 0 }, f);
  }
  EXPECT_EQ(elements(f->freeVariables()), std::vector<int>({ 1 }));
  VarList* bound = f->boundVariables();
  EXPECT_EQ(VarList::length(bound), DEPTH);
  // The list is newly built for the caller, who has to release its cells.
  VarList::destroy(bound);
}
