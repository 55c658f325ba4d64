#include "platform/store/Store.h"

#include <sqlite3.h>
