// The shared library is the engine archive linked whole; its exports are
// chosen by the version script generated from the interface table.
