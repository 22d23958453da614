% Status : Theorem - the witness is the quoted name 'x\\x41' (a backslash before x41), printed as written
fof(a1,axiom,p('x\\x41')).
fof(c,conjecture,?[X]: p(X)).
