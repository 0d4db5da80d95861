// Minimal body until the scenes load resources: there is nothing to release.
#include "game/scenes/resource_store.h"

void ReleaseResource() {}
