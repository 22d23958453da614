// The assembly of the saturation loop: the immediate simplifiers a problem and
// its options get, in their run order, and the generating engines and
// companions of the loop, with the user errors that end the assembly before
// any search.
#include <gtest/gtest.h>

#include <functional>
#include <typeindex>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/MainLoop.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"

#include "Indexing/IndexManager.hpp"

#include "Inferences/BackwardDemodulation.hpp"
#include "Inferences/BackwardSubsumptionResolution.hpp"
#include "Inferences/BinaryResolution.hpp"
#include "Inferences/CTFwSubsAndRes.hpp"
#include "Inferences/Condensation.hpp"
#include "Inferences/DistinctEqualitySimplifier.hpp"
#include "Inferences/DuplicateLiteralRemovalISE.hpp"
#include "Inferences/EqualityFactoring.hpp"
#include "Inferences/EqualityResolution.hpp"
#include "Inferences/Factoring.hpp"
#include "Inferences/FastCondensation.hpp"
#include "Inferences/ForwardDemodulation.hpp"
#include "Inferences/ForwardLiteralRewriting.hpp"
#include "Inferences/GlobalSubsumption.hpp"
#include "Inferences/HyperSuperposition.hpp"
#include "Inferences/InferenceEngine.hpp"
#include "Inferences/SLQueryBackwardSubsumption.hpp"
#include "Inferences/Superposition.hpp"
#include "Inferences/TautologyDeletionISE.hpp"
#include "Inferences/TrivialInequalitiesRemovalISE.hpp"

#include "FMB/FiniteModelBuilderNonIncremental.hpp"
#include "InstGen/IGAlgorithm.hpp"
#include "Shell/BFNTMainLoop.hpp"
#include "Saturation/Discount.hpp"
#include "Saturation/LRS.hpp"
#include "Saturation/Otter.hpp"
#include "Saturation/SaturationAlgorithm.hpp"

#include "Shell/Options.hpp"

#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using Kernel::MainLoop;
using Kernel::Problem;
using Lib::env;

namespace {

/** What the chain does to a clause: deletes it, keeps it, or replaces it by a rule. */
enum class Outcome { DELETED, KEPT, REPLACED };

// The rule counts only for REPLACED. For the other two outcomes it holds INPUT as a filler, so a
// test that compares it has to check the outcome as well.
struct IseResult {
  Outcome outcome;
  Inference::Rule rule;
};

// Builds a fresh chain for each call, so the chain reflects the problem, the options and the
// shared signature as they are at that moment. The outcome is read from the returned pointer
// alone: null means deleted, the same pointer means kept, and a different pointer means replaced.
IseResult runIse(Problem& prb, const Shell::Options& opt, Clause* cl)
{
  Inferences::ImmediateSimplificationEngine* ise = MainLoop::createISE(prb, opt);
  Clause* res = ise->simplify(cl);
  // The chain belongs to the caller and is freed before the result is looked at; the resulting
  // clause is used after its engine is gone.
  delete ise;
  if (!res) {
    return {Outcome::DELETED, Inference::INPUT};
  }
  if (res == cl) {
    return {Outcome::KEPT, Inference::INPUT};
  }
  // The rule is taken from the inference of the new clause, so it names the step that produced the
  // returned clause.
  return {Outcome::REPLACED, res->inference()->rule()};
}

/** A problem whose only unit is @b cl: it has equality exactly when @b cl has. */
Problem* problemOf(Clause* cl) { return new Problem(units({cl})); }

/** The classes of the engines of @b list, in run order. */
template<class List>
std::vector<std::type_index> typesOf(const List* list)
{
  // A null list skips the loop and gives an empty vector, which is why an absent group of engines
  // compares equal to an empty expected list.
  std::vector<std::type_index> res;
  for (; list; list = list->tail()) {
    // Dereferencing the head makes typeid report the dynamic class of the engine; applied to the
    // pointer it would give the same static pointer type for each entry.
    res.push_back(std::type_index(typeid(*list->head())));
  }
  return res;
}

// Reads the classes of the chain without running it. It relies on createISE returning a
// CompositeISE; if the cast fails, the test is marked as failed and an empty vector comes back
// instead of a null pointer being followed.
std::vector<std::type_index> iseChain(Problem& prb, const Shell::Options& opt)
{
  Inferences::ImmediateSimplificationEngine* ise = MainLoop::createISE(prb, opt);
  auto* composite = dynamic_cast<Inferences::CompositeISE*>(ise);
  // An ASSERT macro returns without a value and so cannot be used in this function, which returns
  // a vector; the conditional below handles the null case instead.
  EXPECT_NE(composite, nullptr);
  // The classes are copied out before the delete, because the list is reached through the
  // composite that is about to go.
  std::vector<std::type_index> res = composite ? typesOf(composite->simplifiers()) : std::vector<std::type_index>();
  delete ise;
  return res;
}

} // namespace

