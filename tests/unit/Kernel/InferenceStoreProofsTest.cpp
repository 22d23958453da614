// The proof printers of the inference store: the plain proof (order, steps
// printed once, axiom names, formula units, split sets), the proof-check
// problems, the TPTP derivation (blocks, sources, quoting, Skolem symbols,
// splitting steps, typed proofs, equations with $true and $false) and proofs
// read back by the TPTP reader.
#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "Lib/DHMap.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Int.hpp"
#include "Lib/List.hpp"
#include "Lib/Set.hpp"
#include "Lib/SharedSet.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/InferenceStore.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Theory.hpp"
#include "Kernel/Unit.hpp"

#include "Parse/TPTP.hpp"

#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

#include "tests/unit/TestBuilders.hpp"
#include "tests/unit/TptpReadBack.hpp"

using namespace Kernel;
using namespace TestBuilders;
using Lib::env;
using Shell::Options;

namespace {

typedef Lib::List<Unit*> UnitList;

/** A clause numbered @b number. */
Clause* clauseNo(unsigned number, std::initializer_list<Literal*> lits, Inference* inf,
                 Unit::InputType type = Unit::AXIOM)
{
  // Making a unit raises the counter by one, so a counter of 106 gives the clause the number 107.
  // The literals and the inference, with its premises, are arguments and exist before this line
  // runs, so no other unit can take the number in between. Units made later without clauseNo
  // continue from here.
  Unit::_lastNumber = number - 1;
  return clause(lits, inf, type);
}

// Gives each unit an inference object of its own at every call. It names no premises, so a walk
// from the refutation back through the premises ends at such a unit.
Inference* input() { return new Inference(Inference::INPUT); }

const Clause::SplitSet* splits(std::initializer_list<unsigned> levels)
{
  // SplitSet::create takes its levels from a stack, so the list is copied onto one first.
  Lib::Stack<unsigned> st;
  for (unsigned l : levels) {
    st.push(l);
  }
  return Clause::SplitSet::create(st);
}

std::string proofOf(Unit* refutation)
{
  // The proof option picks the printer, so a test has to set env.options->setProof before it calls
  // this. The same refutation can be printed several times under different options, and with
  // proofs off the result is the empty string.
  std::ostringstream out;
  InferenceStore::instance()->outputProof(out, refutation);
  return out.str();
}

/** The name of the split constant the last TPTP printer added. */
std::string lastSplitPrefix()
{
  // Relies on the split constant being the newest function in the signature. Call it right after
  // proofOf and before any call that adds a function, or it returns the name of some other symbol.
  // The c_str() turns the vstring into a std::string.
  return env.signature->functionName(env.signature->functionCount() - 1).c_str();
}

/** Keeps the global settings the printers read as a test found them. */
class ProofTest : public ::testing::Test {
protected:
  // Saves the unit counter, the options and the flags that the tests overwrite freely, so that a
  // test can set what it needs without restoring it itself. Symbols, sorts and symbol types added
  // to the environment are not saved; they stay for later tests, which is why the names carry a
  // prefix such as pp_ or pl_.
  void SetUp() override
  {
    savedLast = Unit::_lastNumber;
    savedProof = env.options->proof();
    savedNames = env.options->outputAxiomNames();
    savedInput = env.options->inputFile();
    savedTypes = env.statistics->hasTypes;
    savedColors = env.colorsInUse;
  }
  void TearDown() override
  {
    // Numbers only grow, so that no test meets the side-table entries of another.
    if (Unit::_lastNumber < savedLast) {
      // With 2000 saved and a test that ends at 113, the counter goes back to 2000. If the test
      // ends above the saved value, the higher number stays.
      Unit::_lastNumber = savedLast;
    }
    env.options->setProof(savedProof);
    env.options->setOutputAxiomNames(savedNames);
    env.options->setInputFile(savedInput);
    env.statistics->hasTypes = savedTypes;
    env.colorsInUse = savedColors;
  }
  unsigned savedLast;
  Options::Proof savedProof;
  bool savedNames;
  vstring savedInput;
  bool savedTypes;
  bool savedColors;
};

} // namespace

// ---------------------------------------------------------------- plain proofs

TEST_F(ProofTest, PlainProofPrintsEachStepOnceInAscendingNumber)
{
  env.options->setProof(Options::Proof::ON);
  // The pair in the expected text is age and weight: this clause has age 0 and two literals of two
  // symbols each, hence (0:4).
  Clause* c7 = clauseNo(107, {lit("pp_p", true, {X(0)}), lit("pp_q", true, {X(0)})}, input());
  Clause* c9 = clauseNo(109, {lit("pp_q", false, {X(0)})}, input());
  // The printed step lists the premises in the order given here. The next clause shows that they
  // are not sorted: its premises print as 112,107.
  Clause* c12 = clauseNo(112, {lit("pp_p", true, {X(0)})}, new Inference2(Inference::RESOLUTION, c7, c9));
  c12->setAge(3);
  // c7 is a premise of two steps; its step is printed once.
  Clause* c13 = clauseNo(113, {}, new Inference2(Inference::SUPERPOSITION, c12, c7));
  c13->setAge(4);
  // The split levels come after the literals and before the age and weight. The clause has no
  // literals, so it prints as $false with weight 0, giving "$false {2, 5} (4:0)".
  c13->setSplits(splits({2, 5}));

  // The printer starts from 113 and reaches 112 before 107, yet the steps must come out by
  // ascending number, so that a premise is printed before the step that uses it.
  EXPECT_EQ(proofOf(c13),
            "107. pp_p(X0) | pp_q(X0) (0:4) [input]\n"
            "109. ~pp_q(X0) (0:2) [input]\n"
            "112. pp_p(X0) (3:2) [resolution 107,109]\n"
            "113. $false {2, 5} (4:0) [superposition 112,107]\n");
}

// Covers the overload that takes a list of units instead of one refutation. It must merge the
// proofs of all members into one numbered sequence.
TEST_F(ProofTest, ProofOfAListPrintsRepeatedUnitsAndPremisesOnce)
{
  env.options->setProof(Options::Proof::ON);
  Clause* a = clauseNo(201, {lit("pl_a", true)}, input());
  Clause* b = clauseNo(202, {lit("pl_b", true)}, new Inference1(Inference::FACTORING, a));
  Clause* c = clauseNo(203, {}, new Inference2(Inference::RESOLUTION, b, a));
  // Repeats in the list, and units that are also premises of others in it.
  UnitList* units = new UnitList(c, new UnitList(a, new UnitList(b, new UnitList(c))));
  std::ostringstream out;
  InferenceStore::instance()->outputProof(out, units);
  EXPECT_EQ(out.str(),
            "201. pl_a (0:1) [input]\n"
            "202. pl_b (0:1) [factoring 201]\n"
            "203. $false (0:0) [resolution 202,201]\n");
  // The printer leaves the list intact, so its cells are still the test's to free. The units
  // themselves are not needed after this.
  UnitList::destroy(units);
}

