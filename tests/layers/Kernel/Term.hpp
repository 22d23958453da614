// A header of the layer check's fixture: the terms the other folders include.