// The chain is compared by class and position: two simplifiers without equality in the problem,
// and a third behind them once the problem has an equality.
TEST(CreateISE, ChainInRunOrder)
{
  Shell::Options opt;
  Problem* plain = problemOf(clause({lit("ise_p", true, {t("ise_a")})}));
  EXPECT_EQ(iseChain(*plain, opt), (std::vector<std::type_index>{typeid(Inferences::DuplicateLiteralRemovalISE),
                                                                 typeid(Inferences::TautologyDeletionISE)}));
  delete plain;

  Problem* withEquality = problemOf(clause({eq(true, t("ise_b"), t("ise_c"))}));
  std::vector<std::type_index> chain = iseChain(*withEquality, opt);
  // Only a lower bound is asserted, unlike the exact match above: the signature is shared by the
  // tests, and distinct groups created elsewhere can affect a chain for a problem with equality.
  // The assertion also stops the test before the three indexed reads below could run past the end.
  ASSERT_GE(chain.size(), 3u);
  EXPECT_EQ(chain[0], std::type_index(typeid(Inferences::DuplicateLiteralRemovalISE)));
  EXPECT_EQ(chain[1], std::type_index(typeid(Inferences::TautologyDeletionISE)));
  EXPECT_EQ(chain[2], std::type_index(typeid(Inferences::TrivialInequalitiesRemovalISE)));
  delete withEquality;
}

// The problem has no equality, yet some of the clauses given to the chain do. This shows that the
// simplifiers are chosen from the problem and not from the clause at hand.
TEST(CreateISE, WithoutEqualityDuplicateRemovalRunsBeforeTautologyDeletion)
{
  Shell::Options opt;
  Clause* sample = clause({lit("ise_p", true, {t("ise_a")})});
  Problem* prb = problemOf(sample);
  // The cases below depend on this: with equality in the problem, a trivial inequality would be
  // removed rather than kept.
  ASSERT_FALSE(prb->hasEquality());

  // p(a) | p(a) | ~p(a) is a tautology with a repeated literal: the repeat goes first.
  Clause* dupTaut =
      clause({lit("ise_p", true, {t("ise_a")}), lit("ise_p", true, {t("ise_a")}), lit("ise_p", false, {t("ise_a")})});
  // One call turns p(a) | p(a) | ~p(a) into p(a) | ~p(a) and returns it, although that is still a
  // tautology. REPLACED rather than DELETED therefore shows both that duplicate removal came first
  // and that the call stopped at the first change.
  IseResult r = runIse(*prb, opt, dupTaut);
  EXPECT_EQ(r.outcome, Outcome::REPLACED);
  EXPECT_EQ(r.rule, Inference::DUPLICATE_LITERAL_REMOVAL);

  // Nothing is repeated in p(X0) | ~p(X0), so duplicate removal leaves it alone and tautology
  // deletion gets to act.
  EXPECT_EQ(runIse(*prb, opt, clause({lit("ise_p", true, {X(0)}), lit("ise_p", false, {X(0)})})).outcome,
            Outcome::DELETED);
  // A reflexive equality is a tautology too.
  EXPECT_EQ(runIse(*prb, opt, clause({eq(true, t("ise_a"), t("ise_a")), lit("ise_q", true)})).outcome,
            Outcome::DELETED);
  // No trivial-inequality removal without equality in the problem.
  EXPECT_EQ(runIse(*prb, opt, clause({eq(false, t("ise_a"), t("ise_a")), lit("ise_q", true)})).outcome,
            Outcome::KEPT);
  delete prb;
}

