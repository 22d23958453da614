// Kernel/FormulaTransformer.hpp
//
// The framework on which formula rewriters are built. A FormulaTransformer
// rebuilds a formula bottom-up through one overridable hook per connective and
// returns the very same node when nothing below it changed, sharing every
// unchanged subtree, list and literal with its input. On top of it: a
// polarity-aware variant, one that rewrites atoms with a term transformer,
// rewriters of formula units (a changed unit is replaced by a new unit derived
// from it), and the two-phase scan-and-apply rewriters of whole unit lists.
//
// apply() walks the formula with an explicit stack wherever the hooks on the
// way are the framework's own rebuilding hooks, so very deep formulas do not
// exhaust the call stack; a hook that a subclass overrides is called as such
// and recurses through apply() as it likes.
#ifndef KERNEL_FORMULATRANSFORMER_HPP
#define KERNEL_FORMULATRANSFORMER_HPP

#include "Kernel/Inference.hpp"
#include "Lib/Allocator.hpp"
#include "Lib/DHMap.hpp"

namespace Lib {
template<typename T> class List;
template<typename T> class Stack;
}

namespace Kernel {

class Clause;
class Formula;
class FormulaUnit;
class Literal;
class Problem;
class TermTransformer;
class Unit;

class FormulaTransformer
{
public:
  FormulaTransformer() {}
  FormulaTransformer(const FormulaTransformer&) = default;
  FormulaTransformer& operator=(const FormulaTransformer&) = default;

  /** The rewritten formula; by default the same as apply(). */
  virtual Formula* transform(Formula* f);
  virtual ~FormulaTransformer() {}

  /** Rewrites @b f through the hooks: preApply, the connective's hook, postApply. */
  Formula* apply(Formula* f);

protected:
  /** Called first for every node; may replace it; false ends the visit with the node as result. */
  virtual bool preApply(Formula*& f);
  /** Called last with the node as preApply left it and the result, which it may replace. */
  virtual void postApply(Formula* orig, Formula*& res);

  virtual Formula* applyLiteral(Formula* f);
  virtual Formula* applyAnd(Formula* f);
  virtual Formula* applyOr(Formula* f);
  virtual Formula* applyJunction(Formula* f);
  virtual Formula* applyNot(Formula* f);
  virtual Formula* applyImp(Formula* f);
  virtual Formula* applyIff(Formula* f);
  virtual Formula* applyXor(Formula* f);
  virtual Formula* applyBinary(Formula* f);
  virtual Formula* applyForAll(Formula* f);
  virtual Formula* applyExists(Formula* f);
  virtual Formula* applyQuantified(Formula* f);
  virtual Formula* applyTrueFalse(Formula* f);

  // How the default hooks build their result from the rewritten children.
  static Formula* rebuildNot(Formula* f, Formula* arg);
  static Formula* rebuildBinary(Formula* f, Formula* left, Formula* right);
  static Formula* rebuildQuantified(Formula* f, Formula* arg);
  /** @b results holds the rewritten arguments of the junction @b f in order. */
  static Formula* rebuildJunction(Formula* f, Formula* const* results, size_t count);

private:
  /** The explicit walk of apply() (defined in FormulaTransformer.cpp). */
  struct Walk;

  /** The connective's hook, called as a virtual function. */
  Formula* callHook(Formula* f);
  /** Bits of the default hooks that this object has not overridden. */
  unsigned defaultHooks();
};

/** A formula transformer that knows the polarity of the node it visits and the sorts of the variables. */
class PolarityAwareFormulaTransformer : protected FormulaTransformer
{
public:
  PolarityAwareFormulaTransformer();
  ~PolarityAwareFormulaTransformer() override;

  PolarityAwareFormulaTransformer(const PolarityAwareFormulaTransformer&) = delete;
  PolarityAwareFormulaTransformer& operator=(const PolarityAwareFormulaTransformer&) = delete;

  using FormulaTransformer::transform;

  /** Rewrites @b f occurring at @b polarity (1, -1 or 0). */
  virtual Formula* transformWithPolarity(Formula* f, int polarity = 1);
  /** The sort of a variable of the formula being rewritten; 0 when none is recorded. */
  unsigned getVarSort(unsigned var) const;

protected:
  Formula* applyNot(Formula* f) override;
  Formula* applyImp(Formula* f) override;
  Formula* applyBinary(Formula* f) override;

