// A file of the layer check's fixture: every include here is allowed.
#include "Kernel/Term.hpp"
#include "Lib/Stack.hpp"
#include "Shell/Options.hpp"