TEST_F(ProofTest, PlainProofShowsFormulaUnitsAxiomNamesAndRepeatedPremises)
{
  env.options->setProof(Options::Proof::ON);
  env.options->setOutputAxiomNames(true);
  // FormulaUnit objects are made directly, not through clauseNo, so the counter is set by hand:
  // 300 here makes the formula unit number 301.
  Unit::_lastNumber = 300;
  FormulaUnit* f = new FormulaUnit(new AtomicFormula(lit("pn_p", true, {t("pn_a")})), input(), Unit::AXIOM);
  Clause* named = clauseNo(302, {lit("pn_q", true)}, input());
  vstring name = "ax3";
  Parse::TPTP::assignAxiomName(named, name);
  // A clause whose premise is a formula unit. Printing it must follow the premise across the two
  // kinds of unit and list 301 before 303.
  Clause* fromF = clauseNo(303, {lit("pn_p", true, {t("pn_a")})}, new Inference1(Inference::CNF_TRANSFORMATION, f));
  vstring cnfName = "not_shown";
  Parse::TPTP::assignAxiomName(fromF, cnfName);
  // One unit is used for both premises. The rule text repeats it, "302,302", while the step for
  // 302 appears once.
  Clause* ref = clauseNo(304, {}, new Inference2(Inference::RESOLUTION, named, named));

  EXPECT_EQ(proofOf(ref),
            "302. pn_q (0:1) [input ax3]\n"
            "304. $false (0:0) [resolution 302,302]\n");
  // Only input steps show their names, and formula units print their formula.
  EXPECT_EQ(proofOf(clauseNo(305, {}, new Inference2(Inference::RESOLUTION, fromF, named))),
            "301. pn_p(pn_a) [input]\n"
            "302. pn_q (0:1) [input ax3]\n"
            "303. pn_p(pn_a) (0:2) [cnf transformation 301]\n"
            "305. $false (0:0) [resolution 303,302]\n");
  // The name stays assigned to the clause; the option alone decides whether it is printed. The
  // input line then reads [input] with no name after it.
  env.options->setOutputAxiomNames(false);
  EXPECT_EQ(proofOf(named), "302. pn_q (0:1) [input]\n");
}

TEST_F(ProofTest, PlainProofShowsColoursWhenInUse)
{
  env.options->setProof(Options::Proof::ON);
  // The predicate number is kept because the colour is set on the symbol itself. The colour is
  // added before the clause is built, and the literal is then created from that same number.
  unsigned left = pred("pc_left", 0);
  env.signature->predicateSymbol(left)->addColor(COLOR_LEFT);
  // Without this flag no colour is expected in the text, as in the other plain proofs. The fixture
  // resets the flag afterwards, but the colour stays on pc_left, so no other test should reuse
  // that symbol.
  env.colorsInUse = true;
  Clause* c = clauseNo(401, {Literal::create(left, 0, true, false, nullptr)}, input());
  // Colour C1 is printed between the number and the literals, which is also where the second space
  // after "401." comes from.
  EXPECT_EQ(proofOf(c), "401.  C1 pc_left (0:1) [input]\n");
}

TEST_F(ProofTest, ProofOffPrintsNothing)
{
  env.options->setProof(Options::Proof::OFF);
  Clause* c = clauseNo(501, {}, input());
  EXPECT_EQ(proofOf(c), "");
  // There is no printer object at all in this mode. The call above therefore also checks that
  // outputProof copes with a null printer and leaves the stream untouched.
  EXPECT_EQ(InferenceStore::instance()->createProofPrinter(std::cout), nullptr);
}

// ---------------------------------------------------------------- proof-check problems

TEST_F(ProofTest, ProofCheckWritesOneProblemPerVisibleStepAndEndsWithMarks)
{
  // Each problem is one step: the conclusion as conjecture r<number>, the premises as axioms
  // pr<number>, then a line "%#". One more "%#" closes the whole output, so two derived steps give
  // three marks.
  env.options->setProof(Options::Proof::PROOFCHECK);
  env.statistics->hasTypes = false;
  Clause* c7 = clauseNo(607, {lit("pk_p", true, {X(0)}), lit("pk_q", true, {X(0)})}, input());
  Clause* c9 = clauseNo(609, {lit("pk_q", false, {X(0)})}, input());
  Clause* c12 = clauseNo(612, {lit("pk_p", true, {X(0)})}, new Inference2(Inference::RESOLUTION, c7, c9));
  // Clause 607 is a premise of both derived steps, so it is written out in both problems. Unlike
  // the plain proof, the output repeats premises because each problem has to stand on its own.
  Clause* c13 = clauseNo(613, {}, new Inference2(Inference::FORWARD_DEMODULATION, c12, c7));
  // The input clauses 607 and 609 appear as axioms but get no problem of their own, since there is
  // nothing to derive them from. The rule name after "%" keeps its spaces here; in TPTP
  // derivations they become underscores.
  EXPECT_EQ(proofOf(c13),
            "fof(r612,conjecture, ( ! [X0] : (pk_p(X0)) ) ). %resolution\n"
            "fof(pr607,axiom, ( ! [X0] : (pk_p(X0) | pk_q(X0)) ) ).\n"
            "fof(pr609,axiom, ( ! [X0] : (~pk_q(X0)) ) ).\n"
            "%#\n"
            "fof(r613,conjecture, $false ). %forward demodulation\n"
            "fof(pr612,axiom, ( ! [X0] : (pk_p(X0)) ) ).\n"
            "fof(pr607,axiom, ( ! [X0] : (pk_p(X0) | pk_q(X0)) ) ).\n"
            "%#\n"
            "%#\n");
  // A proof of hidden steps only is the closing mark alone.
  EXPECT_EQ(proofOf(c7), "%#\n");
}

TEST_F(ProofTest, ProofCheckWritesAProblemForEveryStepThatIntroducesSymbols)
{
  // A checker must see the steps that introduce symbols too: only input units have no block.
  env.options->setProof(Options::Proof::PROOFCHECK);
  env.statistics->hasTypes = false;
  // Each of these rules makes the middle step of a three-step proof. If the printer skipped one of
  // them, the block for r652 would be absent and the final step would rest on an axiom that nobody
  // had checked.
  for (Inference::Rule rule : {Inference::SKOLEMISATION, Inference::EQUALITY_PROXY_REPLACEMENT,
                               Inference::EQUALITY_PROXY_DEFINITION, Inference::EQUALITY_PROXY_AXIOM,
                               Inference::INEQUALITY_SPLITTING, Inference::INEQUALITY_SPLITTING_NAME_INTRODUCTION,
                               Inference::CLAUSE_NAMING}) {
    // The numbers 651 to 653 are used again for every rule. No axiom name or introduced symbol is
    // recorded for them, so one round leaves nothing behind that the next would print.
    Clause* in = clauseNo(651, {lit("pk_p", true, {X(0)})}, input());
    Clause* step = clauseNo(652, {lit("pk_p", true, {t("pk_sk")})}, new Inference1(rule, in));
    Clause* ref = clauseNo(653, {}, new Inference1(Inference::RESOLUTION, step));
    EXPECT_EQ(proofOf(ref),
              "fof(r652,conjecture, pk_p(pk_sk) ). %" + std::string(Inference::ruleName(rule).c_str()) + "\n"
              "fof(pr651,axiom, ( ! [X0] : (pk_p(X0)) ) ).\n"
              "%#\n"
              "fof(r653,conjecture, $false ). %resolution\n"
              "fof(pr652,axiom, pk_p(pk_sk) ).\n"
              "%#\n"
              "%#\n")
        << Inference::ruleName(rule);
  }
}

