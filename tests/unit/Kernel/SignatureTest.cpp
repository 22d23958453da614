// Signature: the initial content, adding and finding symbols by name and arity,
// the arity check, quoting and protected names, colours, lazy types, named
// variables, interpreting symbols, numerals and string constants, fresh and
// Skolem names, and distinct groups. Each test works on a fresh signature put
// in place of the global one (symbol records reach their signature through the
// environment), and the options it changes are restored afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Lib/Allocator.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/List.hpp"
#include "Lib/StringUtils.hpp"
#include "Shell/Options.hpp"

#include "Kernel/NumericConstants.hpp"
#include "Kernel/OperatorType.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Theory.hpp"

#include "tests/unit/TestProcess.hpp"

using namespace Kernel;
using Lib::env;

namespace {

class SignatureTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    _saved = env.signature;
    _arityCheck = env.options->arityCheck();
    _showFool = env.options->showFool();
    _bfnt = env.options->bfnt();
    _prefix = env.options->protectedPrefix();
    sig = new Signature();
    env.signature = sig;
  }

  void TearDown() override
  {
    env.signature = _saved;
    delete sig;
    env.options->setArityCheck(_arityCheck);
    env.options->setShowFool(_showFool);
    env.options->setBfnt(_bfnt);
    env.options->setProtectedPrefix(_prefix);
  }

  unsigned fn(const char* name, unsigned arity)
  {
    bool added;
    return sig->addFunction(name, arity, added);
  }

  unsigned pred(const char* name, unsigned arity)
  {
    bool added;
    return sig->addPredicate(name, arity, added);
  }

  /** The user-error message of @b action, or "" when it does not throw one. */
  template<typename F>
  static vstring userError(F action)
  {
    try {
      action();
    } catch (const Lib::UserErrorException& e) {
      return e.msg();
    }
    return "";
  }

  static std::vector<unsigned> groupsOf(const Signature::Symbol* sym)
  {
    std::vector<unsigned> res;
    for (Lib::List<unsigned>* l = sym->distinctGroups(); l; l = l->tail()) {
      res.push_back(l->head());
    }
    return res;
  }

  Signature* sig = nullptr;

private:
  Signature* _saved = nullptr;
  bool _arityCheck = false;
  bool _showFool = false;
  bool _bfnt = false;
  vstring _prefix;
};

TEST_F(SignatureTest, FreshSignatureHoldsEqualityBooleansAndBuiltInGroups)
{
  ASSERT_EQ(sig->functionCount(), 2u);
  ASSERT_EQ(sig->predicateCount(), 1u);

  for (unsigned f : {Signature::FOOL_FALSE, Signature::FOOL_TRUE}) {
    Signature::Symbol* sym = sig->functionSymbol(f);
    EXPECT_EQ(sym->arity(), 0u);
    ASSERT_TRUE(sym->type() && sym->type()->isFunctionType());
    EXPECT_EQ(static_cast<FunctionType*>(sym->type())->result(), unsigned(Sorts::SORT_BOOLEAN));
  }
  EXPECT_EQ(sig->functionSymbol(0)->name(), "$$false");
  EXPECT_EQ(sig->functionSymbol(1)->name(), "$$true");
  EXPECT_TRUE(sig->functionExists("$$false", 0));
  EXPECT_TRUE(sig->functionExists("$$true", 0));

  Signature::Symbol* eq = sig->predicateSymbol(0);
  EXPECT_EQ(eq->name(), "=");
  EXPECT_EQ(eq->arity(), 2u);
  EXPECT_TRUE(eq->interpreted());
  EXPECT_TRUE(eq->protectedSymbol());
  EXPECT_TRUE(eq->skip());
  EXPECT_EQ(eq->interpretation(), Theory::EQUAL);
  EXPECT_TRUE(sig->hasInterpretingSymbol(Theory::EQUAL));
  EXPECT_EQ(sig->getInterpretingSymbol(Theory::EQUAL), 0u);

  EXPECT_EQ(sig->distinctGroupCount(), 4u);
  for (unsigned g = 0; g <= Signature::LAST_BUILT_IN_DISTINCT_GROUP; g++) {
    EXPECT_EQ(sig->getDistinctGroupPremise(g), nullptr);
    EXPECT_EQ(sig->distinctGroupMembers(g).size(), 0u);
  }
  EXPECT_FALSE(sig->distinctGroupsChanged());
}

TEST_F(SignatureTest, BooleanConstantsPrintAsTptpUnlessShowFool)
{
  env.options->setShowFool(false);
  EXPECT_EQ(sig->functionName(0), "$false");
  EXPECT_EQ(sig->functionName(1), "$true");
  env.options->setShowFool(true);
  EXPECT_EQ(sig->functionName(0), "$$false");
  EXPECT_EQ(sig->functionName(1), "$$true");
}

TEST_F(SignatureTest, SameNameAndArityGiveSameNumber)
{
  bool added;
  unsigned p2 = sig->addFunction("p", 2, added);
  EXPECT_TRUE(added);
  EXPECT_EQ(sig->addFunction("p", 2, added), p2);
  EXPECT_FALSE(added);
  EXPECT_EQ(p2, 2u);

  // Without arity_check the same name may take another arity.
  unsigned p3 = sig->addFunction("p", 3, added);
  EXPECT_TRUE(added);
  EXPECT_NE(p3, p2);
  EXPECT_EQ(sig->functionArity(p3), 3u);

  // Predicates are a separate range.
  unsigned pp = sig->addPredicate("p", 2, added);
  EXPECT_TRUE(added);
  EXPECT_EQ(pp, 1u);
  EXPECT_EQ(sig->predicateArity(pp), 2u);
  EXPECT_TRUE(sig->predicateExists("p", 2));
  EXPECT_FALSE(sig->predicateExists("p", 3));
  EXPECT_EQ(sig->functionCount(), 4u);
  EXPECT_EQ(Signature::key("p", 2), "p_2");
}

TEST_F(SignatureTest, ArityCheckRefusesANameUsedTwice)
{
  struct Case {
    bool firstIsFunction;
    unsigned firstArity;
    bool secondIsFunction;
    unsigned secondArity;
    const char* message;
  };
  for (auto c : std::initializer_list<Case>{
         {true, 2, true, 3, "Symbol p is used both as a function of arity 3 and a function of arity 2"},
         {true, 1, false, 1, "Symbol p is used both as a predicate of arity 1 and a function of arity 1"},
         {false, 0, true, 2, "Symbol p is used both as a function of arity 2 and a predicate of arity 0"},
         {false, 2, false, 1, "Symbol p is used both as a predicate of arity 1 and a predicate of arity 2"}}) {
    TearDown();
    SetUp();
    env.options->setArityCheck(true);
    unsigned first = c.firstIsFunction ? fn("p", c.firstArity) : pred("p", c.firstArity);
    unsigned functions = sig->functionCount();
    unsigned predicates = sig->predicateCount();

    EXPECT_EQ(userError([&] { c.secondIsFunction ? fn("p", c.secondArity) : pred("p", c.secondArity); }),
              c.message);
    EXPECT_EQ(sig->functionCount(), functions) << c.message;
    EXPECT_EQ(sig->predicateCount(), predicates) << c.message;
    // The refused name is not recorded: asking again fails the same way.
    EXPECT_EQ(userError([&] { c.secondIsFunction ? fn("p", c.secondArity) : pred("p", c.secondArity); }),
              c.message);
    // The existing symbol is still found.
    EXPECT_EQ(c.firstIsFunction ? fn("p", c.firstArity) : pred("p", c.firstArity), first);
  }
}

