// Shell/OptionStrategies.cpp
//
// Strategies as a whole: the one-line strategy string (saturation algorithm code,
// signed selection, age-weight ratio, the set options that differ from their
// defaults, time limit) and its decoder, random strategies drawn from each
// option's random-choice lists, and the test whether a strategy is complete for
// a problem (one table of the option values that make it incomplete, walked for
// a problem and for category NNE without one). The decoder reads the time by
// the last "_" and the selection and ratio by the first ones, so option values
// may contain "_" themselves.
#include "Shell/Options.hpp"

#include <cstdlib>
#include <ctime>
#include <iostream>

#include "Kernel/Problem.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Lib/Random.hpp"
#include "Lib/StringUtils.hpp"
#include "Lib/TimeCounter.hpp"
#include "Shell/Property.hpp"

namespace Shell {

using namespace Lib;

namespace {

const char* saturationAlgorithmCode(Options::SaturationAlgorithm sa)
{
  switch (sa) {
  case Options::SaturationAlgorithm::DISCOUNT:
    return "dis";
  case Options::SaturationAlgorithm::FMB:
    return "fmb";
  case Options::SaturationAlgorithm::INST_GEN:
    return "ins";
  case Options::SaturationAlgorithm::LRS:
    return "lrs";
  case Options::SaturationAlgorithm::OTTER:
    return "ott";
  }
  return "";
}

} // namespace

void Options::readFromEncodedOptions(vstring strategy)
{
  _normalize.actualValue = true;
  _testId.actualValue = strategy;
  const vstring error = "bad test id " + StringUtils::escape(strategy);

  vstring code = strategy.substr(0, 3);
  if (code == "dis") {
    _saturationAlgorithm.actualValue = SaturationAlgorithm::DISCOUNT;
  } else if (code == "fmb") {
    _saturationAlgorithm.actualValue = SaturationAlgorithm::FMB;
  } else if (code == "ins") {
    _saturationAlgorithm.actualValue = SaturationAlgorithm::INST_GEN;
  } else if (code == "lrs") {
    _saturationAlgorithm.actualValue = SaturationAlgorithm::LRS;
  } else if (code == "ott") {
    _saturationAlgorithm.actualValue = SaturationAlgorithm::OTTER;
  } else {
    USER_ERROR(error);
  }

  size_t lastUnderscore = strategy.rfind('_');
  if (lastUnderscore == vstring::npos) {
    USER_ERROR(error);
  }
  _timeLimit.set(strategy.substr(lastUnderscore + 1));
  // The field counts deciseconds: the parser's value, which reads it as seconds, is
  // divided by 10, truncating; a positive field stays positive, as 0 means no limit.
  _timeLimit.actualValue = _timeLimit.actualValue > 0 && _timeLimit.actualValue < 10 ? 1 : _timeLimit.actualValue / 10;

  // The code has three characters, so the last "_" cannot lie inside it.
  vstring rest = lastUnderscore > 3 ? strategy.substr(3, lastUnderscore - 3) : vstring();
  if (!rest.empty() && rest[0] == '+') {
    rest = rest.substr(1);
  } else if (rest.empty() || rest[0] != '-') {
    USER_ERROR(error);
  }

  size_t underscore = rest.find('_');
  vstring selectionText = rest.substr(0, underscore);
  int selectionNumber;
  if (Int::stringToInt(selectionText.c_str(), selectionNumber) &&
      SelectionOptionValue::isValidSelection(selectionNumber)) {
    _selection.actualValue = selectionNumber;
    _selection.isSet = true;
  }
  if (underscore != vstring::npos) {
    rest = rest.substr(underscore + 1);
  }
  if (rest.empty()) {
    USER_ERROR(error);
  }

  underscore = rest.find('_');
  vstring ratioText = rest.substr(0, underscore);
  if (_ageWeightRatio.readRatio(ratioText.c_str(), ':')) {
    _ageWeightRatio.isSet = true;
  } else if (RatioOptionValue::isUnusableRatio(ratioText.c_str(), ':')) {
    // The field stands for the option by its short name, as in an option list.
    throwInvalidValue(_ageWeightRatio.shortName, ratioText, true);
  }
  if (underscore != vstring::npos) {
    readOptionsString(rest.substr(underscore + 1), true);
  }
}

vstring Options::generateEncodedOptions() const
{
  vostringstream res;
  res << saturationAlgorithmCode(saturationAlgorithm());

  int sel = selection();
  // Widened before negating, so that no selection value can overflow.
  long long magnitude = sel < 0 ? -static_cast<long long>(sel) : sel;
  res << (sel < 0 ? "-" : "+") << magnitude << "_";

  if (ageWeightRatioLeft() != 1) {
    res << ageWeightRatioLeft() << ":";
  }
  res << ageWeightRatioRight() << "_";

  const AbstractOptionValue* carried[] = {&_saturationAlgorithm, &_selection, &_ageWeightRatio, &_timeLimit,
                                          &_mode, &_testId, &_include, &_problemName,
                                          &_inputFile, &_randomStrategy, &_decode, &_ignoreMissing};
  bool first = true;
  VirtualIterator<AbstractOptionValue*> it = _lookup.values();
  while (it.hasNext()) {
    AbstractOptionValue* option = it.next();
    bool skip = false;
    for (const AbstractOptionValue* c : carried) {
      if (c == option) {
        skip = true;
        break;
      }
    }
    if (skip || !option->isSet || option->isDefault()) {
      continue;
    }
    if (!first) {
      res << ":";
    }
    first = false;
    res << (option->shortName.empty() ? option->longName : option->shortName) << "="
        << option->getStringOfActual();
  }
  if (!first) {
    res << "_";
  }
  res << timeLimit();
  return res.str();
}

// ---- Random strategies ----

void Options::randomizeStrategy(Property* property)
{
  if (randomStrategy() == RandomStrategy::OFF) {
    return;
  }
  TimeCounter tc(TimeCounterUnit::RANDOM_OPTION_GENERATION);

  int savedSeed = Random::getSeed();
  Random::setSeed(static_cast<int>(std::time(nullptr)));

  RandomStrategy setting = randomStrategy();
  BadOption savedBadOption = badOption();
  _badOption.actualValue = BadOption::OFF;

  auto drawOne = [&](AbstractOptionValue* option) {
    if (option->isSet) {
      return;
    }
    vstring previous = option->getStringOfActual();
    if (!option->randomize(property) || setting == RandomStrategy::NOCHECK) {
      return;
    }
    auto accepted = [&]() {
      return checkGlobalOptionConstraints(true) &&
             (!property || checkProblemOptionConstraints(property, true));
    };
    bool ok = accepted();
    for (int redraw = 0; !ok && redraw < 4; redraw++) {
      option->randomize(property);
      ok = accepted();
    }
    if (!ok) {
      option->setValue(previous);
      option->isSet = false;
    }
  };

  drawOne(&_bfnt);
  drawOne(&_saturationAlgorithm);
  VirtualIterator<AbstractOptionValue*> it = _lookup.values();
  while (it.hasNext()) {
    drawOne(it.next());
  }

  _badOption.actualValue = savedBadOption;
  Random::setSeed(savedSeed);

  if (!checkGlobalOptionConstraints(false) && bfnt()) {
    _bfnt.set("off");
    randomizeStrategy(property);
    return;
  }
  if (property) {
    std::cout << "Random strategy: " << generateEncodedOptions() << std::endl;
  }
}

// ---- Completeness ----

namespace {

/**
 * Where a row of the incompleteness table is read in the walk of
 * completeness(), in walk order. Instance generation answers complete once
 * the EVERY_LOOP rows have passed, so the rows behind it hold for the
 * given-clause loops only.
 */
enum class Reach : unsigned char {
  /** Every problem and loop; read before the problem is looked at, which may rescan it. */
  FIRST,
  /** Every problem and loop; read after the problem's own checks. */
  EVERY_LOOP,
  /** The given-clause loops, every category. */
  GIVEN_CLAUSE,
  /** The given-clause loops, a problem whose category is not UEQ. */
  NOT_UEQ,
  /** The given-clause loops, a problem with an equality atom. */
  EQUALITY,
};

/** An option value that makes a strategy incomplete: the search may miss a refutation. */
struct IncompleteOption {
  Reach reach;
  /** Read for a problem of category NNE asked without a problem (completeForNNE). */
  bool withoutProblem;
  /** True for the values that make the strategy incomplete. */
  bool (*incomplete)(const Options&);
};

/**
 * Every option that can make a strategy incomplete, in walk order. An option
 * that switches off or restricts an inference the calculus needs, or drops
 * clauses that are not redundant, gets its row here.
 */
const IncompleteOption INCOMPLETE_OPTIONS[] = {
  {Reach::FIRST, false,
   [](const Options& o) { return o.showInterpolant() != Options::InterpolantMode::OFF; }},
  {Reach::EVERY_LOOP, true,
   [](const Options& o) { return o.sineSelection() != Options::SineSelection::OFF; }},
  {Reach::GIVEN_CLAUSE, true, [](const Options& o) { return o.sos() != Options::Sos::OFF; }},
  {Reach::GIVEN_CLAUSE, true,
   [](const Options& o) { return o.forwardLiteralRewriting(); }},
  // Without eager removal a component the model leaves undecided stays
  // selected; a model minimised for the split clauses alone can leave one
  // undecided that the full model made false, and the clauses it stands for
  // are then missing from the search.
  {Reach::GIVEN_CLAUSE, true,
   [](const Options& o) {
     return o.splitting() && !o.splittingEagerRemoval() &&
            o.splittingMinimizeModel() == Options::SplittingMinimizeModel::SCO;
   }},
  // The selection functions numbered from 1000 up, and their negations.
  {Reach::NOT_UEQ, true, [](const Options& o) { return o.selection() < -99 || o.selection() > 99; }},
  {Reach::NOT_UEQ, false,
   [](const Options& o) { return o.literalComparisonMode() == Options::LiteralComparisonMode::REVERSE; }},
  // RSTC and off keep completeness.
  {Reach::EQUALITY, false,
   [](const Options& o) {
     Options::EqualityProxy ep = o.equalityProxy();
     return ep == Options::EqualityProxy::R || ep == Options::EqualityProxy::RS || ep == Options::EqualityProxy::RST;
   }},
  {Reach::EQUALITY, false,
   [](const Options& o) { return !o.demodulationRedundancyCheck(); }},
  {Reach::EQUALITY, false,
   [](const Options& o) { return o.equalityResolutionWithDeletion() != Options::RuleActivity::INPUT_ONLY; }},
  {Reach::EQUALITY, false,
   [](const Options& o) { return !o.superpositionFromVariables(); }},
};

/** Whether some row of @b reach holds for @b opt; without a problem only the rows read without one count. */
bool anyIncomplete(const Options& opt, Reach reach, bool withoutProblem)
{
  for (const IncompleteOption& row : INCOMPLETE_OPTIONS) {
    if (row.reach == reach && (row.withoutProblem || !withoutProblem) && row.incomplete(opt)) {
      return true;
    }
  }
  return false;
}

/**
 * Whether the strategy of @b opt is complete for @b problem, or, when it is
 * null, for a problem of category NNE without equality or arithmetic. The
 * rows are read reach by reach, between the steps that answer from the
 * problem alone or answer complete.
 */
bool completeness(const Options& opt, const Kernel::Problem* problem)
{
  bool withoutProblem = !problem;
  if (anyIncomplete(opt, Reach::FIRST, withoutProblem)) {
    return false;
  }
  Property* prop = nullptr;
  Property::Category category = Property::NNE;
  if (problem) {
    if (problem->hadIncompleteTransformation()) {
      return false;
    }
    prop = problem->getProperty();
    if (prop->hasInterpretedOperations()) {
      return false;
    }
    if (prop->hasProp(Property::HAS_INTEGERS | Property::HAS_RATIONALS | Property::HAS_REALS)) {
      return false;
    }
    // Members of a group whose disequalities are not clauses may get one value
    // in a model of the saturated set: no loop has them all.
    if (prop->hasDistinctGroupsLeftToInferenceRules()) {
      return false;
    }
    category = prop->category();
  }
  if (anyIncomplete(opt, Reach::EVERY_LOOP, withoutProblem)) {
    return false;
  }
  if (opt.saturationAlgorithm() == Options::SaturationAlgorithm::INST_GEN) {
    return true;
  }
  if (anyIncomplete(opt, Reach::GIVEN_CLAUSE, withoutProblem)) {
    return false;
  }
  if (category != Property::UEQ && anyIncomplete(opt, Reach::NOT_UEQ, withoutProblem)) {
    return false;
  }
  if (!prop || prop->equalityAtoms() == 0) {
    if (opt.binaryResolution()) {
      return true;
    }
    // Without binary resolution only unit-resulting resolution proper (not its
    // empty-clause-only form, nor the rule switched off) is complete, and only
    // for Horn problems.
    return category == Property::HNE && opt.unitResultingResolution() == Options::URResolution::ON;
  }
  if (anyIncomplete(opt, Reach::EQUALITY, withoutProblem)) {
    return false;
  }
  if (prop->atoms() == prop->equalityAtoms()) {
    return true;
  }
  return opt.binaryResolution();
}

} // namespace

bool Options::complete(const Kernel::Problem& problem) const
{
  return completeness(*this, &problem);
}

bool Options::completeForNNE() const
{
  return completeness(*this, nullptr);
}

} // namespace Shell
