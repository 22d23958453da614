fof(a1,axiom,p(a)).
fof(a2,axiom,$false).
fof(a3,axiom,![X]:q(X)).
