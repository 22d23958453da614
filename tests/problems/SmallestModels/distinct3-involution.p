% Status : Satisfiable
% Smallest model of size 4: f swaps a with b and c with a fourth element. The
% constants and f share no variable, so they get sorts of their own.
fof(ax1, axiom, (a != b & b != c & a != c)).
fof(ax2, axiom, ![X]: f(f(X)) = X).
fof(ax3, axiom, ![X]: f(X) != X).
