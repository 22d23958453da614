tff(s,type,s: $tType).
tff(a,type,a: s).
tff(f,type,f: s > s).
tff(c,axiom,f(a) != a).