TEST_F(ProofTest, ProofCheckOfATypedProblemDeclaresItsSymbolsAndWritesTffWithIntegerVariables)
{
  env.options->setProof(Options::Proof::PROOFCHECK);
  env.statistics->hasTypes = true;
  unsigned p = pred("pk_int", 1);
  unsigned intSort = Sorts::SORT_INTEGER;
  // The type has to be set before the proof is printed: the sort of X0 comes from the argument
  // sort of the predicate. With $int here, X0 is written as X0:$int and pk_int as ($int) > $o.
  env.signature->predicateSymbol(p)->setType(BaseType::makeType(1, &intSort, Sorts::SORT_FORMULA));
  Clause* in = clauseNo(701, {lit("pk_int", true, {X(0)})}, input());
  Clause* c = clauseNo(702, {lit("pk_int", true, {X(0)})}, new Inference1(Inference::THEORY_AXIOM, in));
  // Each problem is read on its own, so it declares the typed symbols it uses
  // (after the user sorts, which other tests of this process may have added).
  std::string text = proofOf(c);
  // Collects the output without the sort declarations, whose number depends on which tests ran
  // earlier in the process. Everything else is compared exactly.
  std::string own;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // rfind with position 0 can match at the start of the line alone, so this tests for a prefix.
    // getline removes the line end, hence the "\n" added back below.
    if (line.rfind("tff(sort_def_", 0) != 0) {
      own += line + "\n";
    }
  }
  // The number in the declaration's name is the predicate's index in the signature. It varies with
  // the symbols added before, so it is taken from p and not written out.
  EXPECT_EQ(own,
            "tff(pred_def_" + std::to_string(p) + ",type, pk_int: ($int) > $o ).\n"
            "tff(r702,conjecture, ( ! [X0:$int] : (pk_int(X0)) ) ). %theory axiom\n"
            "tff(pr701,axiom, ( ! [X0:$int] : (pk_int(X0)) ) ).\n"
            "%#\n"
            "%#\n")
      << text;
}

// ---------------------------------------------------------------- TPTP derivations

TEST_F(ProofTest, TptpProofWritesThreeLineBlocksWithSources)
{
  // A block is the name with its role, the formula, and the source. Input units cite the file and
  // their axiom name; derived units cite the rule and the names of their premises.
  env.options->setProof(Options::Proof::TPTP);
  env.statistics->hasTypes = false;
  env.options->setOutputAxiomNames(true);
  env.options->setInputFile("prob.p");
  Clause* c7 = clauseNo(807, {lit("pt_p", true, {X(0)}), lit("pt_q", true, {X(0)})}, input());
  vstring n7 = "ax_1";
  Parse::TPTP::assignAxiomName(c7, n7);
  // The input type becomes the role: this unit prints as conjecture, while 807, with the default
  // type AXIOM, prints as axiom. Its name Goal-1 needs quotes in the source, but ax_1 does not.
  Clause* c9 = clauseNo(809, {lit("pt_q", false, {X(0)})}, input(), Unit::CONJECTURE);
  vstring n9 = "Goal-1";
  Parse::TPTP::assignAxiomName(c9, n9);
  Clause* c12 = clauseNo(812, {lit("pt_p", true, {X(0)})}, new Inference2(Inference::RESOLUTION, c7, c9));
  // Here the role comes from the rule and not from the input type. The clause has the default
  // type, yet it prints as negated_conjecture; the other derived steps print as plain.
  Clause* c13 = clauseNo(813, {lit("pt_p", true, {X(0)})}, new Inference1(Inference::NEGATED_CONJECTURE, c12));
  // The rule name has capitals and a "$", so the source must quote it. Spaces in it are still
  // replaced by underscores.
  Clause* c14 = clauseNo(814, {}, new Inference1(Inference::FOOL_ITE_ELIMINATION, c13));
  EXPECT_EQ(proofOf(c14),
            "fof(f807,axiom,(\n"
            "  ( ! [X0] : (pt_p(X0) | pt_q(X0)) )),\n"
            "  file('prob.p',ax_1)).\n"
            "fof(f809,conjecture,(\n"
            "  ( ! [X0] : (~pt_q(X0)) )),\n"
            "  file('prob.p','Goal-1')).\n"
            "fof(f812,plain,(\n"
            "  ( ! [X0] : (pt_p(X0)) )),\n"
            "  inference(resolution,[],[f807,f809])).\n"
            "fof(f813,negated_conjecture,(\n"
            "  ( ! [X0] : (pt_p(X0)) )),\n"
            "  inference(negated_conjecture,[],[f812])).\n"
            "fof(f814,plain,(\n"
            "  $false),\n"
            "  inference('FOOL_$ite_elimination',[],[f813])).\n");

  // With names off and no input file, both arguments of file(...) fall back to the bare word
  // unknown.
  env.options->setOutputAxiomNames(false);
  env.options->setInputFile("");
  EXPECT_EQ(proofOf(c7),
            "fof(f807,axiom,(\n"
            "  ( ! [X0] : (pt_p(X0) | pt_q(X0)) )),\n"
            "  file(unknown,unknown)).\n");
}

TEST_F(ProofTest, FileSourcesAreValidTptpForAnyFileName)
{
  env.options->setProof(Options::Proof::TPTP);
  env.statistics->hasTypes = false;
  env.options->setOutputAxiomNames(false);
  Clause* c = clauseNo(820, {lit("pt_p", true, {X(0)})}, input());
  struct Case { const char* file; const char* source; };
  // A quote or a backslash in the file name gets a backslash before it. A byte that is not
  // printable is written as an escaped backslash, x and two hex digits: the newline, code 10,
  // gives \\x0a in the proof. The strings here show twice as many backslashes because C++ escapes
  // them too.
  for (Case f : std::initializer_list<Case>{{"it's.p", "file('it\\'s.p',unknown)"},
                                            {"a\\b.p", "file('a\\\\b.p',unknown)"},
                                            {"d\nir\t/x\r.p", "file('d\\\\x0air\\\\x09/x\\\\x0d.p',unknown)"},
                                            {"a\\nb.p", "file('a\\\\nb.p',unknown)"},
                                            // Printable: as TPTP writes it, whatever it looks like.
                                            {"a\\x0ab.p", "file('a\\\\x0ab.p',unknown)"},
                                            {"ev\x85.p", "file('ev\\\\x85.p',unknown)"}}) {
    env.options->setInputFile(f.file);
    std::string proof = proofOf(c);
    // The two spaces in front and ").\n" behind tie the match to a whole source line, so stray
    // text around the file term would be noticed.
    EXPECT_NE(proof.find(std::string("  ") + f.source + ").\n"), std::string::npos) << f.file << "\n" << proof;
  }
  env.options->setInputFile("");
}

