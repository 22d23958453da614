// The SMT-LIB 1 and SMT-LIB 2 readers: the units they make and their input
// types, sorts and declarations, formulas and terms (connectives,
// quantifiers, let, flet, distinct, ite, arithmetic, arrays), the commands of
// SMT-LIB 2, their user errors, deep nesting, and every prefix of an input
// ending in a result or an error.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/StringUtils.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Unit.hpp"

#include "Parse/SMTLIB.hpp"
#include "Parse/SMTLIB2.hpp"

#include "Shell/Options.hpp"

#include "tests/unit/TestProcess.hpp"

using namespace Kernel;
using Lib::env;

namespace {

// Reads an SMT-LIB 1 benchmark and copies the reader's unit list into a vector, keeping its order,
// so that tests can index it. Symbols and sorts go into the global env and stay there after the
// call: a name declared by two tests in one process is one symbol, so its declarations must agree
// in type.
std::vector<FormulaUnit*> read1(const std::string& text, const Shell::Options& opts = *env.options)
{
  std::istringstream in(text);
  // The reader is local, yet callers go on using the returned units, so these must outlive it.
  Parse::SMTLIB reader(opts);
  reader.parse(in);
  std::vector<FormulaUnit*> res;
  for (Parse::SMTLIB::UnitList* l = reader.units(); l; l = l->tail()) {
    // The cast is unchecked: it relies on the reader putting nothing but formula units into its
    // list.
    res.push_back(static_cast<FormulaUnit*>(l->head()));
  }
  return res;
}

// The SMT-LIB 2 counterpart of read1. It takes the global options, so a test that needs other
// options has to go through read1; in exchange the caller picks the mode, which decides how far
// the commands are carried out.
std::vector<FormulaUnit*> read2(const std::string& text, Parse::SMTLIB::Mode mode = Parse::SMTLIB::BUILD_FORMULA)
{
  std::istringstream in(text);
  Parse::SMTLIB2 reader(*env.options, mode);
  reader.parse(in);
  std::vector<FormulaUnit*> res;
  for (Parse::SMTLIB::UnitList* l = reader.units(); l; l = l->tail()) {
    res.push_back(static_cast<FormulaUnit*>(l->head()));
  }
  return res;
}

/** The distinct groups of the constant @b name (which must exist). */
Lib::List<unsigned>* groupsOf(const char* name)
{
  // addFunction doubles as the lookup: it gives the number of the symbol with this name and arity,
  // but adds one when there is none. The flag tells the two apart, so a misspelt name fails here
  // instead of passing as a new symbol without groups.
  bool added;
  unsigned f = env.signature->addFunction(name, 0, added);
  EXPECT_FALSE(added) << name;
  return env.signature->functionSymbol(f)->distinctGroups();
}

// Goes through c_str() so that the result is a std::string whatever string type the kernel prints
// into, and compares directly with the literals in the tables.
std::string text(Formula* f)
{
  return std::string(f->toString().c_str());
}

/** The printed exception that reading @b input throws; "" when it reads. */
template<class Read>
std::string errorOf(Read read, const std::string& input)
{
  // Catches Lib::Exception and what derives from it; another kind of exception leaves the function
  // and fails the test. The text is what cry() prints, with its prefix and closing newline, which
  // is why the expected messages end in "\n".
  try {
    read(input);
  } catch (Lib::Exception& e) {
    std::ostringstream out;
    e.cry(out);
    return out.str();
  }
  return "";
}

std::string error1(const std::string& input)
{
  // The lambda is needed because read1 has a default argument, which would be lost if the function
  // itself were passed to the template.
  return errorOf([](const std::string& s) { read1(s); }, input);
}

std::string error2(const std::string& input)
{
  return errorOf([](const std::string& s) { read2(s); }, input);
}

// The result sort of the constant's function type. The lookup is by arity 0, so a function of the
// same name with arguments is not found and is reported as a failure.
unsigned sortOfConstant(const char* name)
{
  bool added;
  unsigned f = env.signature->addFunction(name, 0, added);
  EXPECT_FALSE(added) << name;
  return static_cast<FunctionType*>(env.signature->functionSymbol(f)->fnType())->result();
}

} // namespace

// The formula becomes the negated conjecture without being negated again: (not (p1 b1)) has to
// print as ~p1(b1). The assumptions precede it as axioms, in the order of the input.
TEST(SMTLIBReader, AssumptionsThenTheFormulaRefutedAsItStands)
{
  std::vector<FormulaUnit*> units = read1(
      "(benchmark t1 :logic QF_UF :extrafuns ((a1 U) (b1 U)) :extrapreds ((p1 U))"
      " :assumption (p1 a1) :assumption (= a1 b1) :formula (not (p1 b1)))");
  ASSERT_EQ(units.size(), 3u);
  EXPECT_EQ(text(units[0]->formula()), "p1(a1)");
  EXPECT_EQ(units[0]->inputType(), Unit::AXIOM);
  EXPECT_EQ(text(units[1]->formula()), "a1 = b1");
  EXPECT_EQ(units[2]->inputType(), Unit::NEGATED_CONJECTURE);
  EXPECT_EQ(text(units[2]->formula()), "~p1(b1)");
}

