// Kernel/Inference.hpp
//
// Inference records: the rule by which a unit was obtained and the units it was
// obtained from. Every unit owns exactly one record; together they form the
// derivation graph that proofs, answers, interpolants and unit priorities read.
//
// Records with at most two premises keep them inline, so the common inferences
// allocate nothing beyond the record; only InferenceMany holds a list. Premise
// iteration goes through a one-word iterator value that the record interprets,
// so that several walks over one record may run at once without allocating.
// A record holds one reference on every premise clause (formula units are not
// counted); a clause being destroyed releases those references itself, through
// a work stack, and then deletes the record with its plain destructor, so long
// derivation chains are freed without recursion.
#ifndef KERNEL_INFERENCE_HPP
#define KERNEL_INFERENCE_HPP

#include "Lib/Allocator.hpp"
#include "Lib/List.hpp"
#include "Lib/VString.hpp"

namespace Kernel {

class Unit;

class Inference
{
public:
  USE_ALLOCATOR(Inference);

  /**
   * Rule numbers, one per row of Kernel/InferenceRules.inc; proofs print them by
   * ruleName, other code stores and compares them.
   */
  enum Rule : unsigned {
#define INFERENCE_RULE(id, name, ruleClass) id,
#include "Kernel/InferenceRules.inc"
#undef INFERENCE_RULE
  };

  /** The number of rules; ruleName of any number from this on is the unknown-rule text. */
  static constexpr unsigned RULE_COUNT = 0
#define INFERENCE_RULE(id, name, ruleClass) +1
#include "Kernel/InferenceRules.inc"
#undef INFERENCE_RULE
      ;

  /** Position of a premise walk; its meaning belongs to the record kind. */
  union Iterator {
    void* pointer;
    int integer;
  };

  typedef Lib::List<Unit*> UnitList;

  /** A record without premises. */
  explicit Inference(Rule rule) : _rule(rule) {}

  Inference(const Inference&) = delete;
  Inference& operator=(const Inference&) = delete;

  /** Releases the premises (decRefCnt, which may free a clause) and deletes the record. */
  virtual void destroy();
  /** Frees the record only; premise counts are not touched. */
  virtual ~Inference() {}
  /** Lets a record shrink its premises before they are read; nothing here. */
  virtual void minimizePremises() {}
  virtual Iterator iterator();
  virtual bool hasNext(Iterator& it);
  /** The next premise; null for a record without premises. */
  virtual Unit* next(Iterator& it);

  Rule rule() const { return _rule; }

  /** The printed name of a rule; "!UNKNOWN INFERENCE RULE!" for a number that is no rule. */
  static vstring ruleName(Rule rule);

protected:
  Rule _rule;
};

/** An inference from exactly one premise. */
class Inference1 : public Inference
{
public:
  USE_ALLOCATOR(Inference1);

  Inference1(Rule rule, Unit* premise);

  void destroy() override;
  Iterator iterator() override;
  bool hasNext(Iterator& it) override;
  Unit* next(Iterator& it) override;

protected:
  Unit* _premise1;
};

/** An inference from exactly two premises, in this order; they may be the same unit. */
class Inference2 : public Inference
{
public:
  USE_ALLOCATOR(Inference2);

  Inference2(Rule rule, Unit* premise1, Unit* premise2);

  void destroy() override;
  Iterator iterator() override;
  bool hasNext(Iterator& it) override;
  Unit* next(Iterator& it) override;

protected:
  Unit* _premise1;
  Unit* _premise2;
};

/** An inference from any number of premises, in list order; the record owns the cells. */
class InferenceMany : public Inference
{
public:
  USE_ALLOCATOR(InferenceMany);

  InferenceMany(Rule rule, UnitList* premises);
  ~InferenceMany() override;

  void destroy() override;
  Iterator iterator() override;
  bool hasNext(Iterator& it) override;
  Unit* next(Iterator& it) override;

protected:
  UnitList* _premises;
};

} // namespace Kernel

#endif // KERNEL_INFERENCE_HPP