TEST_F(ProofTest, TptpProofRolesOfInputFormulas)
{
  env.options->setProof(Options::Proof::TPTP);
  env.statistics->hasTypes = false;
  Unit::_lastNumber = 900;
  // A formula unit given as the refutation itself, with no derived step. An atom without variables
  // is printed without a quantifier or extra parentheses.
  FormulaUnit* conj = new FormulaUnit(new AtomicFormula(lit("pr_goal", true)), input(), Unit::CONJECTURE);
  EXPECT_EQ(proofOf(conj),
            "fof(f901,conjecture,(\n"
            "  pr_goal),\n"
            "  file(unknown,unknown)).\n");
}

TEST_F(ProofTest, TptpProofNamesSkolemAndIntroducedSymbols)
{
  env.options->setProof(Options::Proof::TPTP);
  env.statistics->hasTypes = false;
  // Introduced symbols are recorded in the store, apart from the inference. A test must record
  // them before it prints, or the source has no symbols to name.
  InferenceStore* is = InferenceStore::instance();
  Unit::_lastNumber = 1000;
  FormulaUnit* f = new FormulaUnit(new AtomicFormula(lit("ps_p", true, {t("ps_a")})), input(), Unit::AXIOM);
  unsigned sk0 = fn("sK0", 0);
  unsigned sk1 = fn("sK1", 0);
  Clause* sk = clauseNo(1002, {lit("ps_p", true, {t("sK0")}), lit("ps_q", true, {t("sK1")})},
                        new Inference1(Inference::SKOLEMISATION, f));
  // The flag tells functions from predicates: true goes with a function number, false with a
  // predicate number, as for sP0 below. The two kinds are numbered separately, so the wrong flag
  // would name another symbol.
  is->recordIntroducedSymbol(sk, true, sk0);
  is->recordIntroducedSymbol(sk, true, sk1);
  unsigned sp = pred("sP0", 0);
  // The inference has no premises, so the source is introduced(...) instead of inference(...). A
  // recorded symbol is listed under naming here, but under skolem for the skolemisation step.
  Clause* def = clauseNo(1003, {lit("sP0", true)}, new Inference(Inference::PREDICATE_DEFINITION_INTRODUCTION));
  is->recordIntroducedSymbol(def, false, sp);
  // No symbol is recorded for this unit, so its source ends in an empty list:
  // introduced(theory_axiom,[]).
  Clause* ax = clauseNo(1004, {lit("ps_r", true)}, new Inference(Inference::THEORY_AXIOM));
  Clause* ref = clauseNo(1005, {}, new InferenceMany(Inference::RESOLUTION,
                                                      new UnitList(sk, new UnitList(def, new UnitList(ax)))));
  std::string proof = proofOf(ref);
  // The two Skolem constants come out as [sK1,sK0], the reverse of the order in which they were
  // recorded. The step also carries status(esa), which the plain inference steps do not.
  EXPECT_NE(proof.find("fof(f1002,plain,(\n"
                       "  ps_p(sK0) | ps_q(sK1)),\n"
                       "  inference(skolemisation,[status(esa),new_symbols(skolem,[sK1,sK0])],[f1001])).\n"),
            std::string::npos)
      << proof;
  EXPECT_NE(proof.find("fof(f1003,plain,(\n"
                       "  sP0),\n"
                       "  introduced(predicate_definition_introduction,[new_symbols(naming,[sP0])])).\n"),
            std::string::npos)
      << proof;
  EXPECT_NE(proof.find("fof(f1004,plain,(\n"
                       "  ps_r),\n"
                       "  introduced(theory_axiom,[])).\n"),
            std::string::npos)
      << proof;
  EXPECT_NE(proof.find("  inference(resolution,[],[f1002,f1003,f1004])).\n"), std::string::npos) << proof;
}

TEST_F(ProofTest, TptpProofPrintsSplittingStepsAsTwoFormulas)
{
  env.options->setProof(Options::Proof::TPTP);
  env.statistics->hasTypes = false;
  InferenceStore* is = InferenceStore::instance();

  // A SAT splitting component: the clause and its definition.
  Clause* comp = clauseNo(1130, {lit("psp_p", true, {t("psp_a")})}, new Inference(Inference::SAT_SPLITTING_COMPONENT));
  // The split level is what makes the printed clause differ from its literals: level 3 is added as
  // the disjunct <prefix>_3.
  comp->setSplits(splits({3}));
  std::string proof = proofOf(comp);
  std::string spl = lastSplitPrefix();
  // The definition equates the component with the negated level name, so the clause "component or
  // name" follows from it. That is why f1130 cites f1130_D as its premise, although the definition
  // is printed after it.
  EXPECT_EQ(proof,
            "fof(f1130,plain,(\n"
            "  psp_p(psp_a) | " + spl + "_3),\n"
            "  inference(cnf_transformation,[],[f1130_D])).\n"
            "fof(f1130_D,plain,(\n"
            "  psp_p(psp_a) <=> ~" + spl + "_3),\n"
            "  introduced(sat_splitting_component,[new_symbols(naming,[" + spl + "_3])])).\n");

  // Each printer has its own prefix; several levels are a parenthesised disjunction.
  Clause* empty = clauseNo(1131, {}, new Inference1(Inference::SAT_SPLITTING_REFUTATION, comp));
  empty->setSplits(splits({2, 5}));
  proof = proofOf(empty);
  std::string spl2 = lastSplitPrefix();
  EXPECT_NE(spl, spl2);
  EXPECT_NE(proof.find("fof(f1131,plain,(\n  $false | (" + spl2 + "_2 | " + spl2 + "_5)),\n"), std::string::npos)
      << proof;

  // General splitting: the split clause, the component with its name literal, the result.
  Clause* orig = clauseNo(1140, {lit("psg_p", true, {X(0), X(1)}), lit("psg_q", true, {X(1), X(2)}),
                                 lit("psg_r", true, {X(1)})},
                          input());
  // The same literal object goes into the clause and into the record below. The record tells the
  // printer which literal is the name; the others form the component being defined.
  Literal* name = lit("psg_n", true, {X(1)});
  Clause* component = clauseNo(1141, {lit("psg_p", true, {X(0), X(1)}), name},
                               new Inference(Inference::GENERAL_SPLITTING_COMPONENT_INTRODUCTION));
  is->recordSplittingNameLiteral(component, name);
  Clause* rest = clauseNo(1142, {lit("psg_n", false, {X(1)}), lit("psg_q", true, {X(1), X(2)}),
                                 lit("psg_r", true, {X(1)})},
                          new Inference2(Inference::GENERAL_SPLITTING, orig, component));
  proof = proofOf(rest);
  // X1 occurs in the name psg_n(X1), so it is quantified around the whole equivalence. X0 occurs
  // in the component alone and is quantified inside the left side. Quantifying X0 outside as well
  // would state a different definition.
  EXPECT_NE(proof.find("fof(f1141,plain,(\n"
                       "  ( ! [X0,X1] : (psg_p(X0,X1) | psg_n(X1)) )),\n"
                       "  inference(cnf_transformation,[],[f1141_D])).\n"
                       "fof(f1141_D,plain,(\n"
                       "  ( ! [X1] : (( ! [X0] : psg_p(X0,X1) ) <=> ~psg_n(X1)) )),\n"
                       "  introduced(general_splitting_component_introduction,[new_symbols(naming,[psg_n])])).\n"),
            std::string::npos)
      << proof;
  // The splitting step uses the name's definition, so its second premise is printed as f1141_D and
  // not as f1141, the clause that was passed to Inference2.
  EXPECT_NE(proof.find("  inference(general_splitting,[],[f1140,f1141_D])).\n"), std::string::npos) << proof;
}

