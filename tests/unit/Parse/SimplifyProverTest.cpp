// The Simplify reader: the units it makes with their kinds and order, the
// formulas and terms of its formula machine (junctions, quantifiers with
// boolean guards and annotations, LET, labels, DISTINCT, if-then-else and
// boolean terms), declarations, its messages, deep nesting, and every prefix
// of an input ending in a result or an error.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Unit.hpp"

#include "Parse/LispParser.hpp"
#include "Parse/SimplifyProver.hpp"

#include "tests/unit/TestProcess.hpp"

using namespace Kernel;
using Lib::env;

namespace {

// What one call of readSimplify() gives back, so a test can look at the units and the conjecture
// flag together.
struct Read {
  /** Oldest first. */
  std::vector<FormulaUnit*> units;
  bool conjecture;
};

// Runs the whole chain from text to units with a new lexer, parser and reader, so what one reader
// knows about names does not carry over to the next call. The symbols do stay behind in
// env.signature, where some tests look them up afterwards. Exceptions pass through to the caller.
Read readSimplify(const std::string& text)
{
  std::istringstream in(text);
  Parse::LispLexer lexer(in);
  Parse::LispParser parser(lexer);
  Parse::LispParser::Expression* root = parser.parse();
  Parse::SimplifyProver reader;
  Read res;
  // The reader's list has the newest unit at its head, so putting each one at the front of the
  // vector turns the order round. The cast is unchecked: the tests rest on the reader making
  // formula units.
  for (Parse::SimplifyProver::UnitList* l = reader.units(root); l; l = l->tail()) {
    res.units.insert(res.units.begin(), static_cast<FormulaUnit*>(l->head()));
  }
  // Asked only after units() has gone through the input.
  res.conjecture = reader.hasConjecture();
  return res;
}

/** The distinct groups of the constant @b name (which must exist). */
Lib::List<unsigned>* groupsOf(const char* name)
{
  // addFunction() doubles as the lookup: for a known name and arity it returns the existing number
  // and leaves added false. A misspelt name would be entered as a new constant, which the check
  // reports.
  bool added;
  unsigned f = env.signature->addFunction(name, 0, added);
  EXPECT_FALSE(added) << name;
  return env.signature->functionSymbol(f)->distinctGroups();
}

// Prints the bare formula without the unit's number or inference, so the expected strings do not
// depend on how many units were made before.
std::string text(Unit* u)
{
  return std::string(static_cast<FormulaUnit*>(u)->formula()->toString().c_str());
}

/** The printed exception of reading @b input; "" when it reads. */
std::string errorOf(const std::string& input)
{
  // Only the exception matters here, so the units read are dropped. The catch covers errors of the
  // Lisp parser and of the reader alike, as long as they derive from Lib::Exception.
  try {
    readSimplify(input);
  } catch (Lib::Exception& e) {
    std::ostringstream out;
    e.cry(out);
    return out.str();
  }
  return "";
}

} // namespace

