// Inference records: the printed rule names, premise iteration per record kind,
// and how records hold and release references on their premise clauses.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <vector>

#include "Lib/List.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Unit.hpp"

using Kernel::Clause;
using Kernel::Inference;
using Kernel::Inference1;
using Kernel::Inference2;
using Kernel::InferenceMany;
using Kernel::Unit;

namespace {

/** A unit of formula kind: records never count references on it. */
struct PlainFormulaUnit : Unit {
  explicit PlainFormulaUnit(Inference* inf) : Unit(Unit::FORMULA, inf, Unit::AXIOM) {}
};

// A fresh clause has no references, so the counts seen in the tests come only from the records
// built on it and from explicit incRefCnt() calls.
Clause* emptyClause()
{
  return Clause::fromStack(Lib::Stack<Kernel::Literal*>(), Unit::AXIOM, new Inference(Inference::INPUT));
}

// Shared by the whole process and never reset. One test uses it and expects exactly 1, so a second
// test that frees a NotingRecord would have to compare against the value it started with.
unsigned notedFrees = 0;

/** A premise-less record that counts how often one was freed. */
struct NotingRecord : Inference {
  explicit NotingRecord(Rule rule) : Inference(rule) {}
  ~NotingRecord() override { notedFrees++; }
};

// Collects the premises in record order. The position is kept in the iterator and not in the
// record, so this can be called again on the same record with the same result.
std::vector<Unit*> premisesOf(Inference* inf)
{
  std::vector<Unit*> result;
  Inference::Iterator it = inf->iterator();
  while (inf->hasNext(it)) {
    result.push_back(inf->next(it));
  }
  return result;
}

/** Clauses made before preprocessing has ended are never freed by the counts. */
class InferenceRefs : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The old value is kept because the field is static and outlives the test. Zero means
    // preprocessing has not ended, so a clause whose count drops to zero can still be inspected
    // and must be destroyed by hand.
    savedFirst = Unit::_firstNonPreprocessingNumber;
    Unit::_firstNonPreprocessingNumber = 0;
  }
  // Runs after a failed assertion as well, and after the test that calls onPreprocessingEnd(), so
  // no test passes its setting on to the next.
  void TearDown() override { Unit::_firstNonPreprocessingNumber = savedFirst; }
  unsigned savedFirst;
};

} // namespace

