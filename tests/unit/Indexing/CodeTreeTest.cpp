// Code trees: the compiled code of terms and literals, sharing of prefixes,
// compression of long alternative chains into a search structure, generalisation
// matching of the term code tree, removal with its error texts, and the time
// stamp starting again after a wrap-around.
#include <gtest/gtest.h>

#include <vector>

#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"

#include "Indexing/ClauseCodeTree.hpp"
#include "Indexing/TermCodeTree.hpp"

#include "../Kernel/SubstitutionTestTerms.hpp"

using namespace Indexing;
using namespace SubstTest;
using Kernel::FlatTerm;
typedef CodeTree::CodeOp CodeOp;

namespace {

// A comparable picture of one code op, so that expected code can be written as a plain list.
struct Op {
  int suffix;  // -1: not a term op
  unsigned arg;
  bool operator==(const Op& o) const { return suffix == o.suffix && arg == o.arg; }
};

std::vector<Op> describe(const CodeTree::CodeStack& code)
{
  std::vector<Op> res;
  for (size_t i = 0; i < code.size(); i++) {
    const CodeOp& op = code[i];
    // Other ops are stored as -1 minus their kind, so kind 0 gives -1 and kind 2 gives -3, which
    // keeps the kinds apart from each other. Their operand is replaced by 0, so a LIT_END compares
    // equal whatever record it points to.
    res.push_back(op.isTermOp() ? Op{op.instrSuffix(), op.arg()} : Op{-1 - op.kind(), 0});
  }
  return res;
}

/** The generalisations of @b query stored in @b tree, with the slot bindings of each. */
std::vector<std::pair<TermCodeTree::TermInfo*, std::vector<TermList>>> generalisations(TermCodeTree& tree, TermList query)
{
  std::vector<std::pair<TermCodeTree::TermInfo*, std::vector<TermList>>> res;
  // The matcher is started only on a tree that holds code.
  if (tree.isEmpty()) {
    return res;
  }
  TermCodeTree::TermMatcher tm;
  tm.init(&tree, query);
  while (TermCodeTree::TermInfo* ti = tm.next()) {
    // The bindings belong to the matcher, which goes on searching at the next call, so they are
    // copied out first. The count is the maximum over the whole tree; for a stored term with fewer
    // variables, only its own leading slots mean anything.
    std::vector<TermList> b;
    for (unsigned i = 0; i < tree.maxVarCount(); i++) {
      b.push_back(tm.bindings[i]);
    }
    res.push_back({ti, b});
  }
  tm.deinit();
  return res;
}

// Makes a new clause on each call, so two records for one term can be told apart by their clause.
Clause* dummyClause() { return clause({lit("dummy")}); }

} // namespace

TEST(CodeTreeCompile, LiteralAndTermCode)
{
  CodeTree::CodeStack code;
  CodeTree::CompileContext cctx;
  cctx.init();
  Literal* l = lit("P", {X(0), t("f", {X(0), X(1)})});
  CodeTree::compileTerm(l, code, cctx, true);
  // A literal's header is not its bare functor number: for this positive literal, a functor number
  // of 5 gives 11. The function symbol f inside it is checked by its plain number.
  unsigned header = 2 * l->functor() + 1;
  // The first occurrence of a variable assigns a slot and a later one checks it: X0 gives
  // ASSIGN_VAR 0 and then, inside f, CHECK_VAR 0, while X1 takes slot 1.
  EXPECT_EQ(describe(code), (std::vector<Op>{{CodeTree::CHECK_FUN, header},
                                             {CodeTree::ASSIGN_VAR, 0},
                                             {CodeTree::CHECK_FUN, fun("f", 2)},
                                             {CodeTree::CHECK_VAR, 0},
                                             {CodeTree::ASSIGN_VAR, 1},
                                             {-1 - CodeTree::LIT_END, 0}}));
  ASSERT_TRUE(code.top().isLitEnd());
  EXPECT_EQ(code.top().getILS()->varCnt, 2u);
  // This code never enters a tree, so the test frees the record itself, and does so before the
  // reset drops the op that points to it.
  code.top().getILS()->destroy();

  // The clause {p(X), q(Y, X)}: q's slot 0 is Y, global number 1.
  code.reset();
  // Starts the variable numbering afresh. There is no second init between the two literals below,
  // because they must share the numbering of one clause.
  cctx.init();
  CodeTree::compileTerm(lit("p", {X(0)}), code, cctx, true);
  CodeTree::compileTerm(lit("q", {X(1), X(0)}), code, cctx, true);
  std::vector<CodeTree::ILStruct*> records;
  for (size_t i = 0; i < code.size(); i++) {
    if (code[i].isLitEnd()) {
      records.push_back(code[i].getILS());
    }
  }
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]->globalVarNumbers[0], 0u);
  EXPECT_EQ(records[1]->globalVarNumbers[0], 1u);
  // Slot 1 of q is X, which already got global number 0 in p.
  EXPECT_EQ(records[1]->globalVarNumbers[1], 0u);
  for (auto r : records) {
    r->destroy();
  }
}

