// FOOL elimination: formulas used as terms, equalities between them, if-then-else
// in term and formula position, let with and without extra variables, variables
// as formulas; the definitions, their order and rules, the fresh symbols and
// their order of creation, the "[PP] FOOL" traces, the problem's FOOL flag, and
// deeply nested units.
#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Unit.hpp"

#include "Shell/FOOLElimination.hpp"
#include "Shell/FOOLFreeVariables.hpp"
#include "Shell/Options.hpp"
#include "Shell/SineUtils.hpp"
#include "tests/unit/TestProcess.hpp"
#include "tests/unit/TextLines.hpp"

#include "../Kernel/TermBuilders.hpp"

using namespace Kernel;
using Lib::env;
using namespace TermBuilders;

namespace {

typedef Lib::List<Unit*> UnitList;

const unsigned BOOL = Sorts::SORT_BOOLEAN;

// Gives the predicate of this name and arity its argument sorts. Tests call it before they build
// an atom with a formula term inside, so that the argument position has the boolean sort. An empty
// list passes a null array, as data() of an empty vector promises nothing.
void typePredicate(const char* name, std::initializer_list<unsigned> argSorts)
{
  std::vector<unsigned> a(argSorts);
  unsigned arity = static_cast<unsigned>(a.size());
  env.signature->predicateSymbol(pred(name, arity))
      ->setType(BaseType::makeType(arity, a.empty() ? nullptr : a.data(), Sorts::SORT_FORMULA));
}

Formula* atom(Literal* l) { return new AtomicFormula(l); }
Formula* atom(const char* name, std::initializer_list<TermList> args = {}) { return atom(lit(name, true, args)); }
// The formula becomes a special term, the construct that elimination has to remove again.
TermList formulaTerm(Formula* f) { return TermList(Term::createFormula(f)); }
TermList trueTerm() { return TermList(Term::create(Signature::FOOL_TRUE, 0, nullptr)); }

FormulaUnit* unitOf(Formula* f, Unit::InputType type = Unit::AXIOM)
{
  return new FormulaUnit(f, new Inference(Inference::INPUT), type);
}

// The variables are pushed from last to first because push prepends: forall({0, 1}, f) pushes 1,
// then 0, and the list reads 0, 1. The index runs one ahead, so the unsigned counter stops at 0
// without wrapping.
Formula* forall(std::initializer_list<int> vars, Formula* body)
{
  VarList* vs = nullptr;
  std::vector<int> v(vars);
  for (size_t i = v.size(); i > 0; i--) {
    vs = VarList::push(v[i - 1], vs);
  }
  return new QuantifiedFormula(FORALL, vs, body);
}

/** Strips a leading universal quantifier. */
Formula* body(Formula* f) { return f->connective() == FORALL ? f->qarg() : f; }

std::vector<Unit*> vec(UnitList* l)
{
  std::vector<Unit*> res;
  for (; l; l = l->tail()) {
    res.push_back(l->head());
  }
  return res;
}

// The cast is unchecked: u must not be a clause.
FormulaUnit* asFormulaUnit(Unit* u) { return static_cast<FormulaUnit*>(u); }

/** Whether @b f is the positive equality of @b lhs and @b rhs, in either order
 *  (term sharing puts the sides of an equality into its own order). */
bool isEquality(Formula* f, TermList lhs, TermList rhs)
{
  if (f->connective() != LITERAL || !f->literal()->isEquality() || !f->literal()->isPositive()) {
    return false;
  }
  TermList a = *f->literal()->nthArgument(0);
  TermList b = *f->literal()->nthArgument(1);
  return (a == lhs && b == rhs) || (a == rhs && b == lhs);
}

bool isEqualityWithTrue(Formula* f, TermList lhs) { return isEquality(f, lhs, trueTerm()); }

/** The side of the equality @b f that is not @b known. */
TermList otherSide(Formula* f, TermList known)
{
  // Expects known to be one of the sides. If it is neither, the first side is returned, so callers
  // confirm the result with isEquality or isEqualityWithTrue.
  TermList a = *f->literal()->nthArgument(0);
  return a == known ? *f->literal()->nthArgument(1) : a;
}

/** Runs FOOL elimination over a one-problem list of @b units; returns the new list. */
std::vector<Unit*> eliminate(std::vector<Unit*> units)
{
  UnitList* l = nullptr;
  // Pushed in reverse so that the list has the order of the vector. In the result the new
  // definitions come first, the last one made at the front, followed by the units in their input
  // order.
  for (size_t i = units.size(); i > 0; i--) {
    l = UnitList::push(units[i - 1], l);
  }
  Problem prb(l);
  FOOLElimination fool;
  fool.apply(prb);
  // Checked here so that each test using this helper also covers the problem's flag.
  EXPECT_FALSE(prb.hasFOOL());
  return vec(prb.units());
}

std::string str(const vstring& v) { return std::string(v.c_str(), v.size()); }

// For an s shorter than the prefix, compare takes what there is and reports a difference, so no
// length check is needed.
bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }
bool startsWith(const vstring& s, const std::string& prefix) { return startsWith(str(s), prefix); }