TEST(SimplifyReader, UnitsAndTheirKinds)
{
  // Even an empty input gives one unit, the axiom that the two boolean constants differ. It comes
  // first in the results here, so the tests look for their own units from index 1 on and count one
  // more than the input makes.
  Read r = readSimplify("");
  ASSERT_EQ(r.units.size(), 1u);
  EXPECT_EQ(text(r.units[0]), "'0' != '1'");
  EXPECT_EQ(r.units[0]->inference()->rule(), Inference::THEORY_AXIOM);
  EXPECT_FALSE(r.conjecture);

  // A formula in BG_PUSH is a hypothesis and kept as it stands. One at the top level is to be
  // proved, so its unit holds the negation and the flag for a conjecture is set.
  r = readSimplify("(BG_PUSH (EQ ua ub)) (IMPLIES (p ua) (p ub))");
  ASSERT_EQ(r.units.size(), 3u);
  EXPECT_EQ(text(r.units[1]), "ub = ua");
  EXPECT_EQ(r.units[1]->inputType(), Unit::HYPOTHESIS);
  EXPECT_EQ(text(r.units[2]), "~(p(ua) => p(ub))");
  EXPECT_EQ(r.units[2]->inputType(), Unit::CONJECTURE);
  EXPECT_EQ(r.units[2]->inference()->rule(), Inference::NEGATED_CONJECTURE);
  EXPECT_TRUE(r.conjecture);

  // Conjunctions in the background are taken apart at any depth shown here: s1, s2, s3 and s4
  // become a unit each, which with the axiom makes 5. The bare word DBG_VALID and the SETPARAMETER
  // list add nothing, and neither counts as a conjecture.
  r = readSimplify("(BG_PUSH (AND s1 (AND s2 s3)) s4) DBG_VALID (SETPARAMETER x 1)");
  ASSERT_EQ(r.units.size(), 5u);
  EXPECT_EQ(text(r.units[2]), "s2");
  EXPECT_EQ(text(r.units[4]), "s4");
  EXPECT_FALSE(r.conjecture);
  // In brackets the same word is no longer skipped but read as a formula, and refused.
  EXPECT_EQ(errorOf("(DBG_VALID)"), "Formula (DBG_VALID) cannot be parsed\n");

  // Two formulas at the top level are not joined: each becomes a conjecture unit of its own.
  r = readSimplify("(FORALL (x) (q x)) (q c)");
  ASSERT_EQ(r.units.size(), 3u);
  EXPECT_EQ(r.units[1]->inputType(), Unit::CONJECTURE);
  EXPECT_EQ(r.units[2]->inputType(), Unit::CONJECTURE);
}

TEST(SimplifyReader, FormulasAndTerms)
{
  // Read as formulas to prove: the unit holds the negation. Equalities print in the kernel's own order.
  struct Case {
    const char* input;
    const char* printed;
  };
  // The arguments of AND and OR come out in reverse, so sa1 is printed last. A DISTINCT with a
  // single term has no pair to tell apart and becomes $true, also inside a junction. Labels vanish
  // and leave the formula they wrap.
  for (const Case& c : std::initializer_list<Case>{
         {"(AND sa1 sb1 sc1)", "~(sc1 & sb1 & sa1)"},
         {"(OR sa1 (NOT sb1))", "~(~sb1 | sa1)"},
         {"(IFF sa1 sb1)", "~(sa1 <=> sb1)"},
         {"(IMPLIES sa1 sb1)", "~(sa1 => sb1)"},
         {"(NEQ x1 y1)", "~y1 != x1"},
         {"(DISTINCT x1 y1 z1)", "~(y1 != x1 & x1 != z1 & y1 != z1)"},
         {"(DISTINCT x1)", "~$true"},
         {"(AND (DISTINCT x1) sa1)", "~(sa1 & $true)"},
         {"(LBLPOS l1 (LBLNEG l2 (r1 x1)))", "~r1(x1)"},
         {"(FORALL (x) (PATS (f2 x)) (WEIGHT 3) (QID q) (p2 x))", ""},
         {"(EXISTS () TRUE)", "~$true"},
         {"(f3 (g3 x1) x1)", "~f3(g3(x1),x1)"},
       }) {
    Read r = readSimplify(c.input);
    ASSERT_EQ(r.units.size(), 2u) << c.input;
    EXPECT_EQ(r.units[1]->inputType(), Unit::CONJECTURE) << c.input;
    // An entry with an empty string checks only that the input reads and gives one conjecture; the
    // printed form is left open.
    if (*c.printed) {
      EXPECT_EQ(text(r.units.back()), c.printed) << c.input;
    }
  }
  Read r = readSimplify("(FORALL (x y) (pp x y))");
  // uarg() steps over the negation put around a formula to prove, which leaves the quantifier
  // itself.
  Formula* q = r.units[1]->formula()->uarg();
  ASSERT_EQ(q->connective(), FORALL);
  EXPECT_EQ(Lib::List<int>::length(q->vars()), 2u);
  // The variables keep the order of the input and get consecutive numbers: if x is n, y is n + 1.
  // The first argument of pp must then be the variable at the head of the list.
  EXPECT_EQ(q->vars()->head() + 1, q->vars()->tail()->head());
  EXPECT_EQ(q->qarg()->literal()->nthArgument(0)->var(), static_cast<unsigned>(q->vars()->head()));
}