  int polarity() const { return _polarity; }

private:
  Lib::DHMap<unsigned, unsigned>* _varSorts;
  int _polarity;
};

/** Rewrites every atom with a term transformer. */
class TermTransformingFormulaTransformer : public FormulaTransformer
{
public:
  explicit TermTransformingFormulaTransformer(TermTransformer& termTransformer) : _termTransformer(termTransformer) {}

protected:
  Formula* applyLiteral(Formula* f) override;

private:
  TermTransformer& _termTransformer;
};

/** Rewrites formula units one at a time. */
class FormulaUnitTransformer
{
public:
  virtual ~FormulaUnitTransformer() {}
  /** The unit itself when unchanged, a replacement, or null to remove the unit. */
  virtual FormulaUnit* transform(FormulaUnit* unit) = 0;

  /** Rewrites the formula units of @b units in place; clauses stay. */
  void transform(Lib::List<Unit*>*& units);
};

/** A unit transformer that rewrites the unit's formula and derives a new unit by its rule. */
class LocalFormulaUnitTransformer : public FormulaUnitTransformer
{
public:
  explicit LocalFormulaUnitTransformer(Inference::Rule rule) : _rule(rule) {}
  ~LocalFormulaUnitTransformer() override {}

  using FormulaUnitTransformer::transform;
  FormulaUnit* transform(FormulaUnit* unit) override;
  virtual Formula* transform(Formula* f) = 0;

private:
  Inference::Rule _rule;
};

/** A local unit transformer driven by a formula transformer of class @b FT. */
template<class FT>
class FTFormulaUnitTransformer : public LocalFormulaUnitTransformer
{
public:
  template<typename... Args>
  explicit FTFormulaUnitTransformer(Inference::Rule rule, Args&&... args)
    : LocalFormulaUnitTransformer(rule), _formulaTransformer(static_cast<Args&&>(args)...)
  {
  }

  using LocalFormulaUnitTransformer::transform;
  Formula* transform(Formula* f) override { return _formulaTransformer.transform(f); }

private:
  FT _formulaTransformer;
};

/**
 * A two-phase rewriter of a whole unit list: scan() sees all units first,
 * then each unit is rewritten or removed, then the introduced units join the
 * list; the problem then forgets what it knew about its units.
 */
class ScanAndApplyFormulaUnitTransformer
{
public:
  virtual ~ScanAndApplyFormulaUnitTransformer() {}

  virtual void scan(Lib::List<Unit*>* units);
  /** The units made while scanning and rewriting that are to join the list. */
  virtual Lib::List<Unit*>* getIntroducedFormulas();
  /** True when the unit is to be replaced by @b res (null: removed). */
  virtual bool apply(FormulaUnit* unit, Unit*& res);
  virtual bool apply(Clause* clause, Unit*& res);
  virtual void updateModifiedProblem(Problem& problem);

  void apply(Problem& problem);
  /** True when the list changed. */
  bool apply(Lib::List<Unit*>*& units);
  bool apply(Unit* unit, Unit*& res);
};

/** Rewrites single literals of clauses and formula units, with the units that justify each rewrite. */
class ScanAndApplyLiteralTransformer : public ScanAndApplyFormulaUnitTransformer
{
public:
  explicit ScanAndApplyLiteralTransformer(Inference::Rule rule) : _rule(rule) {}

  using ScanAndApplyFormulaUnitTransformer::apply;
  bool apply(FormulaUnit* unit, Unit*& res) override;
  bool apply(Clause* clause, Unit*& res) override;

  /** The rewritten literal (the same one when unchanged); pushes the justifying units onto @b premises. */
  virtual Literal* rewriteLiteral(Literal* lit, Lib::Stack<Unit*>& premises) = 0;

  class LitFormulaTransformer : public FormulaTransformer
  {
  public:
    LitFormulaTransformer(ScanAndApplyLiteralTransformer& owner, Lib::Stack<Unit*>& premises)
      : _owner(owner), _premises(premises)
    {
    }

  protected:
    Formula* applyLiteral(Formula* f) override;

  private:
    ScanAndApplyLiteralTransformer& _owner;
    Lib::Stack<Unit*>& _premises;
  };

private:
  /** The premise list: @b unit, then the accumulated units without repetitions. */
  static Lib::List<Unit*>* premiseList(Unit* unit, Lib::Stack<Unit*>& premises);

  Inference::Rule _rule;
};

} // namespace Kernel

#endif // KERNEL_FORMULATRANSFORMER_HPP
