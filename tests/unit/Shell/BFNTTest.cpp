// The BFNT translation (graph predicates, equalish, the size-n problem) and
// the parent's reading of a child's wait status; and a run on an
// unsatisfiable problem until the time limit, with its output in a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"

#include "Kernel/Signature.hpp"

#include "Shell/BFNT.hpp"
#include "Shell/BFNTMainLoop.hpp"

#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Shell::BFNT;
using Shell::BFNTMainLoop;

namespace {

/** A literal of predicate @b p over @b args. */
Literal* plit(unsigned p, bool positive, std::vector<TermList> args)
{
  return Literal::create(p, static_cast<unsigned>(args.size()), positive, false, args.data());
}

unsigned graphOf(BFNT& bfnt, const char* name, unsigned arity)
{
  unsigned p = UINT_MAX;
  EXPECT_TRUE(bfnt.graphPredicate(fn(name, arity), p)) << name;
  return p;
}

} // namespace

TEST(BFNT, TranslationIntoGraphPredicates)
{
  BFNT bfnt(nullptr);
  unsigned e = bfnt.equalishPredicate();
  EXPECT_EQ(Lib::env.signature->predicateName(e).find("equalish"), 0u);

  // Nothing to translate: the same clause.
  Clause* plain = clause({lit("bf_p", true, {X(0)}), lit("bf_q", false, {X(0), X(1)})});
  EXPECT_EQ(bfnt.apply(plain), plain);

  // p(a) becomes p(X0), ~a'(X0).
  Clause* pa = bfnt.apply(clause({lit("bf_p", true, {t("bf_a")})}));
  unsigned ga = graphOf(bfnt, "bf_a", 0);
  EXPECT_EQ(literalsOf(pa), std::vector<Literal*>({lit("bf_p", true, {X(0)}), plit(ga, false, {X(0)})}));
  EXPECT_EQ(pa->inference()->rule(), Inference::BNFT_FLATTENING);

  // f(X1) = X0 becomes E(X2, X0), ~f'(X1, X2).
  Clause* fx = bfnt.apply(clause({eq(true, t("bf_f", {X(1)}), X(0))}));
  unsigned gf = graphOf(bfnt, "bf_f", 1);
  EXPECT_EQ(literalsOf(fx), std::vector<Literal*>({plit(e, true, {X(2), X(0)}), plit(gf, false, {X(1), X(2)})}));

  // a != b becomes ~second'(X0), ~first'(X0) in the stored argument order.
  Literal* ab = eq(false, t("bf_a"), t("bf_b"));
  Clause* abc = bfnt.apply(clause({ab}));
  unsigned gb = graphOf(bfnt, "bf_b", 0);
  bool aFirst = *ab->nthArgument(0) == t("bf_a");
  unsigned first = aFirst ? ga : gb;
  unsigned second = aFirst ? gb : ga;
  EXPECT_EQ(literalsOf(abc), std::vector<Literal*>({plit(second, false, {X(0)}), plit(first, false, {X(0)})}));

  // X0 != X1, X1 != X2, X0 = X2: resolved to X2 = X2, then E(X2, X2).
  Clause* chain = bfnt.apply(clause({eq(false, X(0), X(1)), eq(false, X(1), X(2)), eq(true, X(0), X(2))}));
  EXPECT_EQ(literalsOf(chain), std::vector<Literal*>({plit(e, true, {X(2), X(2)})}));
}

TEST(BFNT, SizedProblemHasDistinctnessAndTotality)
{
  BFNT bfnt(nullptr);
  Lib::List<Unit*>* input = units({clause({lit("bf2_p", true, {t("bf2_a")}), lit("bf2_p", true, {t("bf2_b")})}),
      clause({lit("bf2_p", false, {t("bf2_g", {X(0)})})})});
  bfnt.apply(input);
  Lib::List<Unit*>* one = bfnt.create(1);
  // Size 1: the two translated clauses and one single-literal totality clause per function.
  ASSERT_EQ(Lib::List<Unit*>::length(one), 5u);
  for (Lib::List<Unit*>::Iterator it(one->tail()->tail()); it.hasNext();) {
    EXPECT_EQ(static_cast<Clause*>(it.next())->length(), 1u);
  }

  Lib::List<Unit*>* three = bfnt.create(3);
  // The translated clauses first, then the totality clauses, then 6 distinctness clauses.
  ASSERT_EQ(Lib::List<Unit*>::length(three), 2u + 3u + 6u);
  std::vector<Clause*> cs;
  for (Lib::List<Unit*>::Iterator it(three); it.hasNext();) {
    cs.push_back(static_cast<Clause*>(it.next()));
  }
  EXPECT_EQ(cs[0]->inference()->rule(), Inference::BNFT_FLATTENING);
  unsigned ga = graphOf(bfnt, "bf2_a", 0);
  unsigned gb = graphOf(bfnt, "bf2_b", 0);
  unsigned gg = graphOf(bfnt, "bf2_g", 1);
  std::vector<unsigned> constantLimits;
  bool sawG = false;
  for (unsigned i = 2; i < 5; i++) {
    EXPECT_EQ(cs[i]->inference()->rule(), Inference::BNFT_TOTALITY);
    unsigned p = (*cs[i])[0]->functor();
    if (p == gg) {
      sawG = true;
      EXPECT_EQ(literalsOf(cs[i]), std::vector<Literal*>({plit(gg, true, {X(0), t("1")}), plit(gg, true, {X(0), t("2")}),
                                                          plit(gg, true, {X(0), t("3")})}));
    } else {
      EXPECT_TRUE(p == ga || p == gb);
      constantLimits.push_back(cs[i]->length());
    }
  }
  EXPECT_TRUE(sawG);
  // The constants take 1, then 1 or 2, in the map's order (listed last made first).
  std::sort(constantLimits.begin(), constantLimits.end());
  EXPECT_EQ(constantLimits, std::vector<unsigned>({1, 2}));
  for (unsigned i = 5; i < cs.size(); i++) {
    EXPECT_EQ(cs[i]->inference()->rule(), Inference::BNFT_DISTINCT);
    EXPECT_EQ(cs[i]->length(), 1u);
    EXPECT_EQ((*cs[i])[0]->functor(), bfnt.equalishPredicate());
    EXPECT_TRUE((*cs[i])[0]->isNegative());
  }
}

