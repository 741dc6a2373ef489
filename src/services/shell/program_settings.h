#pragma once
// The per-user settings of this program ("KEVRA/ISCI") and of the accounting program ("KEVRA/DEFTERIX")
// as screens and commands read and write them; the values and their defaults are kept below.
#include "db/settings.h"

namespace services {

using db::AccountingSettings;
using db::ProgramSettings;

using db::accountingDatabaseName;
using db::databasePassword;
using db::defaultDataFolder;
using db::loadAccountingSettings;
using db::loadProgramSettings;
using db::payrollDatabaseName;
using db::readAccountingSettings;
using db::readProgramSettings;
using db::saveProgramSettings;

// The accounting settings are written with services::saveAccountingSettings (accounting_settings.h),
// which keeps this program's identity-query folder with them.

} // namespace services
