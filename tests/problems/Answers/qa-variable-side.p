% Status : Theorem - the witness is b: X = a (the negated conjecture) rewrites b in a != b by its variable side
fof(a1,axiom,a != b).
fof(q,conjecture,?[X]: X != a).