/** Captures the environment's output and turns show_preprocessing on. */
class Traced {
public:
  // The old setting is read in the initializer, before the body overwrites the option.
  Traced() : _saved(env.options->showPreprocessing())
  {
    env.options->set("show_preprocessing", "on");
    env.setPriorityOutput(&_out);
  }
  ~Traced()
  {
    // The environment holds a bare pointer to _out, so it has to be taken back before the stream
    // is destroyed with this object.
    env.setPriorityOutput(nullptr);
    // The options are shared by the whole process; without this, later tests would trace too.
    // Being in the destructor, it also runs when an ASSERT leaves the test early.
    env.options->set("show_preprocessing", _saved ? "on" : "off");
  }
  std::vector<std::string> lines() const { return TextLines::lines(_out.str()); }

private:
  bool _saved;
  std::ostringstream _out;
};

TEST(FOOLElimination, UnitWithoutBooleanTermsIsKeptUnrectified)
{
  // A free variable would make rectification close the unit.
  FormulaUnit* u = unitOf(new NegatedFormula(atom("fe_plain", {X(3)})));
  EXPECT_FALSE(FOOLElimination::needsElimination(u));
  FOOLElimination fool;
  // The comparison is of pointers: not even an equal copy would do. The same is then asked of the
  // way through a whole problem.
  EXPECT_EQ(fool.apply(u), u);
  EXPECT_EQ(eliminate({u}), (std::vector<Unit*>{u}));
}

TEST(FOOLElimination, FormulaAsTermBecomesBooleanConstantWithDefinition)
{
  typePredicate("fe_p", {BOOL});
  Formula* q = atom("fe_q");
  FormulaUnit* u = unitOf(atom("fe_p", {formulaTerm(q)}));
  EXPECT_TRUE(FOOLElimination::needsElimination(u));
  // Symbols are numbered in order of creation, so the count taken now is the number of the next
  // new function. All functions of the input have to exist by this point, or they would be taken
  // for the fresh one. The other tests use the same device.
  unsigned before = env.signature->functionCount();

  std::vector<Unit*> res = eliminate({u});
  // One definition and one rewritten unit.
  ASSERT_EQ(res.size(), 2u);
  ASSERT_EQ(env.signature->functionCount(), before + 1);
  unsigned bg = before;
  EXPECT_TRUE(startsWith(env.signature->functionName(bg), "bG"));
  EXPECT_EQ(env.signature->functionArity(bg), 0u);
  TermList bgTerm(Term::create(bg, 0, nullptr));

  // The rewritten unit: p(bG), derived by FOOL elimination from the input.
  FormulaUnit* nu = asFormulaUnit(res[1]);
  ASSERT_EQ(nu->formula()->connective(), LITERAL);
  EXPECT_EQ(*nu->formula()->literal()->nthArgument(0), bgTerm);
  EXPECT_EQ(nu->inference()->rule(), Inference::FOOL_ELIMINATION);
  EXPECT_EQ(nu->inputType(), Unit::AXIOM);

  // The definition q <=> bG = $$true, an axiom with the same rule.
  FormulaUnit* def = asFormulaUnit(res[0]);
  EXPECT_EQ(def->inputType(), Unit::AXIOM);
  EXPECT_EQ(def->inference()->rule(), Inference::FOOL_ELIMINATION);
  Formula* d = def->formula();
  ASSERT_EQ(d->connective(), IFF);
  EXPECT_EQ(d->left()->connective(), LITERAL);
  EXPECT_EQ(d->left()->literal(), q->literal());
  EXPECT_TRUE(isEqualityWithTrue(d->right(), bgTerm));
  EXPECT_EQ(SortHelper::getEqualityArgumentSort(d->right()->literal()), BOOL);
}

