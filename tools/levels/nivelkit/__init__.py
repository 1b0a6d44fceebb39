"""Building blocks of the level tool: the model of a run, the hazard kinds, the pictures and the builder."""
