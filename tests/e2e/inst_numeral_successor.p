% Every integer is 5 or 6 is false, but no rule without instances shows it:
% binding X to the successor 7 of 6 makes both literals false.
tff(c1,axiom,![X:$int]: (X = 5 | X = 6)).
