// Inferences/BinaryResolution.hpp
//
// Binary resolution on selected literals: each selected non-equality literal
// of the clause being activated is resolved with the complementary selected
// literals of the active clauses that the generating literal index unifies
// with it. Resolvents are built lazily, one per step of the returned iterator.
// generateClause, which builds one resolvent from one index hit, is also used
// on its own by hyper-superposition.
#ifndef INFERENCES_BINARYRESOLUTION_HPP
#define INFERENCES_BINARYRESOLUTION_HPP

#include "Indexing/IndexHandle.hpp"
#include "Indexing/LiteralIndexingStructure.hpp"

#include "Inferences/InferenceEngine.hpp"

namespace Kernel {
class Literal;
}
namespace Indexing {
class GeneratingLiteralIndex;
}
namespace Saturation {
class Limits;
}

namespace Inferences {

class BinaryResolution : public GeneratingInferenceEngine
{
public:
  USE_ALLOCATOR(BinaryResolution);

  void attach(Saturation::SaturationAlgorithm* salg) override;
  void detach() override;
  ClauseIterator generateClauses(Kernel::Clause* premise) override;

  /**
   * The resolvent of @b queryCl on @b queryLit with the hit's clause on the
   * hit's literal under the hit's substitution; null when the premises'
   * colours clash or the resolvent is heavier than the limits allow. With
   * null @b limits no weight is checked.
   */
  static Kernel::Clause* generateClause(Kernel::Clause* queryCl, Kernel::Literal* queryLit,
                                        Indexing::SLQueryResult hit, const Shell::Options& opt,
                                        Saturation::Limits* limits);

private:
  class ResolventIterator;

  Indexing::IndexHandle<Indexing::GeneratingLiteralIndex, Indexing::GENERATING_LITERAL_INDEX> _index;
};

} // namespace Inferences

#endif // INFERENCES_BINARYRESOLUTION_HPP
