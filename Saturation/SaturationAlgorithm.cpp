// Saturation/SaturationAlgorithm.cpp
//
// The given-clause loop. For now only its construction and the accessors the
// indexes and engines use; the run itself is being built.
#include "Saturation/SaturationAlgorithm.hpp"

#include <iostream>

#include "Indexing/IndexManager.hpp"
#include "Kernel/LiteralSelector.hpp"
#include "Kernel/Ordering.hpp"
#include "Shell/Options.hpp"

namespace Saturation {

SaturationAlgorithm* SaturationAlgorithm::s_instance = nullptr;

SaturationAlgorithm::SaturationAlgorithm(Kernel::Problem& prb, const Shell::Options& opt)
    : MainLoop(prb, opt), _limits(opt), _imgr(nullptr), _startTime(0), _clauseActivationInProgress(false),
      _unprocessed(nullptr), _passive(nullptr), _active(nullptr), _extensionality(nullptr), _generator(nullptr),
      _immediateSimplifier(nullptr), _fwSimplifiers(nullptr), _bwSimplifiers(nullptr), _selector(nullptr),
      _sosSelector(nullptr), _splitter(nullptr), _consFinder(nullptr), _symEl(nullptr),
      _answerLiteralManager(nullptr), _instantiation(nullptr), _complete(false)
{
  _ordering = Kernel::Ordering::create(prb, opt);
  if (!Kernel::Ordering::trySetGlobalOrdering(_ordering)) {
    std::cerr << "SaturationAlgorithm cannot set its ordering as global" << std::endl;
  }
  _selector = Kernel::LiteralSelector::getSelector(*_ordering, opt, opt.selection());
  _complete = opt.complete(prb);
  if (opt.maxWeight()) {
    _limits.setLimits(0, opt.maxWeight());
  }
  s_instance = this;
}

SaturationAlgorithm::~SaturationAlgorithm()
{
  if (s_instance == this) {
    s_instance = nullptr;
  }
  delete _selector;
}

void SaturationAlgorithm::setIndexManager(Indexing::IndexManager* imgr)
{
  _imgr = imgr;
}

// Transitional: the run is being built.
void SaturationAlgorithm::init() {}
void SaturationAlgorithm::runImpl() {}
ClauseContainer* SaturationAlgorithm::getGeneratingClauseContainer() { return nullptr; }
void SaturationAlgorithm::handleUnsuccessfulActivation(Kernel::Clause*) {}
bool SaturationAlgorithm::handleClauseBeforeActivation(Kernel::Clause*) { return true; }
void SaturationAlgorithm::onSOSClauseAdded(Kernel::Clause*) {}
void SaturationAlgorithm::onActiveRemoved(Kernel::Clause*) {}
void SaturationAlgorithm::onPassiveAdded(Kernel::Clause*) {}
void SaturationAlgorithm::onPassiveRemoved(Kernel::Clause*) {}
void SaturationAlgorithm::onUnprocessedSelected(Kernel::Clause*) {}
void SaturationAlgorithm::onClauseRetained(Kernel::Clause*) {}
bool SaturationAlgorithm::isComplete() { return _complete; }

void SaturationAlgorithm::tryUpdateFinalClauseCount()
{
  // No loop has containers with sizes to copy yet.
}

} // namespace Saturation
