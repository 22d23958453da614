// SAT/DIMACS.cpp
//
// The DIMACS reader and writers.
#include "SAT/DIMACS.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <limits>

#include "Lib/DHSet.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Lib/RegularFile.hpp"
#include "Lib/ScopedPtr.hpp"
#include "Lib/StringUtils.hpp"
#include "Lib/System.hpp"
#include "Lib/VString.hpp"

namespace SAT {

namespace {

/**
 * The characters of a DIMACS text with the line and column of the next one, so
 * that a refusal can say where the fault lies. Reading goes straight through the
 * stream buffer: one file is read once, character by character.
 */
class DimacsReader {
public:
  explicit DimacsReader(std::istream& in) : _buf(in.rdbuf()), _line(1), _column(1) {}

  static constexpr int END = std::char_traits<char>::eof();

  int peek() { return _buf->sgetc(); }
  int get()
  {
    int c = _buf->sbumpc();
    if (c == '\n') {
      _line++;
      _column = 1;
    } else if (c != END) {
      _column++;
    }
    return c;
  }
  unsigned line() const { return _line; }
  unsigned column() const { return _column; }

  static bool isBlank(int c) { return c != END && std::isspace(c); }

  void skipBlanks()
  {
    while (isBlank(peek())) {
      get();
    }
  }
  /** Blanks and comments; a comment runs from a "c" where a token may begin to the end of its line. */
  void skipBlanksAndComments()
  {
    for (;;) {
      skipBlanks();
      if (peek() != 'c') {
        return;
      }
      int c;
      do {
        c = get();
      } while (c != '\n' && c != END);
    }
  }