TEST(SMTLIBReader, SortsAndDeclarations)
{
  read1("(benchmark s :extrasorts (S1 T1) :extrafuns ((ci1 Int) (g1 Int Int Real) (arr1 (Array Int Int))"
        " (h1 (Array Int Int) Int) (e1 S1)) :extrapreds ((q1 Int) (r1)) :formula r1)");
  EXPECT_EQ(sortOfConstant("ci1"), Sorts::SORT_INTEGER);
  // Kept as the TPTP reader keeps a quoted sort name, in quotes.
  unsigned s1, t1;
  // findSort reports a missing sort by its return value and sets the number through its second
  // argument, so the lookup has to be asserted before s1 and t1 are compared.
  ASSERT_TRUE(env.sorts->findSort("'S1'", s1));
  ASSERT_TRUE(env.sorts->findSort("'T1'", t1));
  EXPECT_LT(t1, s1);  // the last declared extra sort is added first
  EXPECT_EQ(sortOfConstant("e1"), s1);
  bool added;
  // Arity is part of a symbol's identity: the last sort of (g1 Int Int Real) is the result, which
  // leaves two arguments, and a lookup with another arity would add a new symbol.
  unsigned g = env.signature->addFunction("g1", 2, added);
  EXPECT_EQ(static_cast<FunctionType*>(env.signature->functionSymbol(g)->fnType())->result(), Sorts::SORT_REAL);
  unsigned q = env.signature->addPredicate("q1", 1, added);
  EXPECT_EQ(env.signature->predicateSymbol(q)->predType()->arg(0), Sorts::SORT_INTEGER);
  EXPECT_TRUE(env.signature->predicateExists("r1", 0));
  EXPECT_NE(sortOfConstant("arr1"), Sorts::SORT_INTEGER);

  // A separate options object keeps the change away from env.options, which the other reads use by
  // default. With the option on, a constant declared Int gets the real sort.
  Shell::Options reals;
  reals.set("smtlib_consider_ints_real", "on");
  read1("(benchmark r :extrafuns ((c2 Int) (arr2 (Array Int Int))) :formula (= c2 c2))", reals);
  EXPECT_EQ(sortOfConstant("c2"), Sorts::SORT_REAL);
}

// Equalities print in the order of their sides' symbol numbers: the expected
// texts are those of a process where the interpreted symbols come after the
// constants declared here.
TEST(SMTLIBReader, FormulasAndTerms)
{
  RUN_IN_A_FRESH_PROCESS();
  struct Case {
    const char* formula;
    const char* printed;
  };
  // Every row reads these same declarations again into one signature, so this loop also relies on
  // a repeated declaration of the same type being accepted.
  const char* decls = ":extrafuns ((a3 Int) (b3 Int) (u3 U) (v3 U) (w3 U) (m3 Array2) (ai3 Int))"
                      " :extrapreds ((p3) (q3 Int) (r3 Int Int))";
  // A connective with one argument gives just that argument, so (and p3) prints as p3. Let and
  // flet are expanded in place: (let (?y (+ a3 1)) (q3 ?y)) gives q3($sum(a3,1)). The number of
  // arguments picks the meaning of "-": (- 5) is $uminus(5) and (- 5 3) is $difference(5,3).
  for (const Case& c : std::initializer_list<Case>{
         {"(and p3)", "p3"},
         {"(and p3 true (q3 a3))", "p3 & $true & q3(a3)"},
         {"(or p3 p3 p3 false)", "p3 | p3 | p3 | $false"},
         {"(implies p3 (iff p3 (xor p3 p3)))", "p3 => (p3 <=> (p3 <~> p3))"},
         {"(forall (?x Int) (?y Int) (r3 ?x ?y))", "! [X0 : $int,X1 : $int] : r3(X0,X1)"},
         {"(exists (?x Int) (q3 (+ ?x 1)))", "? [X0 : $int] : q3($sum(X0,1))"},
         {"(let (?y (+ a3 1)) (q3 ?y))", "q3($sum(a3,1))"},
         {"(flet ($f (q3 a3)) (and $f $f))", "q3(a3) & q3(a3)"},
         {"(q3 (- 5))", "q3($uminus(5))"},
         {"(q3 (- 5 3))", "q3($difference(5,3))"},
         {"(q3 (~ (* a3 (div b3 2))))", "q3($uminus($product(a3,$divide(b3,2))))"},
         {"(< a3 b3)", "$less(a3,b3)"},
         {"(>= a3 12)", "$greatereq(a3,12)"},
         {"(distinct u3 v3 w3)", "u3 != v3 & u3 != w3 & v3 != w3"},
         {"(distinct a3 (+ b3 1))", "a3 != $sum(b3,1)"},
         {"(= (select (select m3 ai3) 1) a3)", ""},
         {"(q3 (ite (q3 a3) a3 b3))", ""},
       }) {
    std::vector<FormulaUnit*> units =
        read1(std::string("(benchmark f ") + decls + " :formula " + c.formula + ")");
    ASSERT_EQ(units.size(), 1u) << c.formula;
    // An empty text marks a row, such as the nested select or the ite term, for which it is
    // checked only that the formula reads and gives one unit.
    if (*c.printed) {
      EXPECT_EQ(text(units[0]->formula()), c.printed) << c.formula;
    }
  }
}

