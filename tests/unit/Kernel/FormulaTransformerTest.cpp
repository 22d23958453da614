// Formula transformers: unchanged formulas come back as the same node, only
// changed subtrees are rebuilt (merging junctions, dropping double
// negations), the pre- and post-hooks, polarity tracking, very deep formulas,
// and the unit-level and scan-and-apply rewriters.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaTransformer.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Sorts.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"
#include "tests/unit/TestBuilders.hpp"

using namespace TestBuilders;
using namespace Kernel;
using Lib::List;
using Lib::Stack;

namespace {

/** Replaces the atoms of one predicate by a given formula and counts the hook calls. */
class Replacer : public FormulaTransformer {
public:
  // A null replacement is fine as long as no visited atom uses the given predicate, since _by is
  // handed out only on a match.
  Replacer(unsigned pred, Formula* by) : _pred(pred), _by(by) {}
  int literalCalls = 0;
  int trueFalseCalls = 0;

protected:
  // Matches on the functor alone, so the sign and the arguments of the literal play no part.
  // Returning f itself is how the hook reports that nothing changed.
  Formula* applyLiteral(Formula* f) override
  {
    literalCalls++;
    return f->literal()->functor() == _pred ? _by : f;
  }
  Formula* applyTrueFalse(Formula* f) override
  {
    trueFalseCalls++;
    return f;
  }

private:
  unsigned _pred;
  Formula* _by;
};

// Precondition: f is a literal formula, because its literal is read without checking the
// connective.
unsigned predOf(Formula* f) { return f->literal()->functor(); }

// Copies the units in list order and only moves a local pointer, so the list stays intact and a
// null list gives an empty vector.
std::vector<Unit*> toVector(List<Unit*>* l)
{
  std::vector<Unit*> res;
  for (; l; l = l->tail()) {
    res.push_back(l->head());
  }
  return res;
}

} // namespace

TEST(FormulaTransformer, DefaultHooksReturnTheSameNode)
{
  Formula* p = atom("ft_p");
  // The node p is shared by several subformulas, and the hook runs once per occurrence, not once
  // per node. The implication holds 2 atoms, the equivalence with the nested XOR 3 and the
  // existential 1, which makes the 6 literal calls expected below.
  Formula* f = And({binary(IMP, p, Not(atom("ft_q"))), Forall({0}, binary(IFF, p, binary(XOR, p, p))),
                     new QuantifiedFormula(EXISTS, new List<int>(1), p), Formula::trueFormula(),
                     new BoolTermFormula(X(2))});
  FormulaTransformer plain;
  EXPECT_EQ(plain.transform(f), f);
  // No atom of f uses ft_none, so the null replacement never enters the result.
  Replacer nothing(predOf(atom("ft_none")), nullptr);
  EXPECT_EQ(nothing.transform(f), f);
  EXPECT_EQ(nothing.literalCalls, 6);
  // TRUE and the boolean term reach applyTrueFalse, not applyLiteral.
  EXPECT_EQ(nothing.trueFalseCalls, 2);
}

TEST(FormulaTransformer, RebuildsOnlyChangedParts)
{
  Formula* p = atom("ft_p");
  Formula* q = atom("ft_q");
  Formula* r = atom("ft_r");
  Formula* inner = And({q, r});
  Formula* f = And({p, inner});
  Formula* q2 = atom("ft_q2");
  Replacer changeQ(predOf(q), q2);
  // Replacing q rebuilds the inner conjunction as q2 & r. Its parent is rebuilt too and absorbs
  // it, so p & (q & r) becomes one flat conjunction of p, q2 and r. The atoms p and r keep their
  // old nodes.
  Formula* g = changeQ.transform(f);
  ASSERT_NE(g, f);
  ASSERT_EQ(g->connective(), AND);
  std::vector<Formula*> args;
  for (FormulaList* l = g->args(); l; l = l->tail()) {
    args.push_back(l->head());
  }
  EXPECT_EQ(args, (std::vector<Formula*>{p, q2, r}));

  // Nothing changed: the nested conjunction stays nested.
  Replacer none(predOf(atom("ft_none")), nullptr);
  // Flattening is tied to rebuilding: with no changed atom the outer node comes back by pointer
  // and its second argument is still the old inner node.
  EXPECT_EQ(none.transform(f), f);
  EXPECT_EQ(f->args()->tail()->head(), inner);

  // A rewritten atom p -> ~s under a negation leaves s, not ~~s.
  Formula* s = atom("ft_s");
  Replacer toNotS(predOf(p), Not(s));
  EXPECT_EQ(toNotS.transform(Not(p)), s);

  // A rebuilt quantifier shares the variable list of the old one.
  Formula* quant = Forall({3}, binary(IMP, q, p));
  // The same transformer can run again, since its only changing state is the counters. Here only
  // the left side of the implication is replaced and p is carried over as it is.
  Formula* quant2 = changeQ.transform(quant);
  ASSERT_NE(quant2, quant);
  EXPECT_EQ(quant2->vars(), quant->vars());
  EXPECT_EQ(quant2->qarg()->left(), q2);
  EXPECT_EQ(quant2->qarg()->right(), p);
}

