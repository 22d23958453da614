% fof fixture, a theorem: $let binds x to a term and g to a function, while a
% global predicate x of the same arity exists; the body's x is the term.
% Status   : Theorem
fof(x_predicate, axiom, ~x).
fof(ax, axiom, ![X]: p(f(X), X)).
fof(c, conjecture, $let(x := a, $let(g(Y) := f(Y), p(g(x), x) & x != f(x)) | a = f(a))).