TEST(CodeTreeCompile, SharedPrefixAndRepeatedTerm)
{
  TermCodeTree tree;
  Clause* c = dummyClause();
  Literal* l = (*c)[0];
  tree.insert(new TermCodeTree::TermInfo(t("f", {t("a")}), l, c));
  CodeOp* entry = tree.getEntryPoint();
  // The three ops are the checks for f and a, then the success op.
  ASSERT_EQ(CodeTree::firstOpToCodeBlock(entry)->length(), 3u);
  EXPECT_TRUE(entry[0].isCheckFun());
  EXPECT_TRUE(entry[1].isCheckFun());
  EXPECT_TRUE(entry[2].isSuccess());

  tree.insert(new TermCodeTree::TermInfo(t("f", {t("b")}), l, c));
  ASSERT_NE(entry[1].alternative(), nullptr);
  CodeOp* alt = entry[1].alternative();
  // f is shared with the first term, so the new block holds only the check for b and its success
  // op.
  EXPECT_EQ(CodeTree::firstOpToCodeBlock(alt)->length(), 2u);
  EXPECT_EQ(alt->arg(), fun("b", 0));

  // The same term again: a second success op chained after the first.
  tree.insert(new TermCodeTree::TermInfo(t("f", {t("a")}), l, c));
  ASSERT_NE(entry[2].alternative(), nullptr);
  EXPECT_TRUE(entry[2].alternative()->isSuccess());
  EXPECT_EQ(generalisations(tree, t("f", {t("a")})).size(), 2u);

  TermCodeTree tree2;
  tree2.insert(new TermCodeTree::TermInfo(t("f", {X(0), X(0)}), l, c));
  // Two occurrences of one variable need a single slot.
  EXPECT_EQ(tree2.maxVarCount(), 1u);
}

TEST(CodeTreeCompile, EighthAlternativeCompressesIntoSearchStructure)
{
  TermCodeTree tree;
  Clause* c = dummyClause();
  std::vector<TermList> terms;
  for (unsigned i = 1; i <= 8; i++) {
    terms.push_back(t("f", {t(("cc" + Lib::Int::toString(i)).c_str())}));
  }
  for (unsigned i = 0; i < 7; i++) {
    tree.insert(new TermCodeTree::TermInfo(terms[i], (*c)[0], c));
  }
  CodeOp* entry = tree.getEntryPoint();
  unsigned chain = 0;
  for (CodeOp* op = entry[1].alternative(); op; op = op->alternative()) {
    EXPECT_TRUE(op->isCheckFun());
    chain++;
  }
  // The first of the seven constants sits in the main line at entry[1]; the other six form the
  // chain of alternatives.
  EXPECT_EQ(chain, 6u);

  tree.insert(new TermCodeTree::TermInfo(terms[7], (*c)[0], c));
  CodeOp* ssOp = entry[1].alternative();
  ASSERT_NE(ssOp, nullptr);
  ASSERT_TRUE(ssOp->isSearchStruct());
  CodeTree::SearchStruct* ss = ssOp->getSearchStruct();
  EXPECT_EQ(ss->kind, CodeTree::SearchStruct::FN_STRUCT);
  // The six former alternatives move into the structure. The first constant stays at entry[1], and
  // the eighth is attached to one of the targets.
  EXPECT_EQ(ss->length, 6u);
  EXPECT_EQ(ssOp->alternative(), nullptr);
  unsigned* values = static_cast<unsigned*>(ss->values);
  for (size_t i = 1; i < ss->length; i++) {
    EXPECT_LT(values[i - 1], values[i]);
  }
  // f(c8) hangs on the alternative of the target where its search stops.
  FlatTerm* q = FlatTerm::create(terms[7]);
  CodeOp* target = ss->getTargetOp(&(*q)[3]);
  // The target is part of the tree's code, not of the flat term, so it stays valid after this.
  q->destroy();
  ASSERT_NE(target, nullptr);
  ASSERT_NE(target->alternative(), nullptr);
  EXPECT_EQ(target->alternative()->arg(), terms[7].term()->nthArgument(0)->term()->functor());

  // The terms now lie in three kinds of place: the main line, a target of the structure, and an
  // alternative of a target. Each must be found exactly once.
  for (unsigned i = 0; i < 8; i++) {
    auto res = generalisations(tree, terms[i]);
    ASSERT_EQ(res.size(), 1u) << i;
    EXPECT_EQ(res[0].first->t, terms[i]);
  }
  EXPECT_TRUE(generalisations(tree, t("f", {t("cc9")})).empty());

  // Removing everything, in an order that empties targets and the structure.
  for (unsigned i : {3u, 0u, 7u, 1u, 2u, 6u, 4u, 5u}) {
    // The record passed in is a temporary, so removal has to find the stored one by its contents
    // and not by its address.
    tree.remove(TermCodeTree::TermInfo(terms[i], (*c)[0], c));
    EXPECT_TRUE(generalisations(tree, terms[i]).empty());
  }
  EXPECT_TRUE(tree.isEmpty());
}