// The rule numbers and printed names as proofs show them, written out here
// rather than taken from the rule list, so that a moved or renamed row fails.
TEST(InferenceRuleName, NumbersAndNamesAreTheFixedOnes)
{
  struct Case { Inference::Rule rule; unsigned number; const char* name; };
  // The rows run from 0 to 84 without a gap. A rule inserted in the middle shifts the numbers of
  // the rules after it, and those rows fail. A rule appended at the end is not noticed here, only
  // by the next test, which counts up to RULE_COUNT.
  for (auto c : std::initializer_list<Case>{
         {Inference::INPUT, 0, "input"},
         {Inference::NEGATED_CONJECTURE, 1, "negated conjecture"},
         {Inference::ANSWER_LITERAL, 2, "answer literal"},
         {Inference::RECTIFY, 3, "rectify"},
         {Inference::CLOSURE, 4, "closure"},
         {Inference::FLATTENING, 5, "flattening"},
         {Inference::LITERAL_REORDERING, 6, "literal reordering"},
         {Inference::ENNF_TRANSFORMATION, 7, "ennf transformation"},
         {Inference::NNF_TRANSFORMATION, 8, "nnf transformation"},
         {Inference::SKOLEMISATION, 9, "skolemisation"},
         {Inference::CNF_TRANSFORMATION, 10, "cnf transformation"},
         {Inference::FORMULIFY, 11, "formulify"},
         {Inference::DUPLICATE_LITERAL_REMOVAL, 12, "duplicate literal removal"},
         {Inference::RESOLUTION, 13, "resolution"},
         {Inference::EQUALITY_PROXY_REPLACEMENT, 14, "equality proxy replacement"},
         {Inference::EQUALITY_PROXY_DEFINITION, 15, "equality proxy definition"},
         {Inference::EQUALITY_PROXY_AXIOM, 16, "equality proxy axiom"},
         {Inference::DEFINITION_UNFOLDING, 17, "definition unfolding"},
         {Inference::DEFINITION_FOLDING, 18, "definition folding"},
         {Inference::SKOLEM_PREDICATE_INTRODUCTION, 19, "skolem predicate introduction"},
         {Inference::PREDICATE_SKOLEMIZATION, 20, "predicate skolemization"},
         {Inference::PREDICATE_DEFINITION_INTRODUCTION, 21, "predicate definition introduction"},
         {Inference::PREDICATE_DEFINITION_UNFOLDING, 22, "predicate definition unfolding"},
         {Inference::PREDICATE_DEFINITION_MERGING, 23, "predicate definition merging"},
         {Inference::EQUIVALENCE_DISCOVERY, 24, "equivalence discovery"},
         {Inference::FORMULA_SHARING, 25, "formula sharing"},
         {Inference::TRUE_AND_FALSE_ELIMINATION, 26, "true and false elimination"},
         {Inference::LOCAL_SIMPLIFICATION, 27, "local simplification"},
         {Inference::NORMALIZATION, 28, "normalization"},
         {Inference::EQUALITY_PROPAGATION, 29, "equality propagation"},
         {Inference::TRIVIAL_INEQUALITY_REMOVAL, 30, "trivial inequality removal"},
         {Inference::FACTORING, 31, "factoring"},
         {Inference::SUBSUMPTION_RESOLUTION, 32, "subsumption resolution"},
         {Inference::SUPERPOSITION, 33, "superposition"},
         {Inference::EQUALITY_FACTORING, 34, "equality factoring"},
         {Inference::EQUALITY_RESOLUTION, 35, "equality resolution"},
         {Inference::EXTENSIONALITY_RESOLUTION, 36, "extensionality resolution"},
         {Inference::FORWARD_DEMODULATION, 37, "forward demodulation"},
         {Inference::BACKWARD_DEMODULATION, 38, "backward demodulation"},
         {Inference::FORWARD_LITERAL_REWRITING, 39, "forward literal rewriting"},
         {Inference::CONDENSATION, 40, "condensation"},
         {Inference::EVALUATION, 41, "evaluation"},
         {Inference::INTERPRETED_SIMPLIFICATION, 42, "interpreted simplification"},
         {Inference::UNUSED_PREDICATE_DEFINITION_REMOVAL, 43, "unused predicate definition removal"},
         {Inference::PURE_PREDICATE_REMOVAL, 44, "pure predicate removal"},
         {Inference::INEQUALITY_SPLITTING, 45, "inequality splitting"},
         {Inference::INEQUALITY_SPLITTING_NAME_INTRODUCTION, 46, "inequality splitting name introduction"},
         {Inference::GROUNDING, 47, "grounding"},
         {Inference::EQUALITY_AXIOM, 48, "equality axiom"},
         {Inference::THEORY_AXIOM, 49, "theory axiom"},
         {Inference::FOOL_AXIOM, 50, "fool axiom"},
         {Inference::THEORY_FLATTENING, 51, "theory flattening"},
         {Inference::BOOLEAN_TERM_ENCODING, 52, "boolean term encoding"},
         {Inference::FOOL_ELIMINATION, 53, "FOOL elimination"},
         {Inference::FOOL_ITE_ELIMINATION, 54, "FOOL $ite elimination"},
         {Inference::FOOL_LET_ELIMINATION, 55, "FOOL $let elimination"},
         {Inference::FOOL_PARAMODULATION, 56, "FOOL paramodulation"},
         {Inference::SAT_SPLITTING_COMPONENT, 57, "sat splitting component"},
         {Inference::SAT_SPLITTING_REFUTATION, 58, "sat splitting refutation"},
         {Inference::SAT_COLOR_ELIMINATION, 59, "sat color elimination"},
         {Inference::GENERAL_SPLITTING, 60, "general splitting"},
         {Inference::GENERAL_SPLITTING_COMPONENT_INTRODUCTION, 61, "general splitting component introduction"},
         {Inference::MERGE, 62, "merge"},
         {Inference::PROP_REDUCE, 63, "prop reduce"},
         {Inference::CLAUSE_NAMING, 64, "clause naming"},
         {Inference::BDDZATION, 65, "bddzation"},
         {Inference::TAUTOLOGY_INTRODUCTION, 66, "tautology introduction"},
         {Inference::PROGRAM_ANALYSIS, 67, "program analysis"},
         {Inference::COLOR_UNBLOCKING, 68, "color unblocking"},
         {Inference::INSTANCE_GENERATION, 69, "instance generation"},
         {Inference::UNIT_RESULTING_RESOLUTION, 70, "unit resulting resolution"},
         {Inference::HYPER_SUPERPOSITION, 71, "hyper superposition"},
         {Inference::GLOBAL_SUBSUMPTION, 72, "global subsumption"},
         {Inference::SAT_INSTGEN_REFUTATION, 73, "sat instgen refutation"},
         {Inference::DISTINCT_EQUALITY_REMOVAL, 74, "distinct equality removal"},
         {Inference::EXTERNAL, 75, "external"},
         {Inference::CLAIM_DEFINITION, 76, "claim definition"},
         {Inference::BNFT_FLATTENING, 77, "BNFT flattening"},
         {Inference::BNFT_DISTINCT, 78, "BNFT distinct"},
         {Inference::BNFT_TOTALITY, 79, "BNFT totality"},
         {Inference::FLATTENING_FINITE_MODEL_BUILDING, 80, "flattening (finite model building)"},
         {Inference::FUNCTIONAL_DEFINITION_FINITE_MODEL_BUILDING, 81, "functional definition (finite model building)"},
         {Inference::DEFINITION_INTRODUCTION_FINITE_MODEL_BUILDING, 82, "definition introduction (finite model building)"},
         {Inference::INSTANTIATION, 83, "Instantiation"},
         {Inference::FINITE_MODEL_NOT_FOUND, 84, "Finite model not found"}}) {
    // Each check prints the column it does not compare, so a failing row can be found whether its
    // number or its name is wrong.
    EXPECT_EQ(static_cast<unsigned>(c.rule), c.number) << c.name;
    EXPECT_EQ(Inference::ruleName(c.rule), c.name) << c.number;
  }
}

