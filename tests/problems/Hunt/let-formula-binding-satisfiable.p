% Typed fixture, satisfiable: $let binds f to a formula with a parameter while
% a global function f of the same arity is declared; the body's f is the
% formula.
% Status   : Satisfiable
tff(f_type, type, f: $i > $i).
tff(a_type, type, a: $i).
tff(b_type, type, b: $i).
tff(ax, axiom, $let(f(Y:$i) := (p(Y) <=> ~q(Y)), f(a) & ~f(b))).