TEST_F(ProofTest, SplitLevelNamesAreNoNamesOfSymbols)
{
  // Split levels print as the prefix, "_" and the level. The prefix is the
  // next fresh name unless a symbol, of any arity or kind, is named it, "_"
  // and a number (a level a later step may print); then a later fresh name.
  env.options->setProof(Options::Proof::TPTP);
  env.statistics->hasTypes = false;
  struct Symbol {
    // Candidates are counted from the name that would be chosen if nothing clashed, because the
    // actual numbers depend on the fresh names already handed out in this process.
    unsigned candidate; // 0: the next fresh name, 1: the one after it
    const char* tail;
    unsigned arity;
    bool predicate;
  };
  // Suppose the next fresh name is spl8. A symbol spl8_3 rules it out and spl9 is chosen; spl8_3
  // and spl9_5 together push the choice to spl10. In the last case spl8_03, spl8_, spl8_3x and
  // spl83 cannot be mistaken for a level, so spl8 stays.
  struct Case {
    const char* what;
    std::vector<Symbol> symbols;
    unsigned chosen; // the candidate the prefix is
  } cases[] = {
      {"a propositional predicate at the printed level", {{0, "_3", 0, true}}, 1},
      {"a function of arity 1 at another level", {{0, "_12", 1, false}}, 1},
      {"a constant at level 0", {{0, "_0", 0, false}}, 1},
      {"the first two candidates", {{0, "_3", 2, true}, {1, "_5", 0, false}}, 2},
      {"names of no level", {{0, "_03", 0, true}, {0, "_", 0, false}, {0, "_3x", 1, true}, {0, "3", 0, true}}, 0},
  };
  // Goes up by one per case, so the five components are numbered 1150 to 1154.
  unsigned number = 1150;
  for (const Case& c : cases) {
    // The next fresh name has the number after this one.
    vstring probe = env.signature->functionName(env.signature->addFreshFunction(0, "probe"));
    // Dropping the five letters of "probe" leaves the number: probe7 gives 7, so candidate 0 is
    // spl8 and candidate 1 is spl9. The probe is repeated for each case because the printers of
    // earlier cases use up fresh names too.
    unsigned next = static_cast<unsigned>(std::stoul(probe.substr(5).c_str())) + 1;
    auto candidate = [&](unsigned k) { return "spl" + std::to_string(next + k); };
    // The clashing symbols must exist before the proof is printed, since the prefix is picked
    // during printing. They occur in no step; being in the signature is enough to rule a candidate
    // out.
    for (const Symbol& sym : c.symbols) {
      std::string name = candidate(sym.candidate) + sym.tail;
      sym.predicate ? pred(name.c_str(), sym.arity) : fn(name.c_str(), sym.arity);
    }
    Clause* comp = clauseNo(number++, {lit("psn_p", true, {t("psn_a")})}, new Inference(Inference::SAT_SPLITTING_COMPONENT));
    comp->setSplits(splits({3}));
    std::string proof = proofOf(comp);
    std::string spl = lastSplitPrefix();
    EXPECT_EQ(spl, candidate(c.chosen)) << c.what;
    EXPECT_NE(proof.find("new_symbols(naming,[" + spl + "_3])"), std::string::npos) << c.what << "\n" << proof;
  }
}

TEST_F(ProofTest, QuotingOfNamesAndRuleNames)
{
  // Names of letters, digits and underscores stay bare unless they start with a capital or an
  // underscore; the others, the empty name included, are quoted. Escapes already in a name are
  // kept: it\'s is not escaped a second time, unlike a raw file name. Each unprintable byte is
  // written by itself, so the two bytes c3 and a9 give two codes.
  struct Case { const char* name; const char* printed; };
  for (Case c : std::initializer_list<Case>{{"ax_1", "ax_1"}, {"aX1", "aX1"}, {"0abc", "0abc"}, {"17", "17"},
                                            {"Ax", "'Ax'"}, {"_a", "'_a'"}, {"a-b", "'a-b'"}, {"a b", "'a b'"},
                                            {"", "''"}, {"it\\'s", "'it\\'s'"},
                                            // As the reader keeps a quoted name; printed as valid TPTP.
                                            {"a\\\\b", "'a\\\\b'"}, {"caf\xc3\xa9", "'caf\\\\xc3\\\\xa9'"},
                                            {"a\\\\x0a", "'a\\\\x0a'"}, {"n\x85", "'n\\\\x85'"}}) {
    EXPECT_EQ(InferenceStore::TPTPProofPrinter::quoteAxiomName(c.name), c.printed) << c.name;
  }
  EXPECT_EQ(InferenceStore::TPTPProofPrinter::tptpRuleName(Inference::FORWARD_DEMODULATION), "forward_demodulation");
  // The underscores for the spaces would need no quotes; the parentheses do. The next rule name
  // needs them because it starts with a capital.
  EXPECT_EQ(InferenceStore::TPTPProofPrinter::tptpRuleName(Inference::FLATTENING_FINITE_MODEL_BUILDING),
            "'flattening_(finite_model_building)'");
  EXPECT_EQ(InferenceStore::TPTPProofPrinter::tptpRuleName(Inference::FOOL_ELIMINATION), "'FOOL_elimination'");
}

