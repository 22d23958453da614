// A header of the layer check's fixture: a container every folder may include.