TEST(FOOLElimination, TrueAsTermIsTheBooleanConstantWithoutDefinition)
{
  typePredicate("fe_pt", {BOOL});
  FormulaUnit* u = unitOf(atom("fe_pt", {formulaTerm(Formula::trueFormula())}));
  unsigned before = env.signature->functionCount();
  std::vector<Unit*> res = eliminate({u});
  // The constant for truth already exists, so neither a fresh symbol nor a definition is needed
  // and the unit is alone in the result.
  ASSERT_EQ(res.size(), 1u);
  EXPECT_EQ(env.signature->functionCount(), before);
  Formula* f = asFormulaUnit(res[0])->formula();
  ASSERT_EQ(f->connective(), LITERAL);
  EXPECT_EQ(*f->literal()->nthArgument(0), trueTerm());
}

TEST(FOOLElimination, EqualityOfFormulaTermsBecomesEquivalenceOrXor)
{
  for (bool positive : {true, false}) {
    Formula* a = atom("fe_ea");
    Formula* b = atom("fe_eb");
    Literal* eq = Literal::createEquality(positive, formulaTerm(a), formulaTerm(b), BOOL);
    std::vector<Unit*> res = eliminate({unitOf(atom(eq))});
    // The equality turns into a connective between the two formulas, so neither side needs a
    // boolean constant and no definition is added.
    ASSERT_EQ(res.size(), 1u) << positive;
    Formula* f = asFormulaUnit(res[0])->formula();
    EXPECT_EQ(f->connective(), positive ? IFF : XOR);
    // Atoms are shared, so the same literal object is found again. The sides also keep their
    // order, a on the left.
    EXPECT_EQ(f->left()->literal(), a->literal());
    EXPECT_EQ(f->right()->literal(), b->literal());
  }
}

TEST(FOOLElimination, VariableAsFormulaIsComparedWithTrue)
{
  typePredicate("fe_vq", {BOOL});
  // ! [X0] : (fe_vq(X0) & X0): the variable's sort comes from its other occurrence.
  Formula* f = forall({0}, new JunctionFormula(AND, FormulaList::push(atom("fe_vq", {X(0)}),
                                                                      FormulaList::push(new BoolTermFormula(X(0)),
                                                                                        nullptr))));
  std::vector<Unit*> res = eliminate({unitOf(f)});
  ASSERT_EQ(res.size(), 1u);
  Formula* conj = body(asFormulaUnit(res[0])->formula());
  ASSERT_EQ(conj->connective(), AND);
  Formula* second = conj->args()->tail()->head();
  ASSERT_EQ(second->connective(), LITERAL);
  // The variable is read from the result and not assumed to be X0, as processing may rename
  // variables.
  TermList var = otherSide(second, trueTerm());
  EXPECT_TRUE(var.isVar());
  EXPECT_TRUE(isEqualityWithTrue(second, var));
  EXPECT_EQ(SortHelper::getEqualityArgumentSort(second->literal()), BOOL);
}

TEST(FOOLElimination, IfThenElseTermGivesFunctionAndTwoDefinitions)
{
  // ! [X0, X1] : fe_ip($ite(fe_ic(X0), fe_if(X0), fe_ig(X1)))
  fn("fe_if", 1);
  fn("fe_ig", 1);
  Formula* cond = atom("fe_ic", {X(0)});
  TermList ite(Term::createITE(cond, t("fe_if", {X(0)}), t("fe_ig", {X(1)})));
  FormulaUnit* u = unitOf(forall({0, 1}, atom("fe_ip", {ite})));
  unsigned before = env.signature->functionCount();

  std::vector<Unit*> res = eliminate({u});
  ASSERT_EQ(res.size(), 3u);
  ASSERT_EQ(env.signature->functionCount(), before + 1);
  unsigned ig = before;
  EXPECT_TRUE(startsWith(env.signature->functionName(ig), "iG"));
  // The arguments are the free variables of the whole if-then-else: X0 from the condition and the
  // then-branch, X1 from the else-branch.
  EXPECT_EQ(env.signature->functionArity(ig), 2u);

  // The result: fe_ip(iG(A, B)) with A and B the variables of the branches.
  Formula* main = body(asFormulaUnit(res[2])->formula());
  ASSERT_EQ(main->connective(), LITERAL);
  TermList app = *main->literal()->nthArgument(0);
  ASSERT_TRUE(app.isTerm());
  EXPECT_EQ(app.term()->functor(), ig);

  // Listed newest first: the else-branch definition, then the then-branch one.
  for (int i = 0; i < 2; i++) {
    FormulaUnit* def = asFormulaUnit(res[i]);
    EXPECT_EQ(def->inference()->rule(), Inference::FOOL_ITE_ELIMINATION);
    Formula* d = def->formula();
    ASSERT_EQ(d->connective(), FORALL);
    EXPECT_EQ(VarList::length(d->vars()), 2u);
    Formula* imp = d->qarg();
    ASSERT_EQ(imp->connective(), IMP);
    bool elseDef = i == 0;
    EXPECT_EQ(imp->left()->connective(), elseDef ? NOT : LITERAL);
    Formula* eq = imp->right();
    ASSERT_EQ(eq->connective(), LITERAL);
    // Looking for app in the definition works only because definitions and rewritten unit use the
    // same variables. Were they renamed apart, neither side would equal app and the next check
    // would fail.
    TermList branch = otherSide(eq, app);
    EXPECT_TRUE(isEquality(eq, app, branch));
    EXPECT_EQ(branch.term()->functor(), fn(elseDef ? "fe_ig" : "fe_if", 1));
  }
  // Both definitions share the processed condition.
  EXPECT_EQ(asFormulaUnit(res[0])->formula()->qarg()->left()->uarg(), asFormulaUnit(res[1])->formula()->qarg()->left());
}

