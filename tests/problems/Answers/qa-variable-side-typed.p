% Status : Theorem - qa-variable-side.p over a sort of its own: the witness is b
tff(obj_type,type,obj: $tType).
tff(a_type,type,a: obj).
tff(b_type,type,b: obj).
tff(a1,axiom,a != b).
tff(q,conjecture,?[X: obj]: X != a).
