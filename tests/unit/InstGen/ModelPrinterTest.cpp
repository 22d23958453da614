// The model printer of instance generation: the enumeration of ground
// instances (order, repeated variables, complements, duplicates) and the three
// formulas read off hand-built loop states. Every constant of the signature is
// an element, so the tests of the formulas run in fresh processes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unistd.h>

#include "Lib/Environment.hpp"
#include "Lib/Timer.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Problem.hpp"

#include "InstGen/IGAlgorithm.hpp"
#include "InstGen/ModelPrinter.hpp"

#include "Shell/Options.hpp"

#include "tests/unit/TestBuilders.hpp"
#include "tests/unit/TestProcess.hpp"

using namespace TestBuilders;
using InstGen::IGAlgorithm;
using InstGen::ModelPrinter;

namespace {

/** A loop whose active clauses the test sets, each with its selected count. */
class LoopState : public IGAlgorithm {
public:
  LoopState(Kernel::Problem& prb, const Shell::Options& opt) : IGAlgorithm(prb, opt) {}
  void activeClause(Clause* cl, unsigned selected)
  {
    cl->setSelected(selected);
    cl->incRefCnt();
    _active.push(cl);
  }
};

std::vector<std::string> printed(const Lib::Stack<Literal*>& lits)
{
  std::vector<std::string> res;
  for (unsigned i = 0; i < lits.size(); i++) {
    res.push_back(lits[i]->toString().c_str());
  }
  return res;
}

std::vector<std::string> instancesOf(std::initializer_list<Literal*> lits, std::initializer_list<TermList> domain)
{
  Lib::Stack<Literal*> ls;
  for (Literal* l : lits) {
    ls.push(l);
  }
  Lib::Stack<TermList> d;
  for (TermList t : domain) {
    d.push(t);
  }
  Lib::Stack<Literal*> out;
  EXPECT_TRUE(ModelPrinter::getInstances(ls, d, out));
  return printed(out);
}

std::string modelOf(std::initializer_list<std::pair<Clause*, unsigned>> active)
{
  Shell::Options opt;
  Kernel::Problem prb(units({}));
  LoopState loop(prb, opt);
  for (auto& a : active) {
    loop.activeClause(a.first, a.second);
  }
  ModelPrinter printer(loop);
  Lib::vostringstream out;
  EXPECT_TRUE(printer.tryOutput(out));
  return out.str().c_str();
}

} // namespace

TEST(InstGenModelInstances, EnumerationOrderAndFilters)
{
  TermList a = t("mpi_a");
  TermList b = t("mpi_b");
  typedef std::vector<std::string> V;
  // The last variable position turns fastest, elements in domain order.
  EXPECT_EQ(instancesOf({lit("mpi_p", true, {X(0), X(1)})}, {a, b}),
            (V{"mpi_p(mpi_a,mpi_a)", "mpi_p(mpi_a,mpi_b)", "mpi_p(mpi_b,mpi_a)", "mpi_p(mpi_b,mpi_b)"}));
  // One variable twice receives one element.
  EXPECT_EQ(instancesOf({lit("mpi_p", true, {X(0), X(0)})}, {a, b}), (V{"mpi_p(mpi_a,mpi_a)", "mpi_p(mpi_b,mpi_b)"}));
  // Fewer distinct variables go first; a complement produced earlier wins.
  EXPECT_EQ(instancesOf({lit("mpi_q", false, {X(0)}), lit("mpi_q", true, {a})}, {a, b}),
            (V{"mpi_q(mpi_a)", "~mpi_q(mpi_b)"}));
  // The same ground literal twice is produced once.
  EXPECT_EQ(instancesOf({lit("mpi_r", true, {a}), lit("mpi_r", true, {a})}, {a, b}), (V{"mpi_r(mpi_a)"}));
  // Fixed positions stay; a propositional literal yields itself.
  EXPECT_EQ(instancesOf({lit("mpi_p", true, {b, X(2)}), lit("mpi_s", true)}, {a, b}),
            (V{"mpi_p(mpi_b,mpi_a)", "mpi_p(mpi_b,mpi_b)", "mpi_s"}));
}

TEST(InstGenModelOutput, EqualConstantsShareTheElementOfTheSmallerNumber)
{
  RUN_IN_A_FRESH_PROCESS();
  // Selected p(a), a = b and ~q(X); a is numbered before b, p before q.
  TermList a = t("mpe_a");
  TermList b = t("mpe_b");
  Literal* pa = lit("mpe_p", true, {a});
  Literal* nq = lit("mpe_q", false, {X(0)});
  std::string model = modelOf({{clause({pa, lit("mpe_r", true)}), 1},
                               {clause({eq(true, a, b)}), 1},
                               {clause({nq, lit("mpe_s", true)}), 1}});
  std::string terms1 = "    ( mpe_a = \"mpe_a\" & mpe_b = \"mpe_a\") ).\n";
  std::string terms2 = "    ( mpe_b = \"mpe_a\" & mpe_a = \"mpe_a\") ).\n";
  std::string head = "fof(model1,interpretation_domain,\n"
                     "    ! [X] : ( X = \"mpe_a\" ) ).\n"
                     "fof(model2,interpretation_terms,\n";
  std::string atoms = "fof(model3,interpretation_atoms,\n"
                      "    ( mpe_p(\"mpe_a\") & \n"
                      "      ~mpe_q(\"mpe_a\") ) ).\n";
  // The terms follow the map's slot order.
  EXPECT_TRUE(model == head + terms1 + atoms || model == head + terms2 + atoms) << model;
}

