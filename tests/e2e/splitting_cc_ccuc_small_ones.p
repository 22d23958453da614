% Ground equalities from two split components, a = b and b = c, against a != c:
% congruence closure refutes the combination with a theory-axiom clause.
cnf(c1, axiom, a = b | p(X)).
cnf(c2, axiom, b = c | q(Y)).
cnf(c3, axiom, a != c).
cnf(c4, axiom, ~p(d)).
cnf(c5, axiom, ~q(d)).
