// A file of the layer check's fixture: Shell may use every folder.
#include "Kernel/Term.hpp"
#include "Lib/Stack.hpp"
