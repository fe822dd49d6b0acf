// The shared library is the core archive linked whole; its exports are
// chosen by the version script.