TEST(FormulaTransformer, PreApplyCanEndAVisit)
{
  // Swaps one chosen node before its children are visited and records the nodes that reach the
  // post-hook. The two pointers have no initial value, so both must be set before transform is
  // called.
  class Stopper : public FormulaTransformer {
  public:
    Formula* stopAt;
    Formula* replacement;
    int postCalls = 0;
    std::vector<Formula*> postOrig;

  protected:
    // f is a reference to the pointer, so assigning to it sets the result for this position.
    // Returning false then ends the visit: the children are not entered and postApply is not
    // called for the node.
    bool preApply(Formula*& f) override
    {
      if (f == stopAt) {
        f = replacement;
        return false;
      }
      return true;
    }
    // The first argument is the node as it was before any rewriting, which is why the test can
    // compare it with the nodes it built itself. The rewritten result is not needed and stays
    // unnamed.
    void postApply(Formula* orig, Formula*&) override
    {
      postCalls++;
      postOrig.push_back(orig);
    }
  };
  Formula* p = atom("ft_p");
  Formula* q = atom("ft_q");
  Formula* r = atom("ft_r");
  // Kept in a variable because the stopper recognises its node by pointer; a second Not(q) built
  // elsewhere need not be the same node.
  Formula* stopped = Not(q);
  Formula* f = binary(IMP, p, stopped);
  Stopper st;
  st.stopAt = stopped;
  st.replacement = r;
  Formula* g = st.transform(f);
  ASSERT_NE(g, f);
  EXPECT_EQ(g->left(), p);
  // The replacement r is put in place as it is, and the implication is rebuilt around it.
  EXPECT_EQ(g->right(), r);
  // p and the implication; neither the stopped node nor q below it.
  EXPECT_EQ(st.postOrig, (std::vector<Formula*>{p, f}));
}

TEST(FormulaTransformer, VeryDeepFormulasUseNoNativeRecursion)
{
  Formula* p = atom("ft_deep_p");
  Formula* s = atom("ft_deep_s");
  Formula* f = p;
  const int depth = 100000;
  for (int i = 0; i < depth; i++) {
    // Cycles through three shapes: i = 0 gives an implication with the chain on its right, i = 1 a
    // quantifier over X1, i = 2 two negations. The atom p stays at the very bottom, below all
    // 100000 steps.
    f = i % 3 == 0 ? binary(IMP, atom("ft_deep_q"), f) : i % 3 == 1 ? Forall({i}, f) : Not(Not(f));
  }
  Replacer none(predOf(atom("ft_none")), nullptr);
  EXPECT_EQ(none.transform(f), f);
  // The only changed atom is the innermost one, so the change has to travel up through the whole
  // chain and the top node must differ as well.
  Replacer change(predOf(p), s);
  Formula* g = change.transform(f);
  ASSERT_NE(g, f);
  Formula* innermost = g;
  // Follows the chain with a loop, so the check itself does not recurse either. Implications
  // continue on the right, where the chain was built, and the last branch relies on quantifiers
  // being the only other connective here.
  while (innermost->connective() != LITERAL) {
    innermost = innermost->connective() == IMP ? innermost->right()
                : innermost->connective() == NOT ? innermost->uarg()
                                                  : innermost->qarg();
  }
  EXPECT_EQ(innermost, s);
}

