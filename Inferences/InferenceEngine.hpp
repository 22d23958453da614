// Inferences/InferenceEngine.hpp
//
// The interfaces through which the saturation loop reaches its inference
// engines, and the composite that lets a chain of immediate simplifiers stand
// where the loop expects one engine.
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

namespace Kernel {
class Clause;
}
namespace Saturation {
class SaturationAlgorithm;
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

protected:
  Saturation::SaturationAlgorithm* _salg;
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

private:
  typedef Lib::List<ImmediateSimplificationEngine*> ISList;
  ISList* _inners;
};

} // namespace Inferences

#endif // INFERENCES_INFERENCEENGINE_HPP