TEST(SimplifyReader, BackgroundDistinctMakesOneUnitPerPair)
{
  // Three constants have 3 pairs, which with the axiom makes 4 units. The last constant is paired
  // first, going backwards: bd3 with bd2, bd3 with bd1, then bd2 with bd1.
  Read r = readSimplify("(BG_PUSH (DISTINCT bd1 bd2 bd3))");
  ASSERT_EQ(r.units.size(), 4u);
  EXPECT_EQ(text(r.units[1]), "bd3 != bd2");
  EXPECT_EQ(text(r.units[2]), "bd3 != bd1");
  EXPECT_EQ(text(r.units[3]), "bd2 != bd1");
  EXPECT_EQ(r.units[1]->inputType(), Unit::HYPOTHESIS);
  // One term has no pairs, so only the axiom remains.
  EXPECT_EQ(readSimplify("(BG_PUSH (DISTINCT bd1))").units.size(), 1u);
}

TEST(SimplifyReader, DistinctTakesAllItsTerms)
{
  // Capping the terms would leave the first ones never shown distinct.
  std::string many = "(DISTINCT";
  // 301 terms make 301 * 300 / 2 = 45150 pairs, the length expected of the conjunction below. This
  // DISTINCT is to be proved, so it has to be written out as a formula.
  for (int i = 0; i < 301; i++) {
    many += " dt" + std::to_string(i);
  }
  many += ")";
  Read r = readSimplify(many);
  Formula* f = static_cast<FormulaUnit*>(r.units.back())->formula()->uarg();
  ASSERT_EQ(f->connective(), AND);
  EXPECT_EQ(Lib::List<Formula*>::length(f->args()), 45150u);
  // The pair of the two first terms is the one that would be missing if the list were cut at its
  // start.
  EXPECT_NE(text(r.units.back()).find("dt1 != dt0"), std::string::npos);

}

TEST(SimplifyReader, BackgroundDistinctOfConstantsIsADistinctGroup)
{
  // As the TPTP reader has "$distinct" in an axiom: more than four constants
  // make one group and no unit, in time and memory linear in their number.
  std::string many = "(DISTINCT";
  for (int i = 0; i < 1000; i++) {
    many += " b12_" + std::to_string(i);
  }
  many += ")";
  // Taken before reading, because the signature is shared and earlier tests may have made groups.
  // Groups are numbered from 0, so this count is also the number the new group must get.
  unsigned groups = env.signature->distinctGroupCount();
  Read r = readSimplify("(BG_PUSH " + many + ")");
  // Just the axiom: written out as pairs, 1000 constants would have needed 499500 units.
  EXPECT_EQ(r.units.size(), 1u);
  ASSERT_EQ(env.signature->distinctGroupCount(), groups + 1);
  // The signature lists only a group's first members; each constant knows its groups.
  for (const char* name : {"b12_0", "b12_500", "b12_999"}) {
    Lib::List<unsigned>* gs = groupsOf(name);
    ASSERT_EQ(Lib::List<unsigned>::length(gs), 1u) << name;
    EXPECT_EQ(gs->head(), groups) << name;
  }

  // A repeated constant (a group would hold it once), terms that are no
  // constants, or four terms: a unit per disequality.
  for (const char* input : {"(BG_PUSH (DISTINCT c12 d12 e12 c12 f12))", "(BG_PUSH (DISTINCT c12 d12 e12 f12 (g12 c12)))"}) {
    // Five terms have 10 pairs, plus the axiom. In the first input the two c12 count as separate
    // terms, so their pair is among the 10.
    EXPECT_EQ(readSimplify(input).units.size(), 11u) << input;
  }
  // Four constants stay below the limit for a group: 6 pairs and the axiom.
  EXPECT_EQ(readSimplify("(BG_PUSH (DISTINCT c12 d12 e12 f12))").units.size(), 7u);
  // Still only the one group from the long list, so none of the three inputs above has added
  // another.
  EXPECT_EQ(env.signature->distinctGroupCount(), groups + 1);
}

