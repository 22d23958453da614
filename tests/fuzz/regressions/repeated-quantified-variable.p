% A variable listed twice in one quantifier, plain and typed, nested in a
% quantifier of its own: the later position is the one in scope, and
% rectification keeps that one only.
tff(s,type,s: $int > $o).
tff(m,type,m: ($i * $i) > $o).
tff(a,axiom,![X,Y,X]:p(X,Y)).
tff(b,axiom,?[X,X]:q(X)).
tff(c,axiom,![X]:![X,X]:(q(X) => r(X))).
tff(d,axiom,![X:$int,X:$int]:s(X)).
tff(e,axiom,![X:$int,Y:$i,X:$i]:m(X,Y)).
tff(g,conjecture,(p(a,b) & ?[Y]:r(Y) & s(1) & m(a,b))).