TEST(InstGenModelOutput, ConstantsOfNoEqualityAreElementsOfTheirOwn)
{
  RUN_IN_A_FRESH_PROCESS();
  TermList a = t("mpo_a");
  TermList b = t("mpo_b");
  std::string model = modelOf({{clause({lit("mpo_p", true, {a}), lit("mpo_p", true, {b})}), 2}});
  // Elements come in decreasing order of constant number.
  EXPECT_NE(model.find("    ! [X] : ( X = \"mpo_b\" | X = \"mpo_a\" ) ).\n"), std::string::npos) << model;
  EXPECT_NE(model.find("mpo_p(\"mpo_a\")"), std::string::npos) << model;
  EXPECT_NE(model.find("mpo_p(\"mpo_b\")"), std::string::npos) << model;
}

TEST(InstGenModelOutput, WithoutConstantsAFreshOneIsTheOnlyElement)
{
  RUN_IN_A_FRESH_PROCESS();
  // Only an equality between variables and a propositional atom: one element,
  // no atoms over it but the atom.
  std::string model = modelOf({{clause({eq(true, X(0), X(1))}), 1}, {clause({lit("mpf_s", true)}), 1}});
  EXPECT_EQ(model.find("fof(model1,interpretation_domain,\n    ! [X] : ( X = \"c"), 0u) << model;
  EXPECT_NE(model.find("fof(model3,interpretation_atoms,\n    ( mpf_s ) ).\n"), std::string::npos) << model;
  // Only equalities: the atoms formula is left out.
  std::string eqOnly = modelOf({{clause({eq(true, t("mpf_a"), t("mpf_b"))}), 1}});
  EXPECT_EQ(eqOnly.find("interpretation_atoms"), std::string::npos) << eqOnly;
  EXPECT_NE(eqOnly.find("interpretation_terms"), std::string::npos) << eqOnly;
}

TEST(InstGenModelOutput, UnselectedLiteralsGiveElementsButNoAtoms)
{
  RUN_IN_A_FRESH_PROCESS();
  // The constant of the unselected literal is an element of its own; its atom is false.
  std::string model = modelOf({{clause({lit("mpu_p", true, {t("mpu_a")}), lit("mpu_q", true, {t("mpu_b")})}), 1}});
  EXPECT_NE(model.find("    ! [X] : ( X = \"mpu_b\" | X = \"mpu_a\" ) ).\n"), std::string::npos) << model;
  EXPECT_NE(model.find("mpu_b = \"mpu_b\""), std::string::npos) << model;
  EXPECT_EQ(model.find("mpu_q"), std::string::npos) << model;
}

TEST(InstGenModelOutput, DeclinesOnceTheTimeLimitHasPassed)
{
  RUN_IN_A_FRESH_PROCESS();
  // The loop switches the timer's enforcement off before printing; the
  // printer then has to watch the limit itself.
  Lib::Timer::s_timeLimitEnforcement = 0;
  Lib::Timer::ensureTimerInitialized();
  for (int i = 0; i < 400 && Lib::env.timer->elapsedMilliseconds() < 300; i++) {
    usleep(10000);
  }
  if (Lib::env.timer->elapsedMilliseconds() < 300) {
    GTEST_SKIP() << "the timer does not tick in this process";
  }
  Shell::Options opt;
  Kernel::Problem prb(units({}));
  LoopState loop(prb, opt);
  // Five constants and a literal of six variables: 15625 candidates.
  loop.activeClause(clause({lit("mpt_c", true, {t("mpt_1"), t("mpt_2"), t("mpt_3"), t("mpt_4"), t("mpt_5")})}), 1);
  loop.activeClause(clause({lit("mpt_p", true, {X(0), X(1), X(2), X(3), X(4), X(5)})}), 1);
  Shell::Options* saved = Lib::env.options;
  Shell::Options limited;
  limited.setTimeLimit(1);
  Lib::env.options = &limited;
  ModelPrinter printer(loop);
  Lib::vostringstream out;
  bool printed = printer.tryOutput(out);
  EXPECT_FALSE(printed);
  EXPECT_TRUE(out.str().empty());
  // Without a limit the same state prints.
  limited.setTimeLimit(0);
  ModelPrinter unlimited(loop);
  EXPECT_TRUE(unlimited.tryOutput(out));
  Lib::env.options = saved;
}
