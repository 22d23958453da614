% Status : Theorem
% The proof introduces a Skolem function of X for ![X]: ?[Y]: r(X,Y); the conjecture names the
% function f.
fof(total,axiom,![X]: ?[Y]: r(X,Y)).
fof(r_p,axiom,![X,Y]: (r(X,Y) => p(Y))).
fof(goal,conjecture,?[Z]: (p(Z) | q(f(c)))).
