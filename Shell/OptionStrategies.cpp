// Shell/OptionStrategies.cpp
//
// Strategies as a whole: the one-line strategy string (saturation algorithm code,
// signed selection, age-weight ratio, the set options that differ from their
// defaults, time limit) and its decoder, random strategies drawn from each
// option's random-choice lists, and the test whether a strategy is complete for
// a problem. The decoder reads the time by the last "_" and the selection and
// ratio by the first ones, so option values may contain "_" themselves.
#include "Shell/Options.hpp"

#include <cstdlib>
#include <ctime>
#include <iostream>

#include "Kernel/Problem.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Lib/Random.hpp"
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
  const vstring error = "bad test id " + strategy;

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
  _timeLimit.actualValue /= 10;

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

bool Options::complete(const Kernel::Problem& problem) const
{
  if (showInterpolant() != InterpolantMode::OFF) {
    return false;
  }
  if (problem.hadIncompleteTransformation()) {
    return false;
  }
  Property* prop = problem.getProperty();
  if (prop->hasInterpretedOperations()) {
    return false;
  }
  if (prop->hasProp(Property::HAS_INTEGERS | Property::HAS_RATIONALS | Property::HAS_REALS)) {
    return false;
  }
  if (sineSelection() != SineSelection::OFF) {
    return false;
  }
  if (saturationAlgorithm() == SaturationAlgorithm::INST_GEN) {
    return true;
  }
  if (sos() != Sos::OFF) {
    return false;
  }
  if (forwardLiteralRewriting()) {
    return false;
  }
  if (prop->category() != Property::UEQ) {
    if (selection() < -99 || selection() > 99) {
      return false;
    }
    if (literalComparisonMode() == LiteralComparisonMode::REVERSE) {
      return false;
    }
  }
  if (prop->equalityAtoms() == 0) {
    if (binaryResolution()) {
      return true;
    }
    // Without binary resolution only unit-resulting resolution proper (not its
    // empty-clause-only form, nor the rule switched off) is complete, and only
    // for Horn problems.
    return unitResultingResolution() == URResolution::ON && prop->category() == Property::HNE;
  }
  EqualityProxy ep = equalityProxy();
  if (ep == EqualityProxy::R || ep == EqualityProxy::RS || ep == EqualityProxy::RST) {
    return false;
  }
  if (!demodulationRedundancyCheck()) {
    return false;
  }
  if (equalityResolutionWithDeletion() != RuleActivity::INPUT_ONLY) {
    return false;
  }
  if (!superpositionFromVariables()) {
    return false;
  }
  if (prop->atoms() == prop->equalityAtoms()) {
    return true;
  }
  return binaryResolution();
}

bool Options::completeForNNE() const
{
  if (sineSelection() != SineSelection::OFF) {
    return false;
  }
  if (saturationAlgorithm() == SaturationAlgorithm::INST_GEN) {
    return true;
  }
  if (sos() != Sos::OFF) {
    return false;
  }
  if (forwardLiteralRewriting()) {
    return false;
  }
  if (selection() < -99 || selection() > 99) {
    return false;
  }
  return binaryResolution();
}

} // namespace Shell
