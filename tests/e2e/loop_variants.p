% A chain of implications to a contradiction, with a factoring step on the way.
cnf(a1, axiom, p(X) | p(Y)).
cnf(a2, axiom, ~p(X) | q(f(X))).
cnf(a3, axiom, ~q(X) | r(X) | r(X)).
cnf(a4, axiom, ~r(f(a)) | s).
cnf(a5, negated_conjecture, ~s | ~r(f(b))).
cnf(a6, negated_conjecture, ~s | t).
cnf(a7, negated_conjecture, ~t).