TEST_F(ProofTest, QuantifiedTextsAnnotateArithmeticSorts)
{
  Lib::Set<unsigned> none;
  Lib::DHMap<unsigned, unsigned> sorts;
  // Without variables there is nothing to bind, so the text comes back unchanged, with no
  // quantifier and no parentheses.
  EXPECT_EQ(getQuantifiedStr(none, "p", sorts), "p");
  Lib::List<unsigned>* vars = new Lib::List<unsigned>(0, new Lib::List<unsigned>(1, new Lib::List<unsigned>(2)));
  unsigned user = env.sorts->addSort("pq_user");
  // X0 gets an arithmetic sort and X1 a user sort, while X2 has no entry at all. A variable
  // without an entry must print bare and not fail the lookup.
  sorts.insert(0, Sorts::SORT_INTEGER);
  sorts.insert(1, user);
  // The fourth argument puts the body in parentheses. The fifth, off by default, also annotates
  // user sorts: X1 is bare here and X1:pq_user two lines below. $int is annotated either way.
  EXPECT_EQ(getQuantifiedStr(vars, "p", sorts, true), "( ! [X0:$int,X1,X2] : (p) )");
  EXPECT_EQ(getQuantifiedStr(vars, "p", sorts, false), "( ! [X0:$int,X1,X2] : p )");
  EXPECT_EQ(getQuantifiedStr(vars, "p", sorts, true, true), "( ! [X0:$int,X1:pq_user,X2] : (p) )");
  // The overload without a sort map annotates no variable.
  EXPECT_EQ(getQuantifiedStr(vars, "p", true), "( ! [X0,X1,X2] : (p) )");
  Lib::List<unsigned>::destroy(vars);
}

// ---------------------------------------------------------------- reading proofs back

using TptpReadBack::readBack;

// Builds one proof that mixes the hard cases: a quoted axiom name, a Skolem constant, quoted rule
// names, both kinds of splitting component and an empty clause with split levels. A single badly
// formed block would make the reader reject the whole text.
TEST_F(ProofTest, UntypedTptpProofReadsBack)
{
  env.options->setProof(Options::Proof::TPTP);
  env.options->setOutputAxiomNames(true);
  env.options->setInputFile("in.p");
  env.statistics->hasTypes = false;
  InferenceStore* is = InferenceStore::instance();

  Unit::_lastNumber = 1200;
  Formula* body = new AtomicFormula(lit("rb_p", true, {X(0), t("rb_a")}));
  FormulaUnit* ax = new FormulaUnit(new QuantifiedFormula(EXISTS, new VarList(0), body), input(), Unit::AXIOM);
  // As the reader keeps a quoted name: with its escapes.
  vstring axName = "Ax \\'one\\'";
  Parse::TPTP::assignAxiomName(ax, axName);
  Clause* sk = clauseNo(1202, {lit("rb_p", true, {t("sK7"), t("rb_a")})}, new Inference1(Inference::SKOLEMISATION, ax));
  // The constant is recorded for 1202, so the proof that is read back also holds a new_symbols
  // entry.
  is->recordIntroducedSymbol(sk, true, fn("sK7", 0));
  Clause* neg = clauseNo(1203, {lit("rb_p", false, {X(0), X(1)}), lit("rb_q", true, {X(1)})}, input());
  Clause* res = clauseNo(1204, {lit("rb_q", true, {t("rb_a")})},
                         new Inference2(Inference::FOOL_ITE_ELIMINATION, sk, neg));
  Clause* comp = clauseNo(1205, {lit("rb_q", false, {t("rb_a")})}, new Inference(Inference::SAT_SPLITTING_COMPONENT));
  comp->setSplits(splits({1}));
  Literal* name = lit("rb_n", true, {X(0)});
  Clause* gcomp = clauseNo(1206, {lit("rb_r", true, {X(0), X(1)}), name},
                           new Inference(Inference::GENERAL_SPLITTING_COMPONENT_INTRODUCTION));
  is->recordSplittingNameLiteral(gcomp, name);
  Clause* gsplit = clauseNo(1207, {lit("rb_n", false, {X(0)})}, new Inference2(Inference::GENERAL_SPLITTING, neg, gcomp));
  // The premise list joins the three branches of the proof. Every unit from 1201 to 1208 is
  // reached from here, which the unit count at the end relies on.
  Clause* ref = clauseNo(1208, {}, new InferenceMany(Inference::FLATTENING_FINITE_MODEL_BUILDING,
                                                       new UnitList(res, new UnitList(comp, new UnitList(gsplit)))));
  ref->setSplits(splits({1, 4}));

  std::string proof = proofOf(ref);
  // Checked first and as an assertion: the escapes in the name must be printed once, as they
  // stand, before it makes sense to read the text back.
  ASSERT_NE(proof.find("file('in.p','Ax \\'one\\'')"), std::string::npos) << proof;
  std::string out;
  // readBack returns 0 when the text was accepted and fills out with its report. The eight units
  // 1201 to 1208 plus one extra definition for each of 1205 and 1206 make 10.
  EXPECT_EQ(readBack(proof, out), 0) << out << "\n" << proof;
  // Two formulas for each splitting component, one for every other step.
  EXPECT_EQ(out.substr(0, 9), "units 10\n") << out;
}

TEST_F(ProofTest, TypedTptpProofDeclaresSortsAndReadsBackWithTheSameSorts)
{
  env.options->setProof(Options::Proof::TPTP);
  env.options->setOutputAxiomNames(false);
  env.statistics->hasTypes = true;

  unsigned s = env.sorts->addSort("ty_s");
  unsigned qSorts[] = {s, Sorts::SORT_INTEGER};
  // Types are set before any clause is built from these predicates. The variables carry no sorts
  // of their own; X3 and X1 in clause 1303 get ty_s and $int from their places in ty_q.
  env.signature->predicateSymbol(pred("ty_q", 2))->setType(BaseType::makeType(2, qSorts, Sorts::SORT_FORMULA));
  env.signature->predicateSymbol(pred("ty_p", 1))->setType(BaseType::makeType(1, &s, Sorts::SORT_FORMULA));
  typeFunction("ty_f", {s}, s);
  typeFunction("ty_c", {}, s);
  typeFunction("ty_g", {Sorts::SORT_INDIVIDUAL}, Sorts::SORT_INDIVIDUAL);
  // An integer constant is part of the language and must not be declared. The search for " 1: "
  // below would find such a declaration.
  TermList one(Theory::representIntegerConstant("1"));

  Unit::_lastNumber = 1300;
  FormulaUnit* ax = new FormulaUnit(
      new QuantifiedFormula(FORALL, new VarList(0), new AtomicFormula(lit("ty_p", true, {X(0)}))), input(), Unit::AXIOM);
  Clause* c2 = clauseNo(1302, {lit("ty_p", true, {X(0)})}, new Inference1(Inference::CNF_TRANSFORMATION, ax));
  Clause* c3 = clauseNo(1303, {lit("ty_p", false, {X(3)}), lit("ty_q", true, {X(3), X(1)})}, input());
  // ty_r and ty_d are given no type here, so they keep the default: ty_d has to be declared as $i.
  Clause* c4 = clauseNo(1304, {lit("ty_q", false, {t("ty_f", {t("ty_c")}), one}), lit("ty_r", true, {t("ty_g", {t("ty_d")})})},
                        input());
  Clause* c5 = clauseNo(1305, {lit("ty_q", true, {X(0), X(1)})}, new Inference2(Inference::RESOLUTION, c2, c3));
  Clause* ref = clauseNo(1306, {}, new Inference2(Inference::RESOLUTION, c5, c4));

  std::string proof = proofOf(ref);
  // Position 0 means that the sort declarations open the proof. A sort has to be declared before a
  // symbol's type mentions it.
  EXPECT_EQ(proof.find("tff(sort_def_"), 0u) << proof;
  EXPECT_NE(proof.find("ty_s: $tType )."), std::string::npos) << proof;
  EXPECT_NE(proof.find("ty_f: (ty_s) > ty_s )."), std::string::npos) << proof;
  EXPECT_NE(proof.find("ty_q: (ty_s * $int) > $o )."), std::string::npos) << proof;
  // Functions of $i too: E takes an undeclared constant in an if-then-else branch for a formula.
  EXPECT_NE(proof.find("ty_g: ($i) > $i )."), std::string::npos) << proof;
  EXPECT_NE(proof.find("ty_d: $i )."), std::string::npos) << proof;
  EXPECT_EQ(proof.find(" 1: "), std::string::npos) << proof;
  EXPECT_EQ(proof.find("fof("), std::string::npos) << proof;
  EXPECT_NE(proof.find("tff(f1303,axiom,(\n"), std::string::npos) << proof;
  // The order of the variables inside the quantifier is left open, so both orders are accepted.
  EXPECT_TRUE(proof.find("[X1:$int,X3:ty_s]") != std::string::npos ||
              proof.find("[X3:ty_s,X1:$int]") != std::string::npos)
      << proof;

  std::string out;
  ASSERT_EQ(readBack(proof, out), 0) << out << "\n" << proof;
  // The units of the derivation in order, each with its variables' sorts.
  EXPECT_EQ(out,
            "units 6\n"
            "ty_s\n"        // the input formula
            "ty_s\n"        // its clause
            "$int ty_s\n"   // the typed input clause
            "\n"            // the ground clause
            "$int ty_s\n"   // the resolvent
            "\n")           // the refutation
      << out << "\n" << proof;
}