// This problem has equality, so the clause that the test above expects to be kept is now expected
// to lose its false literal.
TEST(CreateISE, WithEqualityTrivialInequalitiesGoButDistinctConstantsOnlyWithAGroup)
{
  Shell::Options opt;
  Problem* prb = problemOf(clause({eq(true, t("ise_b"), t("ise_c"))}));
  ASSERT_TRUE(prb->hasEquality());

  // In a != a | q the first literal can never hold, so it is dropped and q remains as a new
  // clause.
  IseResult r = runIse(*prb, opt, clause({eq(false, t("ise_a"), t("ise_a")), lit("ise_q", true)}));
  EXPECT_EQ(r.outcome, Outcome::REPLACED);
  EXPECT_EQ(r.rule, Inference::TRIVIAL_INEQUALITY_REMOVAL);

  // d1 = d2 is false once d1 and d2 are distinct constants, and only then.
  Clause* distinctEq = clause({eq(true, t("ise_d1"), t("ise_d2")), lit("ise_q", true)});
  // The signature is global, so another test may already have filled a distinct group. The
  // expectation that the clause is kept is checked only when no group has members; otherwise the
  // result would depend on which tests ran before.
  bool anyGroup = false;
  for (unsigned g = 0; g < env.signature->distinctGroupCount(); g++) {
    anyGroup |= !env.signature->distinctGroupMembers(g).isEmpty();
  }
  if (!anyGroup) {
    EXPECT_EQ(runIse(*prb, opt, distinctEq).outcome, Outcome::KEPT);
  }
  // The group is made after the problem and the clause. That works because runIse builds a new
  // chain each time, so the second run on the same clause sees the group.
  unsigned group = env.signature->createDistinctGroup(nullptr);
  // The names and the arity 0 have to match the constants built by t() above, or the group would
  // hold symbols that do not occur in the clause.
  env.signature->addToDistinctGroup(fn("ise_d1", 0), group);
  env.signature->addToDistinctGroup(fn("ise_d2", 0), group);
  // With both constants in one group, d1 = d2 is false, so d1 = d2 | q is cut down to q.
  r = runIse(*prb, opt, distinctEq);
  EXPECT_EQ(r.outcome, Outcome::REPLACED);
  EXPECT_EQ(r.rule, Inference::DISTINCT_EQUALITY_REMOVAL);
  delete prb;
}

// The problem has no equality, so the chain is the two basic simplifiers plus the chosen
// condensation: three entries, with condensation at index 2.
TEST(CreateISE, CondensationRunsLast)
{
  Problem* prb = problemOf(clause({lit("ise_p", true, {t("ise_a")})}));
  struct Case {
    const char* value;
    std::type_index last;
  } cases[] = {
      {"on", typeid(Inferences::Condensation)},
      {"fast", typeid(Inferences::FastCondensation)},
  };
  for (const Case& c : cases) {
    // Fresh options for each value, so that the setting of one case cannot carry over to the next.
    Shell::Options opt;
    opt.set("condensation", c.value);
    std::vector<std::type_index> chain = iseChain(*prb, opt);
    ASSERT_EQ(chain.size(), 3u) << c.value;
    EXPECT_EQ(chain[2], c.last) << c.value;
  }
  delete prb;
}

namespace {

/** Switches off splitting and forward subsumption (with its resolution), which these cases do not look at. */
void withoutMissingEngines(Shell::Options& opt)
{
  // Has to be applied before a case sets its own options, since a case may switch any of these on
  // again; in the other order it would undo the case.
  opt.set("splitting", "off");
  opt.set("forward_subsumption", "off");
  // Switched off together with forward subsumption, because subsumption resolution without
  // subsumption ends the assembly with a user error.
  opt.set("forward_subsumption_resolution", "off");
}

/** A loop for @b prb with options changed by @b set; the message of the user error that ends the assembly, or "". */
template<class Set>
vstring assemblyError(Problem& prb, Set set)
{
  Shell::Options opt;
  withoutMissingEngines(opt);
  set(opt);
  try {
    // Only the assembly matters here, so the loop is deleted unused. When the factory throws, no
    // pointer has been returned and there is nothing to delete.
    delete Saturation::SaturationAlgorithm::createFromOptions(prb, opt);
  } catch (const Lib::UserErrorException& e) {
    // Only user errors become a message; an exception of another type leaves the function and
    // fails the calling test.
    return e.msg();
  }
  return "";
}

} // namespace

