// SAT/DIMACS.cpp
//
// The DIMACS reader and writers.
#include "SAT/DIMACS.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>

#include "Lib/DHSet.hpp"
#include "Lib/System.hpp"

namespace SAT {

namespace {

[[noreturn]] void invalidInput()
{
  std::cout << "Invalid input." << std::endl;
  Lib::System::terminateImmediately(1);
}

/** The next non-blank character; invalid input at the end. */
char readNonBlank(std::istream& in)
{
  char c;
  if (!(in >> c)) {
    invalidInput();
  }
  return c;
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
  std::ifstream file;
  std::istream* inp = &std::cin;
  if (fname) {
    file.open(fname);
    inp = &file;
  }
  std::istream& in = *inp;
  if (!in.good()) {
    std::cout << "Cannot open file." << std::endl;
    Lib::System::terminateImmediately(1);
  }

  char c = readNonBlank(in);
  while (c == 'c') {
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    c = readNonBlank(in);
  }
  if (c != 'p') {
    std::cout << "Invalid input: 'p' expected." << std::endl;
  }
  readNonBlank(in);
  // The rest of the format word, up to and including the next blank.
  for (;;) {
    int ch = in.get();
    if (ch == EOF) {
      invalidInput();
    }
    if (std::isspace(ch)) {
      break;
    }
  }
  unsigned declaredVars, declaredClauses;
  if (!(in >> declaredVars >> declaredClauses)) {
    invalidInput();
  }

  varCnt = 0;
  SATClauseList* res = nullptr;
  unsigned clauseCnt = 0;
  SATLiteralStack buf(64);
  long long lit;
  bool more = static_cast<bool>(in >> lit);
  if (!more && !in.eof()) {
    invalidInput();
  }
  while (more) {
    while (lit != 0) {
      long long abs = lit < 0 ? -lit : lit;
      if (abs > 0x7FFFFFFFLL) {
        invalidInput();
      }
      unsigned v = static_cast<unsigned>(abs);
      if (v > varCnt) {
        varCnt = v;
      }
      buf.push(SATLiteral(v, lit > 0 ? 1 : 0));
      if (!(in >> lit)) {
        invalidInput();
      }
    }
    more = static_cast<bool>(in >> lit);
    if (!more && !in.eof()) {
      invalidInput();
    }
    clauseCnt++;
    res = SATClauseList::push(SATClause::fromStack(buf), res);
    buf.reset();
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
  out << "%" << std::endl;
  out << "0" << std::endl;
}

} // namespace SAT