  /**
   * An integer at the current character: an optional sign and digits, ended by
   * a blank or the end of the input. Its absolute value goes to @b abs, capped
   * at @b cap + 1 so that no digit string overflows; @b negative tells the sign.
   * False when there is no such integer here.
   */
  bool readInteger(unsigned long long cap, unsigned long long& abs, bool& negative)
  {
    negative = false;
    int c = peek();
    if (c == '-' || c == '+') {
      negative = c == '-';
      get();
      c = peek();
    }
    if (c == END || !std::isdigit(c)) {
      return false;
    }
    abs = 0;
    while (c != END && std::isdigit(c)) {
      if (abs <= cap) {
        abs = abs * 10 + static_cast<unsigned long long>(c - '0');
      }
      get();
      c = peek();
    }
    if (abs > cap) {
      abs = cap + 1;
    }
    return c == END || isBlank(c);
  }

private:
  std::streambuf* _buf;
  unsigned _line;
  unsigned _column;
};

/** The refusal: @b message, then where and why, on the standard output; the process ends with 1. */
[[noreturn]] void refuse(const char* message, unsigned line, unsigned column, const vstring& why)
{
  std::cout << message << "\n" << "At line " << line << ", column " << column << ": " << why << "." << std::endl;
  Lib::System::terminateImmediately(1);
}

[[noreturn]] void invalidInput(const DimacsReader& r, const vstring& why)
{
  refuse("Invalid input.", r.line(), r.column(), why);
}

/** The largest variable number a SAT literal can hold. */
constexpr unsigned long long MAX_LITERAL_VAR = 0x7FFFFFFFULL;

/** A header count (variables or clauses) after blanks; invalid input when there is none. */
unsigned readHeaderCount(DimacsReader& r, const char* what)
{
  r.skipBlanks();
  unsigned line = r.line(), column = r.column();
  unsigned long long n;
  bool negative;
  if (!r.readInteger(std::numeric_limits<unsigned>::max(), n, negative) || negative ||
      n > std::numeric_limits<unsigned>::max()) {
    refuse("Invalid input.", line, column,
           vstring("the header \"p cnf VARIABLES CLAUSES\" lacks the number of ") + what);
  }
  return static_cast<unsigned>(n);
}

/** The statistics of the clauses of @b it. */
template<class It>
void countClauses(It it, unsigned& clauseCnt, unsigned& maxVar)
{
  clauseCnt = 0;
  maxVar = 0;
  while (it.hasNext()) {
    SATClause* cl = it.next();
    clauseCnt++;
    for (unsigned i = 0; i < cl->length(); i++) {
      if ((*cl)[i].var() > maxVar) {
        maxVar = (*cl)[i].var();
      }
    }
  }
}

void writeHeader(std::ostream& out, unsigned maxVar, unsigned clauseCnt)
{
  out << "p cnf " << maxVar << "  " << clauseCnt << std::endl;
}

} // namespace

SATClauseList* DIMACS::parse(const char* fname, unsigned& varCnt)
{
  return parse(fname, varCnt, static_cast<unsigned>(MAX_LITERAL_VAR));
}

SATClauseList* DIMACS::parse(const char* fname, unsigned& varCnt, unsigned maxVar)
{
  // Refused as the problem file of the other input syntaxes is: a directory, FIFO
  // or device (on the descriptor opened) and a file that cannot be opened are user
  // errors, and so is a read that fails.
  vstring name = fname ? vstring(fname) : vstring();
  Lib::ScopedPtr<Lib::CheckedInput> in(
      Lib::CheckedInput::open(name, "Cannot open problem file: " + Lib::StringUtils::escape(name)));
  DimacsReader r(*in);

  // Comment lines, then the header "p FORMAT VARIABLES CLAUSES"; the format word is not compared.
  r.skipBlanksAndComments();
  if (r.peek() != 'p') {
    // Without the header the clauses would be taken for it: refuse the file.
    refuse("Invalid input: 'p' expected.", r.line(), r.column(),
           "a DIMACS file begins with its header \"p cnf VARIABLES CLAUSES\" (after comment lines)");
  }
  r.get();
  r.skipBlanks();
  if (r.peek() == DimacsReader::END) {
    invalidInput(r, "the header \"p cnf VARIABLES CLAUSES\" ends after \"p\"");
  }
  while (r.peek() != DimacsReader::END && !DimacsReader::isBlank(r.peek())) {
    r.get();
  }
  unsigned declaredVars = readHeaderCount(r, "variables");
  unsigned declaredClauses = readHeaderCount(r, "clauses");

  // The clauses, each ended by 0. A line "%" ends them (the convention of SATLIB's
  // files); the line "0" that comes with it is not a clause.
  varCnt = 0;
  SATClauseList* res = nullptr;
  unsigned clauseCnt = 0;
  SATLiteralStack buf(64);
  unsigned clauseLine = 0, clauseColumn = 0;
  for (;;) {
    r.skipBlanksAndComments();
    int c = r.peek();
    if (c == DimacsReader::END) {
      if (!buf.isEmpty()) {
        refuse("Invalid input.", clauseLine, clauseColumn, "the clause that begins here has no 0 at its end");
      }
      break;
    }
    if (c == '%') {
      if (!buf.isEmpty()) {
        refuse("Invalid input.", clauseLine, clauseColumn, "the clause that begins here has no 0 before \"%\"");
      }
      r.get();
      if (r.peek() != DimacsReader::END && !DimacsReader::isBlank(r.peek())) {
        invalidInput(r, "\"%\" stands alone on the line that ends the clauses");
      }
      r.skipBlanksAndComments();
      unsigned long long zero;
      bool negative;
      if (r.peek() != DimacsReader::END && (!r.readInteger(0, zero, negative) || zero != 0)) {
        invalidInput(r, "only a line \"0\" may follow the line \"%\" that ends the clauses");
      }
      r.skipBlanksAndComments();
      if (r.peek() != DimacsReader::END) {
        invalidInput(r, "only a line \"0\" may follow the line \"%\" that ends the clauses");
      }
      break;
    }
    unsigned line = r.line(), column = r.column();
    unsigned long long abs;
    bool negative;
    if (!r.readInteger(MAX_LITERAL_VAR, abs, negative)) {
      refuse("Invalid input.", line, column, "a literal, 0 or a comment line expected");
    }
    if (abs == 0) {
      clauseCnt++;
      res = SATClauseList::push(SATClause::fromStack(buf), res);
      buf.reset();
      continue;
    }
    if (abs > MAX_LITERAL_VAR) {
      refuse("Invalid input.", line, column, "a variable number above 2147483647");
    }
    unsigned v = static_cast<unsigned>(abs);
    if (v > varCnt) {
      if (v > maxVar) {
        // The solver is sized by the largest variable: refuse before it allocates.
        refuse("Too many variables for the memory limit.", line, column,
               "variable " + Lib::Int::toString(v) + " is above " + Lib::Int::toString(maxVar) +
                   ", the largest that option memory_limit leaves room for");
      }
      varCnt = v;
    }
    if (buf.isEmpty()) {
      clauseLine = line;
      clauseColumn = column;
    }
    buf.push(SATLiteral(v, negative ? 0 : 1));
  }

  if (varCnt != declaredVars) {
    std::cout << "Warning: DIMACS input mis-specifies the number of variables (" << declaredVars
              << " specified and " << varCnt << " read)." << std::endl;
  }
  if (clauseCnt != declaredClauses) {
    std::cout << "Warning: DIMACS input mis-specifies the number of clauses (" << declaredClauses
              << " specified and " << clauseCnt << " read)." << std::endl;
  }
  return res;
}

void DIMACS::getStats(SATClauseIterator clauses, unsigned& clauseCnt, unsigned& maxVar)
{
  countClauses(clauses, clauseCnt, maxVar);
}

void DIMACS::outputProblem(SATClauseList* clauses, std::ostream& out)
{
  unsigned clauseCnt, maxVar;
  countClauses(SATClauseList::Iterator(clauses), clauseCnt, maxVar);
  writeHeader(out, maxVar, clauseCnt);
  for (SATClauseList* l = clauses; l; l = l->tail()) {
    out << l->head()->toDIMACSString() << std::endl;
  }
  out << "0" << std::endl;
}

void DIMACS::outputGroundedProblem(Lib::MapToLIFO<Kernel::Clause*, SATClause*>& insts,
                                   SATClause::NamingContext& nameCtx, std::ostream& out)
{
  Lib::Stack<Kernel::Clause*> keys;
  keys.loadFromIterator(Lib::MapToLIFO<Kernel::Clause*, SATClause*>::KeyIterator(insts));
  outputGroundedProblem(keys, insts, nameCtx, out);
}

void DIMACS::outputGroundedProblem(const Lib::Stack<Kernel::Clause*>& keys,
                                   Lib::MapToLIFO<Kernel::Clause*, SATClause*>& insts, SATClause::NamingContext&,
                                   std::ostream& out)
{
  Lib::MapToLIFO<Kernel::Clause*, SATClause*>::KeyToIterFn values(insts);
  Lib::DHSet<Kernel::Clause*> written;
  unsigned clauseCnt = 0;
  unsigned maxVar = 0;
  for (size_t i = 0; i < keys.size(); i++) {
    if (!written.insert(keys[i])) {
      continue;
    }
    unsigned cnt, keyMaxVar;
    countClauses(values(keys[i]), cnt, keyMaxVar);
    clauseCnt += cnt;
    maxVar = std::max(maxVar, keyMaxVar);
  }
  writeHeader(out, maxVar, clauseCnt);
  written.reset();
  for (size_t i = 0; i < keys.size(); i++) {
    if (!written.insert(keys[i])) {
      continue;
    }
    auto it = values(keys[i]);
    while (it.hasNext()) {
      out << it.next()->toDIMACSString() << "\n";
    }
  }
  // The text ends with the last clause: SAT solvers read no trailer after it.
  out << std::flush;
}

} // namespace SAT
