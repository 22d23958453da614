% The reproducer with the boolean argument position declared.
tff(p_type,type,p: $o > $o).
% A disjunction as the argument of a negated atom in a cnf unit (found by the fuzz target).
cnf(a,negated_conjecture,
    ~ p(f(X)
    | ~ q(X) ) ).