TEST_F(SignatureTest, ArityCheckIgnoresNamesAddedWhileItWasOff)
{
  fn("q", 1);
  env.options->setArityCheck(true);
  EXPECT_EQ(userError([&] { fn("q", 2); }), "");
  // "$$false" and "$$true" were made before any check.
  EXPECT_EQ(userError([&] { fn("$$false", 1); }), "");
}

TEST_F(SignatureTest, QuotingOfNames)
{
  struct Case {
    const char* name;
    bool interpreted;
    unsigned arity;
    bool quoted;
  };
  for (auto c : std::initializer_list<Case>{{"p", false, 1, false},
                                            {"p_1", false, 1, false},
                                            {"aB9_", false, 0, false},
                                            {"", false, 0, false},
                                            {"$$false", false, 0, false},
                                            {"$$", false, 0, false},
                                            {"$$X", false, 0, false},
                                            {"$$a-b", false, 0, true},
                                            {"P", false, 1, true},
                                            {"1x", false, 0, true},
                                            {"_a", false, 0, true},
                                            {"a-b", false, 2, true},
                                            {"a\xc3\xa9", false, 0, true},
                                            {"$sum", false, 2, true},
                                            {"$sum", true, 2, false},
                                            {"$Sum", true, 2, false},
                                            {"$a+", true, 2, true},
                                            {"=", true, 2, false},
                                            {"=", false, 2, true},
                                            {"-1", true, 0, false},
                                            {"$distinct", false, 3, false}}) {
    EXPECT_EQ(Signature::symbolNeedsQuoting(c.name, c.interpreted, c.arity), c.quoted)
        << c.name << " interpreted " << c.interpreted << " arity " << c.arity;
  }

  EXPECT_FALSE(Signature::charNeedsQuoting('a', true));
  EXPECT_TRUE(Signature::charNeedsQuoting('A', true));
  EXPECT_FALSE(Signature::charNeedsQuoting('A', false));
  EXPECT_FALSE(Signature::charNeedsQuoting('7', false));
  EXPECT_TRUE(Signature::charNeedsQuoting('_', true));
  EXPECT_TRUE(Signature::charNeedsQuoting('-', false));
}

TEST_F(SignatureTest, QuotedNamesAreFoundUnderTheGivenText)
{
  unsigned x = fn("X", 0);
  EXPECT_EQ(sig->functionSymbol(x)->name(), "'X'");
  EXPECT_EQ(fn("X", 0), x);
  EXPECT_TRUE(sig->functionExists("X", 0));
  EXPECT_FALSE(sig->functionExists("'X'", 0));

  // The printed name is a valid TPTP quoted atom: a bare quote gets its
  // backslash, the escapes of the given text (a TPTP reader's as written)
  // stay as they are, and a backslash that escapes nothing is doubled.
  unsigned q = pred("it's", 1);
  EXPECT_EQ(sig->predicateSymbol(q)->name(), "'it\\'s'");
  EXPECT_EQ(sig->predicateName(q), "'it\\'s'");
  EXPECT_EQ(sig->predicateName(pred("as\\'written", 1)), "'as\\'written'");
  EXPECT_EQ(sig->predicateName(pred("a\\\\'b\\n", 1)), "'a\\\\\\'b\\\\n'");
}

TEST_F(SignatureTest, ProtectedNames)
{
  EXPECT_TRUE(Signature::isProtectedName("$distinct"));
  EXPECT_FALSE(Signature::isProtectedName("p"));
  EXPECT_FALSE(Signature::isProtectedName(""));

  env.options->setProtectedPrefix("keep_");
  EXPECT_TRUE(Signature::isProtectedName("keep_"));
  EXPECT_TRUE(Signature::isProtectedName("keep_me"));
  EXPECT_FALSE(Signature::isProtectedName("keep"));
  EXPECT_FALSE(Signature::isProtectedName("xkeep_"));
  EXPECT_TRUE(Signature::isProtectedName("$distinct"));

  EXPECT_TRUE(sig->functionSymbol(fn("keep_f", 1))->protectedSymbol());
  EXPECT_FALSE(sig->functionSymbol(fn("kee", 1))->protectedSymbol());
  EXPECT_TRUE(sig->predicateSymbol(pred("$distinct", 2))->protectedSymbol());
  // The test uses the name as given, not the quoted text.
  env.options->setProtectedPrefix("K");
  EXPECT_TRUE(sig->functionSymbol(fn("Kx", 0))->protectedSymbol());
}

TEST_F(SignatureTest, ASymbolTakesOneColour)
{
  for (Color second : {COLOR_RIGHT, COLOR_TRANSPARENT}) {
    Signature::Symbol* sym = sig->functionSymbol(fn(second == COLOR_RIGHT ? "f" : "g", 1));
    EXPECT_EQ(sym->color(), COLOR_TRANSPARENT);
    sym->addColor(COLOR_LEFT);
    sym->addColor(COLOR_LEFT);
    EXPECT_EQ(sym->color(), COLOR_LEFT);
    EXPECT_EQ(userError([&] { sym->addColor(second); }), "A symbol cannot have two colors");
    EXPECT_EQ(sym->color(), COLOR_LEFT);
  }
  // Transparent first does not fix the colour.
  Signature::Symbol* h = sig->functionSymbol(fn("h", 1));
  h->addColor(COLOR_TRANSPARENT);
  h->addColor(COLOR_RIGHT);
  EXPECT_EQ(h->color(), COLOR_RIGHT);
}

TEST_F(SignatureTest, TypesAreMadeOnFirstUse)
{
  Signature::Symbol* f = sig->functionSymbol(fn("f", 3));
  EXPECT_EQ(f->type(), nullptr);
  BaseType* t = f->fnType();
  ASSERT_TRUE(t->isFunctionType());
  EXPECT_EQ(t->toString(), "($i * $i * $i) > $i");
  EXPECT_EQ(f->fnType(), t);

  Signature::Symbol* p = sig->predicateSymbol(pred("p", 0));
  EXPECT_FALSE(p->predType()->isFunctionType());
  EXPECT_EQ(p->predType()->toString(), "$o");
  Signature::Symbol* q = sig->predicateSymbol(pred("q", 2));
  EXPECT_EQ(q->predType()->toString(), "($i * $i) > $o");

  // setType keeps a type given before; forceType replaces it.
  Signature::Symbol* c = sig->functionSymbol(fn("c", 0));
  c->setType(BaseType::makeType0(Sorts::SORT_INTEGER));
  EXPECT_EQ(c->fnType()->toString(), "$int");
  c->forceType(BaseType::makeType0(Sorts::SORT_RATIONAL));
  EXPECT_EQ(c->fnType()->toString(), "$rat");
  // An uninterpreted constant is no numeral whatever its sort.
  EXPECT_FALSE(c->rationalConstant());
}

