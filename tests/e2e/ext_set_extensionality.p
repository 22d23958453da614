% Set extensionality: two sets that differ have an element in exactly one of
% them. a and b include each other, so they cannot differ.
cnf(ext1, axiom, X = Y | in(s(X,Y),X) | in(s(X,Y),Y)).
cnf(ext2, axiom, X = Y | ~in(s(X,Y),X) | ~in(s(X,Y),Y)).
cnf(ab, axiom, ~in(Z,a) | in(Z,b)).
cnf(ba, axiom, ~in(Z,b) | in(Z,a)).
cnf(goal, negated_conjecture, a != b).
