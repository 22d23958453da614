% Typed fixture, a theorem: $let binds h to a term with two parameters while a
% global predicate h of the same arity is declared; the body's h is the term,
% as an argument and as a side of an equation.
% Status   : Theorem
tff(e_type, type, e: $i).
tff(m_type, type, m: ($i * $i) > $i).
tff(h_type, type, h: ($i * $i) > $o).
tff(ax, axiom, ![X:$i]: m(X, e) = X).
tff(g, conjecture, $let(h(X:$i, Y:$i) := m(X, Y), h(h(e, e), e) = e)).
