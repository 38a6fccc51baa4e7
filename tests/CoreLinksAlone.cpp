// Linked with every object of qm_core and nothing above it: the build fails
// when a portable file calls into the Windows library.
int main() { return 0; }
