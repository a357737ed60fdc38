#include <QtGlobal>

// The help pages and pictures live in a static library; their resources must be
// registered by hand before first use.
void ravtuneInitResources()
{
    Q_INIT_RESOURCE(resources);
}