TEST(PolarityAwareFormulaTransformer, SeesThePolarityOfEachAtom)
{
  // Reads polarity() inside the literal hook, while the transformer stands at that atom. The atoms
  // are returned unchanged, so the run is a pure observation.
  class Recorder : public PolarityAwareFormulaTransformer {
  public:
    std::vector<std::pair<unsigned, int>> seen;

  protected:
    Formula* applyLiteral(Formula* f) override
    {
      seen.push_back(std::make_pair(f->literal()->functor(), polarity()));
      return f;
    }
  };
  Formula* p = atom("ft_p");
  Formula* q = atom("ft_q");
  unsigned pp = predOf(p), qq = predOf(q);
  // Expected pairs are in visiting order, left to right. In ~(p => (q & ~q)) the start value 1
  // turns to -1 under the negation; the left side of the implication flips it back to 1 for p, the
  // right side keeps -1 for q, and the inner negation gives 1 for the second q. Below an
  // equivalence both sides get 0.
  struct Case { Formula* f; std::vector<std::pair<unsigned, int>> expected; };
  for (auto c : std::initializer_list<Case>{
         {binary(IMP, p, q), {{pp, -1}, {qq, 1}}},
         {binary(IFF, p, q), {{pp, 0}, {qq, 0}}},
         {Not(p), {{pp, -1}}},
         {Not(binary(IMP, p, And({q, Not(q)}))), {{pp, 1}, {qq, -1}, {qq, 1}}}}) {
    // A fresh recorder for each case, because seen grows with every run and is never cleared.
    Recorder rec;
    EXPECT_EQ(rec.transformWithPolarity(c.f, 1), c.f);
    EXPECT_EQ(rec.seen, c.expected) << c.f->toString();
  }
  Recorder rec;
  // The second argument is the polarity of the whole formula, so a lone atom is seen with exactly
  // that value.
  rec.transformWithPolarity(atom("ft_p"), -1);
  EXPECT_EQ(rec.seen, (std::vector<std::pair<unsigned, int>>{{pp, -1}}));
  // Variable 17 occurs in no formula given to rec; the lookup still answers, with sort 0.
  EXPECT_EQ(rec.getVarSort(17), 0u);
}

TEST(FormulaUnitTransformers, LocalTransformerDerivesNewUnitsOnlyWhenChanged)
{
  Formula* p = atom("ft_p");
  Formula* s = atom("ft_s");
  // Supplies only the step on formulas and leaves the handling of units and lists to the base
  // class. The using declaration is needed because the override would otherwise hide the other
  // transform overloads, which the test calls.
  class ToS : public LocalFormulaUnitTransformer {
  public:
    ToS(Formula* p, Formula* s) : LocalFormulaUnitTransformer(Inference::EVALUATION), _r(predOf(p), s) {}
    using LocalFormulaUnitTransformer::transform;
    Formula* transform(Formula* f) override { return _r.transform(f); }

  private:
    Replacer _r;
  };
  ToS tr(p, s);
  // Contains no ft_p, so the formula comes back as the same node and the unit itself is returned.
  FormulaUnit* unchanged = unitOf(atom("ft_q"), Unit::CONJECTURE);
  EXPECT_EQ(tr.transform(unchanged), unchanged);
  FormulaUnit* changed = unitOf(Not(p), Unit::CONJECTURE);
  FormulaUnit* res = tr.transform(changed);
  ASSERT_NE(res, changed);
  EXPECT_EQ(res->inputType(), Unit::CONJECTURE);
  EXPECT_EQ(res->inference()->rule(), Inference::EVALUATION);
  EXPECT_EQ(premisesOf(res), (std::vector<Unit*>{changed}));
  // The negation is rebuilt around s and stays, since s is a plain atom and there is no double
  // negation to drop.
  EXPECT_EQ(res->formula()->uarg(), s);

  // The list form replaces changed units in place and leaves clauses alone.
  Clause* c = clause({lit("ft_p", true)});
  List<Unit*>* list = units({unchanged, c, changed});
  // The earlier call left the unit named changed as it was, so it still contains p and is
  // rewritten here again into a new unit.
  tr.transform(list);
  std::vector<Unit*> after = toVector(list);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0], unchanged);
  EXPECT_EQ(after[1], c);
  EXPECT_NE(after[2], changed);

  // A null result removes the unit.
  class Remover : public FormulaUnitTransformer {
  public:
    FormulaUnit* victim;
    using FormulaUnitTransformer::transform;
    // Units are compared by pointer, so victim must be set before the first call.
    FormulaUnit* transform(FormulaUnit* u) override { return u == victim ? nullptr : u; }
  };
  Remover rm;
  rm.victim = unchanged;
  // The victim sits in the first cell, so this also covers removal at the head of the list.
  rm.transform(list);
  EXPECT_EQ(toVector(list), (std::vector<Unit*>{c, after[2]}));

  // The template drives a formula transformer of a given class.
  FTFormulaUnitTransformer<Replacer> ft(Inference::EVALUATION, predOf(p), s);
  FormulaUnit* viaTemplate = ft.transform(unitOf(p));
  EXPECT_EQ(viaTemplate->formula(), s);
}

