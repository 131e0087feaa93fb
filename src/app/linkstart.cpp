#include "connect/communicationthread.h"

// The program's device link exists before main() runs: it is made here, before the
// application object, in a worker thread of its own that starts as soon as the
// application object is built. Only the editor does this; the tests create the link on
// first use through CommunicationThread::instance().
namespace {
[[maybe_unused]] CommunicationThread *const startedLink = CommunicationThread::instance();
}
