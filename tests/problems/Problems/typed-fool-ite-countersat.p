% Typed fixture, counter-satisfiable: a predicate over booleans, a conditional
% formula and a quantified boolean variable; false when q(c) is false.
% Status   : CounterSatisfiable
tff(r_type,type, r: ($i * $o) > $o).
tff(q_type,type, q: $i > $o).
tff(c_type,type, c: $i).
tff(a1,axiom, ![X:$i]: r(X, q(X))).
tff(a2,axiom, $ite(q(c), r(c,$false), ~r(c,$true))).
tff(g,conjecture, ![X:$o]: r(c, X)).
