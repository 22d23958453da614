% A theorem with a conjecture for the portfolio modes: every slice's child
% prints its own proof; the parent prints the slice lines and the last line.
fof(socrates_man, axiom, man(socrates)).
fof(men_mortal, axiom, ![X]: (man(X) => mortal(X))).
fof(mortal_dies, axiom, ![X]: (mortal(X) => dies(X))).
fof(socrates_dies, conjecture, dies(socrates)).