TEST(CodeTreeSearchStruct, LookupStopsAtDefiniteTargets)
{
  TermCodeTree tree;
  Clause* c = dummyClause();
  // Search structure over three functor values, built by hand from three blocks.
  CodeTree::CodeStack code;
  std::vector<unsigned> fns{3, 7, 9};
  std::vector<CodeOp*> blocks;
  for (unsigned f : fns) {
    code.reset();
    code.push(CodeOp::getTermOp(CodeTree::CHECK_FUN, f));
    // The success ops only complete the blocks; this test never runs the code.
    code.push(CodeOp::getSuccess(c));
    blocks.push_back(CodeTree::buildBlock(code, 2, nullptr));
  }
  code.reset();
  code.push(CodeOp::getTermOp(CodeTree::CHECK_FUN, 1));
  code.push(CodeOp::getSuccess(c));
  CodeOp* head = CodeTree::buildBlock(code, 2, nullptr);
  head[0].setAlternative(blocks[0]);
  blocks[0]->setAlternative(blocks[1]);
  blocks[1]->setAlternative(blocks[2]);
  // Takes the chain 3, 7, 9 behind the head and puts a search structure op in its place, which is
  // read back on the next line.
  tree.compressCheckOps(&head[0], CodeTree::SearchStruct::FN_STRUCT);
  CodeTree::SearchStruct* ss = head[0].alternative()->getSearchStruct();
  auto lookup = [&](unsigned f) {
    FlatTerm::Entry e(FlatTerm::FUNCTOR, f);
    return ss->getTargetOp(&e);
  };
  EXPECT_EQ(lookup(7), blocks[1]);
  // A value not present leads to the next larger one, 8 to the block of 9. Beyond the last, 10
  // also ends at 9, and 1 ends at the first, 3. The result is thus only a candidate, whose own
  // check still has to decide.
  EXPECT_EQ(lookup(8), blocks[2]);
  EXPECT_EQ(lookup(10), blocks[2]);
  EXPECT_EQ(lookup(1), blocks[0]);
  FlatTerm::Entry var(FlatTerm::VARIABLE, 0);
  // A variable in the query has no functor to look up, so there is no target.
  EXPECT_EQ(ss->getTargetOp(&var), nullptr);
  // A ground term check does not belong in a structure over functors. The slot is not read after
  // the refusal.
  CodeOp** slot;
  EXPECT_FALSE(ss->getTargetOpPtr(CodeOp::getGroundTermCheck(t("a").term()), slot));

  // The blocks were never linked into the tree, so the test releases them, the head and the
  // structure one by one.
  for (CodeOp* b : blocks) {
    CodeTree::firstOpToCodeBlock(b)->deallocate();
  }
  CodeTree::firstOpToCodeBlock(head)->deallocate();
  ss->destroy();
}

TEST(TermCodeTree, GeneralisationsWithBindings)
{
  TermCodeTree tree;
  Clause* c = dummyClause();
  Literal* l = (*c)[0];
  TermList fxgy = t("f", {X(0), t("g", {X(1)})});
  tree.insert(new TermCodeTree::TermInfo(fxgy, l, c));
  auto res = generalisations(tree, t("f", {t("a"), t("g", {t("b")})}));
  ASSERT_EQ(res.size(), 1u);
  EXPECT_EQ(res[0].second[0], t("a"));
  EXPECT_EQ(res[0].second[1], t("b"));
  // The constant b stands where the stored term requires g.
  EXPECT_TRUE(generalisations(tree, t("f", {t("a"), t("b")})).empty());

  TermCodeTree same;
  same.insert(new TermCodeTree::TermInfo(t("f", {X(0), X(0)}), l, c));
  // The second X0 must equal what the first was bound to. Variables of the query behave like
  // constants here: X2 with X2 fits, X2 with X3 does not, since matching never binds them.
  struct Case { TermList query; bool found; };
  for (auto cs : std::initializer_list<Case>{{t("f", {t("c"), t("c")}), true},
                                             {t("f", {t("c"), t("d")}), false},
                                             {t("f", {t("g", {X(3)}), t("g", {X(3)})}), true},
                                             {t("f", {X(2), X(2)}), true},
                                             {t("f", {X(2), X(3)}), false}}) {
    EXPECT_EQ(generalisations(same, cs.query).size(), cs.found ? 1u : 0u);
  }

  TermCodeTree anything;
  anything.insert(new TermCodeTree::TermInfo(X(4), l, c));
  for (TermList q : {X(9), t("a"), fxgy}) {
    auto r = generalisations(anything, q);
    ASSERT_EQ(r.size(), 1u);
    // The stored X4 is bound in slot 0: slots follow first occurrence, not the variable's own
    // number.
    EXPECT_EQ(r[0].second[0], q);
  }
  TermCodeTree fx;
  fx.insert(new TermCodeTree::TermInfo(t("f", {X(0)}), l, c));
  // The query is more general than the stored f(X0); matching goes one way only, so nothing is
  // found.
  EXPECT_TRUE(generalisations(fx, X(0)).empty());
}

