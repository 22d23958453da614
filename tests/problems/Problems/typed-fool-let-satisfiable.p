% Typed fixture, satisfiable: a boolean-valued function that differs on two
% constants, and a $let definition of its negation.
% Status   : Satisfiable
tff(f_type,type, f: $i > $o).
tff(a_type,type, a: $i).
tff(b_type,type, b: $i).
tff(ax1,axiom, f(a) != f(b)).
tff(ax2,axiom, $let(g(X:$i) := ~f(X), g(a))).
