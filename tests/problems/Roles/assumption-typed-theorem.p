% Typed: the step from p(X) to p(f(X)) is an assumption.
% Status   : Theorem
tff(s_type,type, s: $tType).
tff(a_type,type, a: s).
tff(f_type,type, f: s > s).
tff(p_type,type, p: s > $o).
tff(h,assumption, ![X:s]: (p(X) => p(f(X)))).
tff(ax,axiom, p(a)).
tff(c,conjecture, p(f(f(a)))).
