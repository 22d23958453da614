tff(s1,type,s1: $tType).
tff(s2,type,s2: $tType).
tff(a,type,a: s1).
tff(b,type,b: s2).
tff(f,type,f: s1 > s2).
tff(c,axiom,f(a) != b).
