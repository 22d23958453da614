// The "$distinct" test on predicate names and the registration of a group
// from a positive "$distinct" unit formula.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Term.hpp"

#include "Shell/DistinctProcessor.hpp"

using namespace Kernel;
using Lib::env;
using Shell::DistinctProcessor;

namespace {

// Puts small "$distinct" formulas through DistinctProcessor and looks at what they leave in the
// signature. The helpers build the input from the bottom up, entering symbols in env.signature by
// name and arity. That signature is shared by the tests, so group numbers are taken relative to
// the count found before the call.
TermList constant(const char* name)
{
  bool added;
  return TermList(Term::create(env.signature->addFunction(name, 0, added), 0, nullptr));
}

Literal* atom(const char* pred, std::vector<TermList> args, bool polarity = true)
{
  bool added;
  unsigned p = env.signature->addPredicate(pred, static_cast<unsigned>(args.size()), added);
  return Literal::create(p, static_cast<unsigned>(args.size()), polarity, false, args.data());
}

FormulaUnit* unitOf(Literal* l)
{
  return new FormulaUnit(new AtomicFormula(l), new Inference(Inference::INPUT), Unit::AXIOM);
}

} // namespace

TEST(DistinctProcessor, RecognisesNamesBeginningWithDistinct)
{
  TermList a = constant("dpa");
  EXPECT_TRUE(DistinctProcessor::isDistinctPred(atom("$distinct", {a})));
  // Dropping the dollar sign or the last two letters must each be enough to fail the test.
  EXPECT_FALSE(DistinctProcessor::isDistinctPred(atom("distinct", {a})));
  EXPECT_FALSE(DistinctProcessor::isDistinctPred(atom("$distin", {a})));
}

TEST(DistinctProcessor, PositiveAtomBecomesAGroupLastArgumentFirst)
{
  TermList a = constant("dpa"), b = constant("dpb"), c = constant("dpc");
  FormulaUnit* u = unitOf(atom("$distinct", {a, b, c}));
  // Read before apply, this count is also the index of the group about to be made: from 0 groups,
  // the new one is number 0 and the count becomes 1.
  unsigned groups = env.signature->distinctGroupCount();
  DistinctProcessor dp;
  Unit* res = nullptr;
  // The result is false although a group is registered, so only the group count shows that
  // something happened.
  EXPECT_FALSE(dp.apply(u, res));
  ASSERT_EQ(env.signature->distinctGroupCount(), groups + 1);
  EXPECT_EQ(env.signature->getDistinctGroupPremise(groups), u);
  const Lib::Stack<unsigned>& m = env.signature->distinctGroupMembers(groups);
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0], c.term()->functor());
  EXPECT_EQ(m[2], a.term()->functor());

  // A negative one is left alone; a variable argument is refused.
  EXPECT_FALSE(dp.apply(unitOf(atom("$distinct", {a, b, c}, false)), res));
  EXPECT_EQ(env.signature->distinctGroupCount(), groups + 1);
  EXPECT_THROW(dp.apply(unitOf(atom("$distinct", {a, TermList::makeVar(0)})), res), Lib::UserErrorException);
}
