% Typed fixture: a conditional term of a user sort, f(X) is a when q(X) holds
% and b otherwise.
% Status   : Theorem
tff(s_type,type, s: $tType).
tff(a_type,type, a: s).
tff(b_type,type, b: s).
tff(f_type,type, f: $i > s).
tff(q_type,type, q: $i > $o).
tff(c_type,type, c: $i).
tff(f_def,axiom, ![X:$i]: f(X) = $ite(q(X), a, b)).
tff(a_not_b,axiom, a != b).
tff(q_c,axiom, q(c)).
tff(g,conjecture, f(c) != b).