TEST_F(SignatureTest, NamedVariables)
{
  bool added;
  unsigned x = sig->addVar("x1", added);
  EXPECT_TRUE(added);
  EXPECT_EQ(sig->addVar("x1", added), x);
  EXPECT_FALSE(added);
  unsigned y = sig->addVar("X", added);
  EXPECT_TRUE(added);
  EXPECT_EQ(y, x + 1);
  EXPECT_EQ(sig->varCount(), 2u);
  EXPECT_EQ(sig->varName(x), "x1");
  EXPECT_EQ(sig->varName(y), "'X'");
  for (const char* name : {"_x", "x-y"}) {
    EXPECT_EQ(Signature::VarSymbol(name).name(), vstring("'") + name + "'");
  }
}

TEST_F(SignatureTest, InterpretingSymbolsAreMadeOncePerInterpretation)
{
  EXPECT_FALSE(sig->hasInterpretingSymbol(Theory::INT_SUM));
  unsigned sum = sig->getInterpretingSymbol(Theory::INT_SUM);
  EXPECT_TRUE(sig->hasInterpretingSymbol(Theory::INT_SUM));
  Signature::Symbol* sym = sig->functionSymbol(sum);
  EXPECT_EQ(sym->name(), "$sum");
  EXPECT_EQ(sym->arity(), 2u);
  EXPECT_TRUE(sym->interpreted());
  EXPECT_TRUE(sym->protectedSymbol());
  EXPECT_EQ(sym->interpretation(), Theory::INT_SUM);
  EXPECT_EQ(sym->fnType()->toString(), "($int * $int) > $int");
  EXPECT_EQ(sig->getInterpretingSymbol(Theory::INT_SUM), sum);
  EXPECT_EQ(sig->addInterpretedFunction(Theory::INT_SUM, "$sum"), sum);
  // Its key differs from that of an ordinary symbol of the same name.
  EXPECT_FALSE(sig->functionExists("$sum", 2));

  EXPECT_EQ(userError([&] { sig->addInterpretedFunction(Theory::INT_SUM, "$plus"); }),
            "Interpreted function '$sum' has the same interpretation as '$plus' should have");

  unsigned less = sig->getInterpretingSymbol(Theory::INT_LESS);
  EXPECT_EQ(sig->predicateSymbol(less)->name(), "$less");
  EXPECT_EQ(sig->predicateSymbol(less)->predType()->toString(), "($int * $int) > $o");
  EXPECT_EQ(userError([&] { sig->addInterpretedPredicate(Theory::INT_LESS, "$lt"); }),
            "Interpreted predicate '$less' has the same interpretation as '$lt' should have");
  EXPECT_EQ(userError([&] { sig->addInterpretedPredicate(Theory::EQUAL, "==="); }),
            "Interpreted predicate '=' has the same interpretation as '===' should have");
}

TEST_F(SignatureTest, StandardNameTakesTheFirstFreeSuffix)
{
  fn("$sum", 2);
  EXPECT_EQ(sig->functionSymbol(sig->getInterpretingSymbol(Theory::INT_SUM))->name(), "$sum0");
  fn("$sum0", 2);
  EXPECT_EQ(sig->functionSymbol(sig->getInterpretingSymbol(Theory::RAT_SUM))->name(), "$sum1");
  // Only ordinary symbols take a name: an interpreting one is keyed by its
  // interpretation, so "$sum1" is still free for the next sort.
  EXPECT_EQ(sig->functionSymbol(sig->getInterpretingSymbol(Theory::REAL_SUM))->name(), "$sum1");
  // Another arity does not clash.
  fn("$uminus", 2);
  EXPECT_EQ(sig->functionSymbol(sig->getInterpretingSymbol(Theory::INT_UMINUS))->name(), "$uminus");
}

TEST_F(SignatureTest, EveryInterpretationHasANamedSymbol)
{
  struct Case {
    Theory::Interpretation interp;
    const char* name;
  };
  for (auto c : std::initializer_list<Case>{{Theory::INT_DIVIDES, "$$divides"},
                                            {Theory::INT_MODULO, "$$modulo"},
                                            {Theory::INT_QUOTIENT_E, "$quotient_e"},
                                            {Theory::RAT_QUOTIENT, "$quotient"},
                                            {Theory::REAL_REMAINDER_F, "$remainder_f"},
                                            {Theory::RAT_FLOOR, "$floor"},
                                            {Theory::INT_ROUND, "$round"},
                                            {Theory::REAL_IS_REAL, "$is_real"},
                                            {Theory::INT_SUCCESSOR, "$successor"},
                                            {Theory::INT_TO_REAL, "$to_real"},
                                            {Theory::REAL_TO_REAL, "$to_real"},
                                            {Theory::RAT_TO_INT, "$to_int"}}) {
    unsigned n = sig->getInterpretingSymbol(c.interp);
    Signature::Symbol* sym =
        Theory::isFunction(c.interp) ? sig->functionSymbol(n) : sig->predicateSymbol(n);
    EXPECT_EQ(sym->name(), c.name) << c.interp;
    EXPECT_EQ(sym->interpretation(), c.interp);
    EXPECT_EQ(sym->arity(), Theory::getArity(c.interp));
  }
  // Interpreting symbols are keyed by interpretation, so two conversions
  // both named "$to_real" leave the ordinary name free.
  EXPECT_FALSE(sig->functionExists("$to_real", 1));
}

TEST_F(SignatureTest, ArrayOperationsAreNamedSelectAndStore)
{
  unsigned array = env.sorts->addArraySort(Sorts::SORT_INDIVIDUAL, Sorts::SORT_INTEGER);
  unsigned store = 0;
  unsigned select = 0;
  for (unsigned i = Theory::LAST_FIXED_INTERPRETATION + 1; !store || !select; i++) {
    Theory::Interpretation interp = static_cast<Theory::Interpretation>(i);
    ASSERT_TRUE(Theory::isArrayOperation(interp));
    if (Theory::getArity(interp) == 3 && Theory::getArrayOperationSort(interp) == array) {
      store = i;
    } else if (Theory::getArity(interp) == 2 && Theory::getArrayDomainSort(interp) == Sorts::SORT_INDIVIDUAL &&
               Theory::getArrayOperationSort(interp) == Sorts::SORT_INTEGER) {
      select = i;
    }
  }
  Signature::Symbol* st = sig->functionSymbol(sig->getInterpretingSymbol(static_cast<Theory::Interpretation>(store)));
  EXPECT_EQ(st->name(), "$store");
  EXPECT_EQ(st->arity(), 3u);
  BaseType* expected = Theory::getArrayOperationType(static_cast<Theory::Interpretation>(store));
  EXPECT_TRUE(*st->fnType() == *expected);
  delete expected;
  Signature::Symbol* se = sig->functionSymbol(sig->getInterpretingSymbol(static_cast<Theory::Interpretation>(select)));
  EXPECT_EQ(se->name(), "$select");
  EXPECT_EQ(se->arity(), 2u);
  EXPECT_EQ(static_cast<FunctionType*>(se->fnType())->result(), unsigned(Sorts::SORT_INTEGER));
}

