// CASC/CASCSchedules.cpp
//
// The casc table: a decision tree over the problem's category, its property
// word and its atom count that picks one quick list (C1..C36) and the fallback
// list of the category (F1..F5). The property word is compared as a whole, so
// a problem matches a constant only when exactly those bits are set; the one
// single-bit test is linear integer arithmetic in FEQ.
#include "CASC/CASCMode.hpp"

#include "CASC/ScheduleLists.hpp"
#include "Shell/Property.hpp"

namespace CASC {

using Shell::Property;

namespace {

// The property words the trees compare with (names of Shell::Property's bits).
const unsigned long long XEQY = Property::HAS_X_EQUALS_Y;
const unsigned long long FDEF = Property::HAS_FUNCTION_DEFINITIONS;
const unsigned long long SUBS = Property::HAS_SUBSET;
const unsigned long long EXTN = Property::HAS_EXTENSIONALITY;
const unsigned long long NVEQ = Property::HAS_INEQUALITY_RESOLVABLE_WITH_DELETION;

static_assert(XEQY == 0x1 && FDEF == 0x2 && SUBS == 0x4 && EXTN == 0x8 && NVEQ == 0x20000,
              "the schedule constants are fixed property words");

} // namespace

namespace ScheduleLists {

unsigned cascLeaf(Property::Category category, unsigned long long props, unsigned atoms)
{
  switch (category) {
  case Property::NEQ:
    if (props == (XEQY | FDEF | SUBS | NVEQ)) {
      return 1;
    }
    if (props == (XEQY | FDEF)) {
      return 2;
    }
    return 3;
  case Property::HEQ:
    return 4;
  case Property::PEQ:
    if (props == XEQY) {
      return 5;
    }
    if (props == (XEQY | NVEQ)) {
      return 6;
    }
    return 7;
  case Property::HNE:
    return 8;
  case Property::NNE:
    return 9;
  case Property::FEQ:
    if (atoms > 1000000) {
      return 10;
    }
    if (atoms > 200000) {
      return 11;
    }
    if (props == 0) {
      return atoms > 999 ? 12 : 13;
    }
    if (props == XEQY) {
      return atoms > 80 ? 14 : 15;
    }
    if (props == FDEF) {
      return atoms > 17 ? 16 : 17;
    }
    if (props == (XEQY | NVEQ)) {
      return atoms > 300 ? 18 : 19;
    }
    if (props == (XEQY | FDEF | NVEQ)) {
      return 20;
    }
    if (props == (XEQY | FDEF | SUBS | EXTN | NVEQ)) {
      return atoms > 50000 ? 21 : 22;
    }
    return (props & Property::HAS_INTEGER_LINEAR) ? 23 : 24;
  case Property::FNE:
    if (atoms > 2000) {
      return 25;
    }
    return atoms > 1200 ? 26 : 27;
  case Property::EPR:
    if (props == NVEQ) {
      return 28;
    }
    if (props == (XEQY | NVEQ)) {
      return 29;
    }
    if (atoms > 1300) {
      return 30;
    }
    return atoms > 430 ? 31 : 32;
  case Property::UEQ:
    if (props == FDEF) {
      return 33;
    }
    if (props == 0) {
      return atoms > 10 ? 34 : 35;
    }
    return 36;
  }
  return 3;
}

unsigned cascFallbackList(Property::Category category)
{
  switch (category) {
  case Property::FEQ:
    return 2;
  case Property::FNE:
    return 3;
  case Property::EPR:
    return 4;
  case Property::UEQ:
    return 5;
  default:
    return 1;
  }
}

unsigned satLeaf(Property::Category category, unsigned long long props, unsigned atoms)
{
  switch (category) {
  case Property::NEQ:
    return 1;
  case Property::HEQ:
  case Property::PEQ:
  case Property::HNE:
  case Property::NNE:
    return 2;
  case Property::FEQ:
    return atoms > 2000 ? 3 : 4;
  case Property::FNE:
    return 5;
  case Property::EPR:
    if (props == NVEQ) {
      return 6;
    }
    if (props == (XEQY | NVEQ)) {
      return 7;
    }
    if (atoms > 1300) {
      return 8;
    }
    return atoms > 430 ? 9 : 10;
  case Property::UEQ:
    return 11;
  }
  return 1;
}

} // namespace ScheduleLists

namespace {

unsigned atomsOf(const Property& property)
{
  // Thresholds compare unsigned counts.
  return static_cast<unsigned>(property.atoms());
}

} // namespace

void CASCMode::getSchedules(Property& property, Schedule& quick, Schedule& fallback)
{
  using namespace ScheduleLists;
  cascQuick[cascLeaf(property.category(), property.props(), atomsOf(property))].appendTo(quick);
  cascFallback[cascFallbackList(property.category())].appendTo(fallback);
}

void CASCMode::getSchedulesSat(Property& property, Schedule& quick, Schedule& fallback)
{
  using namespace ScheduleLists;
  satQuick[satLeaf(property.category(), property.props(), atomsOf(property))].appendTo(quick);
  ScheduleLists::satFallback.appendTo(fallback);
}

void CASCMode::getSchedulesTheory(Property& /*property*/, Schedule& quick, Schedule& /*fallback*/)
{
  ScheduleLists::theory.appendTo(quick);
}

} // namespace CASC