// Each case lists the complete expected engines in run order, so a missing, an additional or a
// misplaced engine makes the comparison fail.
TEST(SaturationAlgorithmAssembly, EnginesInRunOrder)
{
  Problem* plain = problemOf(clause({lit("asm_p", true, {t("asm_a")})}));
  Problem* withEquality = problemOf(clause({eq(true, t("asm_b"), t("asm_c"))}));
  typedef std::vector<std::type_index> Types;
  // Stands for a group without engines; typesOf gives the same empty vector for a null list.
  const Types none;
  typedef std::function<void(Shell::Options&)> Set;
  struct Case {
    const char* name;
    Problem* prb;
    Set set;
    Types generating;
    Types forward;
    Types backward;
  } cases[] = {
      {"no equality", plain, [](Shell::Options&) {},
       {typeid(Inferences::BinaryResolution), typeid(Inferences::Factoring)}, none, none},
      {"no binary resolution", plain, [](Shell::Options& o) { o.set("binary_resolution", "off"); },
       {typeid(Inferences::Factoring)}, none, none},
      {"no equality engines without equality, whatever the options", plain,
       [](Shell::Options& o) {
         // Both demodulations are asked for, but the problem has no equality and none is expected.
         // Forward subsumption does not depend on equality, so its engine still appears.
         o.set("forward_demodulation", "all");
         o.set("backward_demodulation", "all");
         o.set("forward_subsumption", "on");
       },
       {typeid(Inferences::BinaryResolution), typeid(Inferences::Factoring)}, {typeid(Inferences::CTFwSubsAndRes)},
       none},
      {"equality", withEquality,
       [](Shell::Options& o) {
         // The order in which options are set has no bearing on the run order: backward
         // demodulation is set before the two backward subsumption options, yet its engine is
         // expected last.
         o.set("forward_subsumption", "on");
         o.set("backward_demodulation", "preordered");
         o.set("backward_subsumption", "on");
         o.set("backward_subsumption_resolution", "unit_only");
       },
       {typeid(Inferences::BinaryResolution), typeid(Inferences::Factoring), typeid(Inferences::Superposition),
        typeid(Inferences::EqualityResolution), typeid(Inferences::EqualityFactoring)},
       {typeid(Inferences::CTFwSubsAndRes), typeid(Inferences::ForwardDemodulation)},
       {typeid(Inferences::BackwardSubsumptionResolution), typeid(Inferences::SLQueryBackwardSubsumption),
        typeid(Inferences::BackwardDemodulation)}},
      {"every forward simplifier", withEquality,
       [](Shell::Options& o) {
         o.set("forward_subsumption", "on");
         o.set("forward_literal_rewriting", "on");
         o.set("global_subsumption", "on");
         o.set("hyper_superposition", "on");
         // With backward demodulation off and no backward subsumption requested, the backward list
         // is expected to be empty.
         o.set("backward_demodulation", "off");
       },
       {typeid(Inferences::BinaryResolution), typeid(Inferences::Factoring), typeid(Inferences::Superposition),
        typeid(Inferences::EqualityResolution), typeid(Inferences::EqualityFactoring)},
       {typeid(Inferences::CTFwSubsAndRes), typeid(Inferences::ForwardDemodulation),
        typeid(Inferences::ForwardLiteralRewriting), typeid(Inferences::GlobalSubsumption),
        typeid(Inferences::HyperSuperposition)},
       none},
      {"equality without demodulation", withEquality,
       [](Shell::Options& o) {
         // Demodulation is off in both directions, and forward subsumption was already off, so
         // both simplifier lists are empty while all five generating engines stay.
         o.set("forward_demodulation", "off");
         o.set("backward_demodulation", "off");
       },
       {typeid(Inferences::BinaryResolution), typeid(Inferences::Factoring), typeid(Inferences::Superposition),
        typeid(Inferences::EqualityResolution), typeid(Inferences::EqualityFactoring)},
       none, none},
  };
  for (const Case& c : cases) {
    Shell::Options opt;
    withoutMissingEngines(opt);
    c.set(opt);
    Saturation::SaturationAlgorithm* alg = Saturation::SaturationAlgorithm::createFromOptions(*c.prb, opt);
    // The engine list can be read only through the composite, so a failed cast ends the test
    // before the null pointer is used.
    auto* gie = dynamic_cast<Inferences::CompositeGIE*>(alg->getGeneratingInferenceEngine());
    ASSERT_NE(gie, nullptr);
    EXPECT_EQ(typesOf(gie->engines()), c.generating) << c.name;
    EXPECT_EQ(typesOf(alg->forwardSimplifiers()), c.forward) << c.name;
    EXPECT_EQ(typesOf(alg->backwardSimplifiers()), c.backward) << c.name;
    // Splitting is off and no case selects consequence elimination, so neither companion may
    // exist.
    EXPECT_EQ(alg->getSplitter(), nullptr);
    EXPECT_EQ(alg->getConsequenceFinder(), nullptr);
    delete alg;
  }
  // The two problems are shared by the cases and are freed only after the last loop built on them
  // is gone.
  delete plain;
  delete withEquality;
}

