% A $let definition whose parameter list names a variable twice is refused.
tff(a,axiom,p($let(g(X,X) := X, g(a,b)))).
tff(g,conjecture,p(b)).