TEST(FOOLElimination, IfThenElseFormulaGivesPredicateWithEquivalences)
{
  Formula* ite = Formula::createITE(atom("fe_fc"), atom("fe_ft"), atom("fe_fe"));
  // Here the fresh symbol is a predicate, so the predicate count is taken, after the three atoms
  // of the input have been made.
  unsigned before = env.signature->predicateCount();
  Traced traced;
  std::vector<Unit*> res = eliminate({unitOf(ite)});
  ASSERT_FALSE(traced.lines().empty());
  // Since the count was taken before the run, it now names the fresh predicate, and the expected
  // line can be built from it.
  EXPECT_EQ(traced.lines()[0], "[PP] FOOL: introduced fresh predicate symbol " +
                                   str(env.signature->predicateName(before)) + " of the sort $o");
  ASSERT_EQ(res.size(), 3u);
  ASSERT_EQ(env.signature->predicateCount(), before + 1);
  unsigned ip = before;
  EXPECT_TRUE(startsWith(env.signature->predicateName(ip), "iG"));

  Formula* main = asFormulaUnit(res[2])->formula();
  ASSERT_EQ(main->connective(), LITERAL);
  EXPECT_EQ(main->literal()->functor(), ip);
  for (int i = 0; i < 2; i++) {
    Formula* d = asFormulaUnit(res[i])->formula();
    // Without free variables there is no quantifier around the definition, and the implication is
    // the outermost connective. The else-branch comes first again: ~fe_fc => (iG <=> fe_fe), then
    // fe_fc => (iG <=> fe_ft).
    ASSERT_EQ(d->connective(), IMP);
    ASSERT_EQ(d->right()->connective(), IFF);
    EXPECT_EQ(d->right()->left()->literal()->functor(), ip);
    EXPECT_EQ(d->right()->right()->literal()->functor(), pred(i == 0 ? "fe_fe" : "fe_ft", 0));
  }
}

TEST(FOOLElimination, LetWithoutExtraVariablesDefinesItsOwnSymbol)
{
  // $let(fe_lf(X0) := fe_lg(X0), fe_lp(fe_lf(fe_la)))
  unsigned f = fn("fe_lf", 1);
  fn("fe_lg", 1);
  TermList letBody = formulaTerm(atom("fe_lp", {t("fe_lf", {t("fe_la")})}));
  TermList let(Term::createLet(f, VarList::push(0, nullptr), t("fe_lg", {X(0)}), letBody));
  unsigned before = env.signature->functionCount();
  Traced traced;
  std::vector<Unit*> res = eliminate({unitOf(new BoolTermFormula(let))});
  // The only variable of the binding, X0, is the let's own parameter, so fe_lf can carry the
  // definition itself and its occurrences stay as they are.
  EXPECT_EQ(env.signature->functionCount(), before);
  ASSERT_EQ(res.size(), 2u);

  Formula* def = asFormulaUnit(res[0])->formula();
  EXPECT_EQ(asFormulaUnit(res[0])->inference()->rule(), Inference::FOOL_LET_ELIMINATION);
  ASSERT_EQ(def->connective(), FORALL);
  Formula* eq = def->qarg();
  ASSERT_EQ(eq->connective(), LITERAL);
  // The parameter is taken from the definition's quantifier, so the check holds whatever number
  // the variable has there.
  TermList x = TermList::makeVar(def->vars()->head());
  EXPECT_TRUE(isEquality(eq, TermList(Term::create1(f, x)), t("fe_lg", {x})));

  Formula* main = asFormulaUnit(res[1])->formula();
  ASSERT_EQ(main->connective(), LITERAL);
  EXPECT_EQ(*main->literal()->nthArgument(0), t("fe_lf", {t("fe_la")}));
  // Nothing was replaced in the body, so no trace may claim it. The test with an extra variable
  // expects these very lines.
  for (const std::string& line : traced.lines()) {
    EXPECT_FALSE(startsWith(line, "[PP] FOOL replace")) << line;
  }
}