TEST(InferenceRuleName, EveryRuleHasItsOwnName)
{
  std::set<vstring> names;
  // Relies on the rules being numbered from 0 without gaps, with RULE_COUNT one past the last of
  // them.
  for (unsigned r = 0; r < Inference::RULE_COUNT; r++) {
    vstring name = Inference::ruleName(static_cast<Inference::Rule>(r));
    EXPECT_FALSE(name.empty()) << r;
    // A rule that was given a number but no name would show up here with the fallback text.
    EXPECT_NE(name, "!UNKNOWN INFERENCE RULE!") << r;
    // insert() reports false in second when the name is already in the set, so the number printed
    // is that of the later of the two rules.
    EXPECT_TRUE(names.insert(name).second) << r << " repeats " << name;
  }
}

TEST(InferenceRuleName, NumbersPastTheRulesAreUnknown)
{
  // RULE_COUNT itself is the boundary and already counts as unknown. The largest value would be -1
  // as a signed 32-bit number, so it catches a lookup that compares signed values against the
  // upper bound only.
  for (unsigned r : {Inference::RULE_COUNT, Inference::RULE_COUNT + 1, 1000u, 0xFFFFFFFFu}) {
    EXPECT_EQ(Inference::ruleName(static_cast<Inference::Rule>(r)), "!UNKNOWN INFERENCE RULE!") << r;
  }
}