TEST(ScanAndApply, IntroducedUnitsGoBeforeTheLastUnit)
{
  // Introduces a fixed set of units and leaves the existing ones alone, so every change seen below
  // comes from getIntroducedFormulas.
  class Introducer : public ScanAndApplyFormulaUnitTransformer {
  public:
    std::vector<Unit*> intro;
    int scanned = 0;
    int updates = 0;
    void scan(List<Unit*>* units) override { scanned = static_cast<int>(List<Unit*>::length(units)); }
    // Each cell is put in front of the list so far, so walking intro backwards keeps its order: u2
    // first, then u1 before it, gives u1, u2. The cells are new on every call, which lets one
    // object be applied twice.
    List<Unit*>* getIntroducedFormulas() override
    {
      List<Unit*>* res = nullptr;
      for (auto it = intro.rbegin(); it != intro.rend(); ++it) {
        res = new List<Unit*>(*it, res);
      }
      return res;
    }
    // Counts the call and then passes it on, so the normal update of the problem still takes
    // place.
    void updateModifiedProblem(Problem& problem) override
    {
      updates++;
      ScanAndApplyFormulaUnitTransformer::updateModifiedProblem(problem);
    }
  };
  Unit* a = clause({});
  Unit* b = unitOf(atom("ft_p"));
  Unit* c = clause({});
  Unit* u1 = unitOf(atom("ft_q"));
  Unit* u2 = unitOf(atom("ft_r"));
  Introducer tr;
  tr.intro = {u1, u2};
  List<Unit*>* list = units({a, b, c});
  EXPECT_TRUE(tr.apply(list));
  // Checked before the next apply, which scans an empty list and overwrites the value.
  EXPECT_EQ(tr.scanned, 3);
  EXPECT_EQ(toVector(list), (std::vector<Unit*>{a, b, u1, u2, c}));
  // With no last unit to stay in front of, the introduced units become the whole list.
  List<Unit*>* empty = nullptr;
  EXPECT_TRUE(tr.apply(empty));
  EXPECT_EQ(toVector(empty), (std::vector<Unit*>{u1, u2}));

  // Without any change the problem is not told.
  Introducer quiet;
  // With an empty intro the introduced list is null, so quiet makes no change.
  Problem problem(units({a, c}));
  quiet.apply(problem);
  EXPECT_EQ(quiet.updates, 0);
  EXPECT_EQ(toVector(problem.units()), (std::vector<Unit*>{a, c}));
  Introducer loud;
  loud.intro = {u1};
  // The same problem now gets u1, placed before its last unit c.
  loud.apply(problem);
  EXPECT_EQ(loud.updates, 1);
  EXPECT_EQ(toVector(problem.units()), (std::vector<Unit*>{a, u1, c}));
}

TEST(ScanAndApply, LiteralTransformerRewritesClausesAndFormulas)
{
  class Rewriter : public ScanAndApplyLiteralTransformer {
  public:
    Rewriter(Literal* from, Literal* to, Unit* why)
      : ScanAndApplyLiteralTransformer(Inference::EVALUATION), _from(from), _to(to), _why(why)
    {
    }
    // The literal is compared by pointer, and returning it unchanged means no rewrite. The reason
    // is pushed twice on purpose: the premises checked below must name it only once.
    Literal* rewriteLiteral(Literal* lit, Stack<Unit*>& premises) override
    {
      if (lit != _from) {
        return lit;
      }
      premises.push(_why);
      premises.push(_why);
      return _to;
    }

  private:
    Literal* _from;
    Literal* _to;
    Unit* _why;
  };
  Literal* p = lit("ft_lp", true);
  Literal* q = lit("ft_lq", true);
  Literal* r = lit("ft_lr", true);
  Literal* q2 = lit("ft_lq2", true);
  Clause* d = clause({q2});
  Rewriter rw(q, q2, d);
  Clause* c = clause({p, q, r});
  Unit* res = nullptr;
  ASSERT_TRUE(rw.apply(static_cast<Unit*>(c), res));
  Clause* rc = static_cast<Clause*>(res);
  ASSERT_EQ(rc->length(), 3u);
  // The rewritten clause holds its literals in reverse order: p, q, r becomes r, q2, p.
  EXPECT_EQ((*rc)[0], r);
  EXPECT_EQ((*rc)[1], q2);
  EXPECT_EQ((*rc)[2], p);
  EXPECT_EQ(rc->inference()->rule(), Inference::EVALUATION);
  EXPECT_EQ(premisesOf(rc), (std::vector<Unit*>{c, d}));
  // Neither literal is the one to rewrite, so apply reports through its return value that no unit
  // was derived.
  EXPECT_FALSE(rw.apply(static_cast<Unit*>(clause({p, r})), res));

  FormulaUnit* fu = unitOf(And({new AtomicFormula(p), new AtomicFormula(q)}), Unit::CONJECTURE);
  ASSERT_TRUE(rw.apply(static_cast<Unit*>(fu), res));
  EXPECT_EQ(res->inputType(), Unit::CONJECTURE);
  EXPECT_EQ(premisesOf(res), (std::vector<Unit*>{fu, d}));
  Formula* g = static_cast<FormulaUnit*>(res)->formula();
  // Unlike the clause, the conjunction keeps its argument order, so the rewritten atom is still
  // the second one.
  EXPECT_EQ(g->args()->tail()->head()->literal(), q2);
}
