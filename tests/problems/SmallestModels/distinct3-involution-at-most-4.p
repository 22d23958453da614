% Status : Satisfiable
% distinct3-involution.p with at most four elements: its one model has size 4,
% so a search that misses it reaches the size bound and ends in a refutation.
fof(ax1, axiom, (a != b & b != c & a != c)).
fof(ax2, axiom, ![X]: f(f(X)) = X).
fof(ax3, axiom, ![X]: f(X) != X).
fof(ax4, axiom, ![X1,X2,X3,X4,X5]: (X1 = X2 | X1 = X3 | X1 = X4 | X1 = X5 | X2 = X3 | X2 = X4 |
                                    X2 = X5 | X3 = X4 | X3 = X5 | X4 = X5)).
