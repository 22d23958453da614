// SAT/SATLiteral.hpp
//
// The propositional literal every SAT component shares: one word holding the
// variable number shifted left by one and the polarity in bit 0, so that a
// literal indexes per-literal arrays (watch lists) directly and compares and
// sorts as an integer.
#ifndef SAT_SATLITERAL_HPP
#define SAT_SATLITERAL_HPP

#include <ostream>

#include "Lib/VString.hpp"

namespace SAT {

class SATLiteral {
public:
  SATLiteral() : _content(0) {}
  /** The literal of variable @b var, positive when @b polarity is 1. */
  SATLiteral(unsigned var, unsigned polarity) : _content(2 * var + polarity) {}

  static SATLiteral fromContent(unsigned content)
  {
    SATLiteral l;
    l._content = content;
    return l;
  }

  unsigned var() const { return _content >> 1; }
  unsigned polarity() const { return _content & 1; }
  bool isPositive() const { return (_content & 1) != 0; }
  bool isNegative() const { return (_content & 1) == 0; }
  SATLiteral complement() const { return fromContent(_content ^ 1); }
  unsigned content() const { return _content; }

  bool operator==(const SATLiteral& o) const { return _content == o._content; }
  bool operator!=(const SATLiteral& o) const { return _content != o._content; }

  /** The variable number, with "~" in front when negative. */
  vstring toString() const;

private:
  unsigned _content;
};

/** The order of SATClause::sort: the greater word first. */
inline bool litComparator(SATLiteral a, SATLiteral b) { return a.content() > b.content(); }

std::ostream& operator<<(std::ostream& out, const SATLiteral& lit);

} // namespace SAT

#endif
