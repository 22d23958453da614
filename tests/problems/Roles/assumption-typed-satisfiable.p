% Typed and satisfiable: the assumption and the axiom speak of different constants.
% Status   : Satisfiable
tff(s_type,type, s: $tType).
tff(a_type,type, a: s).
tff(b_type,type, b: s).
tff(p_type,type, p: s > $o).
tff(h,assumption, p(a)).
tff(ax,axiom, ~p(b)).
