// The store's object statics whose classes belong to other subsystems. They live
// here, apart from the plain store, so that the store's own files need none of those
// headers.
#include "data/alldata.h"

#include "eq/form1rowaccess.h"
#include "widgets/mapperconnector.h"

#include <type_traits>

// An empty object with a trivial constructor is constant-initialised: it exists before
// any dynamic initialiser of any file runs (the device link's included), whatever the
// order in which the files are linked.
static_assert(std::is_trivially_default_constructible<Form1RowAccess>::value,
              "the row accessor must need no run-time construction");
static_assert(std::is_trivially_default_constructible<MapperConnector>::value,
              "the wiring object must need no run-time construction");
Form1RowAccess AllData::RowAccess;
MapperConnector AllData::MapperConnect;

// Filled by the chart stack's constructor; zero-initialised until then.
Chartview *AllData::Charts[Channel::Count] = {};
