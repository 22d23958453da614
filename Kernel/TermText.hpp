// Kernel/TermText.hpp
//
// The text form of terms, literals and formulas. Terms can hold formulas (as
// boolean terms, if-then-else conditions, let bindings) and formulas hold
// terms, so the three are written by one loop over one explicit stack of
// pending pieces: input nested hundreds of thousands deep neither recurses nor
// copies its subtexts again and again.
#ifndef KERNEL_TERMTEXT_HPP
#define KERNEL_TERMTEXT_HPP

#include "Lib/VString.hpp"

namespace Kernel {

class Formula;
class Literal;
class Term;
class TermList;

namespace TermText {

/** Appends the text of @b t (a variable, a term or the empty marker). */
void appendTerm(TermList t, vstring& text);
/** Appends the text of a term or, when it is a literal, of its atom with the predicate name. */
void appendTerm(const Term* t, vstring& text);
void appendLiteral(const Literal* lit, vstring& text);
void appendFormula(const Formula* f, vstring& text);

} // namespace TermText

} // namespace Kernel

#endif // KERNEL_TERMTEXT_HPP
