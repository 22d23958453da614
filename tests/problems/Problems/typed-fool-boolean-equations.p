% Typed fixture: a predicate applied to a formula and to $true and $false.
% Clausified, the formula argument becomes a boolean constant defined by
% equations with $true; FOOL paramodulation derives equations with $false.
% Status   : Unsatisfiable
tff(p_type,type, p: $o > $o).
tff(g_type,type, g: $i > $o).
tff(a_type,type, a: $i).
tff(a1,axiom, p(g(a))).
tff(a2,axiom, ~p($true)).
tff(a3,axiom, ~p($false)).