TEST_F(SignatureTest, StringConstants)
{
  unsigned abc = sig->addStringConstant("abc");
  EXPECT_EQ(sig->addStringConstant("abc"), abc);
  Signature::Symbol* sym = sig->functionSymbol(abc);
  EXPECT_EQ(sym->name(), "\"abc\"");
  EXPECT_EQ(sym->arity(), 0u);
  EXPECT_FALSE(sym->interpreted());
  EXPECT_EQ(sym->type(), nullptr);
  EXPECT_EQ(groupsOf(sym), std::vector<unsigned>{Signature::STRING_DISTINCT_GROUP});
  EXPECT_EQ(sig->distinctGroupMembers(Signature::STRING_DISTINCT_GROUP).size(), 1u);
  EXPECT_EQ(sig->stringConstantCount(), 1u);
  EXPECT_TRUE(sig->distinctGroupsChanged());
  // A string constant needs no single quotes, whatever it holds.
  EXPECT_EQ(sig->functionSymbol(sig->addStringConstant("A b"))->name(), "\"A b\"");
  // The key of a string constant is not that of a constant of that name.
  EXPECT_FALSE(sig->functionExists("abc", 0));
  EXPECT_NE(fn("abc", 0), abc);
}

TEST_F(SignatureTest, NumeralsOfBothKindsShareTheirKey)
{
  // Uninterpreted first: the typed numeral of the same value is that constant.
  unsigned u = sig->addIntegerConstant("7", true);
  EXPECT_EQ(sig->addIntegerConstant("007", true), u);
  EXPECT_EQ(sig->addIntegerConstant("7", false), u);
  EXPECT_EQ(sig->addIntegerConstant(IntegerConstantType(7)), u);
  Signature::Symbol* us = sig->functionSymbol(u);
  EXPECT_EQ(us->name(), "7");
  EXPECT_FALSE(us->interpreted());
  EXPECT_FALSE(us->protectedSymbol());
  EXPECT_EQ(us->type(), nullptr);
  EXPECT_EQ(groupsOf(us), (std::vector<unsigned>{Signature::STRING_DISTINCT_GROUP, Signature::INTEGER_DISTINCT_GROUP}));
  EXPECT_EQ(sig->integerConstantCount(), 0u);

  // Interpreted first: the untyped reading is the numeral.
  unsigned n = sig->addIntegerConstant("-8", false);
  EXPECT_EQ(sig->addIntegerConstant("-8", true), n);
  Signature::Symbol* ns = sig->functionSymbol(n);
  EXPECT_EQ(ns->name(), "-8");
  EXPECT_TRUE(ns->interpreted());
  EXPECT_TRUE(ns->protectedSymbol());
  EXPECT_TRUE(ns->integerConstant());
  EXPECT_FALSE(ns->rationalConstant());
  EXPECT_EQ(ns->integerValue().toInner(), -8);
  EXPECT_EQ(ns->fnType()->toString(), "$int");
  EXPECT_EQ(groupsOf(ns), (std::vector<unsigned>{Signature::STRING_DISTINCT_GROUP, Signature::INTEGER_DISTINCT_GROUP}));
  EXPECT_EQ(sig->integerConstantCount(), 1u);
  EXPECT_FALSE(us->integerConstant());
}

TEST_F(SignatureTest, RationalAndRealNumerals)
{
  unsigned q = sig->addRationalConstant("4", "-6", false);
  Signature::Symbol* qs = sig->functionSymbol(q);
  EXPECT_EQ(qs->name(), "-2/3");
  EXPECT_TRUE(qs->rationalConstant());
  EXPECT_EQ(qs->rationalValue(), RationalConstantType(-2, 3));
  EXPECT_EQ(qs->fnType()->toString(), "$rat");
  EXPECT_EQ(qs->distinctGroups(), nullptr);
  EXPECT_EQ(sig->addRationalConstant(RationalConstantType(2, -3)), q);
  EXPECT_EQ(sig->rationalConstantCount(), 1u);

  unsigned r = sig->addRealConstant("0.25", false);
  Signature::Symbol* rs = sig->functionSymbol(r);
  EXPECT_EQ(rs->name(), "0.25");
  EXPECT_TRUE(rs->realConstant());
  EXPECT_EQ(rs->realValue(), RealConstantType(1, 4));
  EXPECT_EQ(rs->fnType()->toString(), "$real");
  EXPECT_EQ(rs->distinctGroups(), nullptr);
  EXPECT_EQ(sig->realConstantCount(), 1u);

  // Uninterpreted: key by the rational text, name by the nice text.
  unsigned ur = sig->addRealConstant("1.5", true);
  EXPECT_EQ(sig->functionSymbol(ur)->name(), "1.5");
  EXPECT_FALSE(sig->functionSymbol(ur)->interpreted());
  EXPECT_EQ(sig->addRealConstant(RealConstantType(3, 2)), ur);
  EXPECT_EQ(groupsOf(sig->functionSymbol(ur)),
            (std::vector<unsigned>{Signature::REAL_DISTINCT_GROUP, Signature::STRING_DISTINCT_GROUP}));
  unsigned uq = sig->addRationalConstant("1", "3", true);
  EXPECT_EQ(groupsOf(sig->functionSymbol(uq)),
            (std::vector<unsigned>{Signature::RATIONAL_DISTINCT_GROUP, Signature::STRING_DISTINCT_GROUP}));
  EXPECT_EQ(sig->realConstantCount(), 1u);
  EXPECT_EQ(sig->rationalConstantCount(), 1u);
}

