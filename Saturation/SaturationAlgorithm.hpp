// Saturation/SaturationAlgorithm.hpp
//
// The given-clause saturation loop. So far it holds what the indexes need of the
// loop: the algorithm that currently runs (s_instance), its term ordering, its
// options, its index manager and the two containers the indexes follow; and the
// service of the statistics report that copies the sizes of the loop's
// containers into the "Final ..." counters.
#ifndef SATURATION_SATURATIONALGORITHM_HPP
#define SATURATION_SATURATIONALGORITHM_HPP

namespace Kernel {
class Ordering;
}
namespace Shell {
class Options;
}
namespace Indexing {
class IndexManager;
}

namespace Saturation {

class ClauseContainer;

class SaturationAlgorithm
{
public:
  /** Becomes s_instance. The ordering and options must outlive the algorithm. */
  SaturationAlgorithm(Kernel::Ordering& ordering, const Shell::Options& opt);
  /** Clears s_instance. The index manager is not the algorithm's to delete. */
  virtual ~SaturationAlgorithm();
  SaturationAlgorithm(const SaturationAlgorithm&) = delete;
  SaturationAlgorithm& operator=(const SaturationAlgorithm&) = delete;

  /** The container whose clauses forward and backward simplification use. */
  virtual ClauseContainer* getSimplifyingClauseContainer() = 0;
  /** The active container. */
  virtual ClauseContainer* getGeneratingClauseContainer() = 0;

  Kernel::Ordering& getOrdering() const { return _ordering; }
  const Shell::Options& getOptions() const { return _opt; }
  Indexing::IndexManager* getIndexManager() const { return _imgr; }
  void setIndexManager(Indexing::IndexManager* imgr) { _imgr = imgr; }

  /**
   * When a saturation loop exists, stores the sizes of its active, passive and
   * extensionality containers in the statistics; otherwise does nothing. Safe
   * to call from signal handlers: it allocates nothing.
   */
  static void tryUpdateFinalClauseCount();

  /** The algorithm built last, or null when none exists. */
  static SaturationAlgorithm* s_instance;

private:
  Kernel::Ordering& _ordering;
  const Shell::Options& _opt;
  Indexing::IndexManager* _imgr;
};

} // namespace Saturation

#endif // SATURATION_SATURATIONALGORITHM_HPP
