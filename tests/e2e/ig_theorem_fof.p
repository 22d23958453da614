% A theorem with equality in first-order form.
fof(a1,axiom,! [X] : (man(X) => mortal(X))).
fof(a2,axiom,man(socrates)).
fof(a3,axiom,plato = socrates).
fof(c,conjecture,mortal(plato)).
