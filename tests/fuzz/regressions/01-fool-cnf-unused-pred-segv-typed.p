% The reproducer with the boolean argument position declared.
tff(f_type,type,f: $o > $o).
cnf(0,negated_conjecture,((c)|(c))).cnf(1,negated_conjecture,(p(8)|p(X))).cnf(4,negated_conjecture,(p(X)|(f((c))))).