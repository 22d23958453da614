% p holds of the boolean g(a) but of neither truth value: FOOL paramodulation
% splits g(a) into $true and $false.
tff(g_type, type, g: $i > $o).
tff(p_type, type, p: $o > $o).
tff(a_type, type, a: $i).
tff(pga, axiom, p(g(a))).
tff(ptrue, axiom, ~p($true)).
tff(pfalse, axiom, ~p($false)).
