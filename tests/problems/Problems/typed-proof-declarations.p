% Status : Theorem - the proof uses q, a, b, c and r; d, f and p occur only in
% an axiom the proof does not need.
tff(s_type,type,s: $tType).
tff(a_type,type,a: s).
tff(b_type,type,b: s).
tff(c_type,type,c: $i).
tff(d_type,type,d: s).
tff(f_type,type,f: s > s).
tff(p_type,type,p: s > $o).
tff(q_type,type,q: (s * $i) > $o).
tff(r_type,type,r: $o).
tff(unneeded,axiom,p(f(d))).
tff(r_holds,axiom,r).
tff(q_ite,axiom,q($ite(r, a, b), c)).
tff(goal,conjecture,q(a, c)).
