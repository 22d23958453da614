% Status : Satisfiable
% Smallest model of size 4, which holds the four constants and a pairing by f.
fof(ax1, axiom, (a != b & a != c & a != d & b != c & b != d & c != d)).
fof(ax2, axiom, ![X]: f(f(X)) = X).
fof(ax3, axiom, ![X]: f(X) != X).
