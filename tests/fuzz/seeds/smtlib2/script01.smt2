(declare-fun p7 () Bool)(declare-fun q7 () Bool)(assert p7)(exit)(assert q7)