TEST(SimplifyReader, BooleanVariablesAreGuarded)
{
  // The type follows the variable it belongs to, so b and c are boolean while d has none. Boolean
  // variables range over ordinary terms here, and a guard has to restrict them to the two
  // constants.
  Read r = readSimplify("(DEFTYPE B :BUILTIN bool) (BG_PUSH (FORALL (b :TYPE B) (pb b)))"
                        " (BG_PUSH (EXISTS (c :TYPE B d) (pc c d)))");
  ASSERT_EQ(r.units.size(), 3u);
  std::string all = text(r.units[1]);
  // Under FORALL the guard is the left side of an implication, so the formula says nothing about
  // other values. Under EXISTS, further down, it is joined by a conjunction, since an implication
  // would be satisfied by a value outside the type.
  EXPECT_NE(all.find("=> pb("), std::string::npos) << all;
  EXPECT_NE(all.find("('0' = X0 | '1' = X0) => pb(X0)"), std::string::npos) << all;
  // Searching backwards from position 0 can match only there, so this checks that the text starts
  // with the quantifier.
  EXPECT_EQ(all.rfind("! [", 0), 0u) << all;
  std::string ex = text(r.units[2]);
  EXPECT_NE(ex.find(" & pc("), std::string::npos) << ex;
}

TEST(SimplifyReader, DeclarationsAndDefinitions)
{
  // In DEFOP the last type is that of the result. With the result T5, f5 becomes a function of one
  // argument; with BB, which is declared as bool, q5 becomes a predicate of one argument. The type
  // declarations give no units.
  Read r = readSimplify("(DEFTYPE T5) (DEFTYPE BB :BUILTIN bool) (DEFOP f5 T5 T5 :BUILTIN anything)"
                        " (DEFOP q5 T5 BB) (DEFPRED (d5 x) (q5 (f5 x))) (DEFPRED e5 (q5 k5))");
  ASSERT_EQ(r.units.size(), 3u);
  // A DEFPRED with a body becomes an equivalence. Its parameter x is left as the free variable X0,
  // with no quantifier printed in front.
  EXPECT_EQ(text(r.units[1]), "d5(X0) <=> q5(f5(X0))");
  EXPECT_EQ(r.units[1]->inputType(), Unit::HYPOTHESIS);
  EXPECT_EQ(text(r.units[2]), "e5 <=> q5(k5)");
  EXPECT_TRUE(env.signature->predicateExists("q5", 1));
  EXPECT_TRUE(env.signature->functionExists("f5", 1));
  EXPECT_FALSE(r.conjecture);
}

TEST(SimplifyReader, LetBindsTermsAndNamesFormulas)
{
  // The bindings take effect in order, so the formula bound to b6 already sees a6 as f6(c6).
  Read r = readSimplify("(BG_PUSH (LET ((TERM a6 (f6 c6)) (FORMULA b6 (p6 a6))) (AND b6 (q6 a6))))"
                        " (BG_PUSH (q6 a6))");
  ASSERT_EQ(r.units.size(), 4u);
  // The two kinds of binding differ: the term is put in wherever a6 stands, while the formula gets
  // a unit of its own that defines a new name for it. The body then uses that name, so the text b6
  // does not appear in it.
  std::string def = text(r.units[1]);
  EXPECT_NE(def.find(" <=> p6(f6(c6))"), std::string::npos) << def;
  std::string body = text(r.units[2]);
  EXPECT_NE(body.find("q6(f6(c6))"), std::string::npos) << body;
  EXPECT_EQ(body.find("b6"), std::string::npos) << body;
  EXPECT_EQ(text(r.units[3]), "q6(a6)");  // unbound again after the LET
}

TEST(SimplifyReader, IfThenElseAndBooleanTermsBecomeAxioms)
{
  // The if-then-else inside the term is moved out into two axioms, one for the condition and one
  // for its negation. They come before the unit that uses them, which makes 4 with the first
  // axiom.
  Read r = readSimplify("(BG_PUSH (FORALL (x y) (p7 (ITE (q7 x) x y))))");
  ASSERT_EQ(r.units.size(), 4u);
  EXPECT_EQ(r.units[1]->inference()->rule(), Inference::FOOL_ITE_ELIMINATION);
  EXPECT_NE(text(r.units[1]).find("q7(X0) => "), std::string::npos) << text(r.units[1]);
  EXPECT_NE(text(r.units[2]).find("~q7(X0) => "), std::string::npos) << text(r.units[2]);

  // g8 takes a boolean argument, so the conjunction stands where a term is needed. It is replaced
  // by a term, and two axioms tie that term to the formula before the equality itself follows.
  r = readSimplify("(DEFTYPE B8 :BUILTIN bool) (DEFTYPE T8) (DEFOP g8 B8 T8) (BG_PUSH (EQ (g8 (AND p8 q8)) c8))");
  ASSERT_EQ(r.units.size(), 4u);
  EXPECT_EQ(r.units[1]->inference()->rule(), Inference::BOOLEAN_TERM_ENCODING);
  // The search stops at sK, leaving out the rest of the symbol's name, which the test does not
  // fix.
  EXPECT_NE(text(r.units[2]).find("=> '1' = sK"), std::string::npos) << text(r.units[2]);
}