TEST_F(ProofTest, TypedTptpProofDeclaresOnlyTheSymbolsItsStepsUse)
{
  env.options->setProof(Options::Proof::TPTP);
  env.options->setOutputAxiomNames(false);
  env.statistics->hasTypes = true;

  unsigned s = env.sorts->addSort("tu_s");
  env.signature->predicateSymbol(pred("tu_p", 1))->setType(BaseType::makeType(1, &s, Sorts::SORT_FORMULA));
  env.signature->predicateSymbol(pred("tu_r", 1))->setType(BaseType::makeType(1, &s, Sorts::SORT_FORMULA));
  // The three tu_unused symbols are typed like the used ones and differ in one thing: no step
  // mentions them. A printer that declared the whole signature would fail the check below.
  env.signature->predicateSymbol(pred("tu_unused_p", 1))->setType(BaseType::makeType(1, &s, Sorts::SORT_FORMULA));
  for (const char* c : {"tu_k", "tu_a", "tu_b", "tu_unused_c"}) {
    typeFunction(c, {}, s);
  }
  typeFunction("tu_unused_f", {s}, s);

  // tu_p($ite(tu_r(tu_k), tu_a, tu_b)): tu_r and tu_k occur only in the condition.
  Term* ite = Term::createITE(atom(lit("tu_r", true, {t("tu_k")})), t("tu_a"), t("tu_b"));
  Unit::_lastNumber = 1500;
  FormulaUnit* ax = new FormulaUnit(atom(lit("tu_p", true, {TermList(ite)})), input(), Unit::AXIOM);
  Clause* c2 = clauseNo(1502, {lit("tu_p", false, {t("tu_a")})}, input());
  Clause* ref = clauseNo(1503, {}, new Inference2(Inference::FOOL_ELIMINATION, ax, c2));

  std::string proof = proofOf(ref);
  for (const char* used : {"tu_p: (tu_s) > $o )", "tu_r: (tu_s) > $o )", "tu_k: tu_s )", "tu_a: tu_s )",
                           "tu_b: tu_s )"}) {
    EXPECT_NE(proof.find(used), std::string::npos) << used << "\n" << proof;
  }
  // "tu_unused" covers the unused predicate, constant and function at once. The printer adds its
  // split constant to the signature even when no step has split levels, so that constant must not
  // be declared here either. Its name is read after proofOf, while it is still the newest
  // function.
  for (std::string unused : {std::string("tu_unused"), lastSplitPrefix() + ": "}) {
    EXPECT_EQ(proof.find(unused), std::string::npos) << unused << "\n" << proof;
  }
  std::string out;
  ASSERT_EQ(readBack(proof, out), 0) << out << "\n" << proof;
}

TEST_F(ProofTest, TypedTptpProofSortsTheVariablesBoundInsideFormulas)
{
  env.options->setProof(Options::Proof::TPTP);
  env.options->setOutputAxiomNames(false);
  env.statistics->hasTypes = true;

  unsigned s = env.sorts->addSort("tz_s");
  env.signature->predicateSymbol(pred("tz_p", 1))->setType(BaseType::makeType(1, &s, Sorts::SORT_FORMULA));
  // ![X0:tz_s]: (tz_p(X0) | ![X1:$i]: tz_r(X1)), and the same name X0 for a $i
  // variable in a later step: a reader must not take that X0 for one of tz_s.
  Formula* inner = new QuantifiedFormula(FORALL, new VarList(1), new AtomicFormula(lit("tz_r", true, {X(1)})));
  Formula* f = new QuantifiedFormula(
      FORALL, new VarList(0),
      new JunctionFormula(OR, new FormulaList(new AtomicFormula(lit("tz_p", true, {X(0)})), new FormulaList(inner))));
  Unit::_lastNumber = 1400;
  FormulaUnit* ax = new FormulaUnit(f, input(), Unit::AXIOM);
  Clause* c = clauseNo(1402, {lit("tz_r", true, {X(0)})}, new Inference1(Inference::CNF_TRANSFORMATION, ax));

  std::string proof = proofOf(c);
  // Quantifiers inside a formula unit print with spaces around the colon, "X0 : tz_s". The one put
  // around a clause prints without them, "X0:$i", so the two need different search strings.
  EXPECT_NE(proof.find("! [X0 : tz_s] : "), std::string::npos) << proof;
  EXPECT_NE(proof.find("! [X1 : $i] : tz_r(X1)"), std::string::npos) << proof;
  EXPECT_NE(proof.find("( ! [X0:$i] : (tz_r(X0)) )"), std::string::npos) << proof;
  // Typed printing of formulas is a global mode that the proof printer turns on for its own
  // output. It must be off again afterwards, or formulas printed later would carry sorts as well.
  EXPECT_FALSE(Formula::TypedText::on());
  std::string out;
  ASSERT_EQ(readBack(proof, out), 0) << out << "\n" << proof;
}

