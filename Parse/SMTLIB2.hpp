// Parse/SMTLIB2.hpp
//
// The SMT-LIB 2 command reader: a script of top-level commands recorded into
// the SMT-LIB 1 reader's declaration records, after which the same later
// stages declare the sorts and symbols and build the formula of the last
// assert. Declared sorts (declare-sort) enter the sort table at once.
#ifndef PARSE_SMTLIB2_HPP
#define PARSE_SMTLIB2_HPP

#include "Parse/SMTLIB.hpp"

namespace Parse {

class SMTLIB2 : public SMTLIB {
public:
  USE_ALLOCATOR(SMTLIB2);

  SMTLIB2(const Shell::Options& opts, Mode mode = BUILD_FORMULA);

  void parse(std::istream& input);
  /** A parsed script: a list whose elements are the commands. */
  void parse(LispParser::Expression* script);

  /** Whether a list holds no atom other than "(" and ")" (its inner lists are not looked into). */
  static bool isEmpty(const LispParser::Expression* e);

  /** The formula of the counting assert, without making a unit. */
  Kernel::Formula* getFormula1() { return readFormula(_formulaExpr); }

protected:
  /** Processes one command; true whenever it returns. */
  bool tryLispReading(LispParser::Expression* e);
  void readBenchmark(LispParser::List* commands);

private:
  void readSetInfo(LispListReader& rdr);
  void readDeclareFun(LispListReader& rdr, LispParser::Expression* command);

  bool _logicSet;
};

} // namespace Parse

#endif // PARSE_SMTLIB2_HPP
