#include "data/diag.h"

Q_LOGGING_CATEGORY(lcDiag, "sonvera.diag")