TEST(BFNTMainLoop, ChildStatusDecoding)
{
  struct Case {
    int status;
    int reason; // -1: the parent throws
  } cases[] = {
      {W_EXITCODE(0, 0), Shell::Statistics::SATISFIABLE},
      {W_EXITCODE(6, 0), Shell::Statistics::REFUTATION},
      {W_EXITCODE(7, 0), Shell::Statistics::UNKNOWN},
      {W_EXITCODE(1, 0), Shell::Statistics::UNKNOWN},
      {W_EXITCODE(5, 0), Shell::Statistics::UNKNOWN},
      {W_EXITCODE(8, 0), Shell::Statistics::UNKNOWN},
      {W_EXITCODE(2, 0), -1},
      {W_EXITCODE(4, 0), -1},
      {W_EXITCODE(0, SIGKILL), Shell::Statistics::UNKNOWN},
      {W_STOPCODE(SIGSTOP), Shell::Statistics::UNKNOWN},
  };
  for (const Case& c : cases) {
    if (c.reason < 0) {
      EXPECT_THROW(BFNTMainLoop::decodeChildStatus(c.status), Lib::InvalidOperationException) << c.status;
    } else {
      EXPECT_EQ(static_cast<int>(BFNTMainLoop::decodeChildStatus(c.status).terminationReason), c.reason) << c.status;
    }
  }
}

TEST(BFNTMainLoop, UnsatisfiableRunsToTheTimeLimit)
{
  char dir[] = "/tmp/bfnt_test_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string d(dir);
  {
    std::ofstream p(d + "/u.p");
    p << "cnf(a,axiom,p(a)).\ncnf(b,axiom,~p(a)).\n";
  }
  std::string cmd = std::string(TOLMARA_BINARY) + " --bfnt on -t 2 " + d + "/u.p > " + d + "/out 2>&1";
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream in(d + "/out");
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) {
    lines.push_back(l);
  }
  // Runs of "EqProxy: " lines, one per size from 2: size n prints n(n-1). The
  // last size is cut by the time limit, whose report may split its run in two.
  std::vector<unsigned> runs;
  bool inRun = false;
  unsigned flats = 0;
  for (const std::string& l : lines) {
    if (l.rfind("Flat: ", 0) == 0) {
      flats++;
    }
    bool proxy = l.rfind("EqProxy: ", 0) == 0;
    if (proxy && !inRun) {
      runs.push_back(0);
    }
    if (proxy) {
      runs.back()++;
    }
    inRun = proxy;
  }
  EXPECT_EQ(flats, 2u);
  // How many sizes fit into the limit depends on the machine's load: at least
  // two whole ones and the cut one.
  ASSERT_GE(runs.size(), 3u);
  for (size_t i = 0; i + 2 < runs.size(); i++) {
    unsigned n = static_cast<unsigned>(i) + 2;
    EXPECT_EQ(runs[i], n * (n - 1)) << "size " << n;
  }
  ASSERT_GE(lines.size(), 3u);
  size_t reached = 0;
  for (const std::string& l : lines) {
    reached += l == "Time limit reached!";
  }
  EXPECT_GE(reached, 1u);
  bool parentReport = false;
  for (size_t i = lines.size() > 15 ? lines.size() - 15 : 0; i < lines.size(); i++) {
    parentReport |= lines[i] == "Time limit reached!";
  }
  EXPECT_TRUE(parentReport);
  std::system(("rm -rf " + d).c_str());
}
