#pragma once
// A failure as screens and commands see it: the services' error and the database server's own words
// at the end of its text.
#include "db/error.h"

namespace services {

using Error = db::Error;
using db::serverDetailIn;

} // namespace services