TEST(FOOLElimination, LetWithExtraVariableGetsNewSymbolWithThatVariableFirst)
{
  // ! [X5] : $let(fe_xf(X0) := fe_xg(X0, X5), fe_xp(fe_xf(fe_xa)))
  unsigned f = fn("fe_xf", 1);
  fn("fe_xg", 2);
  TermList letBody = formulaTerm(atom("fe_xp", {t("fe_xf", {t("fe_xa")})}));
  // X5 is free in the binding but is no parameter of the let. A definition of the unary fe_xf
  // could not depend on it, so a binary symbol is needed: one extra variable and one parameter.
  TermList let(Term::createLet(f, VarList::push(0, nullptr), t("fe_xg", {X(0), X(5)}), letBody));
  unsigned before = env.signature->functionCount();
  Traced traced;
  std::vector<Unit*> res = eliminate({unitOf(forall({5}, new BoolTermFormula(let)))});
  ASSERT_EQ(env.signature->functionCount(), before + 1);
  unsigned lg = before;
  EXPECT_TRUE(startsWith(env.signature->functionName(lg), "lG"));
  EXPECT_EQ(env.signature->functionArity(lg), 2u);
  ASSERT_EQ(res.size(), 2u);

  // Definition ! [Z, X] : lG(Z, X) = fe_xg(X, Z).
  Formula* def = asFormulaUnit(res[0])->formula();
  ASSERT_EQ(def->connective(), FORALL);
  ASSERT_EQ(VarList::length(def->vars()), 2u);
  // The extra variable leads the quantifier's list and the parameter follows, the same order as in
  // the arguments of lG.
  int z = def->vars()->head();
  int x = def->vars()->tail()->head();
  EXPECT_TRUE(isEquality(def->qarg(), TermList(Term::create2(lg, X(z), X(x))), t("fe_xg", {X(x), X(z)})));

  // The body's occurrence gets Z in front: fe_xp(lG(Z, fe_xa)).
  Formula* main = body(asFormulaUnit(res[1])->formula());
  ASSERT_EQ(main->connective(), LITERAL);
  // The z of the definition is expected in the unit as well, so both have to keep the same number
  // for the extra variable.
  EXPECT_EQ(*main->literal()->nthArgument(0), TermList(Term::create2(lg, X(z), t("fe_xa"))));

  std::vector<std::string> lines = traced.lines();
  // Both hold a position plus one, so that 0 is left to mean that the line was not found.
  size_t in = 0, out = 0;
  for (size_t i = 0; i < lines.size(); i++) {
    if (startsWith(lines[i], "[PP] FOOL replace in:  ")) {
      in = i + 1;
    }
    if (startsWith(lines[i], "[PP] FOOL replace out: ")) {
      out = i + 1;
    }
  }
  EXPECT_NE(in, 0u);
  // The two lines have to be neighbours, with the replaced form directly after the original one.
  EXPECT_EQ(out, in + 1);
}

