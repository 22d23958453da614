// Special terms ($ite, $let and formulas as terms) as the TPTP reader builds
// them: their texts, the sorts read from them and their SMT-LIB form. A $let
// whose binding is boolean without being a formula (a boolean variable, an
// if-then-else of boolean variables) defines a predicate; a variable that is a
// branch of an if-then-else takes the sort of the position of the $ite.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Lib/DHMap.hpp"
#include "Lib/Environment.hpp"
#include "Lib/List.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/Unit.hpp"

#include "Parse/TPTP.hpp"

#include "Shell/SMTPrinter.hpp"

using namespace Kernel;

namespace {

/** The formula of the last unit of @b text, below its quantifiers. */
Formula* parseOne(const std::string& text)
{
  std::istringstream in(text);
  Parse::TPTP parser(in);
  parser.parse();
  Lib::List<Unit*>* units = parser.units();
  if (!units) {
    ADD_FAILURE() << "no unit in " << text;
    return nullptr;
  }
  while (units->tail()) {
    units = units->tail();
  }
  Formula* f = static_cast<FormulaUnit*>(units->head())->formula();
  while (f->connective() == FORALL || f->connective() == EXISTS) {
    f = f->qarg();
  }
  return f;
}

std::string smt(Formula* f)
{
  std::ostringstream out;
  Shell::SMTPrinter().smtPrint(f, out);
  return out.str();
}

struct Case {
  const char* input;
  const char* text;
  const char* smt;
};

} // namespace

TEST(SpecialTerms, PrintAsTextAndAsSmt)
{
  const Case cases[] = {
    {"tff(a,axiom, pa($ite(qa, aa, ba))).", "pa($ite(qa,aa,ba))", "(pa (ite qa aa ba))"},
    {"tff(a,axiom, pb($let(fb(X) := gb(X), fb(ab)))).", "pb($let(fb(X0) := gb(X0), fb(ab)))",
     "(pb (let (fb x0 (gb x0)) (fb ab)))"},
    {"tff(a,axiom, $let(pc := (qc & rc), pc)).", "$let(pc := qc & rc, pc)", "(let (pc (and qc rc )) pc)"},
    {"tff(a,axiom, $let(fd(X : $int) := $sum(X, 1), fd(2)) = 3).", "$let(fd(X0 : $int) := $sum(X0,1), fd(2)) = 3",
     "(= (let (fd x0 (+ x0 1)) (fd 2)) 3)"},
    {"tff(a,axiom, ! [X : $o] : pe($ite(X, ae, be))).", "pe($ite(X0,ae,be))", "(pe (ite x0 ae be))"},
    // A boolean binding that is no formula term defines a predicate.
    {"tff(a,axiom, ! [X : $o] : $let(cg := $ite(qg, X, (rg & sg)), cg)).", "$let(cg := $ite(qg,X0,rg & sg), cg)",
     "(let (cg (ite qg x0 (and rg sg ))) cg)"},
    {"tff(a,axiom, $let(pi := $let(qi := (ri | si), qi), pi)).", "$let(pi := $let(qi := ri | si, qi), pi)",
     "(let (pi (let (qi (or ri si )) qi)) pi)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    Formula* f = parseOne(c.input);
    ASSERT_TRUE(f);
    EXPECT_EQ(std::string(f->toString().c_str()), c.text);
    if (f->connective() == LITERAL) {
      EXPECT_EQ(std::string(f->literal()->toString().c_str()), c.text);
    }
    EXPECT_EQ(smt(f), c.smt);
  }
}

TEST(SpecialTerms, SortsOfSpecialArguments)
{
  // A leaf symbol decides; a variable leaf takes the sort of the $ite's position.
  Formula* f = parseOne("tff(t,type, pj: ($int * $int) > $o)."
                        "tff(a,axiom, ! [X : $int, Y : $int] : pj($ite(qj, X, Y), $ite(qj, 1, Y))).");
  ASSERT_TRUE(f);
  Literal* lit = f->literal();
  for (unsigned i = 0; i < 2; i++) {
    EXPECT_EQ(SortHelper::getTermSort(*lit->nthArgument(i), lit), static_cast<unsigned>(Sorts::SORT_INTEGER));
  }
  unsigned sort;
  TermList masterVar;
  EXPECT_FALSE(SortHelper::getResultSortOrMasterVariable(lit->nthArgument(0)->term(), sort, masterVar));
  EXPECT_TRUE(masterVar.isVar());
  EXPECT_TRUE(SortHelper::getResultSortOrMasterVariable(lit->nthArgument(1)->term(), sort, masterVar));
  EXPECT_EQ(sort, static_cast<unsigned>(Sorts::SORT_INTEGER));
  Lib::DHMap<unsigned, unsigned> varSorts;
  EXPECT_TRUE(SortHelper::areSortsValid(lit, varSorts));
  EXPECT_TRUE(SortHelper::areImmediateSortsValid(lit));

  // A $let with a typed parameter, nested in an $ite.
  f = parseOne("tff(t,type, pk: $rat > $o). tff(u,type, qk: $rat > $o)."
               "tff(a,axiom, ! [X : $rat] : pk($let(fk(Y : $rat) := $ite(qk(Y), Y, X), fk(X)))).");
  ASSERT_TRUE(f);
  lit = f->literal();
  EXPECT_EQ(SortHelper::getTermSort(*lit->nthArgument(0), lit), static_cast<unsigned>(Sorts::SORT_RATIONAL));
  Lib::DHMap<unsigned, unsigned> map;
  SortHelper::collectVariableSorts(f, map);
  EXPECT_EQ(map.get(0), static_cast<unsigned>(Sorts::SORT_RATIONAL));
  EXPECT_EQ(map.get(1), static_cast<unsigned>(Sorts::SORT_RATIONAL));
}

TEST(SpecialTerms, LetsOfBooleanVariablesReadNoSymbolOutOfRange)
{
  // Whether such a $let defines a predicate or a function cannot be read from
  // the term alone; whichever it takes, the symbol exists with the let's arity.
  const Case cases[] = {
    {"tff(a,axiom, ! [X : $o] : $let(cl := X, cl)).", " := X0, cl)", " x0) cl)"},
    {"tff(a,axiom, ! [X : $o, Y : $o] : $let(cm := $ite(qm, X, Y), cm)).", " := $ite(qm,X0,X1), cm)",
     " (ite qm x0 x1)) cm)"},
    {"tff(a,axiom, ! [X : $o] : $let(pn(Y : $o) := Y, pn(X))).", " := X1, pn(X0))", " x1 x1) (pn x0))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    Formula* f = parseOne(c.input);
    ASSERT_TRUE(f);
    std::string text = f->toString().c_str();
    EXPECT_EQ(text.substr(0, 5), "$let(");
    EXPECT_NE(text.find(c.text), std::string::npos) << text;
    std::string s = smt(f);
    EXPECT_EQ(s.substr(0, 6), "(let (");
    EXPECT_NE(s.find(c.smt), std::string::npos) << s;
    Lib::DHMap<unsigned, unsigned> map;
    SortHelper::collectVariableSorts(f, map);
  }
}