// A symbol of the input is one of its own, whatever its text: never one the
// prover gives a meaning (the boolean constants, the sum, $distinct), and
// kept under the name TPTP prints and reads back.
TEST(SimplifyReader, InputNamesAreOrdinaryNames)
{
  // The names read below would otherwise stay in the signature shared by the tests of a process.
  RUN_IN_A_FRESH_PROCESS();
  struct Case {
    const char* text;
    const char* kept;
  };
  // A name that is not a plain lower-case word is kept with its quotes as part of the name, and a
  // quote inside gets a backslash: a'b becomes 'a\'b'. The plain word lower is kept unquoted.
  for (const Case& c : std::initializer_list<Case>{
         {"$$true", "'$$true'"}, {"$$false", "'$$false'"}, {"$sum", "'$sum'"}, {"$distinct", "'$distinct'"},
         {"$$answer", "'$$answer'"}, {"X", "'X'"}, {"a'b", "'a\\'b'"}, {"lower", "lower"}}) {
    // A predicate of the text, and a constant of the text (the reader knows a
    // name as one symbol only).
    Read r = readSimplify(std::string("(BG_PUSH (") + c.text + " c10))");
    ASSERT_EQ(r.units.size(), 2u) << c.text;
    // The literal holds only the number of its predicate; the name and the flags come from the
    // signature.
    Signature::Symbol* pred = env.signature->predicateSymbol(r.units[1]->formula()->literal()->functor());
    EXPECT_EQ(pred->name(), c.kept) << c.text;
    EXPECT_FALSE(pred->protectedSymbol()) << c.text;
    r = readSimplify(std::string("(BG_PUSH (p10 ") + c.text + "))");
    ASSERT_EQ(r.units.size(), 2u) << c.text;
    unsigned constant = r.units[1]->formula()->literal()->nthArgument(0)->term()->functor();
    // A number above FOOL_TRUE shows that even the text $$true has made a constant of its own and
    // was not mapped to the built-in one.
    EXPECT_GT(constant, static_cast<unsigned>(Signature::FOOL_TRUE)) << c.text;
    Signature::Symbol* sym = env.signature->functionSymbol(constant);
    EXPECT_EQ(sym->name(), c.kept) << c.text;
    EXPECT_FALSE(sym->interpreted() || sym->protectedSymbol()) << c.text;
  }
  // Both names in one formula: they stay two ordinary constants, and the equality is kept instead
  // of being evaluated.
  Read r = readSimplify("(BG_PUSH (EQ $$true $$false))");
  ASSERT_EQ(r.units.size(), 2u);
  EXPECT_EQ(text(r.units[1]), "'$$true' = '$$false'");
}

