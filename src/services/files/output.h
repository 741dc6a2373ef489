#pragma once
// The one way out, as screens and commands reach it: the checks of an output's target and the question
// before an existing file is replaced. The writing itself happens in the services that make the files.
#include "db/output_file.h"

namespace services {

using db::existingOutputs;
using db::rememberDatabaseFile;
using db::outputNotWritten;
using db::outputRefusal;
using db::replaceQuestion;
using db::writeOutput;
using db::writeOutputBytes;

} // namespace services