// Its numerals are those of $int, which a TPTP test reading them in fof has
// made uninterpreted constants: it runs where none has.
TEST(SMTLIBReader, NamedFletFormulasBecomeDefinitions)
{
  RUN_IN_A_FRESH_PROCESS();
  Shell::Options opts;
  opts.set("smtlib_flet_as_definition", "on");
  std::vector<FormulaUnit*> units =
      read1("(benchmark n :extrafuns ((a4 Int)) :extrapreds ((q4 Int)) :assumption (q4 1)"
            " :formula (flet ($f (q4 a4)) (and $f $f)))",
            opts);
  // One assumption and one formula give three units: the definition of the flet formula is added
  // behind the negated conjecture, so the earlier positions stay as they are without the option.
  ASSERT_EQ(units.size(), 3u);
  EXPECT_EQ(units[0]->inputType(), Unit::AXIOM);
  EXPECT_EQ(units[1]->inputType(), Unit::NEGATED_CONJECTURE);
  Formula* conj = units[1]->formula();
  ASSERT_EQ(conj->connective(), AND);
  Literal* l1 = conj->args()->head()->literal();
  // Compares pointers, not texts: both uses of $f must be the one literal that names it.
  EXPECT_EQ(l1, conj->args()->tail()->head()->literal());
  // The name takes no arguments here, as (q4 a4) has no variables to pass on.
  EXPECT_EQ(l1->arity(), 0u);
  Formula* def = units[2]->formula();
  ASSERT_EQ(def->connective(), IFF);
  // The definition has the name on its left and the flet formula on its right, so it reads as the
  // name <=> q4(a4).
  EXPECT_EQ(def->left()->literal(), l1);
  EXPECT_EQ(text(def->right()), "q4(a4)");
}

TEST(SMTLIBReader, DistinctIsWrittenOutAsDisequalities)
{
  // An uninterpreted "$distinct" atom would let (= a b) and (distinct a b) be satisfiable together.
  std::vector<FormulaUnit*> units =
      read1("(benchmark d :extrafuns ((x5 U) (y5 U)) :assumption (= x5 y5) :formula (distinct x5 y5))");
  ASSERT_EQ(units.size(), 2u);
  // Two arguments make a single pair, hence one negative equality and no conjunction around it.
  Literal* l = units[1]->formula()->literal();
  EXPECT_TRUE(l->isEquality());
  EXPECT_TRUE(l->isNegative());
  EXPECT_FALSE(env.signature->predicateExists("$distinct", 2));
  units = read1("(benchmark d :extrafuns ((di5 Int) (dj5 Int) (dk5 Int) (dm5 Int)) :formula (distinct di5 dj5 dk5 dm5))");
  // Four constants are still written out: 4 * 3 / 2 = 6 disequalities, all direct members of one
  // conjunction.
  ASSERT_EQ(units[0]->formula()->connective(), AND);
  EXPECT_EQ(Lib::List<Formula*>::length(units[0]->formula()->args()), 6u);
}

TEST(SMTLIBReader, AssertedDistinctOfConstantsIsADistinctGroup)
{
  // As the TPTP reader has "$distinct": more than four constants that the
  // formula (or an assumption) asserts as they stand, the whole formula or a
  // member of its conjunction, make one group, in time and memory linear in
  // their number. The pairwise disequalities of 1000 constants would be 499500.
  std::string decls;
  // Collects the arguments of the distinct, while decls collects the matching declarations; both
  // loops of names must stay in step, or the formula would use an undeclared constant.
  std::string many;
  for (int i = 0; i < 1000; i++) {
    decls += " (g8_" + std::to_string(i) + " U)";
    many += " g8_" + std::to_string(i);
  }
  // Other tests in the same process may have made groups already, so the checks count from this
  // number. Groups are numbered from 0, which makes it also the number of the next group to be
  // made.
  unsigned groups = env.signature->distinctGroupCount();
  std::vector<FormulaUnit*> units = read1("(benchmark d :extrafuns (" + decls +
                                          " (h8 U) (i8 U) (j8 U) (k8 U) (l8 U)) :extrapreds ((q8))"
                                          " :assumption (distinct h8 i8 j8 k8 l8)"
                                          " :formula (and q8 (distinct" + many + ")))");
  ASSERT_EQ(units.size(), 2u);
  ASSERT_EQ(env.signature->distinctGroupCount(), groups + 2);
  // The group now carries the meaning of the distinct, and $true takes its place in the formula.
  // The unit itself stays, so the assumption still counts among the two units.
  EXPECT_EQ(text(units[0]->formula()), "$true");
  EXPECT_EQ(text(units[1]->formula()), "q8 & $true");
  // The signature lists only a group's first members; each constant knows its groups.
  auto groupOf = [](const char* name) {
    Lib::List<unsigned>* gs = groupsOf(name);
    // Gives -1 when the constant is in no group or in several. The result is signed so that this
    // cannot equal a group's number.
    return Lib::List<unsigned>::length(gs) == 1 ? static_cast<int>(gs->head()) : -1;
  };
  // The formula is read before its assumptions.
  EXPECT_EQ(groupOf("g8_0"), static_cast<int>(groups));
  // The first and the last constant are checked, so that a group cut short at either end would
  // show.
  EXPECT_EQ(groupOf("g8_999"), static_cast<int>(groups));
  EXPECT_EQ(groupOf("h8"), static_cast<int>(groups + 1));
  EXPECT_EQ(groupOf("l8"), static_cast<int>(groups + 1));
}