TEST_F(InferenceRefs, PremiseIterationPerRecordKind)
{
  Clause* a = emptyClause();
  Clause* b = emptyClause();

  Inference none(Inference::INPUT);
  EXPECT_TRUE(premisesOf(&none).empty());
  Inference::Iterator it = none.iterator();
  // Asking a record without premises for the next one gives null, even without a call to hasNext()
  // first.
  EXPECT_EQ(none.next(it), nullptr);

  Inference* one = new Inference1(Inference::FACTORING, a);
  EXPECT_EQ(premisesOf(one), std::vector<Unit*>({a}));

  Inference* two = new Inference2(Inference::RESOLUTION, a, b);
  EXPECT_EQ(premisesOf(two), std::vector<Unit*>({a, b}));

  // The same clause given twice is two premises: it is listed twice and takes two references.
  Inference* same = new Inference2(Inference::RESOLUTION, b, b);
  EXPECT_EQ(premisesOf(same), std::vector<Unit*>({b, b}));

  // A null list is a valid way to say that there are no premises.
  Inference* empty = new InferenceMany(Inference::SUPERPOSITION, nullptr);
  EXPECT_TRUE(premisesOf(empty).empty());

  // One clause at both ends of the list shows that repeats are neither merged nor reordered.
  Inference* many = new InferenceMany(Inference::SUPERPOSITION,
      new Lib::List<Unit*>(b, new Lib::List<Unit*>(a, new Lib::List<Unit*>(b))));
  EXPECT_EQ(premisesOf(many), std::vector<Unit*>({b, a, b}));

  // Two walks over one record do not disturb each other.
  Inference::Iterator i1 = two->iterator();
  // Both iterators start at the first premise. After i1 has taken a and b it is finished, while i2
  // has taken only a and still has b to come.
  Inference::Iterator i2 = two->iterator();
  EXPECT_EQ(two->next(i1), a);
  EXPECT_EQ(two->next(i2), a);
  EXPECT_EQ(two->next(i1), b);
  EXPECT_TRUE(two->hasNext(i2));
  EXPECT_FALSE(two->hasNext(i1));

  // One reference is held per mention. For a these are one, two and many, which makes 3. For b
  // they are two (1), same (2) and many (2), which makes 5.
  EXPECT_EQ(a->refCnt(), 3u);
  EXPECT_EQ(b->refCnt(), 5u);
  // destroy() frees the record and gives back one reference per mention, so same releases b twice.
  // Both clauses end at zero but stay allocated under the fixture's setting, which is why their
  // counts can still be read.
  for (Inference* inf : {one, two, same, empty, many}) {
    inf->destroy();
  }
  EXPECT_EQ(a->refCnt(), 0u);
  EXPECT_EQ(b->refCnt(), 0u);
  a->destroy();
  b->destroy();
}

TEST_F(InferenceRefs, PlainDestructorLeavesCountsAlone)
{
  Clause* a = emptyClause();
  Inference* inf = new Inference2(Inference::RESOLUTION, a, a);
  EXPECT_EQ(a->refCnt(), 2u);
  // Deleting the record skips the release that destroy() performs, so the two references on a
  // remain counted although nothing holds them any more. Code that wants the premises released has
  // to call destroy().
  delete inf;
  EXPECT_EQ(a->refCnt(), 2u);
  a->destroy();
}

TEST_F(InferenceRefs, FormulaUnitPremisesAreNotCounted)
{
  Inference input(Inference::INPUT);
  // Both the unit and its record live on the stack, so nothing may free them through the record
  // built below.
  PlainFormulaUnit f(&input);
  Clause* c = emptyClause();
  // A mixed list: the walk over the premises has to tell the kinds apart, count only the clause
  // when the record is built and release only the clause when it is destroyed.
  Inference* inf = new InferenceMany(Inference::CLAUSE_NAMING,
      new Lib::List<Unit*>(&f, new Lib::List<Unit*>(c)));
  EXPECT_EQ(c->refCnt(), 1u);
  inf->destroy();
  EXPECT_EQ(c->refCnt(), 0u);
  c->destroy();
}

TEST_F(InferenceRefs, DestroyFreesAPremiseThatLosesItsLastReference)
{
  // Lifts the protection set up by the fixture. It has to come before the clauses are made,
  // because those made earlier are not freed by their counts.
  Unit::onPreprocessingEnd();
  // The noting record belongs to the premise itself and is freed along with it. That makes the
  // freeing visible without touching the premise afterwards.
  Clause* premise = Clause::fromStack(Lib::Stack<Kernel::Literal*>(), Unit::AXIOM,
                                      new NotingRecord(Inference::INPUT));
  // Takes the only reference on the premise, so destroying this record brings the count back from
  // 1 to zero.
  Inference* inf = new Inference1(Inference::FACTORING, premise);
  inf->destroy();
  // The premise no longer exists at this point and must not be used again.
  EXPECT_EQ(notedFrees, 1u);

  // A premise still referenced elsewhere only loses one reference.
  Clause* kept = emptyClause();
  // Stands for another holder. The count goes from 1 to 2 with inf2 and back to 1 when inf2 is
  // destroyed, so the clause survives and its count may be read.
  kept->incRefCnt();
  Inference* inf2 = new Inference1(Inference::FACTORING, kept);
  inf2->destroy();
  EXPECT_EQ(kept->refCnt(), 1u);
  // Gives up the last reference, now that preprocessing is over. Unlike in the other tests, no
  // destroy() follows.
  kept->decRefCnt();
}
