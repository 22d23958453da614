// Saturation/SaturationAlgorithm.cpp
//
// The given-clause saturation loop.
#include "Saturation/SaturationAlgorithm.hpp"

namespace Saturation {

SaturationAlgorithm* SaturationAlgorithm::s_instance = nullptr;

SaturationAlgorithm::SaturationAlgorithm(Kernel::Ordering& ordering, const Shell::Options& opt)
    : _ordering(ordering), _opt(opt), _imgr(nullptr)
{
  s_instance = this;
}

SaturationAlgorithm::~SaturationAlgorithm()
{
  if (s_instance == this) {
    s_instance = nullptr;
  }
}

void SaturationAlgorithm::tryUpdateFinalClauseCount()
{
  // No loop has containers with sizes to copy yet.
}

} // namespace Saturation
