% Status : Satisfiable
% Removing the definition of d leaves e used only in its own definition, which
% goes too; then f is pure. Both definitions are printed, d's first.
fof(dd,axiom,![X]: (d(X) <=> (e(X) | g(X)))).
fof(de,axiom,![X]: (e(X) <=> (f(X) & h(X)))).
fof(x,axiom,h(a) & ~h(b) & g(b) & ~g(a)).
fof(y,axiom,f(a)).
