% A theorem of the common theory.
include('theory.ax').
fof(goal, conjecture, sub(a, c)).
