#include "data/diag.h"

// Debug lines are off unless the logging rules turn them on: the terminal stays quiet.
Q_LOGGING_CATEGORY(lcDiag, "sonvera.diag", QtInfoMsg)
