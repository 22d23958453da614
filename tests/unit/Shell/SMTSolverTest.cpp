// SMTSolver: the bound search of the minimisation against a scripted solver
// (doubling, binary search, the final run, unknown answers and the overflow),
// the reading of answer lines, and z3's answers turned into those lines.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Lib/Stack.hpp"
#include "Shell/SMTFormula.hpp"
#include "Shell/SMTSolver.hpp"

using Shell::SMTBenchmark;
using Shell::SMTFormula;
using Shell::SMTSolver;
using Shell::SMTSolverResult;
using Shell::Z3Solver;

namespace {

/** Answers by the bound of the formula cost < B that each run gets last. */
class ScriptedSolver : public SMTSolver {
public:
  explicit ScriptedSolver(std::function<SMTSolverResult::Status(unsigned long)> answer) : _answer(answer) {}

  // The bound arrives only as part of the benchmark, so each run prints the benchmark and reads
  // the number back from the text. Bounds and timeouts are kept in call order, which lets the
  // tests compare the whole path of the search.
  void run(SMTBenchmark& benchmark, SMTSolverResult& res, unsigned timeout) override
  {
    std::ostringstream out;
    benchmark.output(out);
    std::string text = out.str();
    std::smatch m;
    // The closing $ ties the match to the very end of the text, so the bound has to be the last
    // formula printed, and as a decimal: (< cost 8.0) yields 8.
    std::regex bound(R"(  \(< cost (\d+)\.0\)\n\) \)\n\)\n$)");
    EXPECT_TRUE(std::regex_search(text, m, bound)) << text;
    unsigned long b = std::stoul(m[1]);
    bounds.push_back(b);
    timeouts.push_back(timeout);
    // Values from an earlier run are dropped before the new one goes in. The cost reported is 3
    // whatever the bound, so the expected bounds hold only for a search that goes by the status
    // and not by this value.
    res.assignment.reset();
    res.status = _answer(b);
    res.assignment.insert("cost", "3");
  }