TEST(SMTLIBReader, OtherDistinctsAreTheirDisequalities)
{
  // Not asserted as it stands, four constants or fewer, a repeated constant
  // (a group would hold it once and make the formula true), or terms that are
  // no constants: the pairwise disequalities, as the TPTP reader has them.
  struct Case {
    const char* formula;
    /** The disequalities, under the formula's other connectives. */
    unsigned count;
  };
  const char* pre = "(benchmark d :extrafuns ((a9 U) (b9 U) (c9 U) (d9 U) (e9 U) (f9 U U)) :extrapreds ((q9)) :formula ";
  // None of the rows below may make a group, so the count has to be the same again at the end of
  // the test.
  unsigned groups = env.signature->distinctGroupCount();
  // The counts are n * (n - 1) / 2 for n arguments: 10 for five and 6 for four. In the third row
  // the distinct is asserted in effect, but through an inner conjunction; being a direct member of
  // the outermost one is what counts, even though an inner "and" with one argument leaves no trace
  // in the formula.
  for (const Case& c : std::initializer_list<Case>{
         {"(not (distinct a9 b9 c9 d9 e9))", 10},
         {"(or q9 (distinct a9 b9 c9 d9 e9))", 10},
         {"(and q9 (and (distinct a9 b9 c9 d9 e9)))", 10},
         {"(distinct a9 b9 c9 d9)", 6},
         {"(distinct a9 b9 c9 a9 d9)", 10},
         {"(distinct a9 b9 c9 d9 (f9 e9))", 10},
         {"(forall (?x U) (distinct ?x a9 b9 c9 d9))", 10},
       }) {
    std::vector<FormulaUnit*> units = read1(std::string(pre) + c.formula + ")");
    ASSERT_EQ(units.size(), 1u) << c.formula;
    std::string printed = text(units[0]->formula());
    size_t diseqs = 0;
    // Counts by the printed text, which works under any connective. The quantifier prints as "!
    // [", with a space, so the forall row adds nothing to the count.
    for (size_t at = printed.find("!="); at != std::string::npos; at = printed.find("!=", at + 1)) {
      diseqs++;
    }
    EXPECT_EQ(diseqs, c.count) << c.formula << ": " << printed;
  }
  EXPECT_EQ(env.signature->distinctGroupCount(), groups);
  // The repeated constant must leave its false disequality a9 != a9 behind; without it the formula
  // would become satisfiable.
  EXPECT_NE(text(read1(std::string(pre) + "(distinct a9 b9 c9 a9 d9))")[0]->formula()).find("a9 != a9"),
            std::string::npos);
}