// The inputs make a, b, p, f, x ... symbols of the kinds the Simplify reader
// gives them, names that the other readers' tests use with other types: the
// test runs where it leaves them behind for no other test.
TEST(SimplifyReader, Messages)
{
  RUN_IN_A_FRESH_PROCESS();
  struct Case {
    const char* input;
    const char* message;
  };
  // A message quotes the expression that failed, not always the whole input: (OR a) is quoted
  // without its BG_PUSH, and in (AND MPAT b) just the word MPAT.
  for (const Case& c : std::initializer_list<Case>{
         {"(OR a)", "Formula (OR a) cannot be parsed\n"},
         {"(BG_PUSH (OR a))", "Formula (OR a) cannot be parsed\n"},
         {"(NOT a b)", "Formula (NOT a b) cannot be parsed\n"},
         {"(EQ a)", "Formula (EQ a) cannot be parsed\n"},
         {"(IFF a)", "Formula (IFF a) cannot be parsed: binary connective (such as <=>) must have two arguments\n"},
         {"(EXPLIES a b)", "Formula (EXPLIES a b) cannot be parsed\n"},
         {"(AND MPAT b)", "Formula MPAT cannot be parsed: unknown token\n"},
         {"(LBL x)", "Formula (LBL x) cannot be parsed: LBL expression has a wrong length\n"},
         {"(FORALL (x))", "Formula (FORALL (x)) cannot be parsed: quantified formula too short\n"},
         {"(FORALL x (p x))", "Formula (FORALL x (p x)) cannot be parsed: variable sequence should be a a list\n"},
         {"(FORALL ((x)) (p x))", "Formula (FORALL ((x)) (p x)) cannot be parsed: variable cannot be a list\n"},
         {"(FORALL (AND) (p AND))", "Formula (FORALL (AND) (p AND)) cannot be parsed: keyword found where variable name expected\n"},
         {"(FORALL (x :TYPE) (p x))", "Formula (FORALL (x :TYPE) (p x)) cannot be parsed: wrong type declaration of a variable\n"},
         {"(FORALL (x :TYPE Q) (p x))", "Formula (FORALL (x :TYPE Q) (p x)) cannot be parsed: type of variable not previously declared\n"},
         {"(FORALL (x) w (p x))", "Formula (FORALL (x) w (p x)) cannot be parsed: list (such as pattern declaration) expected\n"},
         {"(FORALL (x) (MPAT (f x)) (p x))", "Formula (FORALL (x) (MPAT (f x)) (p x)) cannot be parsed: pattern or weight declaration expected\n"},
         {"(LET ((TERM a)) a)", "Formula (LET ((TERM a)) a) cannot be parsed\n"},
         {"(LET x y)", "Formula (LET x y) cannot be parsed\n"},
         {"(p9 (ITE a b))", "Term (ITE a b) cannot be parsed\n"},
         {"(p9 ((f) a))", "Term ((f) a) cannot be parsed\n"},
         {"(p9 ())", "Term () cannot be parsed\n"},
         {"((p) a)", "This kind of top-level expression is not implemented\n((p) a)\n"},
         {"()", "Formula () cannot be parsed\n"},
         {"(BG_PUSH ())", "Formula () cannot be parsed\n"},
         {"(AND () a)", "Formula () cannot be parsed\n"},
         {"DEFUN", "DEFUN not implemented\n\n"},
         {"(p9 AND)", "term expected: AND\n"},
         {"(p9 (PATS a))", "term expected: (PATS a)\n"},
         // A number as a term is refused with the expression it stands in.
         {"(EQ x 5)", "Integers not supported by the Simplify parser currently: 5 in (EQ x 5)\n"},
         {"(NEQ -3 x)", "Integers not supported by the Simplify parser currently: -3 in (NEQ -3 x)\n"},
         {"(p9 (f9 a 7))", "Integers not supported by the Simplify parser currently: 7 in (f9 a 7)\n"},
         {"(q9 0)", "Integers not supported by the Simplify parser currently: 0 in (q9 0)\n"},
         {"(DISTINCT a b 3)", "Integers not supported by the Simplify parser currently: 3 in (DISTINCT a b 3)\n"},
         {"(EQ a (ITE (p9 a) b 2))", "Integers not supported by the Simplify parser currently: 2 in (ITE (p9 a) b 2)\n"},
         {"(LET ((TERM t 4)) (p9 t))", "Integers not supported by the Simplify parser currently: 4 in (TERM t 4)\n"},
         {"(AND (r9 a) (r9 a b))", "predicate symbol r9 is used with an arity different from declared\n"},
         {"(AND (EQ r9 a) r9)", "symbol r9 is used both as a constant and as a predicate\n"},
         {"(AND (EQ (h9 a) a) (h9 a))", "symbol h9 is used both as a function and as a predicate\n"},
         {"(AND (EQ (h9 a) a) (EQ (h9 a a) a))", "function symbol h9 is used with an arity different from declared\n"},
         {"(DEFTYPE)", "Bad DEFTYPE declaration (DEFTYPE)\n"},
         {"(DEFTYPE T :BUILTIN Int 5)", "Bad DEFTYPE declaration (DEFTYPE T :BUILTIN Int 5)\n"},
         {"(DEFTYPE T :BUILTIN BitVec)", "Bad DEFTYPE declaration (DEFTYPE T :BUILTIN BitVec)\n"},
         {"(DEFOP f :BUILTIN)", "Bad DEFOP declaration: (DEFOP f :BUILTIN)\n"},
         {"(DEFOP)", "Bad DEFOP declaration: (DEFOP)\n"},
         {"(DEFOP f Q)", "Type Q not declared in (DEFOP f Q)\n"},
         {"(DEFPRED p)", "empty DEFPRED definition: (DEFPRED p)\n"},
         {"(DEFPRED () a)", "incorrect DEFPRED definition: (DEFPRED () a)\n"},
         {"(DEFPRED (p x) a b)", "incorrect DEFPRED definition: (DEFPRED (p x) a b)\n"},
         {"(DEFPRED (p (x)) a)", "Variable expected: (x)\n"},
       }) {
    // Every entry is read by a reader of its own. So r9 can be a predicate in one entry and a
    // constant in the next, and a message about mixed uses refers to uses within the same entry.
    EXPECT_EQ(errorOf(c.input), c.message) << c.input;
  }
}

