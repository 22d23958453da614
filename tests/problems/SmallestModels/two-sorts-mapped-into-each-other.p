% Status : Satisfiable
% Smallest model of size 3: g maps the sort of b into that of a and m maps it
% back, and neither leads an element back to itself. The terms of one sort
% have arguments of the other, whose elements its own terms fix.
cnf(g_avoids_a, axiom, g(Y) != a).
cnf(m_avoids_b, axiom, m(X) != b).
cnf(no_return, axiom, m(g(Y)) != Y).