// Its numerals too.
TEST(SMTLIBReader, UserErrorsNameTheExpression)
{
  RUN_IN_A_FRESH_PROCESS();
  struct Case {
    const char* input;
    const char* message;
  };
  // The sort U is the default sort: messages about a6 call it $i, while those about n6 call its
  // sort $int.
  const char* pre = "(benchmark e :extrafuns ((a6 U) (n6 Int) (m6 Array1)) :extrapreds ((p6 U) (t6)) :formula ";
  // These rows are whole inputs, for errors in the benchmark's own elements and declarations.
  // "<eol>" in a message stands where a list, or the input, ended too early; in "<eol> expected"
  // it is the other way round and something was left over.
  for (const Case& c : std::initializer_list<Case>{
         {"(benchmark x :notes {n})", "User error: <eol> expected: :notes\n"},
         {"(benchmark x :formula t6 :formula t6)", "User error: two :formula elements in one benchmark\n"},
         {"(benchmark x :extrasorts (Int))", "User error: Cannot declare built-in sort: Int\n"},
         {"(benchmark x :extrafuns ((h (Array Int Real))))",
          "User error: Array elements are not int (we only handle arrays of int)\n"},
         {"(benchmark x :extrafuns ((h (Array Real Int))))", "User error: Array indeces are not int\n"},
         {"(benchmark x :extrafuns ((h (Array))))", "User error: non-atomic sort has no domain and range\n"},
         {"(benchmark x :extrafuns ((h (Array Int))))", "User error: non-atomic sort has no range sort\n"},
         {"(benchmark x :extrafuns ((h (Set Int))))", "User error: unknown non-atomic sort (we only handle arrays)\n"},
         {"(benchmark x :extrafuns ((h Int (Array Int Int))))", "User error: atom expected: (Array Int Int)\n"},
         {"(benchmark x :extrafuns ((h Nosort)))", "User error: undeclared sort: Nosort\n"},
         {"(benchmark x :extrapreds ((pp Int)) :extrapreds ((pp U)))",
          "User error: incompatible type for predicate pp\n"},
         {"(benchmark x :extrafuns ((ff Int) (ff U)))", "User error: incompatible type for function ff\n"},
         {"(benchmark x :formula true) (y)", "User error: <eol> expected: (y)\n"},
         {"a", "User error: list expected: a\n"},
         {"", "User error: list expected: <eol>\n"},
         {"(benchmark x :formula)", "User error: formula expected after :formula: <eol>\n"},
         {"(benchmark x :assumption)", "User error: assumption expected after :assumption: <eol>\n"},
         {"(benchmark x :extrafuns ((h)))", "User error: sort expected in the declaration of h: <eol>\n"},
         {"(benchmark x :status sat)", "User error: benchmark x has no :formula to read\n"},
         {"(benchmark b :extrasorts (S) :formula (forall (?x S)))",
          "User error: quantifier without body: (forall (?x S))\n"},
       }) {
    EXPECT_EQ(error1(c.input), c.message) << c.input;
  }
  // These rows are formulas put behind the declarations in pre. Scoping is covered too: a variable
  // may not be bound again inside its own binding, and in (and (let (?y a6) t6) (p6 ?y)) the
  // binding of ?y has ended by the time p6 uses it.
  for (const Case& c : std::initializer_list<Case>{
         {"$f", "User error: undefined formula variable $f\n"},
         {"?x", "User error: term variable where formula was expected: ?x\n"},
         {"zz", "User error: undeclared propositional predicate: zz\n"},
         {"(and)", "User error: conective with no arguments: (and)\n"},
         {"(not t6 t6)", "User error: invalid argument number: (not t6 t6)\n"},
         {"(forall (x U) t6)", "User error: term variable expected in quantifier: x\n"},
         {"(forall (?x U) (exists (?x U) t6))", "User error: quantifying bound variable: ?x\n"},
         {"(forall)", "User error: quantifier without body: (forall)\n"},
         // A last element of the form of a variable declaration is not taken as the body.
         {"(forall (?x U))", "User error: quantifier without body: (forall (?x U))\n"},
         {"(exists (?x U) (?y Int))", "User error: quantifier without body: (exists (?x U) (?y Int))\n"},
         {"(forall (?x U) (?y (p6 a6)))", "User error: quantifier without body: (forall (?x U) (?y (p6 a6)))\n"},
         {"(forall (?x U V) t6)", "User error: <eol> expected: V\n"},
         {"(forall ?x t6)", "User error: list expected: ?x\n"},
         {"(let (y a6) t6)", "User error: invalid term variable name: y\n"},
         {"(let (?y a6) (let (?y a6) t6))", "User error: let binds a variable that is already bound: ?y\n"},
         {"(let (?y a6))", "User error: let without body in (let (?y a6)): <eol>\n"},
         {"(let (?y) t6)", "User error: let binding without a term in (let (?y) t6): <eol>\n"},
         {"(and (let (?y a6) t6) (p6 ?y))", "User error: undefined term variable: ?y\n"},
         {"(flet (f t6) t6)", "User error: invalid formula variable name: f\n"},
         {"(flet ($f t6) (flet ($f t6) t6))",
          "User error: flet binds a formula variable that is already bound: $f\n"},
         {"(flet ($f t6))", "User error: flet without body in (flet ($f t6)): <eol>\n"},
         {"(distinct a6)", "User error: distinct predicate should have at least two arguments: (distinct a6)\n"},
         {"(distinct a6 n6)", "User error: sort mismatch in distinct predicate: (distinct a6 n6)\n"},
         {"(= a6)", "User error: equality requires two arguments: (= a6)\n"},
         {"(= a6 n6)", "User error: equality argument sort mismatch: (= a6 n6)\n"},
         {"(p6 a6 a6)", "User error: undeclared predicate: p6/2\n"},
         {"(<)", "User error: interpreted predicate with zero arity: <\n"},
         {"(< n6)", "User error: invalid predicate arity: <\n"},
         {"(< a6 a6)", "User error: invalid sort $i for interpretation <\n"},
         {"(p6 (uf6 a6))", "User error: undeclared function: uf6/1\n"},
         {"(= n6 (+))", "User error: interpreted function with zero arity: +\n"},
         {"(= n6 (+ 1 2 3))", "User error: invalid function arity: (+ 1 2 3)\n"},
         {"(= n6 (select m6))", "User error: select should be a binary function: (select m6)\n"},
         {"(= m6 (store m6 1))", "User error: store should be a ternary function: (store m6 1)\n"},
         {"(= n6 (select n6 1))", "User error: invalid array sort: $int in (select n6 1)\n"},
         {"(= n6 (select m6 a6))", "User error: invalid second argument sort: $i in (select m6 a6)\n"},
         {"(= m6 (store m6 1 a6))", "User error: invalid third argument sort: $i in (store m6 1 a6)\n"},
         {"(p6 n6)", "User error: argument sort mismatch: n6\n"},
         {"(p6 b6)", "User error: undeclared constant: b6\n"},
         {"(p6 (ite t6 a6))", "User error: ite term needs a condition and two branches: (ite t6 a6)\n"},
         {"((p6) a6)", "User error: atom expected: (p6)\n"},
       }) {
    // The added parenthesis closes the benchmark, so the input around the formula is well formed
    // and the error can come from the row alone. The declarations in pre are read anew for each
    // row.
    EXPECT_EQ(error1(std::string(pre) + c.input + ")"), c.message) << c.input;
  }
}

