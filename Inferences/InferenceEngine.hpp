// Inferences/InferenceEngine.hpp
//
// The interfaces through which the saturation loop reaches its inference
// engines (generating, immediate, forward and backward simplifying), how the
// simplifiers report their results, and the two composites that let a list of
// generating engines or a chain of immediate simplifiers stand where the loop
// expects one engine.
//
// An engine remembers the saturation algorithm it is attached to (null while
// detached); engines that need indexes override attach/detach to request and
// release them. Immediate simplifiers look at one clause alone and are also
// used without any loop (clausification, instance generation, tabulation), so
// nothing they do may depend on being attached.
#ifndef INFERENCES_INFERENCEENGINE_HPP
#define INFERENCES_INFERENCEENGINE_HPP

#include "Lib/Allocator.hpp"
#include "Lib/List.hpp"
#include "Lib/VirtualIterator.hpp"

namespace Kernel {
class Clause;
}
namespace Saturation {
class SaturationAlgorithm;
}
namespace Shell {
class Options;
}

namespace Inferences {

class InferenceEngine
{
public:
  USE_ALLOCATOR(InferenceEngine);

  InferenceEngine() : _salg(nullptr) {}
  InferenceEngine(const InferenceEngine&) = delete;
  InferenceEngine& operator=(const InferenceEngine&) = delete;
  virtual ~InferenceEngine() {}

  /** Stores @b salg; engines over indexes request them here after calling this. */
  virtual void attach(Saturation::SaturationAlgorithm* salg) { _salg = salg; }
  /** Clears the stored algorithm; engines over indexes release them first. */
  virtual void detach() { _salg = nullptr; }
  /** The options of the attached algorithm; only meaningful while attached. */
  virtual const Shell::Options& getOptions() const;

protected:
  Saturation::SaturationAlgorithm* _salg;
};

typedef Lib::VirtualIterator<Kernel::Clause*> ClauseIterator;

class GeneratingInferenceEngine : public InferenceEngine
{
public:
  /**
   * The conclusions drawn from @b premise (already active and indexed) and the
   * active set, computed lazily as the caller advances the iterator. Each is a
   * new clause: in no container, reference count 0.
   */
  virtual ClauseIterator generateClauses(Kernel::Clause* premise) = 0;
};

class ImmediateSimplificationEngine : public InferenceEngine
{
public:
  /**
   * @b cl itself when nothing changes, null when @b cl is redundant, or a new
   * clause (in no container, reference count 0) whose inference has @b cl
   * among its premises. @b cl is never changed.
   */
  virtual Kernel::Clause* simplify(Kernel::Clause* cl) = 0;
};

/**
 * The callback through which a forward simplifier reports what kept clauses do
 * to the clause under simplification. The loop's TotalSimplificationPerformer
 * is the only implementation.
 */
class ForwardSimplificationPerformer
{
public:
  virtual ~ForwardSimplificationPerformer() {}
  /**
   * The clause is deleted (null @b replacement) or replaced, using @b premises.
   * A deletion's premises are the kept clauses that make it redundant, never
   * the clause itself; one that names none shows no redundancy.
   */
  virtual void perform(ClauseIterator premises, Kernel::Clause* replacement) = 0;
  /** Whether @b premise may be used; false refuses it (incompatible colours). */
  virtual bool willPerform(Kernel::Clause* premise);
  /** False once the clause has been simplified away: the simplifier stops. */
  virtual bool clauseKept() = 0;

  /** perform() with the premises @b premise and @b premise2, each when not null. */
  void perform(Kernel::Clause* premise, Kernel::Clause* replacement, Kernel::Clause* premise2 = nullptr);
};

class ForwardSimplificationEngine : public InferenceEngine
{
public:
  /**
   * Reports to @b performer each way in which kept clauses simplify or delete
   * @b cl, asking willPerform about every premise first and stopping as soon
   * as clauseKept answers false. Changes no container.
   */
  virtual void perform(Kernel::Clause* cl, ForwardSimplificationPerformer* performer) = 0;
};

/** A kept clause a backward simplifier deletes (null replacement) or replaces. */
struct BwSimplificationRecord
{
  BwSimplificationRecord() : toRemove(nullptr), replacement(nullptr) {}
  BwSimplificationRecord(Kernel::Clause* toRemove, Kernel::Clause* replacement = nullptr)
      : toRemove(toRemove), replacement(replacement) {}
  Kernel::Clause* toRemove;
  Kernel::Clause* replacement;
};

class BackwardSimplificationEngine : public InferenceEngine
{
public:
  /**
   * Stores in @b simplifications one record for each kept clause that
   * @b premise simplifies or deletes. Every index retrieval is finished before
   * the call returns, since the loop changes the indexes while it consumes the
   * records.
   */
  virtual void perform(Kernel::Clause* premise, Lib::VirtualIterator<BwSimplificationRecord>& simplifications) = 0;
};

/**
 * A list of generating engines, front first, whose conclusions are
 * concatenated lazily: an engine is asked only once the one before it is
 * exhausted. The composite owns its engines.
 */
class CompositeGIE : public GeneratingInferenceEngine
{
public:
  USE_ALLOCATOR(CompositeGIE);

  CompositeGIE() : _inners(nullptr) {}
  /** Deletes every engine; the owner detaches the composite first. */
  ~CompositeGIE() override;

  /** Puts @b gie in front of the list (it runs before all added earlier) and takes ownership. */
  void addFront(GeneratingInferenceEngine* gie);

  ClauseIterator generateClauses(Kernel::Clause* premise) override;
  void attach(Saturation::SaturationAlgorithm* salg) override;
  void detach() override;

  typedef Lib::List<GeneratingInferenceEngine*> GIList;
  /** The engines in their run order. */
  const GIList* engines() const { return _inners; }

private:
  GIList* _inners;
};

/**
 * A chain of immediate simplifiers, front first. One call applies at most one
 * change: the first simplifier that deletes or replaces the clause ends it, and
 * the caller feeds a replacement through the chain again. The composite owns
 * its simplifiers.
 */
class CompositeISE : public ImmediateSimplificationEngine
{
public:
  USE_ALLOCATOR(CompositeISE);

  CompositeISE() : _inners(nullptr) {}
  /** Deletes every simplifier; the owner detaches the composite first. */
  ~CompositeISE() override;

  /** Puts @b ise in front of the chain (it runs before all added earlier) and takes ownership. */
  void addFront(ImmediateSimplificationEngine* ise);

  Kernel::Clause* simplify(Kernel::Clause* cl) override;
  void attach(Saturation::SaturationAlgorithm* salg) override;
  void detach() override;

  typedef Lib::List<ImmediateSimplificationEngine*> ISList;
  /** The simplifiers in their run order. */
  const ISList* simplifiers() const { return _inners; }

private:
  ISList* _inners;
};

} // namespace Inferences

#endif // INFERENCES_INFERENCEENGINE_HPP