TEST_F(SignatureTest, NumeralsOfSortIndividualBeyondTheNumeralTypesAreOneConstantPerValue)
{
  struct Kind {
    std::function<unsigned(const char*)> add;
    unsigned group;
    // Texts of one value, then a text of another value.
    std::vector<std::vector<const char*>> values;
    std::vector<const char*> canonical;
  };
  auto integer = [this](const char* t) { return sig->addIntegerConstant(t, true); };
  auto rational = [this](const char* t) {
    vstring text(t);
    size_t slash = text.find('/');
    return sig->addRationalConstant(text.substr(0, slash), text.substr(slash + 1), true);
  };
  auto real = [this](const char* t) { return sig->addRealConstant(t, true); };
  for (const Kind& k : std::initializer_list<Kind>{
         {integer, Signature::INTEGER_DISTINCT_GROUP,
          {{"2147483648", "+2147483648", "0002147483648"}, {"-2147483649", "-0002147483649"}, {"2147483649"},
           {"123456789012345678901234567890"}},
          {"2147483648", "-2147483649", "2147483649", "123456789012345678901234567890"}},
         {rational, Signature::RATIONAL_DISTINCT_GROUP,
          {{"123456789012345678901/3", "246913578024691357802/6", "+123456789012345678901/3"},
           {"-123456789012345678901/3"}, {"1/123456789012345678901", "2/246913578024691357802"}},
          {"123456789012345678901/3", "-123456789012345678901/3", "1/123456789012345678901"}},
         {real, Signature::REAL_DISTINCT_GROUP,
          {{"1.50000000000000000000001", "15.0000000000000000000001e-1", "0.150000000000000000000001E+1"},
           {"1.00000000000000001e8", "100000000.000000001"}, {"1e-40", "0.1e-39", "100e-42"}, {"-1e-40"},
           {"1e99999999999999999999", "10e99999999999999999998", "0.01e100000000000000000001"},
           {"2147483648.0", "2.147483648e9"}},
          {"1.50000000000000000000001e0", "1.00000000000000001e8", "1e-40", "-1e-40", "1e99999999999999999999",
           "2.147483648e9"}}}) {
    std::vector<unsigned> numerals;
    for (size_t v = 0; v < k.values.size(); v++) {
      unsigned n = k.add(k.values[v][0]);
      for (const char* same : k.values[v]) {
        EXPECT_EQ(k.add(same), n) << same << " is " << k.values[v][0];
      }
      for (unsigned other : numerals) {
        EXPECT_NE(n, other) << k.values[v][0];
      }
      numerals.push_back(n);
      Signature::Symbol* sym = sig->functionSymbol(n);
      EXPECT_EQ(sym->name(), k.canonical[v]);
      EXPECT_TRUE(sym->defaultSortNumeral()) << sym->name();
      EXPECT_FALSE(sym->interpreted()) << sym->name();
      EXPECT_EQ(sym->fnType()->toString(), "$i") << sym->name();
      EXPECT_EQ(sig->defaultSortNumeralObject(n), "\"" + vstring(k.canonical[v]) + "\"");
      std::vector<unsigned> groups = groupsOf(sym);
      EXPECT_EQ(groups.size(), 2u) << sym->name();
      EXPECT_NE(std::find(groups.begin(), groups.end(), Signature::STRING_DISTINCT_GROUP), groups.end());
      EXPECT_NE(std::find(groups.begin(), groups.end(), k.group), groups.end());
    }
  }
  EXPECT_EQ(sig->integerConstantCount() + sig->rationalConstantCount() + sig->realConstantCount(), 0u);
}

TEST_F(SignatureTest, NumeralsWhoseExactValueFitsAreTheOrdinaryNumeral)
{
  struct Case { const char* numerator; const char* denominator; const char* same; };
  for (bool typed : {false, true}) {
    for (auto c : std::initializer_list<Case>{{"4294967296", "8589934592", "1/2"},
                                              {"123456789012345678901", "123456789012345678901", "1/1"},
                                              {"-4294967296", "2", "-2147483648/1"},
                                              {"0", "123456789012345678901", "0/1"}}) {
      vstring same(c.same);
      size_t slash = same.find('/');
      unsigned n = sig->addRationalConstant(same.substr(0, slash), same.substr(slash + 1), !typed);
      EXPECT_EQ(sig->addRationalConstant(c.numerator, c.denominator, !typed), n) << c.numerator << "/" << c.denominator;
    }
    for (auto c : std::initializer_list<Case>{{"1.50000000000000000000000", "", "1.5"},
                                              {"0.000000000931322574615478515625", "", "9.31322574615478515625e-10"},
                                              {"-21474836480000000000e-10", "", "-2147483648.0"}}) {
      EXPECT_EQ(sig->addRealConstant(c.numerator, !typed), sig->addRealConstant(c.same, !typed)) << c.numerator;
    }
    TearDown();
    SetUp();
  }
}

TEST_F(SignatureTest, UnreadableNumeralAddsNothing)
{
  unsigned functions = sig->functionCount();
  EXPECT_THROW(sig->addIntegerConstant("abc", false), ArithmeticException);
  EXPECT_THROW(sig->addIntegerConstant("2147483648", false), ArithmeticException);
  EXPECT_THROW(sig->addRationalConstant("1", "0", false), ArithmeticException);
  EXPECT_THROW(sig->addRationalConstant("1", "0", true), ArithmeticException);
  EXPECT_THROW(sig->addRationalConstant("12345678901234567890", "3", false), ArithmeticException);
  EXPECT_THROW(sig->addRealConstant("1.5e-30", false), ArithmeticException);
  EXPECT_THROW(sig->addRealConstant("abc", true), ArithmeticException);
  EXPECT_EQ(sig->functionCount(), functions);
  EXPECT_FALSE(sig->distinctGroupsChanged());
}

TEST_F(SignatureTest, DistinctGroupRecordsAtMostSixMembersUnlessEveryGroupIsExpanded)
{
  using Mode = Shell::Options::Mode;
  struct Case {
    bool bfnt;
    Mode mode;
    bool whole;
  };
  Mode oldMode = env.options->mode();
  for (const Case& c : std::initializer_list<Case>{{false, Mode::TOLMARA, false},
                                                   {true, Mode::TOLMARA, true},
                                                   {false, Mode::GROUNDING, true},
                                                   {false, Mode::CLAUSIFY, false},
                                                   {false, Mode::CASC, false}}) {
    TearDown();
    SetUp();
    env.options->setBfnt(c.bfnt);
    env.options->setMode(c.mode);
    std::vector<unsigned> numerals;
    for (int i = 0; i < 7; i++) {
      numerals.push_back(sig->addIntegerConstant(IntegerConstantType(i)));
    }
    env.options->setMode(oldMode);
    const Lib::Stack<unsigned>& members = sig->distinctGroupMembers(Signature::INTEGER_DISTINCT_GROUP);
    ASSERT_EQ(members.size(), c.whole ? 7u : 6u);
    for (size_t i = 0; i < members.size(); i++) {
      EXPECT_EQ(members[i], numerals[i]);
    }
    // Every constant knows its group, also the one the stack left out.
    for (unsigned n : numerals) {
      EXPECT_EQ(groupsOf(sig->functionSymbol(n)).back(), Signature::INTEGER_DISTINCT_GROUP);
    }
  }
}

TEST_F(SignatureTest, NewDistinctGroups)
{
  Lib::Stack<unsigned> dummy;
  Unit* premise = reinterpret_cast<Unit*>(&dummy);
  unsigned g = sig->createDistinctGroup(premise);
  EXPECT_EQ(g, 4u);
  EXPECT_EQ(sig->getDistinctGroupPremise(g), premise);
  EXPECT_EQ(sig->createDistinctGroup(nullptr), 5u);
  EXPECT_FALSE(sig->distinctGroupsChanged());

  unsigned a = fn("a", 0);
  unsigned b = fn("b", 0);
  sig->addToDistinctGroup(a, g);
  EXPECT_TRUE(sig->distinctGroupsChanged());
  sig->resetDistinctGroupsChanged();
  // The record's own operation reaches the global signature.
  sig->functionSymbol(b)->addToDistinctGroup(g, b);
  sig->functionSymbol(b)->addToDistinctGroup(5, b);
  EXPECT_TRUE(sig->distinctGroupsChanged());
  EXPECT_EQ(groupsOf(sig->functionSymbol(b)), (std::vector<unsigned>{5, g}));
  const Lib::Stack<unsigned>& members = sig->distinctGroupMembers(g);
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0], a);
  EXPECT_EQ(members[1], b);
}

