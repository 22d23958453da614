// A file of the layer check's fixture: the run side may use every folder.
#include "Kernel/Term.hpp"
#include "Lib/Stack.hpp"
