% The reproducer with the boolean argument position declared.
tff(p_type,type,p: $o > $o).
fof(a,axiom,p((p((p((p((p((p((p((p((p((p((p((p((p((p((p((p((p((p((p((p((p((p((p((p((p((p((p((p((p((p((q))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))).
