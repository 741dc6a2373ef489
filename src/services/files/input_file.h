#pragma once
// The input files of the imports as screens and commands reach them: read with a size limit, split into
// lines, duplicate keys named.
#include "db/input_file.h"

namespace services {

using db::DuplicateKeys;
using db::InputFile;
using db::InputLine;
using db::inputLines;
using db::readInputFile;

} // namespace services