// Skolem functions register their LaTeX names with the theory under their
// numbers in this test's signature, which the global one gives other symbols:
// the tests that make them run in a process of their own, and the names are
// numbered from the first Skolem function of that process.
TEST_F(SignatureTest, FreshNamesShareOneCounter)
{
  RUN_IN_A_FRESH_PROCESS();
  unsigned p0 = sig->addNamePredicate(2);
  unsigned p1 = sig->addNamePredicate(2);
  EXPECT_EQ(sig->predicateSymbol(p0)->name(), "sP0");
  EXPECT_EQ(sig->predicateSymbol(p1)->name(), "sP1");
  for (unsigned p : {p0, p1}) {
    EXPECT_TRUE(sig->predicateSymbol(p)->introduced());
    EXPECT_TRUE(sig->predicateSymbol(p)->skip());
    EXPECT_EQ(sig->predicateArity(p), 2u);
  }

  unsigned c = sig->addFreshFunction(0, "c", "x");
  EXPECT_EQ(sig->functionSymbol(c)->name(), "c2_x");
  EXPECT_TRUE(sig->functionSymbol(c)->introduced());
  EXPECT_TRUE(sig->functionSymbol(c)->skip());

  unsigned k3 = sig->addSkolemFunction(2);
  EXPECT_EQ(sig->functionSymbol(k3)->name(), "sK3");
  EXPECT_EQ(Theory::tryGetInterpretedLaTeXName(k3, false, true), "\\sigma_{0}(a0)");
  unsigned k4 = sig->addSkolemFunction(0, "y");
  EXPECT_EQ(sig->functionSymbol(k4)->name(), "sK4_y");
  EXPECT_EQ(Theory::tryGetInterpretedLaTeXName(k4, false, true), "\\sigma_{1}(a0)");
  EXPECT_TRUE(sig->functionSymbol(k4)->introduced());
}

TEST_F(SignatureTest, FreshNamesPassOverTakenNames)
{
  fn("f0", 1);
  unsigned f = sig->addFreshFunction(1, "f");
  EXPECT_EQ(sig->functionSymbol(f)->name(), "f1");
  unsigned g = sig->addFreshFunction(2, "f");
  EXPECT_EQ(sig->functionSymbol(g)->name(), "f2");
  unsigned h = sig->addFreshFunction(1, "f");
  EXPECT_EQ(sig->functionSymbol(h)->name(), "f3");
  EXPECT_FALSE(sig->functionSymbol(fn("f0", 1))->introduced());
}

TEST_F(SignatureTest, FreshNamesPassOverNamesOfOtherAritiesAndKindsWithoutArityCheck)
{
  RUN_IN_A_FRESH_PROCESS();
  env.options->setArityCheck(false);
  fn("sK0", 2);
  pred("iG2", 0);
  fn("sP3", 0);
  unsigned k = sig->addSkolemFunction(1);
  EXPECT_EQ(sig->functionSymbol(k)->name(), "sK1");
  unsigned c = sig->addFreshFunction(0, "iG");
  EXPECT_EQ(sig->functionSymbol(c)->name(), "iG3");
  unsigned p = sig->addNamePredicate(1);
  EXPECT_EQ(sig->predicateSymbol(p)->name(), "sP4");
  // The generated names are taken in turn, also for the other kind.
  unsigned q = sig->addFreshPredicate(1, "sK");
  EXPECT_EQ(sig->predicateSymbol(q)->name(), "sK5");
}

TEST_F(SignatureTest, NumberedNamesAreAPrefixAndADecimalNumberInTheRange)
{
  fn("nn5", 1);
  pred("nn_x12", 0);
  fn("nn07", 0);
  pred("nn3a", 2);
  fn("nn", 0);
  fn("nn4294967295", 0);
  pred("nn99999999999", 0);
  fn("nn1_2", 0);
  struct Case {
    const char* prefix;
    unsigned from;
    unsigned to;
    bool taken;
    const char* freePrefix;
  } cases[] = {
      {"nn", 1, 9, true, "nn2_"},
      {"nn", 6, 9, false, "nn"},
      {"nn", 7, 7, false, "nn"}, // 07 is no decimal number
      {"nn", 0, 0, false, "nn"},
      {"nn", 4294967295u, 4294967295u, true, "nn1_"},
      {"nn", 10, 4294967294u, false, "nn"},
      {"nn_x", 12, 12, true, "nn_x1_"},
      {"nn_x", 0, 11, false, "nn_x"},
      {"nn1_", 0, 4294967295u, true, "nn1_1_"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sig->hasNumberedName(c.prefix, c.from, c.to), c.taken) << c.prefix << " " << c.from << " " << c.to;
    EXPECT_EQ(sig->freeNumberingPrefix(c.prefix, c.from, c.to), c.freePrefix) << c.prefix << " " << c.from;
  }
  // A fresh numbering constant passes over a name of which some symbol's is a numbered one.
  pred("sq0_4", 3);
  unsigned q = sig->addFreshNumberingConstant("sq");
  EXPECT_EQ(sig->functionName(q), "sq1");
  EXPECT_TRUE(sig->functionSymbol(q)->introduced());
}

TEST_F(SignatureTest, LetSymbolsAreFoundByNoLookupAndGiveWayToLaterInputNames)
{
  fn("lt_f", 2);
  // A name in use at any arity is passed over.
  unsigned f = sig->addLetSymbol(false, "lt_f", 1);
  EXPECT_EQ(sig->functionSymbol(f)->name(), "lt_f0");
  unsigned p = sig->addLetSymbol(true, "lt_p", 0);
  EXPECT_EQ(sig->predicateSymbol(p)->name(), "lt_p");
  EXPECT_FALSE(sig->functionExists("lt_f0", 1));
  EXPECT_FALSE(sig->predicateExists("lt_p", 0));
  // The input's own symbols of those names, read later, are other symbols, and
  // the let symbols give up their names to them.
  unsigned g = fn("lt_f0", 1);
  EXPECT_NE(g, f);
  EXPECT_EQ(sig->functionSymbol(f)->name(), "lt_f00");
  unsigned q = pred("lt_p", 1);
  EXPECT_EQ(sig->predicateSymbol(q)->name(), "lt_p");
  EXPECT_EQ(sig->predicateSymbol(p)->name(), "lt_p0");
  // Fresh names pass over the let symbols' names too.
  sig->addLetSymbol(false, "lt_c0", 0);
  unsigned c = sig->addFreshFunction(0, "lt_c");
  EXPECT_EQ(sig->functionSymbol(c)->name(), "lt_c1");
}