  std::vector<unsigned long> bounds;
  std::vector<unsigned> timeouts;

private:
  std::function<SMTSolverResult::Status(unsigned long)> _answer;
};

/** Satisfiable exactly when the bound exceeds @b cost. */
std::function<SMTSolverResult::Status(unsigned long)> costIs(unsigned long cost)
{
  // The comparison is strict because the formula is cost < B: for cost 5, bound 5 is unsatisfiable
  // and 6 is the least satisfiable one.
  return [cost](unsigned long b) { return b > cost ? SMTSolverResult::SATISFIABLE : SMTSolverResult::UNSATISFIABLE; };
}

struct Outcome {
  SMTSolver::MinimizationResult result;
  std::vector<unsigned long> bounds;
  std::string err;
};

// Runs one minimisation over a benchmark with the single constant cost. The answer function is
// taken by value, so one that counts its calls starts from the state held in the caller's copy.
Outcome minimize(std::function<SMTSolverResult::Status(unsigned long)> answer)
{
  SMTBenchmark b;
  b.declareRealConstant(SMTFormula::name("cost"));
  b.addFormula(SMTFormula::equals(SMTFormula::name("cost"), SMTFormula::unsignedValue(0)));
  std::ostringstream before;
  b.output(before);
  ScriptedSolver solver(answer);
  SMTSolverResult res;
  testing::internal::CaptureStderr();
  SMTSolver::MinimizationResult r = solver.minimize(b, SMTFormula::name("cost"), res);
  std::string err = testing::internal::GetCapturedStderr();
  // A bound left behind by a run shows up here as a difference in the printed text. The match in
  // run() would not notice it, since it looks only at the last formula.
  std::ostringstream after;
  b.output(after);
  EXPECT_EQ(before.str(), after.str()) << "the benchmark is left as it was";
  // The call above passes no time limit, and every run is then expected to receive 2.
  for (unsigned t : solver.timeouts) {
    EXPECT_EQ(t, 2u);
  }
  return {r, solver.bounds, err};
}

TEST(SMTSolverMinimize, BoundSearch)
{
  using S = SMTSolverResult;
  struct Case {
    const char* what;
    std::function<S::Status(unsigned long)> answer;
    SMTSolver::MinimizationResult result;
    std::vector<unsigned long> bounds;
    const char* err;
  };
  // For cost 5, doubling stops at 8 with 4 as the last failure. The middle of 4 and 8 is 6,
  // satisfiable; the middle of 4 and 6 is 5, unsatisfiable, so 6 is left and is run once more to
  // leave its answer in the result. For cost 4, bound 5 succeeds too, and the middle of 4 and 5
  // rounds down to 4, which is why 4 is asked twice. An unknown answer on the way turns EXACT into
  // APPROXIMATE.
  const Case cases[] = {
      {"bound 1 at once, run again", costIs(0), SMTSolver::EXACT, {1, 1}, ""},
      {"1, 2, 4 unsatisfiable, 8 satisfiable: search between 4 and 8", costIs(5), SMTSolver::EXACT,
       {1, 2, 4, 8, 6, 5, 6}, ""},
      {"the last unsatisfiable bound is tried again", costIs(4), SMTSolver::EXACT, {1, 2, 4, 8, 6, 5, 4, 5}, ""},
      {"an unknown answer counts as unsatisfiable",
       [](unsigned long b) { return b == 2 ? S::UNKNOWN : costIs(2)(b); }, SMTSolver::APPROXIMATE,
       {1, 2, 4, 3, 2, 3},
       "SMT solver gave \"unknown\" for cost value 2(possibly due to time limit)\n"
       "SMT solver gave \"unknown\" for cost value 2(possibly due to time limit)\n"},
      {"an unknown final run fails",
       [n = 0](unsigned long) mutable { return n++ == 0 ? S::SATISFIABLE : S::UNKNOWN; }, SMTSolver::FAIL, {1, 1},
       "SMT solver gave \"unknown\" for cost value 1(possibly due to time limit)\n"},
  };
  for (const Case& c : cases) {
    Outcome r = minimize(c.answer);
    EXPECT_EQ(r.result, c.result) << c.what;
    EXPECT_EQ(r.bounds, c.bounds) << c.what;
    EXPECT_EQ(r.err, c.err) << c.what;
  }
}

TEST(SMTSolverMinimize, CostOverflowAfter32UnsatisfiableBounds)
{
  // Doubling tries 2^0 up to 2^31, which makes 32 runs; the next bound, 2^32, no longer fits in 32
  // bits, so the search gives up instead of wrapping round to 0.
  Outcome r = minimize([](unsigned long) { return SMTSolverResult::UNSATISFIABLE; });
  EXPECT_EQ(r.result, SMTSolver::FAIL);
  ASSERT_EQ(r.bounds.size(), 32u);
  EXPECT_EQ(r.bounds[0], 1u);
  EXPECT_EQ(r.bounds[31], 2147483648ul);
  EXPECT_EQ(r.err, "cost overflow durint SMT minimization\n");
}

SMTSolverResult parse(const std::vector<std::string>& lines)
{
  Lib::Stack<vstring> st;
  for (const std::string& l : lines) {
    st.push(vstring(l.c_str()));
  }
  SMTSolverResult res;
  // This entry is planted beforehand so that a test can see that parsing empties the old
  // assignment.
  res.assignment.insert("stale", "true");
  SMTSolver::parseAnswer(st, res);
  return res;
}

std::string value(SMTSolverResult& res, const char* name)
{
  vstring v;
  return res.assignment.find(name, v) ? v.c_str() : "<none>";
}

TEST(SMTSolverAnswer, Lines)
{
  SMTSolverResult res = parse({"sat", "(= p false)", "(= cost 3)"});
  EXPECT_EQ(res.status, SMTSolverResult::SATISFIABLE);
  EXPECT_EQ(value(res, "p"), "false");
  EXPECT_EQ(value(res, "cost"), "3");
  EXPECT_EQ(value(res, "stale"), "<none>");

  // Lines of the wrong shape are passed over without spoiling the others: (=x) has no space after
  // the sign and (= z 1 lacks its closing parenthesis. The value of y may itself contain
  // parentheses.
  SMTSolverResult noStatus = parse({"", "(= y (- 1))", "(=x)", "(= z 1", "garbage", "(= y 2)"});
  EXPECT_EQ(noStatus.status, SMTSolverResult::UNKNOWN) << "no status line";
  EXPECT_EQ(value(noStatus, "y"), "2") << "the last value printed stays";
  EXPECT_EQ(value(noStatus, "z"), "<none>");
  EXPECT_EQ(value(noStatus, "x"), "<none>");

  // Parsed alone because in the list above the later y overwrites this value, so the nested term
  // would go unchecked.
  SMTSolverResult negative = parse({"(= y (- 1))"});
  EXPECT_EQ(value(negative, "y"), "(- 1)");

  // The status follows the opposite rule to the values: the first one stands, while for a repeated
  // name the last one does.
  EXPECT_EQ(parse({"unsat", "sat"}).status, SMTSolverResult::UNSATISFIABLE) << "the first status printed decides";
  EXPECT_EQ(parse({"unknown"}).status, SMTSolverResult::UNKNOWN);
}

std::vector<std::string> translate(const char* output)
{
  Lib::Stack<vstring> lines;
  Z3Solver::translateAnswer(output, lines);
  std::vector<std::string> res;
  for (size_t i = 0; i < lines.size(); i++) {
    res.push_back(lines[i].c_str());
  }
  return res;
}

TEST(Z3SolverAnswer, TranslatedToAnswerLines)
{
  typedef std::vector<std::string> L;
  // A decimal loses its ending only when that is .0, also inside a term: 3.0 becomes 3 and (/ 7.0
  // 2.0) becomes (/ 7 2), but 10.5 stays.
  EXPECT_EQ(translate("sat\n((cost 3.0)\n (b_12 false)\n (r_4 true))\n"),
            (L{"sat", "(= cost 3)", "(= b_12 false)", "(= r_4 true)"}));
  EXPECT_EQ(translate("sat\n((cost (/ 7.0 2.0)) (y (- 1.0)) (z 10.5))\n"),
            (L{"sat", "(= cost (/ 7 2))", "(= y (- 1))", "(= z 10.5)"}));
  // The error that follows unsat gives no line of its own, and a timeout is turned into the status
  // unknown.
  EXPECT_EQ(translate("unsat\n(error \"line 9 column 10: model is not available\")\n"), (L{"unsat"}));
  EXPECT_EQ(translate("timeout\n"), (L{"unknown"}));
  EXPECT_EQ(translate("unknown\n((p true))\n"), (L{"unknown", "(= p true)"}));
  EXPECT_EQ(translate(""), L{});
  // A quoted string may hold parentheses and doubled quotes.
  EXPECT_EQ(translate("(error \"a ( \"\" b\")\nsat\n((p false))"), (L{"sat", "(= p false)"}));
}

} // namespace