TEST(FOOLElimination, SymbolsAreNumberedInOrderOfCreation)
{
  // fe_op(formula(fe_oq($ite(fe_oc, fe_oa, fe_ob)))): the inner if-then-else is
  // processed, and its symbol made, before the formula's own symbol.
  typePredicate("fe_op", {BOOL});
  Formula* inner = atom("fe_oq", {TermList(Term::createITE(atom("fe_oc"), t("fe_oa"), t("fe_ob")))});
  unsigned before = env.signature->functionCount();
  std::vector<Unit*> res = eliminate({unitOf(atom("fe_op", {formulaTerm(inner)}))});
  // One function for the if-then-else and one for the formula used as a term; the lower number was
  // made first.
  ASSERT_EQ(env.signature->functionCount(), before + 2);
  EXPECT_TRUE(startsWith(env.signature->functionName(before), "iG"));
  EXPECT_TRUE(startsWith(env.signature->functionName(before + 1), "bG"));
  // Definitions newest first: bG's, then iG's two.
  ASSERT_EQ(res.size(), 4u);
  EXPECT_EQ(asFormulaUnit(res[0])->inference()->rule(), Inference::FOOL_ELIMINATION);
  EXPECT_EQ(asFormulaUnit(res[1])->inference()->rule(), Inference::FOOL_ITE_ELIMINATION);
  EXPECT_EQ(asFormulaUnit(res[2])->inference()->rule(), Inference::FOOL_ITE_ELIMINATION);
}

TEST(FOOLElimination, DefinitionsPrecedeTheUnitsInTheirOrder)
{
  typePredicate("fe_dp", {BOOL});
  FormulaUnit* plain = unitOf(atom("fe_dplain"));
  FormulaUnit* u1 = unitOf(atom("fe_dp", {formulaTerm(atom("fe_d1"))}));
  FormulaUnit* u2 = unitOf(atom("fe_dp", {formulaTerm(atom("fe_d2"))}), Unit::CONJECTURE);
  // Set on u2 alone, so that the checks below show the mark being carried to its own successor and
  // to no other unit.
  u2->markIncluded();
  std::vector<Unit*> res = eliminate({plain, u1, u2});
  // Two definitions and three units: indices 0 and 1 are the definitions, 2 to 4 stand for plain,
  // u1 and u2.
  ASSERT_EQ(res.size(), 5u);
  // u2's definition was made last.
  EXPECT_EQ(body(asFormulaUnit(res[0])->formula())->left()->literal()->functor(), pred("fe_d2", 0));
  EXPECT_EQ(body(asFormulaUnit(res[1])->formula())->left()->literal()->functor(), pred("fe_d1", 0));
  // A unit with nothing to eliminate stays the same object even when its neighbours are rewritten.
  EXPECT_EQ(res[2], plain);
  EXPECT_EQ(res[4]->inputType(), Unit::CONJECTURE);
  EXPECT_TRUE(res[4]->included());
  EXPECT_FALSE(res[3]->included());
}

TEST(FOOLElimination, TracesIntroductionDefinitionProcessingAndUnit)
{
  typePredicate("fe_tp", {BOOL});
  FormulaUnit* u = unitOf(atom("fe_tp", {formulaTerm(atom("fe_tq"))}));
  Traced traced;
  std::vector<Unit*> res = eliminate({u});
  std::vector<std::string> lines = traced.lines();
  // The inner formula is finished before the atom around it, so the symbol and its definition are
  // reported first, followed by an in and out pair for each of the two. The last two entries match
  // almost any trace line; their content is compared in full below.
  std::vector<std::string> prefixes{"[PP] FOOL: introduced fresh function symbol bG", "[PP] FOOL added definition: ",
                                    "[PP] FOOL in:  ", "[PP] FOOL out: ", "[PP] FOOL in:  ", "[PP] FOOL out: ",
                                    "[PP] ", "[PP] "};
  // Has to stop the test on a mismatch, since the loop uses one index for both vectors.
  ASSERT_EQ(lines.size(), prefixes.size());
  for (size_t i = 0; i < lines.size(); i++) {
    EXPECT_TRUE(startsWith(lines[i], prefixes[i])) << i << ": " << lines[i];
  }
  EXPECT_NE(lines[0].find(" of the sort "), std::string::npos);
  EXPECT_EQ(lines[1], "[PP] FOOL added definition: " + str(res[0]->toString()));
  // The formula term, then the atom around it.
  EXPECT_EQ(lines[4], "[PP] FOOL in:  " + str(u->formula()->toString()));
  EXPECT_EQ(lines[5], "[PP] FOOL out: " + str(asFormulaUnit(res[1])->formula()->toString()));
  // The unit as a whole is traced last, before and after elimination.
  EXPECT_EQ(lines[6], "[PP] " + str(u->toString()));
  EXPECT_EQ(lines[7], "[PP] " + str(res[1]->toString()));
}

/** ~~...~~ @b inner, @b depth negations deep. */
Formula* negations(Formula* inner, unsigned depth)
{
  Formula* f = inner;
  for (unsigned i = 0; i < depth; i++) {
    f = new NegatedFormula(f);
  }
  return f;
}