TEST(SaturationAlgorithmAssembly, SplittingCreatesTheSplitter)
{
  Problem* prb = problemOf(clause({lit("asm_p", true, {t("asm_a")})}));
  for (bool splitting : {true, false}) {
    Shell::Options opt;
    withoutMissingEngines(opt);
    opt.set("splitting", splitting ? "on" : "off");
    Saturation::SaturationAlgorithm* alg = Saturation::SaturationAlgorithm::createFromOptions(*prb, opt);
    EXPECT_EQ(alg->getSplitter() != nullptr, splitting);
    delete alg;
  }
  delete prb;
}

// The three algorithms differ only in the class of the loop; consequence elimination is a mode and
// is expected to bring its finder with each of them.
TEST(SaturationAlgorithmAssembly, VariantsAndCompanionsFollowTheOptions)
{
  Problem* prb = problemOf(clause({lit("asm_p", true, {t("asm_a")})}));
  struct Case {
    const char* algorithm;
    // Held by reference because a type_info cannot be copied; the objects that typeid refers to
    // live until the program ends.
    const std::type_info& variant;
  } cases[] = {
      {"discount", typeid(Saturation::Discount)},
      {"otter", typeid(Saturation::Otter)},
      {"lrs", typeid(Saturation::LRS)},
  };
  for (const Case& c : cases) {
    Shell::Options opt;
    withoutMissingEngines(opt);
    opt.set("saturation_algorithm", c.algorithm);
    opt.setMode(Shell::Options::Mode::CONSEQUENCE_ELIMINATION);
    Saturation::SaturationAlgorithm* alg = Saturation::SaturationAlgorithm::createFromOptions(*prb, opt);
    EXPECT_EQ(std::type_index(typeid(*alg)), std::type_index(c.variant)) << c.algorithm;
    EXPECT_NE(alg->getConsequenceFinder(), nullptr);
    delete alg;
  }
  delete prb;
}

// Checks ownership from both sides: the loop works with the manager it was handed, and deleting
// the loop leaves that manager usable.
TEST(SaturationAlgorithmAssembly, AGivenIndexManagerIsUsedNotOwned)
{
  Problem* prb = problemOf(clause({lit("asm_p", true, {t("asm_a")})}));
  Shell::Options opt;
  withoutMissingEngines(opt);
  Indexing::IndexManager* imgr = new Indexing::IndexManager(nullptr);
  Saturation::SaturationAlgorithm* alg = Saturation::SaturationAlgorithm::createFromOptions(*prb, opt, imgr);
  EXPECT_EQ(alg->getIndexManager(), imgr);
  // The manager was created just above and nothing else has used it, so an index found here was
  // requested during the assembly.
  EXPECT_TRUE(imgr->contains(Indexing::GENERATING_LITERAL_INDEX));
  delete alg;
  // Still alive: the loop did not own it.
  EXPECT_TRUE(imgr->contains(Indexing::GENERATING_LITERAL_INDEX));
  // The test frees the manager itself, after the loop that used it.
  delete imgr;
  delete prb;
}

