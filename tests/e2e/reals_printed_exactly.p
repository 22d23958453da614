% Real numerals in TPTP text are exact: a decimal with all its digits, or the
% conversion of a rational where the value has no decimal (1/3 by evaluation).
tff(q_t,type,q:$real > $o).
tff(a,axiom,q(0.1234567) & ~q(0.12345671) & q(123456789.5) & q(-0.000001) & q(2147483647.0) & q(1.5e-5)).
tff(b,axiom,q($divide(1.0,3.0))).
tff(goal,conjecture,q($divide(2.0,6.0))).