/** a1 & (a2 & (... & inner)), @b depth conjunctions deep. */
Formula* conjunctions(Formula* inner, unsigned depth)
{
  Formula* f = inner;
  // One atom serves all levels, so however deep the formula is, it adds a single symbol to it.
  Formula* a = atom("fe_deep_a");
  for (unsigned i = 0; i < depth; i++) {
    // The nesting goes through the second argument, which is why the test descends with
    // tail()->head().
    f = new JunctionFormula(AND, FormulaList::push(a, FormulaList::push(f, nullptr)));
  }
  return f;
}

// Its shared terms, tens of megabytes, stay until the process ends.
TEST(FOOLElimination, DeeplyNestedUnitsDoNotExhaustTheStack)
{
  RUN_IN_A_FRESH_PROCESS();
  typePredicate("fe_deep_p", {BOOL});
  // Work that recursed once per level would need 100000 stack frames, so every pass over the unit
  // has to keep its own stack or loop.
  const unsigned DEPTH = 100000;
  for (bool conj : {false, true}) {
    Formula* inner = atom("fe_deep_p", {formulaTerm(atom("fe_deep_q"))});
    Formula* f = conj ? conjunctions(inner, DEPTH) : negations(inner, DEPTH);
    std::vector<Unit*> res = eliminate({unitOf(f)});
    ASSERT_EQ(res.size(), 2u);
    Formula* g = asFormulaUnit(res[1])->formula();
    // Walks down in a loop for the same reason, checking that each level kept its connective,
    // until the rewritten atom is reached.
    for (unsigned i = 0; i < DEPTH; i++) {
      ASSERT_EQ(g->connective(), conj ? AND : NOT);
      g = conj ? g->args()->tail()->head() : g->uarg();
    }
    ASSERT_EQ(g->connective(), LITERAL);
    EXPECT_TRUE(g->literal()->shared());

    // Symbol extraction for selection walks the same depth.
    Shell::SineSymbolExtractor ex;
    Shell::SineSymbolExtractor::SymIdIterator it = ex.extractSymIds(res[1]);
    unsigned count = 0;
    while (it.hasNext()) {
      it.next();
      count++;
    }
    // Each symbol is given once: fe_deep_p and the fresh boolean constant in both rounds, and
    // fe_deep_a for the conjunctions.
    EXPECT_EQ(count, conj ? 3u : 2u);
  }
}

// A binding that is a bare variable leaves the kind of the let's symbol to the
// symbol tables, a function where its number also names one of that arity:
// the test runs where no other test has made such a function.
TEST(FOOLElimination, BooleanParameterAsLetBindingDefinesThePredicate)
{
  RUN_IN_A_FRESH_PROCESS();
  // $let(fe_pn(X0 : $o) := X0, fe_pn($true)), the binding a bare variable
  typePredicate("fe_pn", {BOOL});
  unsigned pn = pred("fe_pn", 1);
  Formula* letBody = atom(Literal::create1(pn, true, trueTerm()));
  TermList let(Term::createLet(pn, VarList::push(0, nullptr), X(0), formulaTerm(letBody)));
  // A precondition of the test: if the symbol were taken for a function here, the equivalence
  // expected below could not come out.
  ASSERT_TRUE(letDefinesPredicate(let.term()));
  std::vector<Unit*> res = eliminate({unitOf(new BoolTermFormula(let))});
  ASSERT_EQ(res.size(), 2u);

  // ! [X] : (fe_pn(X) <=> X = $true)
  Formula* def = asFormulaUnit(res[0])->formula();
  ASSERT_EQ(def->connective(), FORALL);
  TermList x = TermList::makeVar(def->vars()->head());
  Formula* iff = def->qarg();
  ASSERT_EQ(iff->connective(), IFF);
  ASSERT_EQ(iff->left()->connective(), LITERAL);
  EXPECT_EQ(iff->left()->literal()->functor(), pn);
  EXPECT_EQ(*iff->left()->literal()->nthArgument(0), x);
  // A boolean variable cannot stand as a formula by itself, so the binding X0 appears as an
  // equality with truth.
  EXPECT_TRUE(isEqualityWithTrue(iff->right(), x));

  Formula* main = asFormulaUnit(res[1])->formula();
  ASSERT_EQ(main->connective(), LITERAL);
  // The binding has no variable besides the parameter, so the let's own predicate is kept in the
  // body.
  EXPECT_EQ(main->literal()->functor(), pn);
}