TEST_F(SignatureTest, LetSymbolNamesAreTheFirstFreeVariantsAlsoWhenTheSearchResumes)
{
  // Each step gives a symbol a name: an input symbol (which renames a let
  // symbol of that name) or a let symbol. Every let name must be what a search
  // from the start finds among the names taken so far.
  struct Step { bool let; const char* name; };
  const Step steps[] = {
    {true, "lv"}, {true, "lv"}, {false, "lv1"}, {true, "lv"}, {true, "lv"}, {false, "lv4"}, {false, "lv6"},
    {true, "lv"}, {true, "lv"}, {true, "lv"}, {false, "lv"}, {true, "lv1"}, {true, "lv1"}, {false, "lv12"},
    {true, "lv1"}, {true, "lv"}, {false, "lv10"}, {true, "lv"}, {false, "lv9"}, {true, "lv"}, {true, "lv"},
  };
  std::set<std::string> taken;
  auto firstFree = [&taken](const std::string& name) {
    std::string res = name;
    for (unsigned i = 0; taken.count(res); i++) {
      res = name + std::to_string(i);
    }
    return res;
  };
  std::map<std::string, unsigned> letOf;
  for (const Step& st : steps) {
    if (st.let) {
      std::string expected = firstFree(st.name);
      unsigned f = sig->addLetSymbol(false, st.name, 0);
      EXPECT_EQ(sig->functionSymbol(f)->name().c_str(), expected) << "let " << st.name;
      taken.insert(expected);
      letOf[expected] = f;
    } else {
      auto it = letOf.find(st.name);
      bool renames = it != letOf.end() && sig->functionSymbol(it->second)->name() == vstring(st.name);
      std::string expected = renames ? firstFree(st.name) : "";
      taken.insert(st.name);
      fn(st.name, 0);
      if (renames) {
        EXPECT_EQ(sig->functionSymbol(it->second)->name().c_str(), expected) << "renamed " << st.name;
        taken.insert(expected);
        letOf[expected] = it->second;
      }
    }
  }
}

// A reader's fresh symbols, made before the input is all read: an input
// symbol of the same printed name read later, of any kind and arity, is a
// symbol of its own under that name, and the fresh one takes another; under
// the arity check too, which fresh names do not bind.
TEST_F(SignatureTest, FreshSymbolsMadeWhileReadingGiveTheirNamesToLaterInputSymbols)
{
  RUN_IN_A_FRESH_PROCESS();
  env.options->setArityCheck(true);
  struct Maker {
    const char* what;
    bool predicate;
    std::function<unsigned()> make;
  };
  const Maker makers[] = {
    {"a naming predicate", true, [&] { return sig->addNamePredicateWhileReading(1); }},
    {"a Skolem function", false, [&] { return sig->addSkolemFunctionWhileReading(1); }},
    {"a fresh predicate with a suffix", true, [&] { return sig->addFreshPredicateWhileReading(0, "sP", "frl"); }},
  };
  struct Later {
    bool predicate;
    unsigned arity;
  };
  for (const Maker& m : makers) {
    for (Later later : {Later{m.predicate, m.predicate ? 0u : 1u}, Later{!m.predicate, 2}}) {
      unsigned fresh = m.make();
      Signature::Symbol* sym = m.predicate ? sig->predicateSymbol(fresh) : sig->functionSymbol(fresh);
      vstring name = sym->name();
      EXPECT_TRUE(sym->introduced()) << m.what;
      EXPECT_TRUE(sym->skip()) << m.what;
      unsigned arity = sym->arity();
      EXPECT_FALSE(m.predicate ? sig->predicateExists(name, arity) : sig->functionExists(name, arity)) << m.what;

      bool added;
      unsigned input = later.predicate ? sig->addPredicate(name, later.arity, added)
                                       : sig->addFunction(name, later.arity, added);
      EXPECT_TRUE(added) << m.what << " " << name;
      Signature::Symbol* own = later.predicate ? sig->predicateSymbol(input) : sig->functionSymbol(input);
      EXPECT_NE(own, sym) << m.what;
      EXPECT_EQ(own->name(), name) << m.what;
      EXPECT_FALSE(own->introduced()) << m.what;
      EXPECT_NE(sym->name(), name) << m.what;
      EXPECT_EQ(later.predicate ? sig->addPredicate(name, later.arity, added) : sig->addFunction(name, later.arity, added),
                input)
          << m.what;
      // The fresh symbol's new name is no other symbol's.
      EXPECT_FALSE(sig->functionExists(sym->name(), arity) || sig->predicateExists(sym->name(), arity)) << m.what;
      unsigned next = m.make();
      Signature::Symbol* nextSym = m.predicate ? sig->predicateSymbol(next) : sig->functionSymbol(next);
      EXPECT_NE(nextSym->name(), sym->name()) << m.what;
      EXPECT_NE(nextSym->name(), name) << m.what;
    }
  }
}

// A name the input wrote in single quotes, given with them: another name than
// its text unquoted, whatever that text means, and printed as written.
TEST_F(SignatureTest, QuotedInputNamesAreNamesOfTheirOwn)
{
  bool added;
  for (const char* quoted : {"'$$true'", "'$$false'"}) {
    unsigned f = sig->addFunction(quoted, 0, added, true);
    EXPECT_TRUE(added) << quoted;
    EXPECT_GT(f, Signature::FOOL_TRUE) << quoted;
    EXPECT_EQ(sig->functionName(static_cast<int>(f)), quoted);
    EXPECT_EQ(sig->addFunction(quoted, 0, added, true), f) << quoted;
  }
  unsigned d = sig->addPredicate("'$distinct'", 2, added, true);
  EXPECT_EQ(sig->predicateName(static_cast<int>(d)), "'$distinct'");
  EXPECT_FALSE(sig->predicateSymbol(d)->protectedSymbol());
  EXPECT_FALSE(sig->predicateExists("$distinct", 2));
  unsigned w = fn("$$qw", 0);
  unsigned qw = sig->addFunction("'$$qw'", 0, added, true);
  EXPECT_NE(w, qw);
  EXPECT_EQ(sig->functionName(static_cast<int>(w)), "$$qw");
  EXPECT_EQ(sig->functionName(static_cast<int>(qw)), "'$$qw'");
  // The protected prefix applies to the text between the quotes.
  env.options->setProtectedPrefix("K");
  EXPECT_TRUE(sig->functionSymbol(sig->addFunction("'Kq'", 0, added, true))->protectedSymbol());
  // A quoted $let symbol's variants keep the quotes around the whole name.
  unsigned let = sig->addLetSymbol(false, "'F q'", 0, true);
  EXPECT_EQ(sig->functionName(static_cast<int>(let)), "'F q'");
  unsigned global = sig->addFunction("'F q'", 0, added, true);
  EXPECT_NE(global, let);
  EXPECT_EQ(sig->functionName(static_cast<int>(global)), "'F q'");
  EXPECT_EQ(sig->functionName(static_cast<int>(let)), "'F q0'");
}

