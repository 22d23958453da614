% Not a consequence of the common theory (it has a model).
include('theory.ax').
fof(goal, conjecture, sub(c, a)).