TEST(FOOLElimination, FreeVariablesOfSpecialTermsAreThoseOfTheTermWalk)
{
  // The kept lists give the order TermList::freeVariables gives, through binders and nesting.
  unsigned lf = fn("fe_fv_l", 1);
  fn("fe_fv_f", 2);
  // The variable numbers are deliberately out of order, so that a sorted answer would differ from
  // one in order of occurrence.
  TermList inner(Term::createITE(atom("fe_fv_q", {X(3), X(1)}), t("fe_fv_f", {X(2), X(0)}), X(4)));
  // Binds X1, which occurs free in inner: the same subterm has X1 free on its own and bound in
  // here.
  Formula* quantified = new QuantifiedFormula(EXISTS, VarList::push(1, nullptr), atom("fe_fv_q", {inner, X(5)}));
  TermList formula = formulaTerm(quantified);
  // X2 occurs both in the binding, where it is the parameter, and in the body, so the two places
  // must not be treated alike.
  TermList let(Term::createLet(lf, VarList::push(2, nullptr), t("fe_fv_f", {X(2), X(6)}),
                               t("fe_fv_f", {formula, X(2)})));
  // Repeats formula and inner, which let contains too, so kept lists are needed within a single
  // walk and under different binders.
  TermList outer(Term::createITE(atom("fe_fv_q", {X(7), formula}), let, inner));
  for (TermList term : {inner, formula, let, outer, t("fe_fv_f", {outer, X(8)}), X(9)}) {
    // A new cache for each term, so the first round starts with nothing kept from the terms
    // before.
    Shell::FOOLFreeVariables cache;
    // Twice: the second answer comes from the kept lists.
    for (int round = 0; round < 2; round++) {
      VarList* expected = term.freeVariables();
      VarList* got = cache.freeVariables(term);
      // Copied to vectors so that order and repetitions are compared, not just the set of
      // variables.
      std::vector<int> e, g;
      for (VarList* v = expected; v; v = v->tail()) {
        e.push_back(v->head());
      }
      for (VarList* v = got; v; v = v->tail()) {
        g.push_back(v->head());
      }
      EXPECT_EQ(g, e) << term.toString();
      // Both lists belong to the caller. Destroying the first answer must leave the kept lists
      // intact, or the second round would read freed memory.
      VarList::destroy(expected);
      VarList::destroy(got);
    }
  }
}

// Its shared terms, over a hundred megabytes, stay until the process ends.
TEST(FOOLElimination, DeeplyNestedIfThenElseIsEliminated)
{
  // The process of its own also keeps fe_dp apart from the predicate of that name which another
  // test gives a boolean argument.
  RUN_IN_A_FRESH_PROCESS();
  // ! [X0, X1] : fe_dp($ite(fe_dq(X1), fe_dc, $ite(fe_dq(X1), fe_dc, ... X0)))
  const unsigned DEPTH = 100000;
  // Built from the inside out: X0 is the innermost else-branch, and each step wraps what is there
  // so far.
  TermList ite = X(0);
  for (unsigned i = 0; i < DEPTH; i++) {
    ite = TermList(Term::createITE(atom("fe_dq", {X(1)}), t("fe_dc"), ite));
  }
  unsigned before = env.signature->functionCount();
  std::vector<Unit*> res = eliminate({unitOf(forall({0, 1}, atom("fe_dp", {ite})))});
  // Two definitions for each if-then-else and the rewritten unit: 2 * 100000 + 1 = 200001.
  ASSERT_EQ(res.size(), 2 * DEPTH + 1);
  EXPECT_EQ(env.signature->functionCount(), before + DEPTH);
  // The innermost if-then-else has both variables free, and so has every one around it.
  for (unsigned i = 0; i < 2 * DEPTH; i++) {
    Formula* def = asFormulaUnit(res[i])->formula();
    ASSERT_EQ(def->connective(), FORALL);
    ASSERT_EQ(VarList::length(def->vars()), 2u) << i;
  }
  Formula* main = body(asFormulaUnit(res[2 * DEPTH])->formula());
  ASSERT_EQ(main->connective(), LITERAL);
  TermList app = *main->literal()->nthArgument(0);
  ASSERT_TRUE(app.isTerm());
  // However deep the nesting, the outermost symbol takes just X0 and X1, as variables are not
  // repeated per level.
  EXPECT_EQ(app.term()->arity(), 2u);
}

} // namespace