TEST_F(ProofTest, BooleanEquationsInTptpAndProofCheckTextsAreTheTermOrItsNegation)
{
  // A FOOL paramodulation step: E refuses "p($true) | $false = bG0".
  env.options->setOutputAxiomNames(false);
  env.statistics->hasTypes = true;
  unsigned b = Sorts::SORT_BOOLEAN;
  env.signature->predicateSymbol(pred("tv_p", 1))->setType(BaseType::makeType(1, &b, Sorts::SORT_FORMULA));
  typeFunction("tv_c", {}, b);
  TermList tru(Term::create(Signature::FOOL_TRUE, 0, nullptr));
  TermList fls(Term::create(Signature::FOOL_FALSE, 0, nullptr));
  TermList c = t("tv_c");
  // The equation $false = tv_c says that tv_c is false, so it should print as ~tv_c. The other
  // form, $true != X0 in clause 1503, should print as ~X0.
  Literal* notC = Literal::createEquality(true, fls, c, b);

  // The proof runs from tv_p(tv_c) by paramodulation to "tv_p($true) or tv_c is false". Resolving
  // that with 1503 leaves "tv_c is false", which rewrites 1501 to tv_p($false), and 1506
  // contradicts it.
  Clause* c1 = clauseNo(1501, {lit("tv_p", true, {c})}, input());
  Clause* c2 = clauseNo(1502, {lit("tv_p", true, {tru}), notC}, new Inference1(Inference::FOOL_PARAMODULATION, c1));
  Clause* c3 = clauseNo(1503, {lit("tv_p", false, {X(0)}), Literal::createEquality(false, tru, X(0), b)}, input());
  Clause* c4 = clauseNo(1504, {notC}, new Inference2(Inference::RESOLUTION, c2, c3));
  Clause* c5 = clauseNo(1505, {lit("tv_p", true, {fls})}, new Inference2(Inference::BACKWARD_DEMODULATION, c4, c1));
  Clause* c6 = clauseNo(1506, {lit("tv_p", false, {fls})}, input());
  Clause* ref = clauseNo(1507, {}, new Inference2(Inference::RESOLUTION, c5, c6));

  env.options->setProof(Options::Proof::TPTP);
  std::string proof = proofOf(ref);
  EXPECT_NE(proof.find("\n  tv_p($true) | ~tv_c),\n"), std::string::npos) << proof;
  EXPECT_NE(proof.find("\n  ~tv_c),\n"), std::string::npos) << proof;
  EXPECT_NE(proof.find("\n  ( ! [X0:$o] : (~tv_p(X0) | ~X0) )),\n"), std::string::npos) << proof;
  // No equation may be left anywhere in the proof, so the search is for "= " in the whole text and
  // not in one step.
  EXPECT_EQ(proof.find("= "), std::string::npos) << proof;
  std::string out;
  EXPECT_EQ(readBack(proof, out), 0) << out << "\n" << proof;
  // Units 1501 to 1507 make seven steps, none of them a splitting component, so the reader counts
  // exactly seven.
  EXPECT_EQ(out.substr(0, 8), "units 7\n") << out;

  // The same refutation is printed again for the checker. The option is read at each call, so
  // switching it here is enough.
  env.options->setProof(Options::Proof::PROOFCHECK);
  std::string problems = proofOf(ref);
  EXPECT_NE(problems.find("tff(r1502,conjecture, tv_p($true) | ~tv_c ). %FOOL paramodulation\n"), std::string::npos)
      << problems;
  EXPECT_EQ(problems.find("= "), std::string::npos) << problems;

  // The plain proof keeps the equations.
  env.options->setProof(Options::Proof::ON);
  EXPECT_NE(proofOf(ref).find("$false = tv_c"), std::string::npos);
}

TEST_F(ProofTest, TptpProofParenthesisesEquationsOfBooleanTermsBesideConnectives)
{
  // E refuses "! [X0 : $o] : (X0 = ($false) => p(X0))" ("Closing bracket
  // expected, but Implication read") and a reader without parentheses takes
  // it for X0 = ($false => p(X0)); the same for a clause literal before "|".
  env.options->setProof(Options::Proof::TPTP);
  env.options->setOutputAxiomNames(false);
  env.statistics->hasTypes = true;
  unsigned b = Sorts::SORT_BOOLEAN;
  env.signature->predicateSymbol(pred("tw_p", 1))->setType(BaseType::makeType(1, &b, Sorts::SORT_FORMULA));
  typeFunction("tw_f", {Sorts::SORT_INDIVIDUAL}, b);
  // This is the formula $false used as a term, not the constant FOOL_FALSE. It prints as ($false)
  // in the TPTP proof and as $false in the plain one, and it stays an equation in both.
  TermList falseTerm(Term::createFormula(new Formula(FALSE)));
  Formula* body = new BinaryFormula(IMP, new AtomicFormula(Literal::createEquality(true, X(0), falseTerm, b)),
                                    new AtomicFormula(lit("tw_p", true, {X(0)})));
  Unit::_lastNumber = 1600;
  FormulaUnit* ax = new FormulaUnit(new QuantifiedFormula(FORALL, new VarList(0), body), input(), Unit::AXIOM);
  // The arguments are X0 and then tw_f(X1), but the expected text reads tw_f(X1) = X0. Searches
  // for an equation have to follow the printed order of the sides.
  Literal* fx = Literal::createEquality(true, X(0), t("tw_f", {X(1)}), b);
  Clause* c2 = clauseNo(1602, {lit("tw_p", true, {X(0)}), fx}, new Inference1(Inference::CNF_TRANSFORMATION, ax));
  Clause* c3 = clauseNo(1603, {fx}, new Inference1(Inference::RESOLUTION, c2));
  // Gives a clause with a single literal a "|" after it, from the split level. This is the case
  // where the equation is the only literal and still stands beside a connective.
  c3->setSplits(splits({2}));
  Clause* ref = clauseNo(1604, {}, new Inference1(Inference::RESOLUTION, c3));

  std::string proof = proofOf(ref);
  // The equation has its own parentheses as the left side of the implication, and the whole
  // implication has another pair as the quantifier's body.
  EXPECT_NE(proof.find("\n  ! [X0 : $o] : ((X0 = ($false)) => tw_p(X0))),\n"), std::string::npos) << proof;
  EXPECT_NE(proof.find("tw_p(X0) | (tw_f(X1) = X0)) )),\n"), std::string::npos) << proof;
  // The outer pair belongs to the quantifier's body and the inner one to the equation. The text
  // stops at "spl" because the number after it differs from run to run.
  EXPECT_NE(proof.find("((tw_f(X1) = X0)) ) | spl"), std::string::npos) << proof;
  std::string out;
  EXPECT_EQ(readBack(proof, out), 0) << out << "\n" << proof;

  // The plain proof keeps the atoms bare.
  env.options->setProof(Options::Proof::ON);
  EXPECT_NE(proofOf(ref).find("! [X0 : $o] : (X0 = $false => tw_p(X0))"), std::string::npos) << proofOf(ref);
}
