// Reads the TPTP file named by the first argument with the program's own
// reader, in a fresh process with a fresh signature. Prints "units N", then one
// line per unit with the sorts of its variables, sorted by name ("$int s s"),
// and exits 0; on an error prints the error report and exits 1. (The reader
// numbers variables afresh, so the numbers themselves are not printed.)
#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Lib/DHMap.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/List.hpp"

#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Unit.hpp"

#include "Parse/TPTP.hpp"
#include "Shell/RunReporter.hpp"
#include "tests/helpers/HelperProcess.hpp"

int main(int argc, char** argv)
{
  HelperProcess::start();
  Shell::RunReporter::install();
  if (argc != 2) {
    std::cout << "usage: read_tptp FILE" << std::endl;
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cout << "cannot open " << argv[1] << std::endl;
    return 2;
  }
  try {
    Lib::List<Kernel::Unit*>* units = Parse::TPTP::parse(in);
    std::cout << "units " << Lib::List<Kernel::Unit*>::length(units) << "\n";
    for (Lib::List<Kernel::Unit*>* l = units; l; l = l->tail()) {
      Lib::DHMap<unsigned, unsigned> sorts;
      Kernel::SortHelper::collectVariableSorts(l->head(), sorts);
      std::vector<std::string> names;
      Lib::DHMap<unsigned, unsigned>::Iterator it(sorts);
      while (it.hasNext()) {
        names.push_back(Lib::env.sorts->sortName(it.next()).c_str());
      }
      std::sort(names.begin(), names.end());
      for (size_t i = 0; i < names.size(); i++) {
        std::cout << (i ? " " : "") << names[i];
      }
      std::cout << "\n";
    }
  } catch (Lib::Exception& e) {
    e.cry(std::cout);
    return 1;
  }
  return 0;
}