// A quoted name or distinct object TPTP can write prints as written; one with
// a byte TPTP text cannot hold prints with it as \xHH, and with a number when
// another name prints so, whichever is read first: the names the input wrote
// keep their texts, and no two symbols print alike.
TEST_F(SignatureTest, NamesTptpCannotWriteAreEncodedAsATextNoOtherNameHas)
{
  bool added;
  auto quotedFn = [&](const char* name, unsigned arity = 0) {
    return sig->functionName(static_cast<int>(sig->addFunction(name, arity, added, true)));
  };
  // Printable text as it is, whatever escape it looks like.
  EXPECT_EQ(quotedFn("'x\\\\x41'"), "'x\\\\x41'");
  EXPECT_EQ(quotedFn("'e\\\\x0a'"), "'e\\\\x0a'");
  // The byte first, then the text of its escape: the byte gives the text up.
  unsigned lf = sig->addFunction("'a\nb'", 0, added, true);
  EXPECT_EQ(sig->functionName(static_cast<int>(lf)), "'a\\\\x0ab'");
  unsigned written = sig->addFunction("'a\\\\x0ab'", 0, added, true);
  EXPECT_TRUE(added);
  EXPECT_NE(written, lf);
  EXPECT_EQ(sig->functionName(static_cast<int>(written)), "'a\\\\x0ab'");
  EXPECT_EQ(sig->functionName(static_cast<int>(lf)), "'a\\\\x0ab0'");
  // Both are still found by their own texts.
  EXPECT_EQ(sig->addFunction("'a\nb'", 0, added, true), lf);
  EXPECT_EQ(sig->addFunction("'a\\\\x0ab'", 0, added, true), written);
  // The text first: the byte takes the first free number (0 is a name now).
  quotedFn("'e\\\\x0a0'");
  EXPECT_EQ(quotedFn("'e\n'"), "'e\\\\x0a1'");
  // Another arity or kind of an encoded name is a symbol of its own.
  EXPECT_EQ(quotedFn("'a\nb'", 1), "'a\\\\x0ab1'");
  EXPECT_EQ(sig->predicateName(static_cast<int>(sig->addPredicate("'a\nb'", 1, added, true))), "'a\\\\x0ab2'");
  // A predicate written as an encoded text later renames the encoded function.
  unsigned nel = sig->addFunction("'n\x85'", 2, added, true);
  EXPECT_EQ(sig->functionName(static_cast<int>(nel)), "'n\\\\x85'");
  unsigned p = sig->addPredicate("'n\\\\x85'", 0, added, true);
  EXPECT_EQ(sig->predicateName(static_cast<int>(p)), "'n\\\\x85'");
  EXPECT_EQ(sig->functionName(static_cast<int>(nel)), "'n\\\\x850'");
  // A name the prover quotes for printing counts as written too.
  unsigned up = sig->addFunction("'U\x01'", 0, added, true);
  EXPECT_EQ(sig->functionName(static_cast<int>(up)), "'U\\\\x01'");
  fn("U\\\\x01", 0);
  EXPECT_EQ(sig->functionName(static_cast<int>(up)), "'U\\\\x010'");
  // Distinct objects alike, in both orders.
  unsigned o = sig->addStringConstant("o\x85");
  EXPECT_EQ(sig->functionName(static_cast<int>(o)), "\"o\\\\x85\"");
  unsigned ow = sig->addStringConstant("o\\\\x85");
  EXPECT_EQ(sig->functionName(static_cast<int>(ow)), "\"o\\\\x85\"");
  EXPECT_EQ(sig->functionName(static_cast<int>(o)), "\"o\\\\x850\"");
  EXPECT_EQ(sig->addStringConstant("o\x85"), o);
  sig->addStringConstant("r\\\\x85");
  EXPECT_EQ(sig->functionName(static_cast<int>(sig->addStringConstant("r\x85"))), "\"r\\\\x850\"");
  // A $let symbol's name is encoded too and gives way like the others.
  unsigned let = sig->addLetSymbol(false, "'l\x85'", 0, true);
  EXPECT_EQ(sig->functionName(static_cast<int>(let)), "'l\\\\x85'");
  EXPECT_TRUE(sig->isLetSymbol(false, let));
  fn("'l\\\\x85'", 0);
  EXPECT_EQ(sig->functionName(static_cast<int>(let)), "'l\\\\x850'");
  EXPECT_TRUE(sig->isLetSymbol(false, let));
  // Every printed name is printable and no two symbols share one.
  std::set<std::string> printed;
  for (unsigned f = 0; f < sig->functionCount(); f++) {
    const vstring& name = sig->functionSymbol(static_cast<int>(f))->name();
    EXPECT_TRUE(Lib::StringUtils::printableAscii(name)) << name;
    EXPECT_TRUE(printed.insert(name.c_str()).second) << name;
  }
}

TEST_F(SignatureTest, FreshNamesAvoidArityClashesUnderArityCheck)
{
  RUN_IN_A_FRESH_PROCESS();
  env.options->setArityCheck(true);
  // User symbols clashing with the names the counter comes to.
  fn("sP0", 1);
  fn("c2", 3);
  pred("sK4", 0);
  unsigned p = sig->addNamePredicate(2);
  EXPECT_EQ(sig->predicateSymbol(p)->name(), "sP1");
  unsigned c = sig->addFreshFunction(0, "c");
  EXPECT_EQ(sig->functionSymbol(c)->name(), "c3");
  unsigned k = sig->addSkolemFunction(1);
  EXPECT_EQ(sig->functionSymbol(k)->name(), "sK5");
  // The generated names are checked from now on like any other.
  EXPECT_EQ(userError([&] { fn("sP1", 1); }),
            "Symbol sP1 is used both as a function of arity 1 and a predicate of arity 2");
}

// Counts the allocator's memory, which earlier tests leave in other states.
TEST_F(SignatureTest, DestructionReturnsEveryBlock)
{
  RUN_IN_A_FRESH_PROCESS();
  // A second fresh signature, filled with every kind of record, gives back
  // exactly what it took. The same calls on the first one come before, so
  // that blocks kept for the whole run by the code called are not counted.
  auto fill = [](Signature* s) {
    bool added;
    s->addFunction("f", 2, added);
    s->functionSymbol(s->addFunction("g", 1, added))->fnType();
    s->predicateSymbol(s->addPredicate("p", 3, added))->predType();
    s->addStringConstant("s");
    s->addIntegerConstant(IntegerConstantType(5));
    s->addRationalConstant(RationalConstantType(1, 2));
    s->addRealConstant(RealConstantType(3, 4));
    s->addIntegerConstant("6", true);
    s->getInterpretingSymbol(Theory::INT_SUM);
    s->getInterpretingSymbol(Theory::REAL_LESS);
    s->addVar("x", added);
    s->createDistinctGroup(nullptr);
    s->addFreshFunction(1, "c");
  };
  fill(sig);
  size_t before = Lib::Allocator::getUsedMemory();
  Signature* other = new Signature();
  env.signature = other;
  fill(other);
  env.signature = sig;
  delete other;
  EXPECT_EQ(Lib::Allocator::getUsedMemory(), before);
}

} // namespace
