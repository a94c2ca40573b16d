// Compiled against one layer (of the framework or the game) with FENWIX_PROBE_HEADER naming a header: it builds when
// the header belongs to the layer or one below it, and must not build when the header lies above.
#include FENWIX_PROBE_HEADER
