// Literal rewriting with TermTransformer: outermost subterms first, results not
// looked into, unchanged literals returned as themselves, and special terms
// that would lose their data refused.
#include <gtest/gtest.h>

#include <vector>

#include "Lib/Exception.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/TermTransformer.hpp"

#include "TermBuilders.hpp"

using namespace Kernel;
using namespace TermBuilders;

namespace {

/** Replaces one term list by another and records what it was offered. */
class Replacer : public TermTransformer {
public:
  Replacer(TermList from, TermList to) : _from(from), _to(to) {}
  TermList transformSubterm(TermList trm) override
  {
    // (The text of an if-then-else needs the text of its condition formula.)
    offered.push_back(trm.isTerm() && trm.term()->isSpecial() ? vstring("<special>") : trm.toString());
    return trm == _from ? _to : trm;
  }
  std::vector<vstring> offered;

private:
  TermList _from;
  TermList _to;
};

} // namespace

TEST(TermTransformer, UnchangedLiteralIsReturnedItself)
{
  Literal* l = lit("p", true, {t("f", {t("a"), X(0)})});
  Replacer r(t("zzz"), t("b"));
  EXPECT_EQ(r.transform(l), l);
  EXPECT_EQ(r.offered, (std::vector<vstring>{ "f(a,X0)", "a", "X0" }));
}

TEST(TermTransformer, RewritesOutermostFirstAndShares)
{
  TermList fa = t("f", {t("a")});
  Literal* l = lit("q", false, {t("g", {fa, X(1)}), fa});
  Replacer r(fa, t("a"));
  Literal* res = r.transform(l);
  EXPECT_TRUE(res->shared());
  EXPECT_EQ(res, lit("q", false, {t("g", {t("a"), X(1)}), t("a")}));
  // The replaced subterm is not entered.
  EXPECT_EQ(r.offered, (std::vector<vstring>{ "g(f(a),X1)", "f(a)", "X1", "f(a)" }));

  Replacer onVar(X(1), t("c"));
  EXPECT_EQ(onVar.transform(l)->toString(), "~q(g(f(a),c),f(a))");

  Literal* eq = Literal::createEquality(true, X(0), fa, 0);
  Replacer swap(X(0), t("zb"));
  EXPECT_EQ(swap.transform(eq)->toString(), "f(a) = zb");
}

TEST(TermTransformer, SpecialTermWithChangedArgumentsIsRefused)
{
  Term* ite = Term::createITE(nullptr, t("a"), X(0));
  TermList arg(ite);
  Literal* l = Literal::create(pred("p", 1), 1, true, false, &arg);
  Replacer r(X(0), t("b"));
  EXPECT_THROW(r.transform(l), Lib::InvalidOperationException);

  // Unchanged, it is kept as it is.
  Replacer none(t("zzz"), t("b"));
  EXPECT_EQ(none.transform(l), l);
  l->destroyNonShared();
}
