% Status : Theorem
% The proof introduces a Skolem constant for ?[Y]: r(Y); the conjecture names the constant c.
fof(some_r,axiom,?[Y]: r(Y)).
fof(r_p,axiom,![X]: (r(X) => p(X))).
fof(goal,conjecture,?[Z]: (p(Z) | q(c))).