// Whatever a case is called, an empty message means that the assembly is expected to finish. Only
// subsumption resolution without subsumption is expected to end in a user error.
TEST(SaturationAlgorithmAssembly, MissingCapabilitiesEndTheAssemblyInRunOrder)
{
  Problem* plain = problemOf(clause({lit("asm_p", true, {t("asm_a")})}));
  Problem* withEquality = problemOf(clause({eq(true, t("asm_b"), t("asm_c"))}));
  typedef std::function<void(Shell::Options&)> Set;
  struct Case {
    const char* name;
    Problem* prb;
    Set set;
    const char* message;
  } cases[] = {
      {"nothing missing", plain, [](Shell::Options&) {}, ""},
      {"equality", withEquality, [](Shell::Options&) {}, ""},
      {"instantiation", withEquality, [](Shell::Options& o) { o.set("instantiation", "on"); }, ""},
      {"unit-resulting resolution", plain, [](Shell::Options& o) { o.set("unit_resulting_resolution", "on"); }, ""},
      {"splitting with equality", withEquality, [](Shell::Options& o) { o.set("splitting", "on"); }, ""},
      {"splitting built, global subsumption missing", plain,
       [](Shell::Options& o) {
         o.set("splitting", "on");
         o.set("global_subsumption", "on");
       },
       ""},
      {"hyper-superposition", plain, [](Shell::Options& o) { o.set("hyper_superposition", "on"); }, ""},
      {"global subsumption", plain, [](Shell::Options& o) { o.set("global_subsumption", "on"); }, ""},
      {"global subsumption under the full model without splitting", plain,
       [](Shell::Options& o) {
         // Splitting stays off here through withoutMissingEngines, and the full_model setting must
         // not end the assembly on that account.
         o.set("global_subsumption", "on");
         o.set("global_subsumption_avatar_assumptions", "full_model");
       },
       ""},
      {"forward literal rewriting", plain, [](Shell::Options& o) { o.set("forward_literal_rewriting", "on"); }, ""},
      {"forward subsumption", plain, [](Shell::Options& o) { o.set("forward_subsumption", "on"); }, ""},
      {"subsumption resolution without subsumption", plain,
       [](Shell::Options& o) { o.set("forward_subsumption_resolution", "on"); },
       "Forward subsumption resolution requires forward subsumption to be enabled."},
      {"backward subsumption", plain, [](Shell::Options& o) { o.set("backward_subsumption", "unit_only"); }, ""},
      {"symbol elimination", plain, [](Shell::Options& o) { o.set("show_symbol_elimination", "on"); }, ""},
  };
  for (const Case& c : cases) {
    vstring msg = assemblyError(*c.prb, c.set);
    // The two kinds of case need separate checks. A given message has to be a prefix of the error,
    // so find must return 0; an empty one would be found at 0 in any text and would let every
    // error pass, hence the exact comparison below.
    if (*c.message) {
      EXPECT_EQ(msg.find(c.message), 0u) << c.name << ": " << msg;
    } else {
      EXPECT_EQ(msg, "") << c.name;
    }
  }
  delete plain;
  delete withEquality;
}

// MainLoop::createFromOptions chooses between the proof procedures, and the dynamic casts check
// the class it returns.
TEST(SaturationAlgorithmAssembly, LoopChoiceBuildsTheOtherProofProcedures)
{
  Problem* prb = problemOf(clause({lit("asm_p", true, {t("asm_a")})}));
  // Instance generation.
  {
    Shell::Options opt;
    opt.set("saturation_algorithm", "inst_gen");
    MainLoop* loop = MainLoop::createFromOptions(*prb, opt);
    EXPECT_NE(dynamic_cast<InstGen::IGAlgorithm*>(loop), nullptr);
    delete loop;
  }
  // The model builders: fmb, and BFNT whatever the saturation algorithm.
  {
    Shell::Options opt;
    opt.set("saturation_algorithm", "fmb");
    MainLoop* loop = MainLoop::createFromOptions(*prb, opt);
    EXPECT_NE(dynamic_cast<FMB::FiniteModelBuilderNonIncremental*>(loop), nullptr);
    delete loop;
    // The same options are reused on purpose: the saturation algorithm is still fmb, so getting
    // the BFNT loop shows that this flag takes precedence.
    opt.setBfnt(true);
    loop = MainLoop::createFromOptions(*prb, opt);
    EXPECT_NE(dynamic_cast<Shell::BFNTMainLoop*>(loop), nullptr);
    delete loop;
  }
  // Called directly, the given-clause factory has no loop for inst_gen.
  Shell::Options opt;
  opt.set("saturation_algorithm", "inst_gen");
  // MainLoop::createFromOptions accepts the same value above; only the direct call is expected to
  // throw, and it returns no loop to delete.
  EXPECT_THROW(Saturation::SaturationAlgorithm::createFromOptions(*prb, opt), Lib::NotImplementedException);
  delete prb;
}