// Its numerals too.
TEST(SMTLIB2Reader, CommandsRecordTheLastAssert)
{
  RUN_IN_A_FRESH_PROCESS();
  // The commands around the assert add no units. The asserted formula is taken as the negated
  // conjecture, as the :formula of a benchmark is.
  std::vector<FormulaUnit*> units = read2("(set-logic QF_LIA)(declare-fun x7 () Int)(assert (> x7 0))(check-sat)(exit)");
  ASSERT_EQ(units.size(), 1u);
  EXPECT_EQ(text(units[0]->formula()), "$greater(x7,0)");
  EXPECT_EQ(units[0]->inputType(), Unit::NEGATED_CONJECTURE);
  // A later assert replaces an earlier one, and exit does not end the reading: q7 is asserted
  // after it and is still the formula that is kept.
  units = read2("(declare-fun p7 () Bool)(declare-fun q7 () Bool)(assert p7)(exit)(assert q7)");
  ASSERT_EQ(units.size(), 1u);
  EXPECT_EQ(text(units[0]->formula()), "q7");
  // Declarations without an assert are a valid input and give an empty list, as does the empty
  // text below; neither is an error.
  EXPECT_EQ(read2("(set-info :status sat)(declare-fun r7 () Bool)").size(), 0u);
  EXPECT_EQ(read2("").size(), 0u);

  // Runs through commands that need only be accepted, among them one in capitals and a |a b| whose
  // space does not split it. The units are not looked at; what is checked afterwards is the sorts
  // and constants that were declared.
  read2("(declare-sort S7 0)(declare-fun c7 () S7)(declare-fun f7 Int Int)(declare-fun g7 () Int Int)"
        "(declare-fun h7 ((Array Int Int)) Int)(declare-fun a7 () (Array Int Int))(push 1)(get-model)"
        "(SET-LOGIC A)(set-option :foo)(set-info :smt-lib-version 2.0)(set-info :source |a b|)"
        "(define-sort (D7 E7))(assert (= (f7 1) (/ (g7 2) h7)))",
        Parse::SMTLIB::DECLARE_SYMBOLS);
  unsigned s7;
  ASSERT_TRUE(env.sorts->findSort("'S7'", s7));
  EXPECT_EQ(sortOfConstant("c7"), s7);
  EXPECT_EQ(sortOfConstant("h7"), Sorts::SORT_INTEGER);
  unsigned d7, e7;
  ASSERT_TRUE(env.sorts->findSort("'D7'", d7));
  ASSERT_TRUE(env.sorts->findSort("'E7'", e7));
  // As with :extrasorts, the names of one list are added from the last to the first, so E7 gets
  // the lower number.
  EXPECT_LT(e7, d7);
  EXPECT_EQ(read2("(declare-fun x8 () Int)(assert (= x8 (/ x8 2)))").size(), 1u);
}

TEST(SMTLIB2Reader, UserErrors)
{
  struct Case {
    const char* input;
    const char* message;
  };
  // The whole printed text is compared, so the repeated sort shows that its error comes without
  // the "User error: " prefix. The declare-const row fails only where x9 is used, since that
  // command declares nothing here. Double quotes do not hold words together: "a b" is read as two
  // atoms, and the second one is left over.
  for (const Case& c : std::initializer_list<Case>{
         {"(set-logic A)(set-logic B)", "User error: set-logic can appear only once in a problem\n"},
         {"(declare-sort S9 0)(declare-sort S9 0)", "Sort name must be unique\n"},
         {"(declare-fun f9 (Int) Int)", "User error: unknown non-atomic sort (we only handle arrays)\n"},
         {"(declare-const x9 Int)(assert (= x9 x9))", "User error: undeclared constant: x9\n"},
         {"(set-info :status sat unsat)", "User error: <eol> expected: unsat\n"},
         {"(set-info :foo)", "User error: atom expected: <eol>\n"},
         {"(set-info :source \"a b\")", "User error: <eol> expected: b\"\n"},
         {"foo", "User error: list expected: foo\n"},
         {"(define-sort S () Int)", "User error: list expected: S\n"},
         {"(define-sort (Bool))", "User error: Cannot declare built-in sort: Bool\n"},
         {"(declare-fun)", "User error: declare-fun without a name: (declare-fun)\n"},
         {"(declare-fun f9 ())", "User error: declare-fun without a sort: (declare-fun f9 ())\n"},
         {"(assert)", "User error: assert without a formula: (assert)\n"},
         {"(declare-fun ai9 () Int)(assert (=> ai9 ai9))", "User error: undeclared predicate: =>/2\n"},
       }) {
    EXPECT_EQ(error2(c.input), c.message) << c.input;
  }
  // In this mode a second assert is an error, whereas read2's default mode keeps the last one.
  // Neither p nor q is declared, yet the message is about the two asserts, so the formulas are not
  // resolved against the signature before that.
  EXPECT_EQ(errorOf([](const std::string& s) { read2(s, Parse::SMTLIB::READ_BENCHMARK); },
                    "(assert p)(assert q)"),
            "User error: two assert in a benchmark. This is not conform with standards\n");
}

namespace {

/**
 * Reads, through @b read, a problem that declares a sort, a constant of it
 * and a predicate over it, all named by each text of a table, and asserts the
 * predicate of the constant: each is a symbol or sort of the input, named in
 * the form TPTP prints and reads back, whatever its text, never one the
 * prover gives a meaning (the boolean constants $$true and $$false, the sum,
 * $distinct, the sorts $int, $i and $o).
 */
template<class ReadOne>
void checkInputNamesAreOrdinary(ReadOne read)
{
  struct Case {
    const char* text;
    const char* kept;
  };
  // A text that is not a plain lower-case word is kept in single quotes, with a quote inside it
  // escaped: a'b becomes 'a\'b'. The bars of |a b| stay as part of the name, and lower needs no
  // quotes.
  for (const Case& c : std::initializer_list<Case>{
         {"$$true", "'$$true'"}, {"$$false", "'$$false'"}, {"$sum", "'$sum'"}, {"$distinct", "'$distinct'"},
         {"$int", "'$int'"}, {"$i", "'$i'"}, {"$o", "'$o'"}, {"$$answer", "'$$answer'"}, {"S", "'S'"},
         {"a'b", "'a\\'b'"}, {"|a b|", "'|a b|'"}, {"lower", "lower"}}) {
    // The reading function must give one unit whose formula is a bare atom, with the constant as
    // the predicate's first argument; the lines below take it apart without checking that.
    std::vector<FormulaUnit*> units = read(c.text);
    ASSERT_EQ(units.size(), 1u) << c.text;
    Literal* lit = units[0]->formula()->literal();
    Signature::Symbol* pred = env.signature->predicateSymbol(lit->functor());
    EXPECT_EQ(pred->name(), c.kept) << c.text;
    EXPECT_FALSE(pred->protectedSymbol()) << c.text;
    unsigned constant = lit->nthArgument(0)->term()->functor();
    // Numbers up to FOOL_TRUE belong to the boolean constants, so an input $$true taken for the
    // prover's own would fail here even if its name looked right.
    EXPECT_GT(constant, static_cast<unsigned>(Signature::FOOL_TRUE)) << c.text;
    Signature::Symbol* sym = env.signature->functionSymbol(constant);
    EXPECT_EQ(sym->name(), c.kept) << c.text;
    EXPECT_FALSE(sym->interpreted() || sym->protectedSymbol()) << c.text;
    unsigned sort;
    // Looking the sort up by its quoted name and then asking for the name of that number checks
    // both directions. The number must also lie above SORT_FUS, which tells the input's '$int'
    // from the built-in sort.
    ASSERT_TRUE(env.sorts->findSort(c.kept, sort)) << c.text;
    EXPECT_GT(sort, static_cast<unsigned>(Sorts::SORT_FUS)) << c.text;
    EXPECT_EQ(env.sorts->sortName(sort), c.kept) << c.text;
    EXPECT_EQ(static_cast<FunctionType*>(sym->fnType())->result(), sort) << c.text;
  }
}

} // namespace

