% Typed fixture: an annotated sort declaration (valid TPTP).
% Status   : Satisfiable
tff(s,type,s: $tType, note).
tff(c,type,c: s).
tff(a,axiom,![X:s]: X = c).
