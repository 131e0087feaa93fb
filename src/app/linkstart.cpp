#include "connect/communicationthread.h"

// The program's device link exists before main() runs: its worker thread starts
// here, before the application object. Only the editor does this; the tests create
// the link on first use through CommunicationThread::instance().
namespace {
[[maybe_unused]] CommunicationThread *const startedLink = CommunicationThread::instance();
}
