% Status : Theorem - three distinct constants: the witness is c, reached through X = a | X = b by its variable side
fof(a1,axiom,a != b).
fof(a2,axiom,a != c).
fof(a3,axiom,b != c).
fof(q,conjecture,?[X]: (X != a & X != b)).
