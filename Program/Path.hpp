// Program/Path.hpp
//
// A path through a loop body as a list whose first cell holds the last
// statement: a path grows at its end by a new cell in front. A conditional is
// recorded by two entries, the conditional and then the branch it takes.
#ifndef PROGRAM_PATH_HPP
#define PROGRAM_PATH_HPP

#include <ostream>

#include "Lib/Allocator.hpp"
#include "Lib/Stack.hpp"

#include "Program/Statement.hpp"

namespace Program {

class Path {
public:
  USE_ALLOCATOR(Path);

  Path(Statement* s, Path* rest) : _statement(s), _rest(rest) {}

  /** @b p with @b s added at its end (the empty path is null). */
  static Path* add(Statement* s, Path* p) { return new Path(s, p); }

  Statement* statement() const { return _statement; }
  Path* rest() const { return _rest; }

  /** "Path:" on the standard output, then the assignments and the branch taken of each conditional on @b out. */
  void prettyPrint(std::ostream& out);

  /** The statements in execution order. */
  class Iterator {
  public:
    explicit Iterator(Path* p);
    bool hasNext() const { return !_stack.isEmpty(); }
    Statement* next() { return _stack.pop(); }

  private:
    Lib::Stack<Statement*> _stack;
  };

private:
  Statement* _statement;
  Path* _rest;
};

} // namespace Program

#endif // PROGRAM_PATH_HPP
