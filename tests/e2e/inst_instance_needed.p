% X = 5 | p(X) holds p(6) only through its instance X = 6, where 6 = 5
% evaluates to false.
tff(p_type,type,p: $int > $o).
tff(c1,axiom,![X:$int]: (X = 5 | p(X))).
tff(c2,negated_conjecture,~p(6)).