TEST(SMTLIBReader, InputNamesAreOrdinaryNames)
{
  // Both tests with this name declare the same sorts, symbols and texts, so each needs a signature
  // of its own; in SMT-LIB 2 a sort declared twice is an error.
  RUN_IN_A_FRESH_PROCESS();
  // A name of the prover's is no symbol or sort of the input unless it declares one.
  EXPECT_EQ(error1("(benchmark u :formula (= $$true $$false))"), "User error: undeclared constant: $$true\n");
  EXPECT_EQ(error1("(benchmark u :extrafuns ((c $real)) :formula (= c c))"),
            "User error: undeclared sort: $real\n");
  // One text serves as sort, constant and predicate at once. For "S" the declarations are
  // :extrasorts (S), :extrafuns ((S S)) and :extrapreds ((S S)), and the formula is (S S).
  checkInputNamesAreOrdinary([](const std::string& n) {
    return read1("(benchmark n :extrasorts (" + n + ") :extrafuns ((" + n + " " + n + ")) :extrapreds ((" + n +
                 " " + n + ")) :formula (" + n + " " + n + "))");
  });
}

TEST(SMTLIB2Reader, InputNamesAreOrdinaryNames)
{
  RUN_IN_A_FRESH_PROCESS();
  EXPECT_EQ(error2("(assert (= $$true $$false))"), "User error: undeclared constant: $$true\n");
  checkInputNamesAreOrdinary([](const std::string& n) {
    // The result sort Bool makes the second declare-fun a predicate, so the same text can name a
    // constant and a predicate without a clash.
    return read2("(declare-sort " + n + " 0)(declare-fun " + n + " () " + n + ")(declare-fun " + n + " " + n +
                 " Bool)(assert (" + n + " " + n + "))");
  });
}

// A numeral too large for its numeral type is a constant of its sort without
// a value, named as TPTP writes the numeral, as the TPTP reader makes one.
TEST(SMTLIBReader, NumeralsBeyondTheTypesAreConstantsWithoutAValue)
{
  RUN_IN_A_FRESH_PROCESS();
  Shell::Options reals;
  reals.set("smtlib_consider_ints_real", "on");
  struct Case {
    bool realInts;
    const char* numeral;
    /** The constant's name; empty for a numeral with its value. */
    const char* name;
    unsigned sort;
  };
  unsigned row = 0;
  // The rows stand on both sides of the limit: 2147483647 still has its value and 2147483648 has
  // not. A real loses its value through too many digits before the point or after it. When ints
  // are reals, the name gets the form of a real, so 2147483648 is called 2147483648.0.
  for (const Case& c : std::initializer_list<Case>{
         {false, "2147483647", "", Sorts::SORT_INTEGER},
         {false, "2147483648", "2147483648", Sorts::SORT_INTEGER},
         {false, "123456789012345678901234567890", "123456789012345678901234567890", Sorts::SORT_INTEGER},
         {false, "1.5", "", Sorts::SORT_REAL},
         {false, "12345678901.5", "12345678901.5", Sorts::SORT_REAL},
         {false, "1.50000000000000000000001", "1.50000000000000000000001", Sorts::SORT_REAL},
         {true, "2147483648", "2147483648.0", Sorts::SORT_REAL},
         {true, "2147483647", "", Sorts::SORT_REAL},
       }) {
    // Both counts are taken anew for each row, before the read, so that the one constant a row may
    // add can be told from those of earlier rows.
    unsigned integers = env.signature->integerConstantCount();
    unsigned realCount = env.signature->realConstantCount();
    // Int is $real while ints are reals.
    const char* sortText = c.sort == Sorts::SORT_INTEGER || c.realInts ? "Int" : "Real";
    // The constants are n0, n1 and so on: the rows differ in sort, and one name for all of them
    // would be declared with incompatible types.
    std::string n = "n" + std::to_string(row++);
    // The numeral appears twice, on different sides of its equations, so the test can see whether
    // both occurrences become the same constant.
    std::string problem = "(benchmark b :extrafuns ((" + n + " " + sortText + ")) :formula (and (= " + n + " " +
                          c.numeral + ") (= " + c.numeral + " " + n + ")))";
    std::vector<FormulaUnit*> units = read1(problem, c.realInts ? reals : *env.options);
    ASSERT_EQ(units.size(), 1u) << c.numeral;
    Formula* f = units[0]->formula();
    ASSERT_EQ(f->connective(), AND) << c.numeral;
    // The side of each equation that is not n; both are the one numeral.
    auto numeralOf = [&n](Formula* eq) {
      Literal* l = eq->literal();
      TermList left = *l->nthArgument(0);
      // An equality may store its sides in either order, so the numeral is found as the side that
      // does not print as n.
      return left.toString() == n.c_str() ? *l->nthArgument(1) : left;
    };
    TermList first = numeralOf(f->args()->head());
    ASSERT_TRUE(first.isTerm()) << c.numeral;
    EXPECT_EQ(first, numeralOf(f->args()->tail()->head())) << c.numeral;
    Signature::Symbol* sym = env.signature->functionSymbol(first.term()->functor());
    EXPECT_EQ(static_cast<FunctionType*>(sym->fnType())->result(), c.sort) << c.numeral;
    EXPECT_TRUE(sym->numeral()) << c.numeral;
    if (*c.name) {
      // A numeral without a value is still marked as a numeral of its sort; it differs from the
      // others in this flag and in being known by its name alone.
      EXPECT_TRUE(sym->numeralWithoutValue()) << c.numeral;
      EXPECT_EQ(sym->name(), c.name) << c.numeral;
      // It counts among the numerals of its sort, which keep a search from claiming a model.
      EXPECT_EQ(c.sort == Sorts::SORT_INTEGER ? env.signature->integerConstantCount() - integers
                                               : env.signature->realConstantCount() - realCount,
                1u)
          << c.numeral;
    } else {
      EXPECT_TRUE(sym->interpreted()) << c.numeral;
    }
  }
  // SMT-LIB 2 reads its numerals so too.
  std::vector<FormulaUnit*> units = read2("(declare-fun m () Int)(assert (= m 4294967296))");
  ASSERT_EQ(units.size(), 1u);
  Literal* eq = units[0]->formula()->literal();
  TermList big = eq->nthArgument(0)->toString() == "m" ? *eq->nthArgument(1) : *eq->nthArgument(0);
  EXPECT_TRUE(env.signature->functionSymbol(big.term()->functor())->numeralWithoutValue());
}

