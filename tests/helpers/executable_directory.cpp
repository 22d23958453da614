// Prints the directory that Lib::System takes for the running executable's,
// after storing the program path as main does.
#include <iostream>

#include "Lib/System.hpp"
#include "tests/helpers/HelperProcess.hpp"

int main(int, char* argv[])
{
  HelperProcess::start();
  Lib::System::s_argv0 = argv[0];
  std::cout << Lib::System::guessExecutableDirectory() << std::endl;
  return 0;
}
