// A file of the layer check's fixture: Lib may use no other folder.
#include "Kernel/Term.hpp"
