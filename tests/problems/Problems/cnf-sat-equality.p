% Clause-form fixture with equality, satisfiable: f swaps the two elements of
% a model, so f has no fixed point and f(f(X)) = X holds.
% Status   : Satisfiable
cnf(a1,axiom, f(f(X)) = X).
cnf(a2,axiom, f(a) != a).
cnf(a3,axiom, p(a) | p(f(a))).
cnf(a4,axiom, ~p(a) | ~p(f(a))).
