// Program/Path.cpp
//
// Walking and printing paths in execution order.
#include "Program/Path.hpp"

#include <iostream>

namespace Program {

Path::Iterator::Iterator(Path* p)
{
  for (; p; p = p->rest()) {
    _stack.push(p->statement());
  }
}

void Path::prettyPrint(std::ostream& out)
{
  std::cout << "Path:\n";
  Iterator it(this);
  while (it.hasNext()) {
    Statement* s = it.next();
    switch (s->kind()) {
    case Statement::ASSIGNMENT:
      s->prettyPrint(out, 2);
      break;
    case Statement::IF_THEN_ELSE: {
      IfThenElse* ite = static_cast<IfThenElse*>(s);
      // A path never ends with a conditional: its branch follows it.
      Statement* branch = it.hasNext() ? it.next() : nullptr;
      out << "  " << (branch == ite->elsePart() ? "false" : "true") << ": " << ite->condition()->toString(0)
          << "\n";
      break;
    }
    case Statement::IF_THEN: {
      IfThen* it1 = static_cast<IfThen*>(s);
      Statement* branch = it.hasNext() ? it.next() : nullptr;
      out << " " << (branch == it1->thenPart() ? "true: " : "") << it1->condition()->toString(0) << "\n";
      break;
    }
    default:
      break;
    }
  }
}

} // namespace Program
