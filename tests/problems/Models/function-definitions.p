% Status : CounterSatisfiable
% f and the constant c are defined (f(X) = g(X,X), c = d) and eliminated.
fof(f,axiom,![X]: f(X) = g(X,X)).
fof(c,axiom,c = d).
fof(a,axiom,p(f(a)) & ~p(g(d,d))).
fof(q,conjecture,a = c).
