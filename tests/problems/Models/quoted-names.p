% Status : Satisfiable
% Symbols whose names need quotes, and a distinct object with an escape.
fof(x,axiom,'the p'('a b') & ~'the p'("o\"1")).
fof(y,axiom,'q r' <=> 'the p'('a b')).
