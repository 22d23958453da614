// Shell/OptionValues.cpp
//
// Reading and printing the values of the scalar option classes, and the parts of
// the option value base that are not templates. Every printed form reads back
// through setValue of the same class. A refused text leaves the option exactly
// as it was: each reader parses into a temporary and assigns only on success,
// and numbers that do not fit the target (including inf and nan) are refused.
#include "Shell/Options.hpp"

#include <climits>
#include <cmath>
#include <cstring>

#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Lib/StringUtils.hpp"

namespace Shell {

using namespace Lib;

int Options::OptionChoiceValues::find(vstring value) const
{
  for (size_t i = 0; i < _names.size(); i++) {
    if (_names[i] == value) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

Options::AbstractOptionValue& Options::AbstractOptionValue::operator=(const AbstractOptionValue& other)
{
  longName = other.longName;
  shortName = other.shortName;
  description = other.description;
  experimental = other.experimental;
  isSet = other.isSet;
  shouldCopy = other.shouldCopy;
  tag = other.tag;
  supportedModes = other.supportedModes;
  randChoices = other.randChoices;
  return *this;
}

DArray<vstring>* Options::AbstractOptionValue::toArray(std::initializer_list<vstring> list)
{
  DArray<vstring>& array = (new ChoiceArray(list.size()))->array;
  size_t i = 0;
  for (const vstring& s : list) {
    array[i++] = s;
  }
  return &array;
}

void Options::AbstractOptionValue::setRandomChoices(std::initializer_list<vstring> choices)
{
  randChoices.push(RandEntry(nullptr, toArray(choices)));
}

void Options::AbstractOptionValue::setRandomChoices(OptionProblemConstraint* guard,
                                                    std::initializer_list<vstring> choices)
{
  randChoices.push(RandEntry(guard, toArray(choices)));
}

bool Options::BoolOptionValue::setValue(const vstring& value)
{
  if (value == "on" || value == "true") {
    actualValue = true;
    return true;
  }
  if (value == "off" || value == "false") {
    actualValue = false;
    return true;
  }
  return false;
}

bool Options::IntOptionValue::setValue(const vstring& value)
{
  return Int::stringToInt(value.c_str(), actualValue);
}

bool Options::UnsignedOptionValue::setValue(const vstring& value)
{
  return Int::stringToUnsignedInt(value.c_str(), actualValue);
}

bool Options::LongOptionValue::setValue(const vstring& value)
{
  long parsed;
  if (!Int::stringToLong(value.c_str(), parsed)) {
    return false;
  }
  actualValue = parsed;
  return true;
}

bool Options::FloatOptionValue::setValue(const vstring& value)
{
  float parsed;
  if (!Int::stringToFloat(value.c_str(), parsed) || !std::isfinite(parsed)) {
    return false;
  }
  actualValue = parsed;
  return true;
}

bool Options::StringOptionValue::setValue(const vstring& value)
{
  actualValue = (value == "<empty>") ? vstring() : value;
  return true;
}

bool Options::SelectionOptionValue::isValidSelection(int number)
{
  // Negating INT_MIN would overflow; it is no selection number anyway.
  if (number == INT_MIN) {
    return false;
  }
  switch (number < 0 ? -number : number) {
  case 0:
  case 1:
  case 2:
  case 3:
  case 4:
  case 10:
  case 11:
  case 1002:
  case 1003:
  case 1004:
  case 1010:
  case 1011:
    return true;
  default:
    return false;
  }
}

bool Options::SelectionOptionValue::setValue(const vstring& value)
{
  int number;
  if (!Int::stringToInt(value.c_str(), number) || !isValidSelection(number)) {
    return false;
  }
  actualValue = number;
  return true;
}

namespace {

/** Refuses @b value of the time option @b option: time_limit as "time limit", another by its name. */
[[noreturn]] void refuseTimeLimit(const vstring& option, const vstring& value)
{
  USER_ERROR("wrong value for " + (option == "time_limit" ? vstring("time limit") : option) + ": " +
             StringUtils::escape(value));
}

} // namespace

bool Options::TimeLimitOptionValue::setValue(const vstring& value)
{
  if (value.empty() || value.size() > 127) {
    refuseTimeLimit(longName, value);
  }
  vstring number = value;
  float multiplier = 10.0f;
  switch (number.back()) {
  case 'd':
    multiplier = 1.0f;
    number.pop_back();
    break;
  case 's':
    multiplier = 10.0f;
    number.pop_back();
    break;
  case 'm':
    multiplier = 600.0f;
    number.pop_back();
    break;
  case 'h':
    multiplier = 36000.0f;
    number.pop_back();
    break;
  case 'D':
    multiplier = 864000.0f;
    number.pop_back();
    break;
  default:
    break;
  }
  float amount;
  if (!Int::stringToFloat(number.c_str(), amount)) {
    refuseTimeLimit(longName, value);
  }
  float deciseconds = std::round(amount * multiplier);
  // A limit is never negative (0 means none); only values that an int holds.
  // inf and nan fail the comparisons too.
  if (!(amount >= 0.0f && deciseconds < 2147483648.0f)) {
    refuseTimeLimit(longName, value);
  }
  // 0 means no limit: a positive limit below half a decisecond is one decisecond.
  actualValue = amount > 0.0f && deciseconds < 1.0f ? 1 : static_cast<int>(deciseconds);
  return true;
}

namespace {

/** The two numbers of a ratio text with separator @b sep ("right" alone: left 1); false for no ratio. */
bool parseRatio(const char* value, char sep, int& left, int& right)
{
  const char* sepPos = sep == '\0' ? nullptr : std::strchr(value, sep);
  if (!sepPos) {
    left = 1;
    return Int::stringToInt(value, right);
  }
  if (std::strlen(value) > 127) {
    return false;
  }
  vstring leftText(value, static_cast<size_t>(sepPos - value));
  return Int::stringToInt(leftText.c_str(), left) && Int::stringToInt(sepPos + 1, right);
}

/** Whether two parts are a share-out: neither negative, not both 0. */
bool sharesOut(int left, int right)
{
  return left >= 0 && right >= 0 && (left != 0 || right != 0);
}

} // namespace

bool Options::RatioOptionValue::readRatio(const char* value, char sep)
{
  int left;
  int right;
  if (!parseRatio(value, sep, left, right) || !sharesOut(left, right)) {
    return false;
  }
  actualValue = left;
  actualRightValue = right;
  return true;
}

bool Options::RatioOptionValue::isUnusableRatio(const char* value, char sep)
{
  int left;
  int right;
  return parseRatio(value, sep, left, right) && !sharesOut(left, right);
}

vstring Options::RatioOptionValue::getStringOfActual() const
{
  return Int::toString(actualValue) + separator + Int::toString(actualRightValue);
}

Options::OptionValueConstraint<int>* Options::RatioOptionValue::getNotDefault()
{
  return new NotDefaultRatioConstraint();
}

bool Options::NotDefaultRatioConstraint::check(OptionValue<int>* opt)
{
  RatioOptionValue* ratio = static_cast<RatioOptionValue*>(opt);
  return ratio->actualValue != ratio->defaultValue ||
         ratio->actualRightValue != ratio->defaultRightValue;
}

vstring Options::NotDefaultRatioConstraint::msg(OptionValue<int>* opt)
{
  return opt->longName + "(" + opt->getStringOfActual() + ") is not default";
}

bool Options::NonGoalWeightOptionValue::setValue(const vstring& value)
{
  float parsed;
  if (!Int::stringToFloat(value.c_str(), parsed) || !std::isfinite(parsed) || parsed <= 0.0f) {
    return false;
  }
  float hundredths = parsed * 100.0f;
  if (!(hundredths < 2147483648.0f)) {
    return false;
  }
  actualValue = parsed;
  numerator = static_cast<int>(hundredths);
  denominator = 100;
  return true;
}

bool Options::InputFileOptionValue::setValue(const vstring& value)
{
  actualValue = value;
  if (value.empty()) {
    return true;
  }
  size_t slash = value.find_last_of('/');
  vstring name = (slash == vstring::npos) ? value : value.substr(slash + 1);
  size_t dot = name.find_last_of('.');
  if (dot != vstring::npos) {
    name = name.substr(0, dot);
  }
  // The problem name is printed in every SZS line: a file name's line breaks
  // and backslashes are escaped once here.
  parent->_problemName.actualValue = StringUtils::escape(name);
  return true;
}

bool Options::DecodeOptionValue::setValue(const vstring& value)
{
  parent->readFromEncodedOptions(value);
  return true;
}

} // namespace Shell
