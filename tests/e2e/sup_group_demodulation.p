% Group theory: a right identity follows from associativity, a left identity
% and a left inverse.
cnf(associativity,axiom,mult(mult(X,Y),Z) = mult(X,mult(Y,Z))).
cnf(left_identity,axiom,mult(e,X) = X).
cnf(left_inverse,axiom,mult(inv(X),X) = e).
cnf(right_identity,negated_conjecture,mult(a,e) != a).
