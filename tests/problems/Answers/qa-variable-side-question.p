% Status : Theorem - qa-variable-side.p stated as a question: the witness is b
fof(a1,axiom,a != b).
fof(q,question,?[X]: X != a).
