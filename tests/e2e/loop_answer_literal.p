% Which X has p(X)? The answer is a.
fof(pa, axiom, p(a)).
fof(q, conjecture, ?[X]: p(X)).
