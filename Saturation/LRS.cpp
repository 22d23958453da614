// Saturation/LRS.cpp
//
// When the limits are updated and how many further selections are estimated.
#include "Saturation/LRS.hpp"

#include "Lib/Environment.hpp"
#include "Lib/TimeCounter.hpp"
#include "Lib/Timer.hpp"

#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

#include "Saturation/ClauseContainer.hpp"

namespace Saturation {

using Lib::env;

bool LRS::shouldUpdateLimits()
{
  // One count for the whole process, restarted only by an update.
  static unsigned cnt = 0;
  cnt++;
  bool limitInForce = _limits.ageLimit() != Limits::NO_LIMIT || _limits.weightLimit() != Limits::NO_LIMIT;
  // Without a limit the count restarts on reaching 500, so the equality test cannot be overshot.
  if (cnt == 500 || (limitInForce && cnt > 50)) {
    cnt = 0;
    return true;
  }
  return false;
}

long long LRS::estimatedReachableCount()
{
  long long processed = static_cast<unsigned>(env.statistics->activeClauses);
  long long now = env.timer->elapsedMilliseconds();
  long long spent = now - _startTime;
  // Deciseconds times percent are milliseconds.
  if (spent < static_cast<long long>(_opt.timeLimit()) * _opt.lrsFirstTimeCheck()) {
    return -1;
  }
  int limit = _opt.simulatedTimeLimit() ? _opt.simulatedTimeLimit() : _opt.timeLimit();
  // The limit is in deciseconds, hence the factor 100. It is set against the whole elapsed time,
  // so time used before _startTime counts too.
  long long remaining = static_cast<long long>(limit) * 100 - now;
  if (remaining <= 0 || processed <= 10 || spent == 0) {
    return -1;
  }
  // Multiplying first keeps the integer division precise: 200 activations in 4000 ms with 56000 ms
  // remaining give 2800.
  return processed * remaining / spent;
}

void LRS::onUnprocessedSelected(Kernel::Clause* cl)
{
  Otter::onUnprocessedSelected(cl);
  if (!shouldUpdateLimits()) {
    return;
  }
  Lib::TimeCounter tc(Lib::TimeCounterUnit::LRS_LIMIT_MAINTENANCE);
  long long estimate = estimatedReachableCount();
  // The count has already restarted, so the next attempt waits a full interval.
  if (estimate < 0) {
    return;
  }
  _passive->updateLimits(estimate);
  // Never reset, even if the limits are lifted later, because clauses may already have been
  // discarded under them.
  if (!_limitsEverActive) {
    _limitsEverActive = _limits.ageLimit() != Limits::NO_LIMIT || _limits.weightLimit() != Limits::NO_LIMIT;
  }
}

bool LRS::isComplete()
{
  // When false, an empty passive container ends the run as REFUTATION_NOT_FOUND instead of
  // SATISFIABLE.
  return !_limitsEverActive && Otter::isComplete();
}

} // namespace Saturation
