// Question answering: answer literals put into negated existential conjectures
// (fresh protected answer predicates with the variables' sorts, flattened
// conjunctions), the conjectures left alone, the clauses that end the search
// (split-free, answer literals only) and the refutation built from them with
// memoised resolver clauses, and the answer line. The manager is one object
// per process; its answers belong to one run, which a loop starts when it is
// built.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/List.hpp"
#include "Lib/SharedSet.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/InferenceStore.hpp"
#include "Kernel/MainLoop.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Unit.hpp"

#include "Parse/TPTP.hpp"

#include "Saturation/ProvingHelper.hpp"

#include "Shell/AnswerExtractor.hpp"
#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

#include "tests/unit/TestBuilders.hpp"
#include "tests/unit/TestProcess.hpp"

using namespace Kernel;
using Lib::env;
using Shell::AnswerLiteralManager;

namespace {

// An empty list is a null pointer, so the loops below stop when tail() gives null and "!list"
// style tests need no length.
typedef Lib::List<Unit*> UnitList;

// The units come back in input order, and a type declaration gives no unit of its own, so head()
// is the first formula of the text. The stream and the parser die here while the units live on.
UnitList* parse(const std::string& text)
{
  std::istringstream in(text);
  Parse::TPTP parser(in);
  parser.parse();
  return parser.units();
}

AnswerLiteralManager* manager()
{
  return AnswerLiteralManager::getInstance();
}

// A literal stores only the index of its predicate; the name, the type and the answer mark sit on
// the symbol in the signature.
Signature::Symbol* predicateOf(Literal* lit)
{
  return env.signature->predicateSymbol(lit->functor());
}

TEST(AnswerLiterals, ExistentialConjectureGetsAFreshAnswerAtom)
{
  // The axiom comes first so that the conjecture is not the head of the list: the replacement has
  // to reach a later element and leave the earlier one untouched.
  Problem prb(parse("fof(a, axiom, p(c)).\nfof(g, conjecture, ?[X]: p(X)).\n"));
  Unit* axiom = prb.units()->head();
  Unit* conjecture = prb.units()->tail()->head();
  manager()->addAnswerLiterals(prb);

  EXPECT_EQ(prb.units()->head(), axiom);
  // The list is read again because the call puts a new unit in the conjecture's place. The pointer
  // taken before the call still names the old unit, which must turn up below as the only parent
  // checked.
  Unit* replaced = prb.units()->tail()->head();
  ASSERT_NE(replaced, conjecture);
  EXPECT_EQ(replaced->inputType(), Unit::CONJECTURE);
  // getParents fills this in along with the iterator, so it has no meaning before that call.
  Inference::Rule rule;
  Lib::VirtualIterator<Unit*> parents = InferenceStore::instance()->getParents(replaced, rule);
  EXPECT_EQ(rule, Inference::ANSWER_LITERAL);
  ASSERT_TRUE(parents.hasNext());
  EXPECT_EQ(parents.next(), conjecture);

  // ~(?[X]: (ansN(X) & p(X)))
  Formula* f = static_cast<FormulaUnit*>(replaced)->formula();
  // The conjecture is held negated, so the answer atom goes below both the negation and the
  // quantifier. Clausified, ~(?[X]: (ansN(X) & p(X))) gives ~ansN(X) | ~p(X), which is why answer
  // clauses hold negative answer literals.
  ASSERT_EQ(f->connective(), NOT);
  ASSERT_EQ(f->uarg()->connective(), EXISTS);
  Formula* body = f->uarg()->qarg();
  ASSERT_EQ(body->connective(), AND);
  ASSERT_EQ(FormulaList::length(body->args()), 2u);
  Formula* ans = body->args()->head();
  ASSERT_EQ(ans->connective(), LITERAL);
  Literal* ansLit = ans->literal();
  EXPECT_TRUE(ansLit->isPositive());
  // rfind with start position 0 can match only at the very beginning, so a result of 0 means that
  // the name starts with "ans".
  EXPECT_EQ(predicateOf(ansLit)->name().rfind("ans", 0), 0u) << predicateOf(ansLit)->name();
  EXPECT_TRUE(predicateOf(ansLit)->answerPredicate());
  EXPECT_TRUE(manager()->isAnswerLiteral(ansLit));
  ASSERT_EQ(ansLit->arity(), 1u);
  // The argument has to be the very variable the quantifier binds; any other variable would be
  // free and would not carry the witness. The cast is needed because the formula's variable list
  // holds signed numbers.
  EXPECT_EQ(ansLit->nthArgument(0)->var(), static_cast<unsigned>(f->uarg()->vars()->head()));
  EXPECT_EQ(body->args()->tail()->head()->literal()->predicateName(), "p");
  EXPECT_FALSE(manager()->isAnswerLiteral(body->args()->tail()->head()->literal()));
}

TEST(AnswerLiterals, ConjunctionIsFlattenedWithTheAnswerFirst)
{
  UnitList* units = parse("fof(g, conjecture, ?[X, Y]: (p(X) & q(Y))).\n");
  ASSERT_TRUE(manager()->addAnswerLiterals(units));
  Formula* body = static_cast<FormulaUnit*>(units->head())->formula()->uarg()->qarg();
  ASSERT_EQ(body->connective(), AND);
  // Three arguments, not two: p(X) and q(Y) become siblings of the answer atom instead of staying
  // in a nested conjunction.
  ASSERT_EQ(FormulaList::length(body->args()), 3u);
  Literal* ansLit = body->args()->head()->literal();
  ASSERT_TRUE(manager()->isAnswerLiteral(ansLit));
  EXPECT_EQ(ansLit->arity(), 2u);
  EXPECT_EQ(body->args()->tail()->head()->literal()->predicateName(), "p");
  EXPECT_EQ(body->args()->tail()->tail()->head()->literal()->predicateName(), "q");
}

TEST(AnswerLiterals, ArgumentSortsComeFromTheConjecture)
{
  // X has its sort from the quantifier, while Y has none and occurs nowhere in the body, so it
  // falls back to the individual sort. The body is a disjunction, so it becomes one argument of a
  // new conjunction and the answer atom is still its head.
  UnitList* units = parse("tff(pt, type, ip: $int > $o).\n"
                          "tff(g, conjecture, ?[X: $int, Y]: (ip(X) | $true)).\n");
  ASSERT_TRUE(manager()->addAnswerLiterals(units));
  Formula* body = static_cast<FormulaUnit*>(units->head())->formula()->uarg()->qarg();
  Literal* ansLit = body->args()->head()->literal();
  BaseType* type = predicateOf(ansLit)->predType();
  ASSERT_EQ(type->arity(), 2u);
  EXPECT_EQ(type->arg(0), static_cast<unsigned>(Sorts::SORT_INTEGER));
  EXPECT_EQ(type->arg(1), static_cast<unsigned>(Sorts::SORT_INDIVIDUAL)) << "occurs in no atom";
}

TEST(AnswerLiterals, OtherUnitsAreLeftAlone)
{
  // Each unit misses one condition: g1 is universal, g2 has no quantifier, ax is existential but
  // an axiom, and cl is a clause, not a formula.
  UnitList* units = parse("fof(g1, conjecture, ![X]: p(X)).\n"
                          "fof(g2, conjecture, p(a)).\n"
                          "fof(ax, axiom, ?[X]: p(X)).\n"
                          "cnf(cl, negated_conjecture, ~p(X)).\n");
  // The addresses are saved first because a replacement would change the list in place; comparing
  // the list with itself afterwards would show nothing.
  std::vector<Unit*> before;
  for (UnitList* l = units; l; l = l->tail()) {
    before.push_back(l->head());
  }
  EXPECT_FALSE(manager()->addAnswerLiterals(units));
  size_t i = 0;
  for (UnitList* l = units; l; l = l->tail()) {
    EXPECT_EQ(l->head(), before[i++]);
  }
}

// Gets an answer literal by running a small conjecture through the manager and digging the atom
// out of the result. Any arity other than 1 gives the two-variable conjecture, so pass 1 or 2. The
// literal is positive and over variables; tests use it as a pattern for instance().
Literal* answerLiteral(unsigned arity)
{
  Lib::Stack<unsigned> noSorts;
  UnitList* units = parse(arity == 1 ? "fof(g, conjecture, ?[X]: p(X)).\n" : "fof(g, conjecture, ?[X, Y]: r(X, Y)).\n");
  manager()->addAnswerLiterals(units);
  return static_cast<FormulaUnit*>(units->head())->formula()->uarg()->qarg()->args()->head()->literal();
}

/** The answer literal over @b args with polarity @b positive. */
Literal* instance(Literal* ansLit, std::vector<TermList> args, bool positive)
{
  // The arity is read from the pattern, not from the vector, so args must hold exactly that many
  // terms.
  return Literal::create(ansLit->functor(), ansLit->arity(), positive, false, args.data());
}

TermList constant(const char* name)
{
  bool added;
  unsigned f = env.signature->addFunction(name, 0, added);
  return TermList(Term::create(f, 0, nullptr));
}

// The input type matters: the refutation built from such a clause takes it over, as the first
// detection test checks.
Clause* goalClause(std::initializer_list<Literal*> lits)
{
  return TestBuilders::clause(lits, Unit::NEGATED_CONJECTURE);
}

TEST(AnswerDetection, RefutationFromAnswerClauseUsesMemoisedResolvers)
{
  Literal* ans1 = answerLiteral(1);
  Literal* ans2 = answerLiteral(2);
  // The clause is ~ans1(ca) | ~ans2(cb,cc). One positive unit per literal resolves it away, so the
  // empty clause has three premises: two resolvers and the clause itself.
  Clause* answer = goalClause({instance(ans1, {constant("ca")}, false), instance(ans2, {constant("cb"), constant("cc")}, false)});
  Clause* ref = manager()->getRefutation(answer);
  EXPECT_EQ(ref->length(), 0u);
  EXPECT_EQ(ref->inputType(), Unit::NEGATED_CONJECTURE);

  Inference::Rule rule;
  std::vector<Unit*> premises;
  for (Lib::VirtualIterator<Unit*> it = InferenceStore::instance()->getParents(ref, rule); it.hasNext();) {
    premises.push_back(it.next());
  }
  EXPECT_EQ(rule, Inference::UNIT_RESULTING_RESOLUTION);
  ASSERT_EQ(premises.size(), 3u);
  EXPECT_EQ(premises[2], answer);
  // resolver(L2), resolver(L1), C
  Clause* r2 = static_cast<Clause*>(premises[0]);
  Clause* r1 = static_cast<Clause*>(premises[1]);
  ASSERT_EQ(r1->length(), 1u);
  ASSERT_EQ(r2->length(), 1u);
  EXPECT_EQ((*r1)[0]->functor(), ans1->functor());
  EXPECT_EQ((*r2)[0]->functor(), ans2->functor());
  EXPECT_TRUE((*r2)[0]->isPositive());
  // The resolver is ans2(X0,X1) with distinct variables, so it resolves with every instance of the
  // predicate. That generality is what allows one clause to be reused.
  EXPECT_EQ((*r2)[0]->nthArgument(0)->var(), 0u);
  EXPECT_EQ((*r2)[0]->nthArgument(1)->var(), 1u);
  EXPECT_EQ(r1->inputType(), Unit::AXIOM);
  Inference::Rule resolverRule;
  // The resolver is introduced, not derived: it has no parents, and only its rule tells where it
  // came from.
  EXPECT_FALSE(InferenceStore::instance()->getParents(r1, resolverRule).hasNext());
  EXPECT_EQ(resolverRule, Inference::ANSWER_LITERAL);

  // A different constant, cd, shows that the resolver is looked up by predicate and not by the
  // literal it resolved before. With a single literal its resolver is the first premise.
  Clause* again = manager()->getRefutation(goalClause({instance(ans1, {constant("cd")}, false)}));
  Lib::VirtualIterator<Unit*> it = InferenceStore::instance()->getParents(again);
  ASSERT_TRUE(it.hasNext());
  EXPECT_EQ(it.next(), r1) << "one resolver clause per answer predicate";
}

TEST(AnswerDetection, OnlySplitFreeAnswerClausesEndTheSearchAndGiveTheAnswer)
{
  Literal* ans1 = answerLiteral(1);
  Literal* ans2 = answerLiteral(2);
  bool added;
  unsigned p = env.signature->addPredicate("p", 1, added);
  Literal* other = Literal::create1(p, true, constant("ca"));

  // Not answers: a literal of another predicate, or split assumptions.
  EXPECT_NO_THROW(manager()->onNewClause(goalClause({instance(ans1, {constant("ca")}, false), other})));
  Clause* split = goalClause({instance(ans1, {constant("ca")}, false)});
  Lib::Stack<unsigned> levels;
  levels.push(3);
  split->setSplits(Lib::SharedSet<unsigned>::create(levels));
  EXPECT_NO_THROW(manager()->onNewClause(split));
  Lib::Stack<TermList> answer;
  EXPECT_FALSE(manager()->tryGetAnswer(nullptr, answer));

  // A disjunctive answer ends the search but gives no single answer.
  Clause* disjunctiveRefutation = nullptr;
  try {
    manager()->onNewClause(
      goalClause({instance(ans1, {constant("ca")}, false), instance(ans1, {constant("cb")}, false)}));
    // Reached only if nothing was thrown. It records the failure without leaving the test, so the
    // checks after the catch still run.
    ADD_FAILURE() << "no refutation";
  } catch (const Kernel::MainLoop::RefutationFoundException& e) {
    disjunctiveRefutation = e.refutation;
  }
  // The clause says "ca or cb", and a single tuple cannot express that, so the call must refuse
  // even though the refutation is valid.
  EXPECT_FALSE(manager()->tryGetAnswer(disjunctiveRefutation, answer));

  Clause* single = goalClause({instance(ans2, {constant("cb"), TermList(Term::create1(
                                                                    env.signature->addFunction("fa", 1, added), constant("cc")))},
                                      false)});
  // Taken before the manager sees the clause, since only the growth of the count is meaningful.
  unsigned refs = single->refCnt();
  // The search ends with the main loop's refutation: the empty clause derived from the answer.
  Clause* refutation = nullptr;
  try {
    manager()->onNewClause(single);
    ADD_FAILURE() << "no refutation";
  } catch (const Kernel::MainLoop::RefutationFoundException& e) {
    refutation = e.refutation;
    ASSERT_NE(e.refutation, nullptr);
    EXPECT_TRUE(e.refutation->isEmpty());
    Lib::VirtualIterator<Unit*> parents = InferenceStore::instance()->getParents(e.refutation);
    bool fromSingle = false;
    while (parents.hasNext()) {
      fromSingle |= parents.next() == single;
    }
    EXPECT_TRUE(fromSingle);
  }
  EXPECT_EQ(single->refCnt(), refs + 2) << "one reference for the manager, one for the refutation's premise";
  ASSERT_TRUE(manager()->tryGetAnswer(refutation, answer));
  // Two terms, in the order of the predicate's arguments. The stack was also passed to the two
  // refused calls above, so this size shows that nothing of theirs remains in it.
  ASSERT_EQ(answer.size(), 2u);
  EXPECT_EQ(answer[0].toString(), "cb");
  EXPECT_EQ(answer[1].toString(), "fa(cc)");

  env.options->setProblemName("QA001");
  std::ostringstream out;
  // This builds a second refutation from the same clause, so the answer has to be found through
  // the premises and not by comparing with the refutation thrown above.
  Shell::AnswerExtractor::tryOutputAnswer(manager()->getRefutation(single), out);
  EXPECT_EQ(out.str(), "% SZS answers Tuple [[cb,fa(cc)]|_] for QA001\n");
}

/** A clause of @b lits under the split set {@b level}. */
Clause* underSplit(std::vector<Literal*> lits, unsigned level)
{
  // The clause is built from a stack because the literals come as a run-time vector, which may be
  // empty: underSplit({}, 7) is an empty clause that holds only under level 7.
  Lib::Stack<Literal*> stack;
  for (Literal* l : lits) {
    stack.push(l);
  }
  Clause* cl = Clause::fromStack(stack, Unit::NEGATED_CONJECTURE, new Inference(Inference::INPUT));
  Lib::Stack<unsigned> levels;
  levels.push(level);
  cl->setSplits(Lib::SharedSet<unsigned>::create(levels));
  return cl;
}

TEST(AnswerDetection, AnAnswerUnderSplitsComesBackAsAnEmptyClause)
{
  Literal* ans1 = answerLiteral(1);
  Clause* answer = underSplit({instance(ans1, {constant("ca")}, false)}, 3);
  Clause* closing = nullptr;
  // With split assumptions the answer closes just one branch, so the manager hands back an empty
  // clause instead of throwing to end the whole search.
  ASSERT_NO_THROW(closing = manager()->onNewClause(answer));
  ASSERT_NE(closing, nullptr);
  EXPECT_TRUE(closing->isEmpty());
  bool fromAnswer = false;
  for (Lib::VirtualIterator<Unit*> it = InferenceStore::instance()->getParents(closing); it.hasNext();) {
    fromAnswer |= it.next() == answer;
  }
  EXPECT_TRUE(fromAnswer);

  // Not answers: positive answer literals (a splitting component may be one),
  // split-free or not, and the empty clause with splits that the loop handles.
  EXPECT_EQ(manager()->onNewClause(underSplit({instance(ans1, {constant("ca")}, true)}, 5)), nullptr);
  EXPECT_NO_THROW(EXPECT_EQ(manager()->onNewClause(goalClause({instance(ans1, {constant("cb")}, true)})), nullptr));
  // An empty clause has no literal that is not an answer literal, so a check over its literals
  // alone would accept it.
  EXPECT_EQ(manager()->onNewClause(underSplit({}, 7)), nullptr);
}

// The refutation of a split search rests on the empty clauses of the answers
// that closed its branches; an answer found in a branch it does not need says
// nothing.
TEST(AnswerOutput, TheAnswerIsWhatTheAnswerClausesOfTheRefutationSay)
{
  Literal* ans1 = answerLiteral(1);
  Literal* ans2 = answerLiteral(2);
  // Both helpers make negative literals, the polarity in which an answer appears in a clause.
  auto one = [&](const char* c) { return instance(ans1, {constant(c)}, false); };
  auto two = [&](const char* c, const char* d) { return instance(ans2, {constant(c), constant(d)}, false); };
  bool added;
  Literal* other = Literal::create1(env.signature->addPredicate("p", 1, added), true, constant("ca"));
  // The clauses in used close branches and become premises of the refutation; those in aside are
  // given to the manager too, but the refutation never mentions them. The last field is the exact
  // output, empty when no answer is to be printed.
  struct Case {
    const char* name;
    std::vector<std::vector<Literal*>> used;
    std::vector<std::vector<Literal*>> aside;
    const char* line;
  } cases[] = {
      {"one witness in two branches", {{one("ca")}, {one("ca")}}, {}, "% SZS answers Tuple [[ca]|_] for QA002\n"},
      {"two witnesses in two branches", {{one("ca")}, {one("cb")}}, {},
       "% SZS answers Tuple [([ca]|[cb])|_] for QA002\n"},
      {"two answers in one clause", {{one("cb"), one("ca")}}, {}, "% SZS answers Tuple [([cb]|[ca])|_] for QA002\n"},
      {"two variables", {{two("ca", "cb")}, {two("cc", "cb")}}, {},
       "% SZS answers Tuple [([ca,cb]|[cc,cb])|_] for QA002\n"},
      {"a branch the refutation does not need", {{one("cb")}}, {{one("ca")}},
       "% SZS answers Tuple [[cb]|_] for QA002\n"},
      {"no answer", {}, {{one("ca")}}, ""},
  };
  env.options->setProblemName("QA002");
  // The counter runs on across all cases, so no two answer clauses share a split level.
  unsigned level = 10;
  for (const Case& c : cases) {
    for (const std::vector<Literal*>& lits : c.aside) {
      manager()->onNewClause(underSplit(lits, level++));
    }
    Inference::UnitList* premises = nullptr;
    // A refutation without answers still gets a premise, the ordinary clause p(ca). The answer ca
    // set aside by the manager must then not be printed.
    if (c.used.empty()) {
      premises = Inference::UnitList::push(goalClause({other}), premises);
    }
    for (const std::vector<Literal*>& lits : c.used) {
      Clause* closing = manager()->onNewClause(underSplit(lits, level++));
      ASSERT_NE(closing, nullptr) << c.name;
      // Pushing puts the newest in front, so for ca then cb the list starts with the clause
      // closing cb, yet the expected line names ca first. Two branches with the same witness give
      // one tuple, not a disjunction of equal ones.
      premises = Inference::UnitList::push(closing, premises);
    }
    Lib::Stack<Literal*> none;
    Clause* refutation =
        Clause::fromStack(none, Unit::CONJECTURE, new InferenceMany(Inference::SAT_SPLITTING_REFUTATION, premises));
    std::ostringstream out;
    Shell::AnswerExtractor::tryOutputAnswer(refutation, out);
    EXPECT_EQ(out.str(), c.line) << c.name;
  }
}

/** The refutation of a run with answer literals on @b text, its problem kept to the end of the process. */
Clause* proveWithAnswerLiterals(const std::string& text)
{
  Shell::Options opt;
  opt.set("question_answering", "answer_literal");
  Problem* prb = new Problem(parse(text));
  // Cleared so that a run without a proof returns null, which the callers assert against, instead
  // of the refutation of the run before.
  env.statistics->refutation = nullptr;
  Saturation::ProvingHelper::runTolmara(*prb, opt);
  // A refutation is always a clause.
  return static_cast<Clause*>(env.statistics->refutation);
}

std::string answerLine(Clause* refutation)
{
  std::ostringstream out;
  Shell::AnswerExtractor::tryOutputAnswer(refutation, out);
  return out.str();
}

// Two runs in one process: each answers from the answer clauses it found, and
// once the second has started the manager holds none of the first's.
TEST(AnswerOutput, AnswersBelongToTheRunThatFoundThem)
{
  // The runs change the manager, the statistics and the signature, all shared by the process, so
  // other tests must neither see nor influence them.
  RUN_IN_A_FRESH_PROCESS();
  env.options->setProblemName("QA003");
  Clause* first = proveWithAnswerLiterals("fof(a,axiom,rn_p(rn_a)). fof(q,question,?[X]: rn_p(X)).");
  ASSERT_NE(first, nullptr);
  // Read before the second run starts, because that start drops the answer clauses the manager
  // holds for this one.
  EXPECT_EQ(answerLine(first), "% SZS answers Tuple [[rn_a]|_] for QA003\n");

  Clause* second = proveWithAnswerLiterals("fof(a,axiom,rn_q(rn_b,rn_c)). fof(q,question,?[X,Y]: rn_q(X,Y)).");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(answerLine(second), "% SZS answers Tuple [[rn_b,rn_c]|_] for QA003\n");
  Lib::Stack<TermList> answer;
  EXPECT_FALSE(manager()->tryGetAnswer(first, answer)) << "the first run's answer is still held";
}

} // namespace
