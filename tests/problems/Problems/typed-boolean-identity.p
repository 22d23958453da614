% A satisfiable typed problem whose one function takes a formula argument:
% fbw is the identity on $o. With splitting and congruence-closure models
% (-sscc model) the models name ground equalities between its terms, so the
% SAT variables grow in steps between models.
tff(t_fbw,type,fbw: $o > $o).
tff(fbw_def,axiom,![BW:$o]: (fbw(BW) <=> BW)).
