% Status : Satisfiable
% distinct4-involution.p over one declared sort: smallest model of size 4.
tff(u_type, type, u: $tType).
tff(a_type, type, a: u).
tff(b_type, type, b: u).
tff(c_type, type, c: u).
tff(d_type, type, d: u).
tff(f_type, type, f: u > u).
tff(ax1, axiom, (a != b & a != c & a != d & b != c & b != d & c != d)).
tff(ax2, axiom, ![X: u]: f(f(X)) = X).
tff(ax3, axiom, ![X: u]: f(X) != X).
