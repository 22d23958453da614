% A problem to decode strategies against.
fof(a, conjecture, p | ~p).
