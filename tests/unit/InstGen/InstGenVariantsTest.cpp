// Instance generation under each of its options gives the same answers on the
// small problems of the end-to-end cases: refutations stay refutations, and
// satisfiable EPR problems keep their model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/Shell/RunTolmara.hpp"
#include "tests/unit/TextLines.hpp"

namespace {

// One end-to-end case: the base name serves both as the input path and as the name in the expected
// status line, and the flag says whether a finite model has to appear in the output.
struct Problem {
  const char* file;
  const char* status;
  bool model;
};

// A satisfiable answer does not imply a printed model: ig_saturation_function expects Satisfiable
// with the flag false, so a FiniteModel block there is a failure.
const Problem problems[] = {
    {"ig_unsat_cnf", "Unsatisfiable", false},     {"ig_unsat_cnf_eq", "Unsatisfiable", false},
    {"ig_theorem_fof", "Theorem", false},         {"ig_sat_epr", "Satisfiable", true},
    {"ig_countersat_fof", "CounterSatisfiable", true}, {"ig_saturation_function", "Satisfiable", false},
};

} // namespace

// Runs the full cross product, 15 option sets on 6 problems, so 90 runs of the program. The checks
// are EXPECTs, so one mismatch does not hide later ones.
TEST(InstGenVariants, EveryOptionGivesTheSameAnswers)
{
  const std::vector<std::vector<std::string>> variants = {
      {},
      {"--use_dismatching", "on"},
      {"--inst_gen_passive_reactivation", "on"},
      {"--inst_gen_restart_period", "3"},
      {"--inst_gen_restart_period", "3", "--inst_gen_big_restart_ratio", "0.5"},
      {"--inst_gen_restart_period", "2", "--inst_gen_big_restart_ratio", "1.0", "--use_dismatching", "on"},
      {"--inst_gen_big_restart_ratio", "0.5"},
      {"--use_hashing_clause_variant_index", "on"},
      {"--global_subsumption", "on"},
      {"--inst_gen_with_resolution", "on"},
      {"--inst_gen_with_resolution", "on", "--inst_gen_resolution_ratio", "1/4"},
      {"--inst_gen_with_resolution", "on", "--global_subsumption", "on"},
      {"--sat_solver", "minisat"},
      {"--sat_solver", "lingeling"},
      {"--sat_var_selector", "niceness"},
  };
  const std::string dir = std::string(TOLMARA_SOURCE_DIR) + "/tests/e2e/";
  for (const auto& v : variants) {
    // The joined options label the failures and are also searched below to tell whether the
    // embedded resolution is on.
    std::string name;
    for (const std::string& a : v) {
      name += a + " ";
    }
    for (const Problem& p : problems) {
      std::vector<std::string> args = {"--saturation_algorithm", "inst_gen", "--splitting", "off", "--szs_output", "on",
                                       "-t", "20"};
      // The variant's options follow the common ones, and the input path goes last.
      args.insert(args.end(), v.begin(), v.end());
      args.push_back(dir + p.file + ".p");
      TestUtil::TolmaraRun run = TestUtil::runTolmara(args);
      std::string status = std::string("% SZS status ") + p.status + " for " + p.file;
      EXPECT_EQ(run.exitValue, 0) << name << p.file << "\n" << run.out << run.err;
      EXPECT_EQ(TextLines::statusLine(run.out), status) << name << p.file << "\n" << run.out;
      bool model = run.out.find("% SZS output start FiniteModel") != std::string::npos;
      // The embedded saturation may saturate first; its result has no model.
      bool resolution = name.find("--inst_gen_with_resolution") != std::string::npos;
      // The exception covers just a missing model under resolution, and the saturation must then
      // be printed instead. If a model is printed, or none is expected, the strict comparison
      // below applies as for the other variants.
      if (resolution && p.model && !model) {
        EXPECT_NE(run.out.find("# SZS output start Saturation."), std::string::npos) << name << p.file << "\n" << run.out;
      } else {
        EXPECT_EQ(model, p.model) << name << p.file << "\n" << run.out;
      }
    }
  }
}
