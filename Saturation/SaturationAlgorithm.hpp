// Saturation/SaturationAlgorithm.hpp
//
// The given-clause saturation loop. For now it holds the one service the
// statistics report needs before any loop exists: copying the current sizes of
// the loop's containers into the "Final ..." counters.
#ifndef SATURATION_SATURATIONALGORITHM_HPP
#define SATURATION_SATURATIONALGORITHM_HPP

namespace Saturation {

class SaturationAlgorithm
{
public:
  /**
   * When a saturation loop exists, stores the sizes of its active, passive and
   * extensionality containers in the statistics; otherwise does nothing. Safe
   * to call from signal handlers: it allocates nothing.
   */
  static void tryUpdateFinalClauseCount();
};

} // namespace Saturation

#endif // SATURATION_SATURATIONALGORITHM_HPP
