% The reproducer with the boolean argument positions declared.
tff(r_type,type,r: $o > $i).
tff(t_type,type,t: $o > $i).
cnf(r,axiom,(u(s(X),Y)=r(X,Y))).cnf(e,negated_conjecture,(r(((s)))=t(((s))))).