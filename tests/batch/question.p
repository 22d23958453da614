% A question of the common theory: only a is a subset of b.
include('theory.ax').
fof(goal, conjecture, ?[X]: sub(X, b)).
