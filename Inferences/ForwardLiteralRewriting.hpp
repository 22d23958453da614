// Inferences/ForwardLiteralRewriting.hpp
//
// Replaces one literal of a new clause by a smaller one, using an equivalence
// that kept clauses state: a rule clause M | N with a partner that is a variant
// of ~M | ~N says M holds exactly when N does not. A literal that is an
// instance of M (or of its complement) becomes the matching instance of the
// other side when the ordering makes the old literal greater. The clauses of
// an equivalence are never rewritten by it.
#ifndef INFERENCES_FORWARDLITERALREWRITING_HPP
#define INFERENCES_FORWARDLITERALREWRITING_HPP

#include "Indexing/IndexHandle.hpp"

#include "Inferences/InferenceEngine.hpp"

namespace Indexing {
class RewriteRuleIndex;
}

namespace Inferences {

class ForwardLiteralRewriting : public ForwardSimplificationEngine
{
public:
  USE_ALLOCATOR(ForwardLiteralRewriting);

  void attach(Saturation::SaturationAlgorithm* salg) override;
  void detach() override;
  void perform(Kernel::Clause* cl, ForwardSimplificationPerformer* performer) override;

private:
  Indexing::IndexHandle<Indexing::RewriteRuleIndex, Indexing::REWRITE_RULE_INDEX> _index;
};

} // namespace Inferences

#endif // INFERENCES_FORWARDLITERALREWRITING_HPP
