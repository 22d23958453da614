// GroundingIndex: the index of type 14 holds the solver that option
// sat_solver names with a grounder over it, and container events leave both
// untouched.
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "Indexing/GroundingIndex.hpp"
#include "Indexing/IndexManager.hpp"
#include "Kernel/Grounder.hpp"
#include "SAT/LingelingInterfacing.hpp"
#include "SAT/MinisatInterfacing.hpp"
#include "SAT/TWLSolver.hpp"

#include "tests/unit/EngineHarness.hpp"

#include "../Kernel/SubstitutionTestTerms.hpp"

using namespace Indexing;
using namespace SubstTest;

// Starts one engine for each sat_solver value, requests the index, sends clauses into and out of
// the containers, and only then grounds a literal. That order matters: the empty list of grounded
// literals and the first variable number 1 show that the events grounded nothing. The null case
// leaves the option unset and so covers its default.
TEST(GroundingIndex, TypeFourteenHoldsTheSolverOfTheOptionAndIgnoresEvents)
{
  struct Case {
    const char* value;
    const std::type_info& type;
  };
  for (const Case& k : std::vector<Case>{{nullptr, typeid(SAT::TWLSolver)},
                                         {"tolmara", typeid(SAT::TWLSolver)},
                                         {"minisat", typeid(SAT::MinisatInterfacing)},
                                         {"lingeling", typeid(SAT::LingelingInterfacing)}}) {
    const char* what = k.value ? k.value : "default";
    EngineTest::EngineHarness h([&](Shell::Options& o) {
      if (k.value) {
        o.set("sat_solver", k.value);
      }
    });
    auto* idx = dynamic_cast<GroundingIndex*>(h.imgr.request(GROUNDING_INDEX));
    ASSERT_NE(idx, nullptr) << what;
    SAT::SATSolverWithAssumptions* solver = idx->getSolver();
    Kernel::GlobalSubsumptionGrounder* grounder = idx->getGrounder();
    // Dereferencing gives the dynamic class of the solver, and the comparison is exact, so a
    // subclass of the expected solver would fail too.
    EXPECT_EQ(typeid(*solver), k.type) << what;

    Clause* c = clause({lit("gi_p", {X(0)}), neg("gi_q", {t("gi_a")})});
    Clause* u = clause({lit("gi_r")});
    h.keep(c);
    h.keep(u);
    h.unkeep(c);
    h.activate(u);
    EXPECT_FALSE(grounder->groundedLits().hasNext()) << what;
    // The grounder works over this very solver, which has made no variable yet.
    SAT::SATLiteral sl = grounder->groundLiteral(lit("gi_r"), false);
    EXPECT_EQ(sl.var(), 1u) << what;
    // Grounding gi_r took variable 1 from this solver, so the next one is 2; a grounder over
    // another solver would leave this one at 1.
    EXPECT_EQ(solver->newVar(), 2u) << what;
    EXPECT_EQ(h.imgr.request(GROUNDING_INDEX), idx) << what;
    // Two requests were made, one at the start and one in the check above, so the index goes only
    // with the second release.
    h.imgr.release(GROUNDING_INDEX);
    h.imgr.release(GROUNDING_INDEX);
    EXPECT_FALSE(h.imgr.contains(GROUNDING_INDEX)) << what;
    h.unkeep(u);
    h.deactivate(u);
  }
}