TEST(TermCodeTree, RemovalKeepsOthersAndReportsMissingRecords)
{
  TermCodeTree tree;
  Clause* c1 = dummyClause();
  Clause* c2 = dummyClause();
  TermList fa = t("f", {t("a")});
  TermList fx = t("f", {X(0)});
  tree.insert(new TermCodeTree::TermInfo(fa, (*c1)[0], c1));
  tree.insert(new TermCodeTree::TermInfo(fa, (*c2)[0], c2));
  tree.insert(new TermCodeTree::TermInfo(fx, (*c1)[0], c1));

  auto expectThrow = [&](TermCodeTree& tr, TermList term, Clause* c) {
    try {
      tr.remove(TermCodeTree::TermInfo(term, (*c)[0], c));
      // Reached only if remove returns normally; it marks the test as failed without throwing, so
      // the handler is not entered.
      ADD_FAILURE() << "no exception";
    } catch (const Lib::InvalidOperationException& e) {
      EXPECT_EQ(e.msg(), "term being removed was not found");
    }
  };
  // f(X) stored, f(a) asked with clause 2 and f(Y) never stored.
  expectThrow(tree, t("f", {X(1)}), c1);
  // f(X1) above is a variant of the stored f(X0) and still not found, and here the term is right
  // but the clause is not: a record is identified by exact term and clause together.
  expectThrow(tree, fx, c2);

  tree.remove(TermCodeTree::TermInfo(fa, (*c1)[0], c1));
  auto res = generalisations(tree, fa);
  // What remains is f(a) of the second clause and f(X0), which also generalises f(a).
  ASSERT_EQ(res.size(), 2u);
  for (auto& r : res) {
    EXPECT_TRUE(r.first->cls == c2 || r.first->t == fx);
  }
  tree.remove(TermCodeTree::TermInfo(fa, (*c2)[0], c2));
  tree.remove(TermCodeTree::TermInfo(fx, (*c1)[0], c1));
  EXPECT_TRUE(tree.isEmpty());
  // Removing from an emptied tree must give the same error text.
  expectThrow(tree, fa, c1);
}

TEST(ClauseCodeTreeRemoval, ErrorTextsAndTimeStampWrap)
{
  ClauseCodeTree tree;
  Clause* empty = clause({});
  Clause* pa = clause({lit("p", {t("a")})});
  struct Case { Clause* c; const char* msg; };
  for (auto cs : std::initializer_list<Case>{{pa, "clause to be removed was not found"},
                                             {empty, "empty clause to be removed was not found"}}) {
    // Each clause is tried on an empty tree and on one holding only q(X0), always a new tree, so
    // no attempt affects the next.
    for (int filled = 0; filled < 2; filled++) {
      ClauseCodeTree tr;
      if (filled) {
        tr.insert(clause({lit("q", {X(0)})}));
      }
      try {
        tr.remove(cs.c);
        ADD_FAILURE() << cs.msg;
      } catch (const Lib::InvalidOperationException& e) {
        EXPECT_EQ(e.msg(), cs.msg);
      }
    }
  }

  // Two copies of p(a) share one literal record; the first removal stamps it with 1.
  tree.insert(pa);
  tree.insert(pa);
  tree.insert(empty);
  // Sets the counter so that the next removal uses stamp 1, the same value the later wrap arrives
  // at.
  tree.setTimeStampForTesting(0);
  tree.remove(pa);
  EXPECT_EQ(tree.currentTimeStamp(), 1u);
  // The next removal wraps the stamp to 1 again: the record must not count as entered.
  tree.setTimeStampForTesting(0xFFFFFFFFu);
  // Counting on from the largest 32-bit value would give 0, yet 1 is expected. If the mark left by
  // the first removal still counted, the second copy of p(a) would be passed over.
  tree.remove(pa);
  EXPECT_EQ(tree.currentTimeStamp(), 1u);
  tree.remove(empty);
  // Holds only if both copies of p(a) and the empty clause are gone.
  EXPECT_TRUE(tree.isEmpty());
}
