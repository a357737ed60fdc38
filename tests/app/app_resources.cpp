// The help pages are compiled into a static library; register them before any test.
void ravtuneInitResources();

namespace {
const bool resourcesRegistered = (ravtuneInitResources(), true);
}