TEST(SMTLIBReader, DeepNestingIsReadWithoutRecursion)
{
  // Deep enough that a reader taking a stack frame or more for each level would be likely to run
  // out of stack. Formulas and terms are nested separately, 100000 levels each, since they are
  // built differently.
  const size_t depth = 100000;
  std::string f;
  for (size_t i = 0; i < depth; i++) {
    f += "(not ";
  }
  f += "(p10 ";
  for (size_t i = 0; i < depth; i++) {
    f += "(f10 ";
  }
  // Closes the f10 terms first, then the one p10, then the nots, which is the reverse of the order
  // in which they were opened.
  f += "a10" + std::string(depth, ')') + ")" + std::string(depth, ')');
  std::vector<FormulaUnit*> units =
      read1("(benchmark deep :extrafuns ((a10 U) (f10 U U)) :extrapreds ((p10 U)) :formula " + f + ")");
  Formula* g = units[0]->formula();
  // Goes down in a loop and checks every level, so the test itself does not recurse over the
  // formula either.
  for (size_t i = 0; i < depth; i++) {
    ASSERT_EQ(g->connective(), NOT);
    g = g->uarg();
  }
  EXPECT_EQ(g->literal()->functor(), env.signature->addPredicate("p10", 1, *new bool));
  // The same text f is read again, so its a10, f10 and p10 are those the read1 call above left in
  // the signature; this read depends on coming after it.
  units = read2("(declare-fun a11 () U)(declare-fun f11 U U)(declare-fun p11 U Bool)(assert " + f + ")");
  EXPECT_EQ(units.size(), 1u);
}

// Its numerals too.
TEST(SMTLIBReader, EveryPrefixEndsInAResultOrAnError)
{
  RUN_IN_A_FRESH_PROCESS();
  const std::string inputs[] = {
    "(benchmark px :extrafuns ((a12 Int) (m12 Array1)) :extrapreds ((p12 Int)) :assumption (p12 (select m12 1))"
    " :formula (flet ($f (p12 a12)) (let (?y (+ a12 1)) (forall (?x Int) (and $f (p12 (ite $f ?x ?y)))))))",
  };
  for (const std::string& in : inputs) {
    // The bounds take in both the empty prefix and the whole input. The outer list is closed by
    // the last character, so every shorter prefix that is not empty leaves at least one list open.
    for (size_t n = 0; n <= in.size(); n++) {
      std::string prefix = in.substr(0, n);
      // Each prefix goes through both readers. For SMT-LIB 2 it stands inside an assert that is
      // not closed, so that reader meets the end of input within a command every time.
      for (const std::string& msg : {errorOf([](const std::string& s) { read1(s); }, prefix),
                                     errorOf([](const std::string& s) { read2(s); },
                                             "(declare-fun a13 () Int)(assert " + prefix)}) {
        // rfind with position 0 looks at the start of the text only, so this asks whether the
        // message begins with one of the three prefixes. An empty message means that the prefix
        // was read.
        EXPECT_TRUE(msg.empty() || msg.rfind("User error: ", 0) == 0 || msg.rfind("Parser exception: ", 0) == 0 ||
                    msg.rfind("Lexer exception: ", 0) == 0)
            << prefix << ": " << msg;
      }
    }
  }
}
