// A file of the layer check's fixture: the options side may use Lib only.
#include "Lib/Stack.hpp"
#include "Kernel/Term.hpp"
