// LaTeX templates of symbols: the built-in templates of interpreted
// operations, registered templates winning over them, the first registration
// staying, and the negation of a predicate's other polarity. The templates are
// global, so every test works on symbols it adds itself to the global
// signature, which no other test has registered anything for.
#include <gtest/gtest.h>

#include "Lib/Environment.hpp"

#include "Kernel/NumericConstants.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/SpecialFunctors.hpp"
#include "Kernel/Theory.hpp"

using namespace Kernel;
using Lib::env;

namespace {

// The second argument picks functions or predicates and the third is the polarity, which is
// ignored for functions; true is just a fixed choice.
vstring funcTemplate(unsigned f) { return Theory::tryGetInterpretedLaTeXName(f, false, true); }
vstring predTemplate(unsigned p, bool polarity) { return Theory::tryGetInterpretedLaTeXName(p, true, polarity); }

// The result is a symbol number in the global signature. Whether it is a function or a predicate
// follows from the interpretation, so the caller has to pass it to the matching one of
// funcTemplate and predTemplate.
unsigned interpreting(Theory::Interpretation i) { return env.signature->getInterpretingSymbol(i); }

TEST(TheoryLaTeX, BuiltInTemplatesOfPredicates)
{
  struct Case {
    Theory::Interpretation interp;
    const char* positive;
    const char* negative;
  };
  // REAL_LESS is left out because RegisteredTemplateWinsAndFirstRegistrationStays replaces its
  // template for the whole process, so a case for it here would depend on the order of the tests.
  // The negative text puts " \\not " in front of the relation sign and keeps the space already
  // there, hence the two spaces after a0.
  for (auto c : std::initializer_list<Case>{
         {Theory::EQUAL, "a0 = a1", "a0  \\not = a1"},
         {Theory::INT_LESS, "a0 < a1", "a0  \\not < a1"},
         {Theory::RAT_GREATER, "a0 > a1", "a0  \\not > a1"},
         {Theory::REAL_GREATEREQ, "a0 \\geq a1", "a0  \\not \\geq a1"},
         {Theory::INT_LESSEQ, "a0 \\leq a1", "a0  \\not \\leq a1"},
         {Theory::INT_DIVIDES, "a0 \\| a1", "a0  \\not \\| a1"},
         {Theory::RAT_DIVIDES, "", ""},
         {Theory::INT_IS_INT, "", ""},
         {Theory::REAL_IS_RAT, "", ""}}) {
    unsigned p = interpreting(c.interp);
    EXPECT_EQ(predTemplate(p, true), c.positive) << c.interp;
    // An interpretation without a template gives the empty text in both polarities; the negative
    // one is not wrapped into "\\neg ()".
    EXPECT_EQ(predTemplate(p, false), c.negative) << c.interp;
  }
}

TEST(TheoryLaTeX, BuiltInTemplatesOfFunctions)
{
  struct Case {
    Theory::Interpretation interp;
    const char* text;
  };
  // REAL_SUM is missing for the same reason as REAL_LESS above: another test registers a template
  // for it. An empty text stands for an interpreted function that has no built-in template.
  for (auto c : std::initializer_list<Case>{{Theory::INT_SUCCESSOR, "a0++"},
                                            {Theory::INT_UMINUS, "-a0"},
                                            {Theory::REAL_UMINUS, "-a0"},
                                            {Theory::RAT_SUM, "a0 + a1"},
                                            {Theory::INT_DIFFERENCE, "a0 - a1"},
                                            {Theory::REAL_PRODUCT, "a0 \\cdot a1"},
                                            {Theory::RAT_DIVIDE, "a0 / a1"},
                                            {Theory::INT_MODULO, ""},
                                            {Theory::INT_FLOOR, ""},
                                            {Theory::RAT_QUOTIENT_E, ""},
                                            {Theory::REAL_ROUND, ""},
                                            {Theory::INT_TO_REAL, ""}}) {
    unsigned f = interpreting(c.interp);
    EXPECT_EQ(funcTemplate(f), c.text) << c.interp;
    // Functions have no polarity.
    EXPECT_EQ(Theory::tryGetInterpretedLaTeXName(f, false, false), c.text) << c.interp;
  }
}

TEST(TheoryLaTeX, SymbolsWithoutTemplate)
{
  // Filled by the add calls, which require it; the names are used nowhere else in these tests, so
  // its value is not checked.
  bool added;
  unsigned f = env.signature->addFunction("latex_plain_f", 2, added);
  unsigned p = env.signature->addPredicate("latex_plain_p", 2, added);
  EXPECT_EQ(funcTemplate(f), "");
  EXPECT_EQ(predTemplate(p, true), "");
  EXPECT_EQ(predTemplate(p, false), "");
  // A numeral is a constant and not one of the operations with a template, so the lookup yields
  // the empty text and not the digits.
  EXPECT_EQ(funcTemplate(env.signature->addIntegerConstant(IntegerConstantType(12345))), "");
  // These numbers are passed in directly, without any symbol being added for them, and the lookup
  // has to answer them with the empty text too.
  for (unsigned special : {SpecialFunctors::SF_ITE, SpecialFunctors::SF_LET, SpecialFunctors::SF_FORMULA}) {
    EXPECT_EQ(funcTemplate(special), "");
  }
}

TEST(TheoryLaTeX, ArraySelectHasNoTemplate)
{
  // Making the array sort is what gives its store and select their interpretation numbers, so it
  // has to come before the scan below.
  unsigned array = env.sorts->addArraySort(Sorts::SORT_INTEGER, Sorts::SORT_RATIONAL);
  int found = 0;
  // Array operations are numbered from just after the fixed interpretations. The scan ends at the
  // first number that is no array operation, so it finds the pair only if there is no gap before
  // it.
  for (unsigned i = Theory::LAST_FIXED_INTERPRETATION + 1;
       Theory::isArrayOperation(static_cast<Theory::Interpretation>(i)); i++) {
    Theory::Interpretation interp = static_cast<Theory::Interpretation>(i);
    unsigned result = Theory::getArrayOperationSort(interp);
    // Store returns the array and select returns the element, here a rational. An array from
    // integers to this array sort would match as well, since its select returns this sort;
    // registering one in the same process would raise the count to 3.
    if (Theory::getArrayDomainSort(interp) == Sorts::SORT_INTEGER &&
        (result == array || result == Sorts::SORT_RATIONAL)) {
      EXPECT_EQ(funcTemplate(interpreting(interp)), "") << i;
      found++;
    }
  }
  // Guards against a scan that matches nothing and so checks nothing: one store and one select
  // must have been seen.
  EXPECT_EQ(found, 2);
}

TEST(TheoryLaTeX, RegisteredTemplateWinsAndFirstRegistrationStays)
{
  unsigned sum = interpreting(Theory::REAL_SUM);
  Theory::registerLaTeXFuncName(sum, "a0 \\oplus a1");
  // A second registration for the same symbol is dropped silently, so the text registered first is
  // still the one returned.
  Theory::registerLaTeXFuncName(sum, "ignored");
  EXPECT_EQ(funcTemplate(sum), "a0 \\oplus a1");

  bool added;
  unsigned g = env.signature->addFunction("latex_registered_g", 1, added);
  Theory::registerLaTeXFuncName(g, "g(a0)");
  Theory::registerLaTeXFuncName(g, "h(a0)");
  EXPECT_EQ(funcTemplate(g), "g(a0)");

  unsigned less = interpreting(Theory::REAL_LESS);
  // Only the positive polarity is registered. The negative one is then built from the registered
  // text by wrapping it in "\\neg (...)", and the built-in "\\not" form no longer shows.
  Theory::registerLaTeXPredName(less, true, "a0 \\prec a1");
  EXPECT_EQ(predTemplate(less, true), "a0 \\prec a1");
  EXPECT_EQ(predTemplate(less, false), "\\neg (a0 \\prec a1)");
}

TEST(TheoryLaTeX, PredicatePolarities)
{
  bool added;
  unsigned onlyPositive = env.signature->addPredicate("latex_pos", 1, added);
  Theory::registerLaTeXPredName(onlyPositive, true, "P(a0)");
  EXPECT_EQ(predTemplate(onlyPositive, true), "P(a0)");
  EXPECT_EQ(predTemplate(onlyPositive, false), "\\neg (P(a0))");

  // The derivation works the same way in the other direction: the missing positive text is the
  // negation of the registered negative one, with no attempt to simplify it.
  unsigned onlyNegative = env.signature->addPredicate("latex_neg", 1, added);
  Theory::registerLaTeXPredName(onlyNegative, false, "N(a0)");
  EXPECT_EQ(predTemplate(onlyNegative, false), "N(a0)");
  EXPECT_EQ(predTemplate(onlyNegative, true), "\\neg (N(a0))");

  unsigned both = env.signature->addPredicate("latex_both", 1, added);
  Theory::registerLaTeXPredName(both, true, "B(a0)");
  Theory::registerLaTeXPredName(both, false, "\\bar{B}(a0)");
  // First registration wins for each polarity separately, so the negative text registered in
  // between does not make room for a new positive one.
  Theory::registerLaTeXPredName(both, true, "ignored");
  EXPECT_EQ(predTemplate(both, true), "B(a0)");
  EXPECT_EQ(predTemplate(both, false), "\\bar{B}(a0)");
}

} // namespace
