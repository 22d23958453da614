% A formula in an argument position, and $true as an argument.
tff(p_type,type,p: $o > $o).
tff(r_type,type,r: $i * $o > $o).
fof(a,axiom,p((q))).
fof(b,axiom,![X]: (s(X) | r(X,$true))).
