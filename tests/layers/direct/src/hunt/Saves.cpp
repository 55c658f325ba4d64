// Saves once went straight to SQLite (#include <sqlite3.h>): the fault is the line below, not this one.
#include "platform/store/Store.h"

#include <sqlite3.h>
#include <vector>