TEST(SimplifyReader, DeepNestingIsReadWithoutRecursion)
{
  // Covers three kinds of nesting at this depth: negations, function terms, and the conjunctions
  // that a background formula is split along.
  const size_t depth = 100000;
  std::string f;
  for (size_t i = 0; i < depth; i++) {
    f += "(NOT ";
  }
  f += "(p10 ";
  for (size_t i = 0; i < depth; i++) {
    f += "(f10 ";
  }
  f += "a10" + std::string(depth, ')') + ")" + std::string(depth, ')');
  Read r = readSimplify("(BG_PUSH " + f + ")");
  ASSERT_EQ(r.units.size(), 2u);
  // A background formula is not negated, so the walk starts at the first NOT of the input. Every
  // one of the negations has to be there, as pairs of them are not cancelled.
  Formula* g = r.units[1]->formula();
  for (size_t i = 0; i < depth; i++) {
    ASSERT_EQ(g->connective(), NOT);
    g = g->uarg();
  }
  EXPECT_EQ(g->connective(), LITERAL);

  std::string ands;
  for (size_t i = 0; i < depth; i++) {
    // The conjuncts repeat seven names, da0 to da6, so the signature gains few symbols however
    // deep the nesting is.
    ands += "(AND da" + std::to_string(i % 7) + " ";
  }
  r = readSimplify("(BG_PUSH " + ands + "z" + std::string(depth, ')') + ")");
  // One unit per nested AND, one for z at the bottom, and the axiom. Repeated conjuncts are not
  // merged, or the count would be far smaller.
  EXPECT_EQ(r.units.size(), depth + 2);
}

TEST(SimplifyReader, EveryPrefixEndsInAResultOrAnError)
{
  // Brings declarations, a guarded quantifier, a boolean term, ITE, LET and labels together, so
  // that cutting it short stops the parser or the reader in many different states.
  const std::string input =
      "(DEFTYPE B :BUILTIN bool) (DEFOP g11 B B) (DEFPRED (d11 x) (p11 x)) (BG_PUSH (AND (DISTINCT u v w)"
      " (FORALL (x :TYPE B) (PATS (f11 x)) (g11 (OR x (d11 (ITE x u v)))))))"
      " (LET ((TERM t u) (FORMULA k (p11 t))) (IMPLIES k (LBLPOS l (EQ t v))))";
  // Runs from the empty prefix up to and including the full text. A cut between two top-level
  // expressions may read without error, which is why an empty message is accepted.
  for (size_t n = 0; n <= input.size(); n++) {
    std::string msg = errorOf(input.substr(0, n));
    // Any other wording fails, and an exception not derived from Lib::Exception would escape
    // errorOf() and fail the test as well.
    EXPECT_TRUE(msg.empty() || msg.find("cannot be parsed") != std::string::npos ||
                msg.rfind("Parser exception: ", 0) == 0 || msg.find("not implemented") != std::string::npos ||
                msg.find(" is used ") != std::string::npos)
        << input.substr(0, n) << ": " << msg;
  }
  // The loop would accept an error for the full text too, so this makes sure that the uncut input
  // does read.
  EXPECT_EQ(errorOf(input), "");
}
